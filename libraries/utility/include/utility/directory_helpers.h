// Helpers for paths and directory trees: the executable's own path, splitting
// a path into directory, name and extension, trailing "/" handling, listing,
// creating, removing and sizing whole trees, changing modes recursively and
// resolving a path to its real form.
//
// Paths are byte strings with "/" as the only delimiter. Directories are
// created with mode 0755 (before the umask). A real path is at most 4095
// bytes. None keeps state. Failures are reported as false or an empty string;
// only GetCurrentProcFullFileName, ChangeModeDirectory and PathToRealPath log.
// Symbolic links inside a tree are never followed: listing reports them as
// entries, removal removes the link, mode changes leave them alone.
#ifndef QOVA_UTILITY_DIRECTORY_HELPERS_H
#define QOVA_UTILITY_DIRECTORY_HELPERS_H

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "utility/utility_variant.h"

namespace QOVA {

// The mode value the ChangeMode family takes: 16 bits in libQuillane.
#ifdef UTILITY_QUILLANE
using PathMode = uint16_t;
#else
using PathMode = uint32_t;
#endif

// The text of /proc/self/exe, or "" (logged) when it cannot be read.
std::string GetCurrentProcFullFileName();
// The directory of the above, with its trailing "/".
std::string GetCurrentProcPath();

// "a/b/c.txt" -> "a/b/" (up to and including the last "/"; "" without one).
std::string ExtractFilePath(const std::string &path);
// "a/b/c.txt" -> "c.txt" (after the last "/"; the whole path without one).
std::string ExtractFileName(const std::string &path);
// The text after the last "." anywhere in the string; "" without one.
std::string ExtractFileExt(const std::string &fileName);

// Removes one trailing "/", if any.
std::string ExcludeTrailingPathDelimiter(const std::string &path);
// Adds a "/" unless the path is empty or already ends in one.
std::string IncludeTrailingPathDelimiter(const std::string &path);

// Appends to `files` the path of every entry below `path` that is not a
// directory, depth first in directory reading order. An unreadable directory
// adds nothing; `files` is never cleared.
void GetDirFiles(const std::string &path, std::vector<std::string> &files);

// Creates every missing level of `path` with mode 0755; true when the whole
// path exists at the end.
bool ForceCreateDirectory(const std::string &path);
// Removes the tree at `path`, children first; false when it cannot be opened
// or still exists afterwards.
bool ForceRemoveDirectory(const std::string &path);
// True when nothing is at `path` afterwards.
bool RemoveFile(const std::string &path);

// True when GetDirFiles finds nothing below `path` (empty directories and
// unreadable paths count as empty).
bool IsEmptyFolder(const std::string &path);
// The summed sizes of the files GetDirFiles lists (links count their target).
uint64_t GetFolderSize(const std::string &path);

// chmod of `path`.
bool ChangeMode(const std::string &path, const PathMode &mode);
// chmod of `path`; false when it does not exist.
bool ChangeModeFile(const std::string &path, const PathMode &mode);
// chmod of every entry of the tree, children before their directory, and of
// the directory itself. Symbolic links in the tree are skipped.
bool ChangeModeDirectory(const std::string &path, const PathMode &mode);

// Resolves `path` with realpath into `realPath`. False (logged) for an empty
// path, one longer than 4095 bytes, or one that does not resolve.
bool PathToRealPath(const std::string &path, std::string &realPath);

}  // namespace QOVA

#endif  // QOVA_UTILITY_DIRECTORY_HELPERS_H
