// sscanf_s and swscanf_s against the C library's sscanf and swscanf, over
// the inputs on which the two are meant to agree: the same result and the
// same bytes in every destination.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "bounds_checked.h"

namespace {

// What the format's conversions are given.
enum Args {
    kOne,        // one scalar destination
    kTwo,        // two scalar destinations
    kString,     // one character destination (sscanf_s adds its size)
    kStringTwo,  // two character destinations
};

// Both strings are narrow; the wide tests widen them, so one table serves both character widths.
struct Case {
    const char* format;
    const char* input;
    // Picks the argument list of the call. It must fit the format: too few variable arguments make
    // the scanner read ones that were not passed.
    Args args;
};

constexpr size_t kDestBytes = 64;

// Two buffers filled with different patterns before each call. As the expected and the actual pair
// start out alike, comparing all 64 bytes shows a missing write, a stray write past the value, and
// a value that landed in the wrong buffer.
struct Dests {
    unsigned char a[kDestBytes];
    unsigned char b[kDestBytes];
    Dests()
    {
        memset(a, 0xA5, sizeof(a));
        memset(b, 0x5A, sizeof(b));
    }
};

// A row belongs here only if both engines leave identical results, as nothing is excused per row.
// Many sit on an edge: "%5d" on "  -123456" stores -1234, because leading blanks do not count
// towards the width while the sign does. "%3c" writes three bytes and no terminator, and "%[x]" on
// "abc" must leave the fill untouched.
const Case kCases[] = {
    // Integers of every base and length.
    {"%d", "42abc", kOne},
    {"%d", "abc", kOne},
    {"%d", "-17", kOne},
    {"%d", "+5", kOne},
    {"%d", " \t\n\v\f\r33", kOne},
    {"%d", "   ", kOne},
    {"%d", "2147483647", kOne},
    {"%d", "-2147483648", kOne},
    {"%3d", "12345", kOne},
    {"%5d", "  -123456", kOne},
    {"%i", "0x1f", kOne},
    {"%i", "0X1F", kOne},
    {"%i", "017", kOne},
    {"%i", "17", kOne},
    {"%i", "-0x10", kOne},
    {"%i", "0", kOne},
    {"%i", "089", kOne},
    {"%x", "0x1f", kOne},
    {"%x", "1F", kOne},
    {"%X", "ffffffff", kOne},
    {"%x", "7fffffff", kOne},
    {"%x", "-1", kOne},
    {"%x", "0", kOne},
    {"%1x", "0x5", kOne},
    {"%o", "777", kOne},
    {"%o", "8", kOne},
    {"%o", "-10", kOne},
    {"%u", "-1", kOne},
    {"%u", "4294967295", kOne},
    {"%hd", "70000", kOne},
    {"%hd", "-32768", kOne},
    {"%hu", "65535", kOne},
    {"%hx", "1234", kOne},
    {"%hhd", "200", kOne},
    {"%hhu", "300", kOne},
    {"%hhx", "ff", kOne},
    {"%ld", "9223372036854775807", kOne},
    {"%ld", "9223372036854775808", kOne},
    {"%ld", "-9223372036854775808", kOne},
    {"%ld", "-9223372036854775809", kOne},
    {"%lu", "-1", kOne},
    {"%lu", "18446744073709551615", kOne},
    {"%lu", "18446744073709551616", kOne},
    {"%lx", "ffffffffffffffff", kOne},
    {"%lli", "-0x7fffffffffffffff", kOne},
    {"%lld", "123456789012", kOne},
    {"%llu", "99999999999999999999", kOne},
    {"%llo", "1777777777777777777777", kOne},
    {"%jd", "-123", kOne},
    {"%zu", "77", kOne},
    {"%td", "-5", kOne},
    {"%d%n", "12", kTwo},
    {"%d %n", "12   x", kTwo},
    {"%d,%d", "3,4", kTwo},
    {"%d,%d", "3;4", kTwo},
    {"%d %d", "12", kTwo},
    {"%d%d", "1 x", kTwo},
    {"%*d %d", "1 2", kOne},
    {"%*x%x", "ff 10", kOne},
    {"%%%d", "%5", kOne},
    {"%% %d", " % 5", kOne},
    {"a%db", "a5b", kOne},
    {"a%db", "b5", kOne},
    {"abc%d", "abc", kOne},
    {"x %d", "x    9", kOne},
    {"%d\n", "9\n\n", kOne},
    // Floating fields.
    {"%f", "123.456", kOne},
    {"%5f", "123.456", kOne},
    {"%f", ".5", kOne},
    {"%f", "e5", kOne},
    {"%f", "-1.5e3", kOne},
    {"%f", "1e-2", kOne},
    {"%f", "+7.", kOne},
    {"%3f", "-1.5", kOne},
    {"%f", "3.4028235e38", kOne},
    {"%f", "1e-50", kOne},
    {"%e", "2.5E+10", kOne},
    {"%g", "100", kOne},
    {"%E", "1.0", kOne},
    {"%G", "-0.0", kOne},
    {"%lf", "3.141592653589793", kOne},
    {"%le", "1e400", kOne},
    {"%lg", "4.9e-324", kOne},
    {"%Lf", "1.25", kOne},
    {"%Lf", "0.1", kOne},
    {"%f%d", "1.5 2", kTwo},
    {"%*f%f", "1 2", kOne},
    // Strings, characters and scan sets.
    {"%s", "hello world", kString},
    {"%s", "  lead", kString},
    {"%3s", "abcdef", kString},
    {"%c", "xyz", kString},
    {"%c", " x", kString},
    {"%3c", "abcdef", kString},
    {" %c", "   q", kString},
    {"%[a-c]", "abcd", kString},
    {"%[^,]", "ab,cd", kString},
    {"%[]a]", "]a]b", kString},
    {"%[^]a]", "xy]z", kString},
    {"%[a-]", "a-b", kString},
    {"%[-a]", "-a-b", kString},
    {"%[0-9a-f]", "09af0g", kString},
    {"%[^\n]", "line one\nline two", kString},
    {"%5[0-9]", "1234567", kString},
    {"%[x]", "abc", kString},
    {"%*s%s", "one two", kString},
    {"%s%s", "one two", kStringTwo},
    {"%s %[^x]", "one two x", kStringTwo},
    {"%2c%s", "abcdef", kStringTwo},
    {"%*[a-z]%s", "abc123 x", kString},
    {"%*c%c", "ab", kString},
};

// Two shapes are enough, since sscanf takes no sizes: one destination or two. The default branch
// covers both kTwo and kStringTwo.
int OracleNarrow(const Case& c, Dests& d)
{
    switch (c.args) {
        case kOne:
        case kString:
            return sscanf(c.input, c.format, d.a);
        default:
            return sscanf(c.input, c.format, d.a, d.b);
    }
}

// Must store into the same members as OracleNarrow, or the comparison means nothing. A size
// follows directly after its own string destination, and numeric destinations get none.
int BoundedNarrow(const Case& c, Dests& d)
{
    switch (c.args) {
        case kOne:
            return sscanf_s(c.input, c.format, d.a);
        case kTwo:
            return sscanf_s(c.input, c.format, d.a, d.b);
        case kString:
            // The size has to travel as an unsigned int. kDestBytes is a size_t, and a variable
            // argument is not converted to the type the callee reads.
            return sscanf_s(c.input, c.format, d.a, unsigned{kDestBytes});
        default:
            return sscanf_s(c.input, c.format, d.a, unsigned{kDestBytes}, d.b, unsigned{kDestBytes});
    }
}

std::wstring Widen(const char* text)
{
    std::wstring wide;
    for (; *text != '\0'; ++text) {
        // Going through unsigned char keeps bytes from 0x80 up positive; a signed char would be
        // sign-extended into a huge value. One byte becomes one wide character, independent of the
        // locale.
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    }
    return wide;
}

// The destinations stay plain bytes: whether narrow or wide text lands in them depends on the
// conversion, %s or %ls, and not on the wide input.
int OracleWide(const wchar_t* input, const wchar_t* format, Args args, Dests& d)
{
    switch (args) {
        case kOne:
        case kString:
            return swscanf(input, format, d.a);
        default:
            return swscanf(input, format, d.a, d.b);
    }
}

int BoundedWide(const wchar_t* input, const wchar_t* format, Args args, Dests& d)
{
    switch (args) {
        case kOne:
            return swscanf_s(input, format, d.a);
        case kTwo:
            return swscanf_s(input, format, d.a, d.b);
        case kString:
            // 64 bytes hold 16 wide characters of four bytes. The same count is given for a narrow
            // %s, where it claims less than the buffer has, so one value serves both kinds of
            // conversion.
            return swscanf_s(input, format, d.a, unsigned{kDestBytes / sizeof(wchar_t)});
        default:
            return swscanf_s(input, format, d.a, unsigned{kDestBytes / sizeof(wchar_t)}, d.b,
                             unsigned{kDestBytes / sizeof(wchar_t)});
    }
}

// Compares whole buffers, not just the stored value, so the untouched fill behind it counts too.
void ExpectSame(const Dests& expected, const Dests& actual)
{
    EXPECT_EQ(0, memcmp(expected.a, actual.a, kDestBytes));
    EXPECT_EQ(0, memcmp(expected.b, actual.b, kDestBytes));
}

// The C library's wide scanner ends a narrow string with two zero bytes;
// what counts is the text up to its terminator.
void ExpectSameText(const unsigned char* expected, const unsigned char* actual)
{
    const void* zero = memchr(actual, 0, kDestBytes);
    // The + 1 includes the terminator, so an expected text that goes on longer does not pass: for
    // "abc" four bytes are compared. Without any zero, as after %3c or a failed match, the whole
    // buffer is compared.
    size_t length = zero == nullptr ? kDestBytes : static_cast<const unsigned char*>(zero) - actual + 1;
    EXPECT_EQ(0, memcmp(expected, actual, length));
}

TEST(InputOracle, NarrowAgreesWithSscanf)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.format) + " on \"" + c.input + "\"");
        // Created afresh for each row, so nothing stored by an earlier row can hide a missing
        // write.
        Dests expected;
        Dests actual;
        // The order in which the two calls run does not matter, as each writes to its own Dests.
        EXPECT_EQ(OracleNarrow(c, expected), BoundedNarrow(c, actual));
        ExpectSame(expected, actual);
    }
}

TEST(InputOracle, WideAgreesWithSwscanf)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.format) + " on \"" + c.input + "\"");
        std::wstring input = Widen(c.input);
        std::wstring format = Widen(c.format);
        Dests expected;
        Dests actual;
        EXPECT_EQ(OracleWide(input.c_str(), format.c_str(), c.args, expected),
                  BoundedWide(input.c_str(), format.c_str(), c.args, actual));
        // Only the string rows get the looser comparison; numbers must still agree over all 64
        // bytes.
        if (c.args == kString || c.args == kStringTwo) {
            ExpectSameText(expected.a, actual.a);
            ExpectSameText(expected.b, actual.b);
        } else {
            ExpectSame(expected, actual);
        }
    }
}

// The same string conversions with wide destinations: %ls, %lc and %l[ in
// both engines.
TEST(InputOracle, WideDestinationsAgree)
{
    // Kept apart from kCases because these rows compare every byte even in the wide run, where
    // kCases compares string rows by their text alone. "%3lc" on "abcdef" stores three wide
    // characters, 12 bytes, and the fill behind them must survive.
    const Case kWideDest[] = {
        {"%ls", "hello world", kString}, {"%3lc", "abcdef", kString},   {"%l[a-c]", "abcd", kString},
        {"%ls%ls", "ab cd", kStringTwo}, {"%*ls%ls", "ab cd", kString}, {"%l[^ ]", "x y", kString},
    };
    for (const Case& c : kWideDest) {
        SCOPED_TRACE(c.format);
        Dests expected;
        Dests actual;
        EXPECT_EQ(OracleNarrow(c, expected), BoundedNarrow(c, actual));
        ExpectSame(expected, actual);
        // The same row again with wide input and format. The destinations are wide in both runs,
        // so this checks the other input width against the same kind of result.
        std::wstring input = Widen(c.input);
        std::wstring format = Widen(c.format);
        Dests wideExpected;
        Dests wideActual;
        EXPECT_EQ(OracleWide(input.c_str(), format.c_str(), c.args, wideExpected),
                  BoundedWide(input.c_str(), format.c_str(), c.args, wideActual));
        ExpectSame(wideExpected, wideActual);
    }
}

// A floating field longer than the stack buffer grows it on the heap.
TEST(InputOracle, LongFloatingFields)
{
    // 349, 350 and 351 step one character at a time across a limit, and the long ones need far
    // more room. The field is four characters longer than the digit count, for "0." and "e1", so
    // 5000 digits make 5004.
    for (size_t digits : {349u, 350u, 351u, 1000u, 5000u}) {
        SCOPED_TRACE(digits);
        // The exponent comes last on purpose: the value is about 3.33, but would be about 0.333 if
        // the end of the field were lost while the buffer grows.
        std::string text = "0." + std::string(digits, '3') + "e1";
        double expected = 0;
        double actual = 0;
        ASSERT_EQ(1, sscanf(text.c_str(), "%lf", &expected));
        ASSERT_EQ(1, sscanf_s(text.c_str(), "%lf", &actual));
        // Exact equality is meant: both functions are given the same digits, so even the last bit
        // has to match.
        EXPECT_EQ(expected, actual);
        std::wstring wide = Widen(text.c_str());
        // Reset so that the narrow call's result cannot pass for the wide one's.
        actual = 0;
        ASSERT_EQ(1, swscanf_s(wide.c_str(), L"%lf", &actual));
        EXPECT_EQ(expected, actual);
    }
}

}  // namespace
