// libQuillane takes 16-bit mode values.
#include "utility/directory_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <type_traits>

#include "temp_dir.h"

using namespace QOVA;

// The width of PathMode depends on the build: directory_helpers_test.cpp asserts 32 bits for the
// same name, so one configuration cannot compile both files.
static_assert(std::is_same<PathMode, uint16_t>::value, "16-bit modes in libQuillane");

namespace {
using ChangeModeFunction = bool (*)(const std::string &, const uint16_t &);
}  // namespace

using QuillaneModes = TempDirTest;

TEST_F(QuillaneModes, ChangeModeFamilyTakesSixteenBitModes)
{
    // Compiles only while the three take a 16-bit mode.
    const ChangeModeFunction functions[] = {&ChangeMode, &ChangeModeFile, &ChangeModeDirectory};
    (void)functions;

    const std::string file = MakeFile("tree/sub/file", "x");
    const uint16_t fileMode = 0640;
    EXPECT_TRUE(ChangeModeFile(file, fileMode));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const uint16_t treeMode = 0750;
    EXPECT_TRUE(ChangeModeDirectory(Path("tree"), treeMode));
    // The file had mode 0640 until now, so 0750 on all three shows that the change reached the top
    // directory, the nested one and the file.
    for (const char *entry : {"tree", "tree/sub", "tree/sub/file"}) {
        SCOPED_TRACE(entry);
        ASSERT_EQ(stat(Path(entry).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0750u);
    }
    // The mask 07777 keeps the set-group-ID bit 02000 in the comparison, so losing it on the way
    // would show.
    const uint16_t setgid = 02755;
    EXPECT_TRUE(ChangeMode(Path("tree"), setgid));
    ASSERT_EQ(stat(Path("tree").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02755u);
}
