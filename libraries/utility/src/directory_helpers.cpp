/*
 * Path and directory helpers over POSIX calls: string functions split and join paths at '/', the
 * others walk, create, measure, chmod or delete trees. The recursive ones share ForEachEntry,
 * which hands each entry to a callback and stops when that returns false, so each caller decides
 * whether a failure ends the walk. Existence is tested in two ways: Exists follows links,
 * EntryExists looks at the link itself. Failures come back as false or an empty result, not as
 * exceptions of their own.
 */
#include "utility/directory_helpers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "utility_log.h"

namespace QOVA {

namespace {
constexpr size_t PATH_BUFFER_SIZE = 4096;  // PATH_MAX: the real path plus its terminator
constexpr mode_t DIRECTORY_MODE = 0755;

bool IsDotEntry(const char *name)
{
    return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

bool Exists(const std::string &path)
{
    return access(path.c_str(), F_OK) == 0;
}

// The entry itself is there, also when it is a link whose target is not.
bool EntryExists(const std::string &path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

bool IsSymbolicLink(const std::string &path)
{
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Calls `visit(subPath, isDirectory)` for every entry of the directory but
// "." and ".."; stops when `visit` returns false. False when the directory
// cannot be opened or `visit` stopped.
template <typename Visit>
bool ForEachEntry(const std::string &path, Visit visit)
{
    // Stays open while `visit` runs, so a recursive walk holds one descriptor per nesting level.
    DIR *dir = opendir(path.c_str());
    if (dir == nullptr) {
        return false;
    }
    const std::string prefix = IncludeTrailingPathDelimiter(path);
    bool completed = true;
    while (struct dirent *entry = readdir(dir)) {
        if (IsDotEntry(entry->d_name)) {
            continue;
        }
        // d_type describes the entry itself, so a link to a directory arrives with isDirectory
        // false and the walks do not descend through it.
        if (!visit(prefix + entry->d_name, entry->d_type == DT_DIR)) {
            completed = false;
            break;
        }
    }
    closedir(dir);
    return completed;
}
}  // namespace

std::string GetCurrentProcFullFileName()
{
    // readlink adds no terminator. The extra zeroed byte, never offered to readlink, ends the
    // string even when all 4096 bytes are filled.
    char procFile[PATH_BUFFER_SIZE + 1] = {0};
    const ssize_t ret = readlink("/proc/self/exe", procFile, PATH_BUFFER_SIZE);
    if (ret < 0) {
        UTILS_LOGE("Get proc name failed, ret is: %{public}d!", static_cast<int>(ret));
        return std::string();
    }
    return std::string(procFile);
}

std::string GetCurrentProcPath()
{
    return ExtractFilePath(GetCurrentProcFullFileName());
}

std::string ExtractFilePath(const std::string &path)
{
    // The slash stays in the result: "/a/b.txt" gives "/a/", while "b.txt" has no directory part
    // and gives an empty string.
    const std::string::size_type pos = path.rfind('/');
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

std::string ExtractFileName(const std::string &path)
{
    const std::string::size_type pos = path.rfind('/');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string ExtractFileExt(const std::string &fileName)
{
    // Only the last dot counts: "a.tar.gz" gives "gz". A name ending in a dot gives the same empty
    // string as one without a dot.
    const std::string::size_type pos = fileName.rfind('.');
    return pos == std::string::npos ? std::string() : fileName.substr(pos + 1);
}

std::string ExcludeTrailingPathDelimiter(const std::string &path)
{
    // Takes off one slash at most: "a//" becomes "a/", and "/" becomes an empty string.
    if (!path.empty() && path.back() == '/') {
        return path.substr(0, path.size() - 1);
    }
    return path;
}

std::string IncludeTrailingPathDelimiter(const std::string &path)
{
    // An empty path stays empty; adding the slash would turn it into the root directory.
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + "/";
}

void GetDirFiles(const std::string &path, std::vector<std::string> &files)
{
    // Appends to `files` without clearing it, which the recursion relies on. A subdirectory that
    // cannot be opened adds nothing and does not end the walk.
    ForEachEntry(path, [&files](const std::string &subPath, bool isDirectory) {
        if (isDirectory) {
            GetDirFiles(subPath, files);
        } else {
            files.push_back(subPath);
        }
        return true;
    });
}

bool ForceCreateDirectory(const std::string &path)
{
    std::string::size_type index = 0;
    do {
        // Searching from index + 1 skips a leading slash. For "/a/b" the rounds create "/a" and
        // then, with no slash left, "/a/b".
        index = path.find('/', index + 1);
        const std::string subPath = index == std::string::npos ? path : path.substr(0, index);
        // EEXIST is accepted because another process may create the directory between the check
        // and mkdir.
        if (!Exists(subPath) && mkdir(subPath.c_str(), DIRECTORY_MODE) != 0 && errno != EEXIST) {
            return false;
        }
    } while (index != std::string::npos);
    return Exists(path);
}

bool ForceRemoveDirectory(const std::string &path)
{
    bool result = true;
    const bool completed = ForEachEntry(path, [&result](const std::string &subPath, bool isDirectory) {
        if (isDirectory) {
            result = ForceRemoveDirectory(subPath);
            return true;
        }
        // An entry that has vanished meanwhile counts as removed. A link is deleted itself, its
        // target left alone.
        return !EntryExists(subPath) || remove(subPath.c_str()) == 0;
    });
    if (!completed) {
        return false;
    }
    // With a trailing slash lstat would follow a link given as `path`; without it the link itself
    // is examined and removed.
    const std::string dirPath = ExcludeTrailingPathDelimiter(path);
    if (EntryExists(dirPath) && remove(dirPath.c_str()) != 0) {
        return false;
    }
    return result && !Exists(path);
}

bool RemoveFile(const std::string &path)
{
    // A path that is not there counts as success, and a dangling link is still deleted.
    return !EntryExists(path) || remove(path.c_str()) == 0;
}

bool IsEmptyFolder(const std::string &path)
{
    // Only non-directory entries count, at any depth, so a tree of nothing but subdirectories is
    // empty. So is a path that cannot be opened.
    std::vector<std::string> files;
    GetDirFiles(path, files);
    return files.empty();
}

uint64_t GetFolderSize(const std::string &path)
{
    std::vector<std::string> files;
    GetDirFiles(path, files);
    uint64_t totalSize = 0;
    for (const std::string &file : files) {
        struct stat st {};
        // stat follows links, so a link adds its target's size; an entry whose stat fails adds
        // nothing.
        if (stat(file.c_str(), &st) == 0) {
            totalSize += static_cast<uint64_t>(st.st_size);
        }
    }
    return totalSize;
}

bool ChangeMode(const std::string &path, const PathMode &mode)
{
    return chmod(path.c_str(), static_cast<mode_t>(mode)) == 0;
}

bool ChangeModeFile(const std::string &path, const PathMode &mode)
{
    return Exists(path) && ChangeMode(path, mode);
}

bool ChangeModeDirectory(const std::string &path, const PathMode &mode)
{
    bool result = true;
    const bool completed = ForEachEntry(path, [&result, &mode](const std::string &subPath, bool isDirectory) {
        if (isDirectory) {
            // A later subdirectory that succeeds keeps an earlier failure.
            result = ChangeModeDirectory(subPath, mode) && result;
            return true;
        }
        // chmod would change a link's target, which may lie outside the tree.
        if (IsSymbolicLink(subPath) || !Exists(subPath)) {
            return true;
        }
        if (!ChangeMode(subPath, mode)) {
            UTILS_LOGE("Failed to exec ChangeMode");
            return false;
        }
        return true;
    });
    if (!completed) {
        return false;
    }
    // The directory comes after its contents: a mode without search permission set first could
    // block access to the entries below.
    const std::string dirPath = ExcludeTrailingPathDelimiter(path);
    if (Exists(dirPath) && !ChangeMode(dirPath, mode)) {
        UTILS_LOGE("Failed to exec ChangeMode");
        result = false;
    }
    return result;
}

bool PathToRealPath(const std::string &path, std::string &realPath)
{
    if (path.empty()) {
        UTILS_LOGE("path is empty!");
        return false;
    }
    // At most 4095 characters pass, which with the terminator make 4096.
    if (path.length() > PATH_BUFFER_SIZE - 1) {
        UTILS_LOGE("path len is error, the len is: [%{public}zu]", path.length());
        return false;
    }
    char resolved[PATH_BUFFER_SIZE] = {0};
    if (realpath(path.c_str(), resolved) == nullptr) {
        UTILS_LOGE("path to realpath error");
        return false;
    }
    // Assigned only once realpath has succeeded; the earlier failures leave the caller's string
    // untouched.
    realPath = resolved;
    if (!Exists(realPath)) {
        UTILS_LOGE("check realpath (%{private}s) error", realPath.c_str());
        return false;
    }
    return true;
}

}  // namespace QOVA
