// Whole-file and descriptor I/O on byte strings and byte vectors, and text
// search in files.
//
// Whole-file reads take at most 33554432 bytes (32 MiB): a file of exactly
// that size loads, a longer one is refused, also when it reports no length
// (pipes, devices, pseudo files) and is read until the limit. A failed read or
// write is always reported as false, never as success. Failures are logged at
// error level; saving empty content logs at info level. None keeps state.
#ifndef QOVA_UTILITY_FILE_HELPERS_H
#define QOVA_UTILITY_FILE_HELPERS_H

#include <string>
#include <vector>

namespace QOVA {

// The largest file a whole-file read accepts.
inline constexpr long MAX_FILE_LENGTH = 32 * 1024 * 1024;

// Replaces `content` with the file's bytes (opened as text, no translation on
// this system). On failure `content` is unchanged.
bool LoadStringFromFile(const std::string &filePath, std::string &content);

// Replaces `content` with the bytes of the file open at `fd` (> 0), read from
// its start; the offset is left after the data. A file of length 0 leaves
// `content` as it was. A descriptor that cannot seek is read to its end by
// LoadStringFromFdToFile.
bool LoadStringFromFd(int fd, std::string &content);

// Replaces `content` with what `fd` (> 0) yields until its end, through the
// descriptor itself (from the start when it can seek). On failure `content`
// is unchanged.
bool LoadStringFromFdToFile(int fd, std::string &content);

// The text of the link /proc/self/fd/<fd>: for display only, it need not name
// a path that opens the same file. "" for fd <= 0 or an unreadable link.
std::string GetFileNameByFd(int fd);

// Writes `content` to the file, truncating it first or appending. Empty
// content succeeds without touching the file.
bool SaveStringToFile(const std::string &filePath, const std::string &content, bool truncated);

// One write of the whole content to `fd` (> 0); a short write is a failure.
bool SaveStringToFd(int fd, const std::string &content);

// Replaces `content` with the file's bytes (binary). On failure `content` is
// unchanged.
bool LoadBufferFromFile(const std::string &filePath, std::vector<char> &content);

// For files that report no length: resolves the path, then appends its bytes
// behind what `content` holds. Past the limit `content` is emptied; after a
// read error it is cut back to what it held.
bool LoadBufferFromNodeFile(const std::string &filePath, std::vector<char> &content);

// As SaveStringToFile, for bytes (binary).
bool SaveBufferToFile(const std::string &filePath, const std::vector<char> &content, bool truncated);

// True when something is at `fileName` (access F_OK).
bool FileExists(const std::string &fileName);

// Whether / how often `subStr` occurs in the file, compared byte-wise or, when
// not case-sensitive, after tolower of both. An empty text or an unloadable
// file gives false / -1.
bool StringExistsInFile(const std::string &fileName, const std::string &subStr, bool caseSensitive);
int CountStrInFile(const std::string &fileName, const std::string &subStr, bool caseSensitive);

// Non-overlapping occurrences of `subStr` in `str`, left to right; 0 (logged)
// for an empty `subStr`.
int CountStrInStr(const std::string &str, const std::string &subStr);

}  // namespace QOVA

#endif  // QOVA_UTILITY_FILE_HELPERS_H
