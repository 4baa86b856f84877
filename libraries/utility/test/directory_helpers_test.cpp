/*
 * Checks the path and directory helpers, mostly against real files. The splitting and delimiter
 * cases are plain string tables. The fixture cases build a small tree, call a helper and then look
 * at the disk through the system or std::filesystem, so a wrong return value and a wrong effect
 * both show. The working directory and the umask belong to the whole process, so they are changed
 * through scope objects that put them back. Cases that depend on a refused permission are skipped
 * for root, which is not held back by mode bits.
 */
#include "utility/directory_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "log_capture.h"
#include "temp_dir.h"

using namespace QOVA;
using QOVA::PeloraDFX::LogCapture;

namespace {
using Files = std::vector<std::string>;

mode_t ModeOf(const std::string &path)
{
    // stat follows links, so a link gives the mode of its target. Should stat fail, the zeroed
    // struct makes the result 0 after the failure has been recorded.
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Runs in `dir` as the working directory, then goes back.
class WorkingDirectory {
public:
    // The old directory is saved before the change. If the change throws, the destructor does not
    // run, and there is nothing to undo.
    explicit WorkingDirectory(const std::string &dir) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// Sets the umask for the scope.
class Umask {
public:
    // umask() sets the new mask and returns the old one, so one call does both.
    explicit Umask(mode_t mask) : previous_(umask(mask)) {}
    ~Umask() { umask(previous_); }

private:
    mode_t previous_;
};
}  // namespace

static_assert(std::is_same<PathMode, uint32_t>::value, "32-bit modes outside libQuillane");

TEST(DirectoryHelpers, SplitsPaths)
{
    struct Case {
        const char *path, *filePath, *fileName, *ext;
    };
    // Path and name split after the last slash, and joining them gives the input back. The
    // extension is whatever follows the last dot of the whole string, so "archive.tar.gz" gives
    // "gz" and "name." gives an empty one.
    constexpr Case kCases[] = {
        {"a/b/c.txt", "a/b/", "c.txt", "txt"},
        {"c.txt", "", "c.txt", "txt"},
        {"/abs/file", "/abs/", "file", ""},
        {"dir.d/file", "dir.d/", "file", "d/file"},  // a dot in a directory counts
        {"a/b/", "a/b/", "", ""},
        {"/", "/", "", ""},
        {"", "", "", ""},
        {"archive.tar.gz", "", "archive.tar.gz", "gz"},
        {".hidden", "", ".hidden", "hidden"},
        {"name.", "", "name.", ""},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ExtractFilePath(c.path), c.filePath);
        EXPECT_EQ(ExtractFileName(c.path), c.fileName);
        EXPECT_EQ(ExtractFileExt(c.path), c.ext);
    }
}

TEST(DirectoryHelpers, TrailingDelimiter)
{
    struct Case {
        const char *path, *included, *excluded;
    };
    // Including adds a slash only to a non-empty path that lacks one, so "a//" stays as it is.
    // Excluding takes off a single slash: "a//" becomes "a/", and "/" becomes empty.
    constexpr Case kCases[] = {
        {"", "", ""}, {"a", "a/", "a"}, {"a/", "a/", "a"}, {"a//", "a//", "a/"}, {"/", "/", ""}, {"/x/y", "/x/y/", "/x/y"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IncludeTrailingPathDelimiter(c.path), c.included);
        EXPECT_EQ(ExcludeTrailingPathDelimiter(c.path), c.excluded);
    }
}

TEST(DirectoryHelpers, CurrentProcessPath)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(GetCurrentProcFullFileName(), self);
    EXPECT_EQ(GetCurrentProcPath(), ExtractFilePath(self));
    // The slash stays on the end, so a file name can be appended directly.
    EXPECT_EQ(GetCurrentProcPath().back(), '/');
}

using DirectoryTree = TempDirTest;

TEST_F(DirectoryTree, GetDirFilesListsEveryNonDirectoryDepthFirst)
{
    MakeFile("top.txt", "x");
    // Directories with dots in their names would trip a helper that told files from directories by
    // an extension.
    MakeFile("v1.2/inner.d/deep.cfg", "y");
    MakeFile("v1.2/mid", "z");
    // Holds no files, so neither of these directories may turn up in the list.
    std::filesystem::create_directories(Path("empty.dir/sub"));
    std::filesystem::create_directory_symlink(Path("v1.2"), Path("link_to_dir"));
    std::filesystem::create_symlink(Path("missing"), Path("dangling"));

    Files files = {"kept"};
    GetDirFiles(dir_, files);
    // Must stop the test on failure, because front() and begin() + 1 below need at least one
    // element.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), "kept");  // appended to, never cleared
    Files listed(files.begin() + 1, files.end());
    // Directories are read in no fixed order, so both lists are sorted before they are compared.
    std::sort(listed.begin(), listed.end());
    // Links are listed as entries; the linked directory is not entered.
    const Files expected = {Path("dangling"), Path("link_to_dir"), Path("top.txt"), Path("v1.2/inner.d/deep.cfg"),
                            Path("v1.2/mid")};
    EXPECT_EQ(listed, expected);

    Files withSlash;
    // The trailing slash must not end up doubled in the listed paths.
    GetDirFiles(dir_ + "/v1.2/", withSlash);
    std::sort(withSlash.begin(), withSlash.end());
    EXPECT_EQ(withSlash, (Files{Path("v1.2/inner.d/deep.cfg"), Path("v1.2/mid")}));

    // A missing directory and a plain file both leave the list as it was.
    Files unchanged = {"a"};
    GetDirFiles(Path("no_such_dir"), unchanged);
    GetDirFiles(Path("top.txt"), unchanged);
    EXPECT_EQ(unchanged, Files{"a"});
}

TEST_F(DirectoryTree, IsEmptyFolderAndFolderSize)
{
    std::filesystem::create_directories(Path("a/b/c"));
    EXPECT_TRUE(IsEmptyFolder(dir_));  // only empty directories
    EXPECT_EQ(GetFolderSize(dir_), 0u);
    // A directory that does not exist counts as empty, and its size below is 0.
    EXPECT_TRUE(IsEmptyFolder(Path("no_such_dir")));

    MakeFile("a/ten.bin", std::string(10, 'x'));
    MakeFile("a/b/c/twenty.bin", std::string(20, 'y'));
    // An empty file adds nothing to the size: 10 + 20 + 0 = 30.
    MakeFile("a/b/zero.bin");
    EXPECT_FALSE(IsEmptyFolder(dir_));
    EXPECT_EQ(GetFolderSize(dir_), 30u);
    std::filesystem::create_symlink(Path("missing"), Path("dangling"));  // stat fails: skipped
    EXPECT_EQ(GetFolderSize(dir_), 30u);
    EXPECT_EQ(GetFolderSize(Path("no_such_dir")), 0u);
}

TEST_F(DirectoryTree, ForceCreateDirectory)
{
    // With the usual umask 022, a directory created with 0777 would also end up as 0755. Clearing
    // the mask shows the mode that was really asked for.
    const Umask mask(0);
    {
        // Lets a relative path without a leading slash be tested. The braces end the change of
        // directory before the checks.
        const WorkingDirectory cwd(dir_);
        EXPECT_TRUE(ForceCreateDirectory("one/two.2/three"));
    }
    for (const char *level : {"one", "one/two.2", "one/two.2/three"}) {
        SCOPED_TRACE(level);
        EXPECT_TRUE(std::filesystem::is_directory(Path(level)));
        EXPECT_EQ(ModeOf(Path(level)), 0755u);
    }
    EXPECT_TRUE(ForceCreateDirectory(Path("one/two.2/three")));  // already there
    EXPECT_TRUE(ForceCreateDirectory(Path("abs/x/")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("abs/x")));

    MakeFile("plain", "data");
    // A regular file stands where a parent directory is needed.
    EXPECT_FALSE(ForceCreateDirectory(Path("plain/below")));
    EXPECT_FALSE(ForceCreateDirectory(""));
}

TEST_F(DirectoryTree, ForceCreateDirectoryRefusedWithoutPermission)
{
    if (IsRoot()) {
        GTEST_SKIP() << "root may create directories anywhere";
    }
    std::filesystem::create_directory(Path("locked"));
    // 0555 lacks the write bit, so nothing can be created inside. Were this step to fail, the
    // refusal below would prove nothing, hence the ASSERT.
    ASSERT_TRUE(ChangeMode(Path("locked"), 0555));
    EXPECT_FALSE(ForceCreateDirectory(Path("locked/new/deeper")));
}

TEST_F(DirectoryTree, ForceRemoveDirectoryRemovesNestedTree)
{
    MakeFile("tree/a.b/c.d/file.txt", "1");
    MakeFile("tree/a.b/other", "2");
    MakeFile("tree/top", "3");
    std::filesystem::create_directories(Path("tree/empty/empty2"));
    const std::string outsideFile = MakeFile("outside/keep.txt", "keep");
    // One link to a file, one to a directory and one to nothing: each must go as an entry of the
    // tree.
    std::filesystem::create_symlink(outsideFile, Path("tree/link_to_file"));
    std::filesystem::create_directory_symlink(Path("outside"), Path("tree/a.b/link_to_dir"));
    std::filesystem::create_symlink(Path("missing"), Path("tree/dangling"));

    EXPECT_TRUE(ForceRemoveDirectory(Path("tree")));
    // symlink_status looks at the entry itself, so even a link left under this name would be
    // noticed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Path("tree"))));
    // Links were removed, not followed.
    EXPECT_TRUE(std::filesystem::exists(outsideFile));

    MakeFile("slash/x", "1");
    EXPECT_TRUE(ForceRemoveDirectory(Path("slash/")));
    EXPECT_FALSE(std::filesystem::exists(Path("slash")));

    EXPECT_FALSE(ForceRemoveDirectory(Path("tree")));  // gone: cannot be opened
    // A regular file is refused, although RemoveFile would take it.
    EXPECT_FALSE(ForceRemoveDirectory(outsideFile));
}

TEST_F(DirectoryTree, ForceRemoveDirectoryRefusedWithoutPermission)
{
    if (IsRoot()) {
        GTEST_SKIP() << "root may remove entries of any directory";
    }
    MakeFile("tree/locked/file", "1");
    ASSERT_TRUE(ChangeMode(Path("tree/locked"), 0555));
    // Removing an entry needs write permission on the directory that holds it, so the file in the
    // 0555 directory stays. That failure deep in the tree has to reach the result of the outermost
    // call.
    EXPECT_FALSE(ForceRemoveDirectory(Path("tree")));
    EXPECT_TRUE(std::filesystem::exists(Path("tree/locked/file")));
}

TEST_F(DirectoryTree, RemoveFile)
{
    // A file that is already missing counts as removed, unlike ForceRemoveDirectory, which returns
    // false for a missing directory.
    EXPECT_TRUE(RemoveFile(Path("missing")));
    const std::string file = MakeFile("f.tmp", "x");
    EXPECT_TRUE(RemoveFile(file));
    EXPECT_FALSE(std::filesystem::exists(file));

    // A dangling link is there even though its target is not.
    std::filesystem::create_symlink(Path("missing"), Path("dangling"));
    EXPECT_TRUE(RemoveFile(Path("dangling")));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Path("dangling"))));

    // A link to a file: the link goes, the target stays.
    const std::string target = MakeFile("target", "t");
    std::filesystem::create_symlink(target, Path("link"));
    EXPECT_TRUE(RemoveFile(Path("link")));
    EXPECT_TRUE(std::filesystem::exists(target));

    MakeFile("full/x", "1");
    EXPECT_FALSE(RemoveFile(Path("full")));  // a non-empty directory
    std::filesystem::create_directory(Path("emptydir"));
    // An empty directory is removed too; only the one with content above is refused.
    EXPECT_TRUE(RemoveFile(Path("emptydir")));
}

TEST_F(DirectoryTree, ChangeModeFamily)
{
    const std::string file = MakeFile("f", "x");
    EXPECT_TRUE(ChangeMode(file, 0600));
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_TRUE(ChangeModeFile(file, 0640));
    EXPECT_EQ(ModeOf(file), 0640u);
    EXPECT_FALSE(ChangeMode(Path("missing"), 0600));
    EXPECT_FALSE(ChangeModeFile(Path("missing"), 0600));
    EXPECT_FALSE(ChangeModeDirectory(Path("missing"), 0700));
    // The directory variant refuses a regular file, even one whose mode could be changed.
    EXPECT_FALSE(ChangeModeDirectory(file, 0700));
}

TEST_F(DirectoryTree, ChangeModeDirectoryChangesTreeButNotLinkTargets)
{
    MakeFile("tree/sub.d/deep/file.x", "1");
    MakeFile("tree/top", "2");
    const std::string outside = MakeFile("outside", "o");
    // Sets a known mode whatever the umask was. As it differs from 0700, a change made through the
    // link would show at the end.
    ASSERT_TRUE(ChangeMode(outside, 0644));
    std::filesystem::create_symlink(outside, Path("tree/sub.d/link"));
    // The dangling link must not turn the result of the whole call into false.
    std::filesystem::create_symlink(Path("missing"), Path("tree/dangling"));

    EXPECT_TRUE(ChangeModeDirectory(Path("tree/"), 0700));
    for (const char *entry : {"tree", "tree/sub.d", "tree/sub.d/deep", "tree/sub.d/deep/file.x", "tree/top"}) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(ModeOf(Path(entry)), 0700u);
    }
    EXPECT_EQ(ModeOf(outside), 0644u);
}

TEST_F(DirectoryTree, ChangeModeDirectoryReportsAFailedSubdirectoryAmongGoodOnes)
{
    if (IsRoot()) {
        GTEST_SKIP() << "root may open any directory";
    }
    // Siblings that succeed, in whatever order they are read, must not hide
    // the one that cannot be opened.
    for (int i = 0; i < 8; i++) {
        MakeFile("tree/open" + std::to_string(i) + "/file", "x");
    }
    std::filesystem::create_directory(Path("tree/locked"));
    ASSERT_TRUE(ChangeMode(Path("tree/locked"), 0));
    // One failure among eight good siblings is enough for false, so the result cannot simply be
    // that of the last entry read.
    EXPECT_FALSE(ChangeModeDirectory(Path("tree"), 0700));
}

TEST(DirectoryHelpers, ChangeModeDirectoryLogsRefusedChange)
{
    // Entries of /proc refuse chmod, also to root.
    LogCapture capture;
    EXPECT_FALSE(ChangeModeDirectory("/proc/self/fdinfo", 0700));
    EXPECT_TRUE(capture.Has("Failed to exec ChangeMode"));
}

TEST_F(DirectoryTree, PathToRealPath)
{
    const std::string file = MakeFile("real.dir/file.txt", "x");
    // The directory of the test may itself lie behind a link, so the expected value is the
    // canonical path and not the one that MakeFile returned.
    const std::string canonical = std::filesystem::canonical(file);
    std::filesystem::create_symlink(file, Path("link"));
    std::string real;
    for (const std::string &path : {file, Path("link"), Path("real.dir/../real.dir/./file.txt")}) {
        SCOPED_TRACE(path);
        // Cleared so that the result of the previous round cannot pass for this one.
        real.clear();
        EXPECT_TRUE(PathToRealPath(path, real));
        EXPECT_EQ(real, canonical);
    }

    struct Case {
        const char *name;
        std::string path;
        const char *log;
    };
    // The dangling entry uses a comma expression: it creates the link first and then yields its
    // path, so the link exists before the loop starts. The long path has 4096 bytes, one more than
    // the longest that is accepted.
    const Case kCases[] = {
        {"empty", "", "path is empty!"},
        {"missing", Path("missing"), "path to realpath error"},
        {"dangling", (std::filesystem::create_symlink(Path("nowhere"), Path("dangling")), Path("dangling")),
         "path to realpath error"},
        {"too long", std::string(4096, 'a'), "path len is error, the len is: [4096]"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        // The marker shows that a failed call leaves the output string alone.
        real = "before";
        EXPECT_FALSE(PathToRealPath(c.path, real));
        EXPECT_EQ(real, "before");
        EXPECT_TRUE(capture.Has(c.log));
    }
}

TEST_F(DirectoryTree, PathToRealPathAcceptsLongestPath)
{
    // dir/././.../f of exactly 4095 bytes.
    const std::string file = MakeFile("f", "x");
    std::string path = dir_ + "/";
    // Goes on while "./" and the final "f" still fit, so it stops at 4093 or 4094 bytes. The
    // padding below is then one slash or none, and "f" is byte 4095.
    while (path.size() + 2 + 1 <= 4095) {
        path += "./";
    }
    path += std::string(4095 - path.size() - 1, '/') + "f";
    ASSERT_EQ(path.size(), 4095u);
    std::string real;
    EXPECT_TRUE(PathToRealPath(path, real));
    EXPECT_EQ(real, std::filesystem::canonical(file).string());

    LogCapture capture;
    // One more slash makes 4096 bytes, just over the limit.
    EXPECT_FALSE(PathToRealPath("/" + path, real));
    EXPECT_TRUE(capture.Has("path len is error, the len is: [4096]"));
}
