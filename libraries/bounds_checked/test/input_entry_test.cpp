// The formatted-input entry points: argument checks and the clearing of the
// first string destination when the input string cannot be scanned.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <cwchar>

#include "bounds_checked.h"

namespace {

// Runs the formatted-input functions on null pointers, blank or empty input and hand-picked
// formats, and checks both the result and the bytes left in the destinations. One loop takes its
// format, size and expectation from kClearCases and sends each row through sscanf_s and then
// swscanf_s. ClearNarrow and ClearWide pass their variable arguments straight to SecClearDestBuf
// and SecClearDestBufW, so the clearing can be checked with no scan around it.
TEST(InputEntry, NullArguments)
{
    int value = 7;
    EXPECT_EQ(-1, sscanf_s(nullptr, "%d", &value));
    EXPECT_EQ(-1, sscanf_s("5", nullptr));
    EXPECT_EQ(-1, swscanf_s(nullptr, L"%d", &value));
    EXPECT_EQ(-1, swscanf_s(L"5", nullptr));
    EXPECT_EQ(-1, fscanf_s(nullptr, "%d", &value));
    EXPECT_EQ(-1, fwscanf_s(nullptr, L"%d", &value));
    EXPECT_EQ(-1, fscanf_s(stdin, nullptr));
    EXPECT_EQ(-1, scanf_s(nullptr));
    EXPECT_EQ(-1, wscanf_s(nullptr));
    EXPECT_EQ(7, value);
}

TEST(InputEntry, ResultsOfShortInputs)
{
    int a = 0;
    int b = 0;
    // Input that ends before the first conversion gives -1, but once a value is stored the count
    // is returned: "12" fills a and leaves b without input, so the result is 1. An empty format
    // gives 0.
    EXPECT_EQ(-1, sscanf_s("   ", "%d", &a));
    EXPECT_EQ(1, sscanf_s("12", "%d %d", &a, &b));
    EXPECT_EQ(12, a);
    EXPECT_EQ(-1, swscanf_s(L" \t", L"%d", &a));
    EXPECT_EQ(0, sscanf_s("x", ""));
}

// Formats given an empty input: does the destination's first element get cleared?
struct ClearCase {
    const char* format;
    bool wide;     // the destination holds wide characters
    // Passed after the destination for every row, even for formats such as %d that take no size.
    unsigned size;
    bool cleared;
};

// The close pairs matter: "%[^]]" is a complete set because a ] right after ^ is a member, while
// "%[^]" never ends and clears nothing. A suppressed %*s has no destination, and size 0 leaves no
// room for a terminator.
const ClearCase kClearCases[] = {
    {"%s", false, 10, true},       {"%d", false, 10, false},     {"%5ls", true, 2, true},
    {"%*s", false, 10, false},     {"%S", true, 3, true},        {"%hS", false, 3, true},
    {"%lc", true, 1, true},        {"%C", true, 1, true},        {"%c", false, 1, true},
    {"%[a-z]", false, 4, true},    {"%[^]]", false, 4, true},    {"%[]", false, 4, false},
    {"%[^]", false, 4, false},     {"%[a", false, 4, false},     {"%s", false, 0, false},
    {"x%s", false, 4, true},       {"%%%s", false, 4, false},    {"%1l2h3s", false, 4, true},
    {"%h2w5s", true, 4, true},     {"no conversion", false, 4, false},
};

TEST(InputEntry, EmptyStringClearsTheFirstStringDestination)
{
    for (const ClearCase& c : kClearCases) {
        SCOPED_TRACE(c.format);
        wchar_t dest[4];
        wmemset(dest, static_cast<wchar_t>(0x41414141), 4);
        int other = 7;
        EXPECT_EQ(-1, sscanf_s("", c.format, dest, c.size, &other));
        // A narrow clear zeroes one byte, which on a little-endian machine turns 0x41414141 into
        // 0x41414100; a wide clear zeroes all four.
        wchar_t expected = c.cleared ? (c.wide ? 0 : 0x41414100) : 0x41414141;
        EXPECT_EQ(expected, dest[0]);
        EXPECT_EQ(static_cast<wchar_t>(0x41414141), dest[1]);

        wchar_t format[32];
        mbstowcs(format, c.format, 32);
        // Refilled because the narrow call may have cleared it. The same expected value serves
        // both calls, since the width cleared follows the conversion and not the function.
        wmemset(dest, static_cast<wchar_t>(0x41414141), 4);
        EXPECT_EQ(-1, swscanf_s(L"", format, dest, c.size, &other));
        EXPECT_EQ(expected, dest[0]);
        EXPECT_EQ(7, other);
    }
}

// The size is non-zero here, so the null pointer itself has to stop the write.
TEST(InputEntry, NullDestinationIsNotCleared)
{
    EXPECT_EQ(-1, sscanf_s("", "%s", static_cast<char*>(nullptr), 4u));
    EXPECT_EQ(-1, swscanf_s(L"", L"%ls", static_cast<wchar_t*>(nullptr), 4u));
}

void ClearNarrow(const char* buffer, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    SecClearDestBuf(buffer, format, args);
    va_end(args);
}

void ClearWide(const wchar_t* buffer, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    SecClearDestBufW(buffer, format, args);
    va_end(args);
}

TEST(InputEntry, ClearingNeedsAnEmptyBufferExceptForStrings)
{
    char dest[4] = "abc";
    ClearNarrow("text", "%c", dest, 4u);
    ClearNarrow("text", "%[a]", dest, 4u);
    EXPECT_STREQ("abc", dest);
    // %s clears although the input is not empty, unlike %c and the scan set just above.
    ClearNarrow("text", "%s", dest, 4u);
    EXPECT_STREQ("", dest);
    wchar_t wide[4] = L"abc";
    ClearWide(L"text", L"%lc", wide, 4u);
    EXPECT_STREQ(L"abc", wide);
    // A null input buffer counts as empty, so %lc clears now.
    ClearWide(nullptr, L"%lc", wide, 4u);
    EXPECT_STREQ(L"", wide);
    // Has no expectation after it: the call merely has to return when both strings are null.
    ClearNarrow(nullptr, nullptr, dest, 4u);
}

}  // namespace
