// gets_s, reading standard input redirected from a file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "bounds_checked.h"

namespace {

class GetsTest : public ::testing::Test {
protected:
    void Feed(const std::string &input)
    {
        char path[] = "/tmp/gets_test_XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
        close(fd);
        ASSERT_NE(freopen(path, "r", stdin), nullptr);
        unlink(path);
    }
};

TEST_F(GetsTest, LinesWithoutTheirEnds)
{
    Feed("hello\r\n\nsh\r\r\nabcdefghij\nlast");
    char buffer[8];
    EXPECT_EQ(gets_s(buffer, sizeof(buffer)), buffer);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_EQ(gets_s(buffer, sizeof(buffer)), buffer);  // an empty line
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(gets_s(buffer, sizeof(buffer)), buffer);
    EXPECT_STREQ(buffer, "sh");  // every trailing CR and LF goes
    // A long line arrives in pieces of at most size - 1 characters.
    EXPECT_EQ(gets_s(buffer, sizeof(buffer)), buffer);
    EXPECT_STREQ(buffer, "abcdefg");
    EXPECT_EQ(gets_s(buffer, sizeof(buffer)), buffer);
    EXPECT_STREQ(buffer, "hij");
    EXPECT_EQ(gets_s(buffer, sizeof(buffer)), buffer);  // no line end before the end of input
    EXPECT_STREQ(buffer, "last");
    EXPECT_EQ(gets_s(buffer, sizeof(buffer)), nullptr);
}

TEST_F(GetsTest, ArgumentChecks)
{
    Feed("line\n");
    char buffer[8] = "keep";
    EXPECT_EQ(gets_s(nullptr, 8), nullptr);
    EXPECT_EQ(gets_s(buffer, 0), nullptr);
    EXPECT_EQ(gets_s(buffer, 0x80000000UL), nullptr);
    EXPECT_STREQ(buffer, "keep");
    // Nothing was read by the refused calls.
    EXPECT_EQ(gets_s(buffer, sizeof(buffer)), buffer);
    EXPECT_STREQ(buffer, "line");
}

}  // namespace
