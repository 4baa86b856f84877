// A fresh directory per test, removed with everything in it afterwards.
#ifndef QOVA_UTILITY_TEST_TEMP_DIR_H
#define QOVA_UTILITY_TEST_TEMP_DIR_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *base = getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/utility_XXXXXX";
        ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
        dir_ = pattern;
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    // The path of `name` inside the test's directory.
    std::string Path(const std::string &name) const { return dir_ + "/" + name; }

    // Writes `bytes` to `name` (creating its directories) and returns its path.
    std::string MakeFile(const std::string &name, const std::string &bytes = std::string()) const
    {
        const std::string path = Path(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static bool IsRoot() { return geteuid() == 0; }

    std::string dir_;
};

#endif  // QOVA_UTILITY_TEST_TEMP_DIR_H
