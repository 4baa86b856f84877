/*
 * Loads whole files into strings or byte vectors, saves such data back, and searches or counts
 * text in files. LoadStringFromFile, LoadStringFromFd and LoadBufferFromFile learn the length by
 * seeking to the end and refuse more than MAX_FILE_LENGTH bytes. A source that cannot seek has no
 * length, so LoadStringFromFd hands it to LoadStringFromFdToFile and LoadBufferFromFile hands it
 * to LoadBufferFromNodeFile, which both count while they read. The text searches load the file
 * through LoadStringFromFile first. Load and save failures are logged and reported through the
 * return value.
 */
#include "utility/file_helpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "utility/directory_helpers.h"
#include "utility_log.h"

namespace QOVA {

namespace {
// The chunk is a local array in ReadBounded, so this size is also stack use per call.
constexpr size_t READ_CHUNK_SIZE = 16 * 1024;
constexpr size_t FD_LINK_BUFFER_SIZE = 4096;
// std::ios open-mode bits as logged: append 1, binary 4, output 16, truncate 32.
constexpr int LOGGED_MODE_TRUNCATE = 16 | 32 | 4;
// By the bits above this logs as 21, and the truncating mode as 52.
constexpr int LOGGED_MODE_APPEND = 16 | 4 | 1;

// TOO_LONG is kept apart from FAILED so that the callers can log the length limit instead of a
// read error.
enum class ReadResult { OK, TOO_LONG, FAILED };

// Reads chunks from `readChunk(buffer, size)` (bytes read, 0 at the end,
// negative on error) until the end, keeping at most MAX_FILE_LENGTH bytes.
template <typename ReadChunk>
ReadResult ReadBounded(ReadChunk readChunk, std::string &data)
{
    char chunk[READ_CHUNK_SIZE];
    while (true) {
        // A chunk may come back short without ending the loop; only 0 or a negative count does. A
        // 20000-byte file arrives as 16384, 3616 and then 0.
        const long got = readChunk(chunk, sizeof(chunk));
        if (got < 0) {
            return ReadResult::FAILED;
        }
        if (got == 0) {
            return ReadResult::OK;
        }
        // Checked before the append, so `data` stays within the limit even when the source never
        // ends. Exactly MAX_FILE_LENGTH bytes are still accepted.
        if (data.size() + static_cast<size_t>(got) > static_cast<size_t>(MAX_FILE_LENGTH)) {
            return ReadResult::TOO_LONG;
        }
        data.append(chunk, static_cast<size_t>(got));
    }
}

// Opens `file` and takes its length (-1 when it cannot seek); false (logged)
// when it does not open or is longer than the limit.
bool OpenWithLength(std::ifstream &file, const std::string &filePath, std::ios::openmode mode, bool publicPath,
                    long &fileLength)
{
    file.open(filePath.c_str(), mode);
    if (!file.is_open()) {
        if (publicPath) {
            UTILS_LOGE("open file failed! filePath:%{public}s", filePath.c_str());
        } else {
            UTILS_LOGE("open file failed! filePath:%{private}s", filePath.c_str());
        }
        return false;
    }
    // Leaves the stream at the end of the file, so a caller has to seek back before it reads.
    file.seekg(0, std::ios::end);
    // tellg gives -1 once the seek has failed. That passes the limit check below, and the caller
    // decides how to read a source without a length.
    fileLength = static_cast<long>(file.tellg());
    if (fileLength > MAX_FILE_LENGTH) {
        UTILS_LOGE("invalid file length(%{public}ld)!", fileLength);
        return false;
    }
    return true;
}

std::string LowerCopy(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char above 127 could become. Bytes are mapped one at a time, so the
    // length does not change.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(tolower(c)); });
    return text;
}

// Loads the file and lower-cases both when not case-sensitive; false (logged)
// for an empty text or an unloadable file.
bool PrepareSearch(const std::string &fileName, std::string &subStr, bool caseSensitive, std::string &content)
{
    // Tested before the load, since std::string::find reports an empty text as found at position 0
    // in any content.
    if (subStr.empty()) {
        UTILS_LOGE("String is empty");
        return false;
    }
    if (!LoadStringFromFile(fileName, content)) {
        UTILS_LOGE("File load fail, filePath:%{private}s", fileName.c_str());
        return false;
    }
    if (!caseSensitive) {
        content = LowerCopy(content);
        // Overwrites the caller's string, which is why the search functions pass a copy of their
        // argument.
        subStr = LowerCopy(subStr);
    }
    return true;
}
}  // namespace

// Reads to the real end of the stream and uses the measured length only to reject early and to
// reserve memory. A file that reports length 0 but still delivers bytes is therefore loaded in
// full. `content` is replaced only on success.
bool LoadStringFromFile(const std::string &filePath, std::string &content)
{
    std::ifstream file;
    long fileLength = 0;
    if (!OpenWithLength(file, filePath, std::ios::in, true, fileLength)) {
        return false;
    }
    // Pipes and devices cannot seek; they are read from where they are.
    file.clear();
    // The clear before this seek is needed because seekg does nothing on a failed stream. The one
    // after it drops the failure that a pipe raises here, as otherwise the first read would return
    // nothing.
    file.seekg(0, std::ios::beg);
    file.clear();

    std::string data;
    data.reserve(fileLength > 0 ? static_cast<size_t>(fileLength) : 0);
    const ReadResult result = ReadBounded(
        [&file](char *buffer, size_t size) -> long {
            file.read(buffer, static_cast<std::streamsize>(size));
            // The last, partly filled chunk sets the fail bit as well as the end bit, so only
            // bad() counts as an error. The next read on that stream yields a gcount of 0 and ends
            // the loop.
            return file.bad() ? -1 : static_cast<long>(file.gcount());
        },
        data);
    if (result == ReadResult::TOO_LONG) {
        UTILS_LOGE("invalid file length(%{public}ld)!", MAX_FILE_LENGTH + 1);
        return false;
    }
    if (result == ReadResult::FAILED) {
        UTILS_LOGE("read file failed! filePath:%{private}s", filePath.c_str());
        return false;
    }
    content = std::move(data);
    return true;
}

// Moves the descriptor's offset: the whole file is read wherever the offset stood before, and the
// offset is at the end afterwards. Descriptor 0 is refused together with the negative ones.
bool LoadStringFromFd(int fd, std::string &content)
{
    if (fd <= 0) {
        UTILS_LOGE("invalid fd:%{public}d", fd);
        return false;
    }
    const long fileLength = static_cast<long>(lseek(fd, 0, SEEK_END));
    if (fileLength > MAX_FILE_LENGTH) {
        UTILS_LOGE("invalid file length(%{public}ld)!", fileLength);
        return false;
    }
    // lseek fails on pipes and sockets, so these are read in chunks until their end.
    if (fileLength < 0) {
        return LoadStringFromFdToFile(fd, content);
    }
    if (fileLength == 0) {
        return true;
    }
    std::string data(static_cast<size_t>(fileLength), '\0');
    if (lseek(fd, 0, SEEK_SET) < 0) {
        UTILS_LOGE("lseek file to begin failed!");
        return false;
    }
    // One read has to deliver the whole length. A shorter count, for instance because the file
    // shrank after it was measured, is a failure and leaves `content` as it was.
    const long len = static_cast<long>(read(fd, &data[0], data.size()));
    if (len != fileLength) {
        UTILS_LOGE("the length read from file is not equal to fileLength!len:%{public}ld,fileLen:%{public}ld", len,
                   fileLength);
        return false;
    }
    content.swap(data);
    return true;
}

// Reads in chunks until the end without asking for a length, which suits descriptors that cannot
// seek. The rewind's result is ignored for the same reason: a pipe is simply read from where it
// is.
bool LoadStringFromFdToFile(int fd, std::string &content)
{
    if (fd <= 0) {
        UTILS_LOGE("invalid fd:%{public}d", fd);
        return false;
    }
    // Read through the descriptor itself: the text of its /proc link may name
    // another file, or none.
    (void)lseek(fd, 0, SEEK_SET);
    std::string data;
    const ReadResult result = ReadBounded(
        [fd](char *buffer, size_t size) -> long {
            ssize_t got;
            // A signal can interrupt a blocking read before any byte arrives; that is retried and
            // not taken for an error.
            do {
                got = read(fd, buffer, size);
            } while (got < 0 && errno == EINTR);
            return static_cast<long>(got);
        },
        data);
    if (result == ReadResult::TOO_LONG) {
        UTILS_LOGE("invalid file length(%{public}ld)!", MAX_FILE_LENGTH + 1);
    }
    if (result != ReadResult::OK) {
        UTILS_LOGE("LoadStringFromFd get string from file failed!");
        return false;
    }
    content = std::move(data);
    return true;
}

// Resolves the descriptor through its link under /proc/self/fd. An empty string means that the
// descriptor was refused or the link could not be read.
std::string GetFileNameByFd(int fd)
{
    if (fd <= 0) {
        return std::string();
    }
    const std::string fdPath = "/proc/self/fd/" + std::to_string(fd);
    // readlink does not terminate its result. The array is zeroed and one byte longer than the
    // size passed on, so even a link text of 4096 bytes ends in a zero.
    char fileName[FD_LINK_BUFFER_SIZE + 1] = {0};
    const ssize_t ret = readlink(fdPath.c_str(), fileName, FD_LINK_BUFFER_SIZE);
    if (ret < 0) {
        UTILS_LOGE("Get fileName failed, ret is: %{public}d!", static_cast<int>(ret));
        return std::string();
    }
    return std::string(fileName);
}

bool SaveStringToFile(const std::string &filePath, const std::string &content, bool truncated)
{
    // Returns before the file is opened, so empty content neither creates a file nor truncates an
    // existing one.
    if (content.empty()) {
        UTILS_LOGI("content is empty, no need to save!");
        return true;
    }
    std::ofstream file(filePath.c_str(), truncated ? std::ios::out | std::ios::trunc : std::ios::out | std::ios::app);
    if (!file.is_open()) {
        UTILS_LOGE("open file failed! filePath:%{private}s", filePath.c_str());
        return false;
    }
    // Flushed here so that a failure of the buffered write is seen too.
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.flush();
    if (file.fail()) {
        UTILS_LOGE("write content to file failed!file:%{private}s, content:%{private}s", filePath.c_str(),
                   content.c_str());
        return false;
    }
    return true;
}

bool SaveStringToFd(int fd, const std::string &content)
{
    if (fd <= 0) {
        UTILS_LOGE("invalid fd:%{public}d", fd);
        return false;
    }
    if (content.empty()) {
        UTILS_LOGI("content is empty, no need to save!");
        return true;
    }
    // Writes at the descriptor's current offset in a single call. A partial write is reported as a
    // failure, but the bytes already written stay in the file.
    const ssize_t len = write(fd, content.data(), content.size());
    if (len < 0) {
        // Saved at once, because later library calls may overwrite errno.
        const int err = errno;
        UTILS_LOGE("write file failed!errno:%{public}d, err:%{public}s", err, strerror(err));
        return false;
    }
    if (static_cast<size_t>(len) != content.size()) {
        UTILS_LOGE("the length write to file is not equal to fileLength!len:%{public}ld, fileLen:%{public}zu",
                   static_cast<long>(len), content.size());
        return false;
    }
    return true;
}

// Chooses by the measured length: negative goes to the bytewise reader, 0 gives an empty vector,
// and anything else must be read completely in one call. In that last case `content` is swapped in
// only after the full length has arrived.
bool LoadBufferFromFile(const std::string &filePath, std::vector<char> &content)
{
    std::ifstream file;
    long fileLength = 0;
    if (!OpenWithLength(file, filePath, std::ios::in | std::ios::binary, false, fileLength)) {
        return false;
    }
    if (fileLength < 0) {
        file.close();
        return LoadBufferFromNodeFile(filePath, content);
    }
    if (fileLength == 0) {
        content.clear();
        return true;
    }
    file.seekg(0, std::ios::beg);
    if (file.fail()) {
        UTILS_LOGE("seekg file to begin failed!filePath:%{private}s", filePath.c_str());
        return false;
    }
    std::vector<char> data(static_cast<size_t>(fileLength));
    file.read(data.data(), fileLength);
    if (file.gcount() != fileLength) {
        UTILS_LOGE("read file failed! filePath:%{private}s", filePath.c_str());
        return false;
    }
    content.swap(data);
    return true;
}

// Appends to `content` instead of replacing it. A read error cuts the vector back to what it held
// on entry, while exceeding the limit empties it altogether.
bool LoadBufferFromNodeFile(const std::string &filePath, std::vector<char> &content)
{
    std::string realPath;
    if (!PathToRealPath(filePath, realPath)) {
        UTILS_LOGE("filePath to realPath failed! filePath:%{private}s", filePath.c_str());
        return false;
    }
    FILE *fp = fopen(realPath.c_str(), "r");
    if (fp == nullptr) {
        UTILS_LOGE("open file failed! filePath:%{private}s", realPath.c_str());
        return false;
    }
    const size_t heldBefore = content.size();
    size_t count = 0;
    int ch;
    // `ch` is an int so that the byte 0xFF stays distinct from EOF. The unlocked variant can be
    // used because no other thread sees this local stream.
    while ((ch = getc_unlocked(fp)) != EOF) {
        if (++count > static_cast<size_t>(MAX_FILE_LENGTH)) {
            UTILS_LOGE("LoadBufferFromNodeFile invalid file length(%{public}d)!", static_cast<int>(count));
            fclose(fp);
            content.clear();
            return false;
        }
        content.push_back(static_cast<char>(ch));
    }
    // Asked before fclose, as the stream cannot be used afterwards. EOF alone does not tell the
    // end of the file from a read error.
    const bool readFailed = ferror(fp) != 0;
    fclose(fp);
    if (readFailed) {
        UTILS_LOGE("read file failed! filePath:%{private}s", realPath.c_str());
        content.resize(heldBefore);
        return false;
    }
    return true;
}

bool SaveBufferToFile(const std::string &filePath, const std::vector<char> &content, bool truncated)
{
    if (content.empty()) {
        UTILS_LOGI("content is empty, no need to save!");
        return true;
    }
    const std::ios_base::openmode mode = truncated ? std::ios::out | std::ios::trunc | std::ios::binary
                                                   : std::ios::out | std::ios::binary | std::ios::app;
    std::ofstream file(filePath.c_str(), mode);
    if (!file.is_open()) {
        UTILS_LOGE("open file failed! filePath:%{private}s, mode:%{private}d", filePath.c_str(),
                   truncated ? LOGGED_MODE_TRUNCATE : LOGGED_MODE_APPEND);
        return false;
    }
    // The write may only fill the stream's buffer; the flush after it brings a device error to
    // light before fail() is asked.
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.flush();
    if (file.fail()) {
        UTILS_LOGE("write content to file failed!file:%{private}s", filePath.c_str());
        return false;
    }
    return true;
}

bool FileExists(const std::string &fileName)
{
    return access(fileName.c_str(), F_OK) == 0;
}

// False covers both a text that is absent and a file that could not be loaded; CountStrInFile
// tells the two apart.
bool StringExistsInFile(const std::string &fileName, const std::string &subStr, bool caseSensitive)
{
    std::string text = subStr;
    std::string content;
    if (!PrepareSearch(fileName, text, caseSensitive, content)) {
        return false;
    }
    return content.find(text) != std::string::npos;
}

// Returns -1 for an empty text or an unloadable file, and 0 when the file was read but holds no
// match.
int CountStrInFile(const std::string &fileName, const std::string &subStr, bool caseSensitive)
{
    std::string text = subStr;
    std::string content;
    if (!PrepareSearch(fileName, text, caseSensitive, content)) {
        return -1;
    }
    return CountStrInStr(content, text);
}

int CountStrInStr(const std::string &str, const std::string &subStr)
{
    if (subStr.empty()) {
        UTILS_LOGE("subStr is empty");
        return 0;
    }
    int count = 0;
    std::string::size_type pos = 0;
    while ((pos = str.find(subStr, pos)) != std::string::npos) {
        ++count;
        // Steps over the whole match, so overlapping matches are not counted: "aa" in "aaaa" is
        // found at 0 and 2, which gives 2, and in "aaa" it gives 1.
        pos += subStr.length();
    }
    return count;
}

}  // namespace QOVA
