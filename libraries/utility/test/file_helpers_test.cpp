/*
 * Checks the helpers that load files, descriptors, pipes and device nodes into strings or byte
 * vectors, save such data back, and search text. A typical test builds its input in a temporary
 * directory, presets the output with known content, calls the helper, then compares the return
 * value, the output and the captured log. The preset content matters because the helpers differ in
 * what an empty or refused load does to it: some replace it, some keep it, one appends to it or
 * clears it. Expectations therefore cannot be carried over from one helper to another. A
 * LogCapture has to exist before the call whose message is checked.
 */
#include "utility/file_helpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "log_capture.h"
#include "plume.h"
#include "temp_dir.h"

using namespace QOVA;
using QOVA::PeloraDFX::LogCapture;
using QOVA::PeloraDFX::Plume;

namespace {
// Largest load the helpers accept: 32 * 1024 * 1024 bytes. The expected log texts spell out this
// value plus one, 33554433, as a literal, so a change here means changing those strings too.
constexpr size_t kLimit = 33554432;
using Bytes = std::vector<char>;

// An open descriptor, closed at the end of the scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const std::string &path, int flags) : fd_(open(path.c_str(), flags | O_CLOEXEC)) {}
    ~Fd()
    {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    // A copy would hold the same number, and both destructors would close it.
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return fd_; }
    void Close()
    {
        // Resetting to -1 keeps the destructor from closing the number a second time, when it
        // might already belong to another descriptor.
        close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A pipe whose write end a thread fills with `bytes` and then closes.
class FilledPipe {
public:
    explicit FilledPipe(size_t bytes)
    {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        read_ = ends[0];
        // The data can be far larger than a pipe holds, so writing it on the test's own thread
        // would block before the reader started.
        writer_ = std::thread([end = ends[1], bytes] {
            const std::string chunk(64 * 1024, 'p');
            size_t left = bytes;
            while (left > 0) {
                const ssize_t n = write(end, chunk.data(), std::min(left, chunk.size()));
                if (n <= 0) {
                    break;  // the reader stopped reading
                }
                left -= static_cast<size_t>(n);
            }
            // The reader sees end of file only once the write end is closed. With 0 bytes the loop
            // is skipped and this close alone makes the pipe an empty one.
            close(end);
        });
    }
    ~FilledPipe()
    {
        // This must come before the join: a writer blocked on a full pipe would never finish while
        // the read end stays open.
        close(read_);  // unblocks a writer whose reader gave up
        writer_.join();
    }
    int ReadEnd() const { return read_; }

private:
    int read_ = -1;
    std::thread writer_;
};

// Shows private values for the scope.
class ShowPrivate {
public:
    ShowPrivate() { Plume::SetShowPrivate(true); }
    // Sets false rather than the earlier value, so an inner guard would end the effect of an outer
    // one.
    ~ShowPrivate() { Plume::SetShowPrivate(false); }
};

class FileHelpers : public TempDirTest {
protected:
    // A file of `size` zero bytes.
    std::string SizedFile(const std::string &name, size_t size) const
    {
        const std::string path = MakeFile(name);
        // Sets the exact size whatever the file held, and bytes added by growing read as zero, so
        // no 32 MiB buffer has to be written.
        std::filesystem::resize_file(path, size);
        return path;
    }
};

// One row of the boundary table: a file size and whether a load of that size is expected to
// succeed.
struct SizeCase {
    const char *name;
    size_t size;
    bool loads;
};
// The limit itself is still accepted; the first refused size is one byte more. The string,
// descriptor and buffer size tests share these rows.
constexpr SizeCase kSizeCases[] = {
    {"empty", 0, true},
    {"one byte", 1, true},
    {"at the limit", kLimit, true},
    {"one past the limit", kLimit + 1, false},
};
}  // namespace

TEST_F(FileHelpers, LoadStringFromFileSizes)
{
    for (const auto &c : kSizeCases) {
        SCOPED_TRACE(c.name);
        const std::string path = SizedFile("size.bin", c.size);
        LogCapture capture;
        // A successful load must replace this text, even with nothing for an empty file, while a
        // refused one must leave it alone.
        std::string content = "previous";
        EXPECT_EQ(LoadStringFromFile(path, content), c.loads);
        if (c.loads) {
            EXPECT_EQ(content, std::string(c.size, '\0'));
        } else {
            EXPECT_EQ(content, "previous");
            EXPECT_TRUE(capture.Has("invalid file length(33554433)!"));
        }
    }
}

TEST_F(FileHelpers, LoadStringFromFileContentAndFailures)
{
    static const char kText[] = "line one\r\nline two\n\0tail";
    // The explicit length keeps what follows the embedded NUL: the array has 25 bytes and dropping
    // the literal's own terminator leaves 24. Building from the pointer alone would stop after
    // "line two\n".
    const std::string text(kText, sizeof(kText) - 1);  // with its NUL byte
    const std::string path = MakeFile("v1.0/data.txt", text);
    std::string content;
    EXPECT_TRUE(LoadStringFromFile(path, content));
    EXPECT_EQ(content, text);

    LogCapture capture;
    content = "kept";
    EXPECT_FALSE(LoadStringFromFile(Path("missing.txt"), content));
    EXPECT_TRUE(capture.Has("open file failed! filePath:" + Path("missing.txt")));  // public here
    EXPECT_FALSE(LoadStringFromFile(dir_, content));  // reading a directory fails
    EXPECT_EQ(content, "kept");
}

TEST_F(FileHelpers, LoadStringFromFileWithoutLength)
{
    // Pseudo files report no length but have content.
    std::string content;
    // A load that trusted the reported length of 0 would return an empty string here.
    EXPECT_TRUE(LoadStringFromFile("/proc/self/status", content));
    EXPECT_NE(content.find("Pid:"), std::string::npos);

    // A device that never ends is cut at the limit.
    LogCapture capture;
    content = "kept";
    EXPECT_FALSE(LoadStringFromFile("/dev/zero", content));
    EXPECT_EQ(content, "kept");
    EXPECT_TRUE(capture.Has("invalid file length(33554433)!"));

    // A FIFO is read to its end.
    const std::string fifo = Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading waits for a writer, so the writer needs its own thread. The
    // temporary stream closes at the end of its statement, which gives the reader its end of file.
    std::thread writer([&fifo] {
        std::ofstream(fifo) << "through the fifo";
    });
    // An EXPECT, not an ASSERT: returning early would destroy a thread that was not joined and
    // terminate the program.
    EXPECT_TRUE(LoadStringFromFile(fifo, content));
    writer.join();
    EXPECT_EQ(content, "through the fifo");
}

TEST_F(FileHelpers, LoadStringFromFileRefusedWithoutPermission)
{
    if (IsRoot()) {
        GTEST_SKIP() << "root reads files of any mode";
    }
    const std::string path = MakeFile("secret", "s");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    std::string content;
    EXPECT_FALSE(LoadStringFromFile(path, content));
}

TEST_F(FileHelpers, LoadStringFromFdSizes)
{
    for (const auto &c : kSizeCases) {
        SCOPED_TRACE(c.name);
        const Fd fd(SizedFile("fd.bin", c.size), O_RDONLY);
        LogCapture capture;
        std::string content = "previous";
        EXPECT_EQ(LoadStringFromFd(fd.get(), content), c.loads);
        // The call still returns true for an empty file, so a caller cannot tell from the result
        // that the string holds old data.
        if (c.size == 0) {
            EXPECT_EQ(content, "previous");  // an empty file leaves the string as it was
        } else if (c.loads) {
            EXPECT_EQ(content.size(), c.size);
            EXPECT_EQ(lseek(fd.get(), 0, SEEK_CUR), static_cast<off_t>(c.size));  // offset after the data
        } else {
            EXPECT_EQ(content, "previous");
            EXPECT_TRUE(capture.Has("invalid file length(33554433)!"));
        }
    }
}

TEST_F(FileHelpers, LoadStringFromFdReadsFromStart)
{
    const Fd fd(MakeFile("f.txt", "abcdef"), O_RDONLY);
    // Moves the offset to 3 first. A load that went on from there would give "def"; the whole
    // "abcdef" shows that the caller's offset is ignored.
    ASSERT_EQ(lseek(fd.get(), 3, SEEK_SET), 3);
    std::string content;
    EXPECT_TRUE(LoadStringFromFd(fd.get(), content));
    EXPECT_EQ(content, "abcdef");
}

TEST_F(FileHelpers, LoadStringFromFdFailures)
{
    std::string content = "kept";
    // Descriptor 0 is refused just like a negative one, so standard input cannot be loaded through
    // these helpers.
    for (int fd : {0, -1}) {
        SCOPED_TRACE(fd);
        LogCapture capture;
        EXPECT_FALSE(LoadStringFromFd(fd, content));
        EXPECT_FALSE(LoadStringFromFdToFile(fd, content));
        EXPECT_TRUE(capture.Has("invalid fd:" + std::to_string(fd)));
    }

    // A descriptor open for writing only cannot be read.
    const Fd writeOnly(MakeFile("w.txt", "hello"), O_WRONLY);
    LogCapture capture;
    EXPECT_FALSE(LoadStringFromFd(writeOnly.get(), content));
    // The length 5 of "hello" is still found on a write-only descriptor; it is the read that
    // fails, giving -1.
    EXPECT_TRUE(capture.Has("the length read from file is not equal to fileLength!len:-1,fileLen:5"));
    EXPECT_EQ(content, "kept");

    // A closed descriptor.
    Fd closed(MakeFile("c.txt", "x"), O_RDONLY);
    // Saved before Close, which resets the stored number to -1 and would turn this into the
    // invalid-descriptor case above. Nothing may open a descriptor between the close and the load,
    // or the number could be in use again.
    const int number = closed.get();
    closed.Close();
    EXPECT_FALSE(LoadStringFromFd(number, content));
    EXPECT_TRUE(capture.Has("LoadStringFromFd get string from file failed!"));
    EXPECT_EQ(content, "kept");
}

TEST_F(FileHelpers, LoadStringFromPipe)
{
    struct Case {
        const char *name;
        size_t bytes;
        bool loads;
    };
    // An empty pipe gives an empty string, unlike an empty regular file, which leaves the old
    // content. The 100000 bytes are written as 65536 and then 34464, so the data does not arrive
    // in one piece.
    constexpr Case kCases[] = {
        {"empty", 0, true}, {"some", 100000, true}, {"at the limit", kLimit, true}, {"past the limit", kLimit + 1, false},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        const FilledPipe pipe(c.bytes);
        LogCapture capture;
        std::string content = "previous";
        EXPECT_EQ(LoadStringFromFd(pipe.ReadEnd(), content), c.loads);
        if (c.loads) {
            EXPECT_EQ(content, std::string(c.bytes, 'p'));
        } else {
            EXPECT_EQ(content, "previous");
            EXPECT_TRUE(capture.Has("invalid file length(33554433)!"));
        }
    }
}

TEST_F(FileHelpers, LoadStringFromFdToFileReadsTheDescriptorNotItsName)
{
    // The descriptor's file was replaced at its path: the descriptor's own
    // data is read, not the file now at that path.
    const std::string path = MakeFile("swap.txt", "original");
    const Fd fd(path, O_RDONLY);
    // Removing the name first makes the next file a separate one. Rewriting the old file in place
    // would change the data behind the descriptor as well.
    ASSERT_EQ(unlink(path.c_str()), 0);
    MakeFile("swap.txt", "impostor");
    std::string content;
    EXPECT_TRUE(LoadStringFromFdToFile(fd.get(), content));
    EXPECT_EQ(content, "original");

    // A device that never ends is cut at the limit.
    const Fd zero("/dev/zero", O_RDONLY);
    LogCapture capture;
    content = "kept";
    EXPECT_FALSE(LoadStringFromFdToFile(zero.get(), content));
    EXPECT_TRUE(capture.Has("invalid file length(33554433)!"));
    EXPECT_TRUE(capture.Has("LoadStringFromFd get string from file failed!"));
    EXPECT_EQ(content, "kept");
    EXPECT_TRUE(LoadStringFromFd(zero.get(), content));  // reports length 0: nothing read
    EXPECT_EQ(content, "kept");
}

TEST_F(FileHelpers, GetFileNameByFd)
{
    const std::string path = MakeFile("named.file.txt", "x");
    const Fd fd(path, O_RDONLY);
    // The result is expected with symbolic links resolved, so the test still holds if the
    // temporary directory is reached through a link.
    EXPECT_EQ(GetFileNameByFd(fd.get()), std::filesystem::canonical(path).string());

    LogCapture capture;
    EXPECT_EQ(GetFileNameByFd(0), "");
    EXPECT_EQ(GetFileNameByFd(-1), "");
    // Descriptors 0 and -1 give an empty name without any log. This check has to stay ahead of the
    // next call, which does log.
    EXPECT_TRUE(capture.Texts().empty());
    // 1048576 passes the check for invalid numbers but is expected not to be open, so the lookup
    // itself fails.
    EXPECT_EQ(GetFileNameByFd(1 << 20), "");
    EXPECT_TRUE(capture.Has("Get fileName failed, ret is: -1!"));
}

TEST_F(FileHelpers, SaveStringToFile)
{
    const std::string path = Path("out.d/save.txt");
    // With the directory in place, the missing file below can only come from the empty content,
    // not from a path that could not be opened.
    std::filesystem::create_directory(Path("out.d"));
    LogCapture capture;
    EXPECT_TRUE(SaveStringToFile(path, "", true));
    EXPECT_TRUE(capture.Has("content is empty, no need to save!"));
    EXPECT_FALSE(std::filesystem::exists(path));  // no file created

    std::string content;
    // The last argument chooses between replacing the file (true) and appending to it (false).
    EXPECT_TRUE(SaveStringToFile(path, "first", true));
    EXPECT_TRUE(SaveStringToFile(path, "+second", false));
    EXPECT_TRUE(LoadStringFromFile(path, content));
    EXPECT_EQ(content, "first+second");
    EXPECT_TRUE(SaveStringToFile(path, "new", true));
    EXPECT_TRUE(LoadStringFromFile(path, content));
    EXPECT_EQ(content, "new");

    // A missing parent directory is not created; the save fails, and the log hides the path.
    EXPECT_FALSE(SaveStringToFile(Path("no_dir/x.txt"), "x", true));
    EXPECT_TRUE(capture.Has("open file failed! filePath:<private>"));
}

TEST_F(FileHelpers, SaveToFullDeviceFails)
{
    LogCapture capture;
    // /dev/full opens normally but refuses every write for lack of space, so this reaches the
    // write failure rather than the open failure. A helper that reported success before its data
    // was flushed would fail here.
    EXPECT_FALSE(SaveStringToFile("/dev/full", "data", true));
    EXPECT_TRUE(capture.Has("write content to file failed!file:<private>, content:<private>"));
    EXPECT_FALSE(SaveBufferToFile("/dev/full", Bytes{'d'}, false));
    EXPECT_TRUE(capture.Has("write content to file failed!file:<private>"));

    const Fd full("/dev/full", O_WRONLY);
    EXPECT_FALSE(SaveStringToFd(full.get(), "data"));
    // Error 28 is ENOSPC on Linux. Only the start of the message is compared, which leaves the
    // wording of the error text free.
    EXPECT_TRUE(capture.HasPart("write file failed!errno:28, err:"));
}

TEST_F(FileHelpers, SaveRefusedWithoutPermission)
{
    if (IsRoot()) {
        GTEST_SKIP() << "root writes files of any mode";
    }
    const std::string path = MakeFile("readonly", "r");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // Tries one replacing and one appending save, so both ways of opening the file meet the
    // missing write permission.
    EXPECT_FALSE(SaveStringToFile(path, "x", true));
    EXPECT_FALSE(SaveBufferToFile(path, Bytes{'x'}, false));
}

TEST_F(FileHelpers, SaveStringToFd)
{
    LogCapture capture;
    EXPECT_FALSE(SaveStringToFd(0, "x"));
    EXPECT_TRUE(capture.Has("invalid fd:0"));

    const std::string path = MakeFile("fd.txt");
    const Fd fd(path, O_WRONLY | O_APPEND);
    // Empty content counts as success and adds nothing, as the final "onetwo" shows.
    EXPECT_TRUE(SaveStringToFd(fd.get(), ""));
    EXPECT_TRUE(SaveStringToFd(fd.get(), "one"));
    EXPECT_TRUE(SaveStringToFd(fd.get(), "two"));
    std::string content;
    EXPECT_TRUE(LoadStringFromFile(path, content));
    EXPECT_EQ(content, "onetwo");

    const Fd readOnly(path, O_RDONLY);
    EXPECT_FALSE(SaveStringToFd(readOnly.get(), "x"));
    // Error 9 is EBADF, which write gives for a descriptor not open for writing.
    EXPECT_TRUE(capture.HasPart("write file failed!errno:9, err:"));
}

TEST_F(FileHelpers, LoadBufferFromFileSizes)
{
    for (const auto &c : kSizeCases) {
        SCOPED_TRACE(c.name);
        const std::string path = SizedFile("buffer.bin", c.size);
        LogCapture capture;
        Bytes content = {'o', 'l', 'd'};
        EXPECT_EQ(LoadBufferFromFile(path, content), c.loads);
        if (c.loads) {
            // An empty file empties the vector, so the three old bytes must be gone after any
            // successful load.
            EXPECT_EQ(content, Bytes(c.size, '\0'));
        } else {
            EXPECT_EQ(content, (Bytes{'o', 'l', 'd'}));
            EXPECT_TRUE(capture.Has("invalid file length(33554433)!"));
        }
    }
}

TEST_F(FileHelpers, LoadBufferFromFileContentAndFailures)
{
    // Bytes that text handling would damage: NULs at both ends, a CR LF pair, and 0xff, which
    // equals EOF when held in a signed char.
    const Bytes binary = {'\0', '\r', '\n', '\xff', 'a', '\0'};
    const std::string path = Path("bin.v2.dat");
    EXPECT_TRUE(SaveBufferToFile(path, binary, true));
    Bytes content;
    EXPECT_TRUE(LoadBufferFromFile(path, content));
    EXPECT_EQ(content, binary);

    // No length reported: read as a node file.
    EXPECT_TRUE(LoadBufferFromFile("/proc/self/status", content));
    EXPECT_NE(std::string(content.begin(), content.end()).find("Pid:"), std::string::npos);

    LogCapture capture;
    content = binary;
    EXPECT_FALSE(LoadBufferFromFile(Path("missing"), content));
    EXPECT_TRUE(capture.Has("open file failed! filePath:<private>"));
    EXPECT_FALSE(LoadBufferFromFile(dir_, content));  // reading a directory fails
    EXPECT_EQ(content, binary);
}

TEST_F(FileHelpers, LoadBufferFromNodeFile)
{
    Bytes content = {'x'};
    ASSERT_TRUE(LoadBufferFromNodeFile("/proc/self/status", content));
    ASSERT_GT(content.size(), 1u);
    EXPECT_EQ(content.front(), 'x');  // appended behind what was there
    // Skips the old 'x' and takes the next five characters, the start of the status text.
    EXPECT_EQ(std::string(content.begin() + 1, content.begin() + 6), "Name:");

    const std::string limit = SizedFile("limit.bin", kLimit);
    // Needed because this helper appends; leftover status text would make the size differ from the
    // limit.
    content.clear();
    EXPECT_TRUE(LoadBufferFromNodeFile(limit, content));
    EXPECT_EQ(content.size(), kLimit);

    struct Case {
        const char *name;
        std::string path;
        size_t sizeAfter;  // of a vector holding 3 bytes before
        const char *log;
    };
    // Going over the limit empties the vector, including the three bytes that were there before,
    // while a path or read failure leaves them. LoadBufferFromFile differs: it keeps the old
    // content when the limit is passed.
    const Case kCases[] = {
        {"past the limit", SizedFile("past.bin", kLimit + 1), 0, "LoadBufferFromNodeFile invalid file length(33554433)!"},
        {"endless device", "/dev/zero", 0, "LoadBufferFromNodeFile invalid file length(33554433)!"},
        {"missing", Path("missing"), 3, "filePath to realPath failed! filePath:<private>"},
        {"directory", dir_, 3, "read file failed! filePath:<private>"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        content = {'a', 'b', 'c'};
        EXPECT_FALSE(LoadBufferFromNodeFile(c.path, content));
        EXPECT_EQ(content.size(), c.sizeAfter);
        EXPECT_TRUE(capture.Has(c.log));
    }
}

TEST_F(FileHelpers, SaveBufferToFile)
{
    const std::string path = Path("buf.out");
    LogCapture capture;
    EXPECT_TRUE(SaveBufferToFile(path, Bytes{}, true));
    EXPECT_TRUE(capture.Has("content is empty, no need to save!"));
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(SaveBufferToFile(path, Bytes{'a', '\0'}, true));
    EXPECT_TRUE(SaveBufferToFile(path, Bytes{'b'}, false));
    Bytes content;
    EXPECT_TRUE(LoadBufferFromFile(path, content));
    // The NUL from the first save survives and the appended byte follows it, so the length comes
    // from the vector and not from a terminator.
    EXPECT_EQ(content, (Bytes{'a', '\0', 'b'}));
    EXPECT_TRUE(SaveBufferToFile(path, Bytes{'c'}, true));
    EXPECT_TRUE(LoadBufferFromFile(path, content));
    EXPECT_EQ(content, Bytes{'c'});

    // Has to be alive while the failures are logged, since the texts below contain the real path
    // instead of <private>.
    const ShowPrivate show;
    const std::string missing = Path("no_dir/buf");
    EXPECT_FALSE(SaveBufferToFile(missing, Bytes{'x'}, true));
    EXPECT_FALSE(SaveBufferToFile(missing, Bytes{'x'}, false));
    // The mode is the sum of the stream open flags: 32 (trunc) + 16 (out) + 4 (binary) = 52 when
    // replacing, and 16 (out) + 4 (binary) + 1 (app) = 21 when appending.
    EXPECT_TRUE(capture.Has("open file failed! filePath:" + missing + ", mode:52"));
    EXPECT_TRUE(capture.Has("open file failed! filePath:" + missing + ", mode:21"));
}

TEST_F(FileHelpers, FileExists)
{
    const std::string file = MakeFile("e.txt", "");
    std::filesystem::create_symlink(Path("missing"), Path("dangling"));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExists(dir_));
    EXPECT_FALSE(FileExists(Path("missing")));
    // Links are followed: the link itself is there, but its target is not, so the answer is false.
    EXPECT_FALSE(FileExists(Path("dangling")));
}

TEST(FileHelpersText, CountStrInStr)
{
    struct Case {
        const char *str, *subStr;
        int expected;
    };
    // Matches do not overlap: "aa" is found in "aaaa" at 0 and 2, giving 2 rather than 3. The dot
    // is plain text, so "a.b.c" gives 2 and not one match per character.
    constexpr Case kCases[] = {
        {"aaaa", "aa", 2}, {"aaa", "aa", 1}, {"abcabc", "abc", 2}, {"abc", "abcd", 0}, {"", "a", 0}, {"a.b.c", ".", 2},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.str);
        EXPECT_EQ(CountStrInStr(c.str, c.subStr), c.expected);
    }
    LogCapture capture;
    // An empty search string would match at every position, so it is reported and counted as 0.
    EXPECT_EQ(CountStrInStr("abc", ""), 0);
    EXPECT_TRUE(capture.Has("subStr is empty"));
}

TEST_F(FileHelpers, SearchInFile)
{
    const std::string path = MakeFile("text.txt", "hello world, Hello again, hello");
    struct Case {
        const char *subStr;
        bool caseSensitive;
        bool exists;
        int count;
    };
    // The text has two "hello" and one "Hello", hence 2 with case and 3 without. "o" occurs once
    // in each of the three greetings and once in "world", giving 4.
    constexpr Case kCases[] = {
        {"hello", true, true, 2},  {"hello", false, true, 3}, {"HELLO", true, false, 0},
        {"HELLO", false, true, 3}, {"bye", false, false, 0},  {"o", true, true, 4},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(std::string(c.subStr) + (c.caseSensitive ? " sensitive" : " insensitive"));
        EXPECT_EQ(StringExistsInFile(path, c.subStr, c.caseSensitive), c.exists);
        EXPECT_EQ(CountStrInFile(path, c.subStr, c.caseSensitive), c.count);
    }

    LogCapture capture;
    EXPECT_FALSE(StringExistsInFile(path, "", true));
    // CountStrInFile returns -1 when it could not search and 0 when it found nothing, whereas
    // CountStrInStr gives 0 for an empty search string. StringExistsInFile returns false in both
    // situations, so only the log tells them apart.
    EXPECT_EQ(CountStrInFile(path, "", false), -1);
    EXPECT_TRUE(capture.Has("String is empty"));
    EXPECT_FALSE(StringExistsInFile(Path("missing"), "x", true));
    EXPECT_EQ(CountStrInFile(Path("missing"), "x", true), -1);
    EXPECT_TRUE(capture.Has("File load fail, filePath:<private>"));
}
