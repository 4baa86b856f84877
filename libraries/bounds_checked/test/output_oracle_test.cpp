// The output engines against the C library over a generated grid of
// formats and values, wherever the two are meant to agree.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "bounds_checked.h"

namespace {

// Counts elements, so the wide buffers hold as many characters as the narrow ones. Check asserts
// that the expected text fits.
constexpr size_t kBufferSize = 1024;

// Every subset of the given flag characters, in a fixed order.
std::vector<std::string> FlagSets(const std::string& flags)
{
    std::vector<std::string> sets;
    // Bit i of mask decides whether flags[i] is taken, so n flags give 2^n sets beginning with the
    // empty one. For "-0" the order is "", "-", "0", "-0".
    for (unsigned mask = 0; mask < (1u << flags.size()); ++mask) {
        std::string set;
        for (size_t i = 0; i < flags.size(); ++i) {
            if (mask & (1u << i)) {
                set += flags[i];
            }
        }
        sets.push_back(set);
    }
    return sets;
}

// Builds every combination, treating each character of conversions as a separate conversion. Flags
// "-", width "5", precision ".3", length "l" and conversion "d" give "[%-5.3ld]". The brackets
// make padding on either side visible in a failure message.
std::vector<std::string> Formats(const std::string& flags, const std::vector<std::string>& widths,
                                 const std::vector<std::string>& precisions, const std::string& length,
                                 const std::string& conversions)
{
    std::vector<std::string> formats;
    for (const auto& f : FlagSets(flags)) {
        for (const auto& w : widths) {
            for (const auto& p : precisions) {
                for (char c : conversions) {
                    formats.push_back("[%" + f + w + p + length + c + "]");
                }
            }
        }
    }
    return formats;
}

std::wstring Widen(const std::string& text)
{
    // Each char becomes one wchar_t, which is right for the ASCII formats built here but doesn't
    // decode multibyte text.
    return std::wstring(text.begin(), text.end());
}

// Compares one format and argument with the C library, narrow and wide;
// reports at most a few mismatches per test so a fault stays readable.
class OracleTest : public ::testing::Test {
protected:
    // The value goes straight through the variadic calls, so T must be the type the conversion
    // reads after the usual promotions; a mismatch would make even the reference output undefined.
    template <typename T>
    void Check(const std::string& format, T value)
    {
        char expected[kBufferSize];
        char actual[kBufferSize];
        int want = snprintf(expected, sizeof(expected), format.c_str(), value);
        ASSERT_LT(want, static_cast<int>(sizeof(expected))) << format;
        int got = sprintf_s(actual, sizeof(actual), format.c_str(), value);
        // The results are compared first, so the strings are built only when the lengths agree and
        // are not negative. Using lengths instead of terminators also compares what follows a zero
        // character, as "%c" with 0 produces.
        if (got != want || (want >= 0 && std::string(actual, got) != std::string(expected, want))) {
            Report(format, want, got, want >= 0 ? std::string(expected, want) : "", got >= 0 ? std::string(actual, got) : "");
        }
        if (!checkWide_) {
            return;
        }
        std::wstring wideFormat = Widen(format);
        wchar_t wideExpected[kBufferSize];
        wchar_t wideActual[kBufferSize];
        want = swprintf(wideExpected, kBufferSize, wideFormat.c_str(), value);
        got = swprintf_s(wideActual, kBufferSize, wideFormat.c_str(), value);
        if (got != want || (want >= 0 && std::wstring(wideActual, got) != std::wstring(wideExpected, want))) {
            // The texts are left empty because Report prints narrow strings only.
            Report("wide " + format, want, got, "", "");
        }
    }

    void Report(const std::string& format, int want, int got, const std::string& expected, const std::string& actual)
    {
        // Every mismatch is counted but only the first ten are reported. The test framework
        // creates a new fixture for each test, so the count starts again at zero.
        if (++mismatches_ <= 10) {
            ADD_FAILURE() << format << ": C library " << want << " \"" << expected.substr(0, 80) << "\", ours " << got
                          << " \"" << actual.substr(0, 80) << "\"";
        }
    }

    bool checkWide_ = true;
    int mismatches_ = 0;
};

const std::vector<std::string> kWidths = {"", "1", "5", "12", "25"};
// A lone "." means precision zero, so it should format like ".0"; both are listed to exercise the
// parsing.
const std::vector<std::string> kPrecisions = {"", ".", ".0", ".1", ".3", ".10", ".24"};
// The values sit around the limits of 8, 16, 32 and 64 bit integers, so a missing or wrong
// narrowing shows: 256 read with "hh" becomes 0, and 65537 read with "h" becomes 1.
const std::vector<long long> kIntegers = {0,          1,          -1,         7,          42,          -42,
                                          127,        128,        255,        256,        32767,       -32768,
                                          65535,      65537,      INT_MAX,    INT_MIN,    UINT_MAX,    LLONG_MAX,
                                          LLONG_MIN,  0x123456789abcdefLL,      -0x7edcba98LL, 1000000000000LL};

// One length gives 32 flag sets x 5 widths x 7 precisions x 6 conversions = 6720 formats, each
// tried with every value. The branches cast the value to the type that the length modifier reads.
TEST_F(OracleTest, IntegersForEveryLengthModifier)
{
    const std::string lengths[] = {"", "hh", "h", "l", "ll", "z", "j", "t"};
    for (const auto& length : lengths) {
        for (const auto& format : Formats("-+ #0", kWidths, kPrecisions, length, "diuoxX")) {
            for (long long v : kIntegers) {
                // char and short arguments are promoted to int in a variadic call, so these pass
                // an int and leave the narrowing to the conversion.
                if (length == "" || length == "h" || length == "hh") {
                    Check(format, static_cast<int>(v));
                } else if (length == "l") {
                    Check(format, static_cast<long>(v));
                } else if (length == "ll") {
                    Check(format, v);
                } else if (length == "z") {
                    Check(format, static_cast<size_t>(v));
                } else if (length == "j") {
                    Check(format, static_cast<intmax_t>(v));
                } else {
                    Check(format, static_cast<ptrdiff_t>(v));
                }
            }
        }
    }
}

TEST_F(OracleTest, Characters)
{
    for (const auto& format : Formats("-0", kWidths, {""}, "", "c")) {
        for (int v : {int('A'), int('z'), int(' '), int('%'), 0}) {
            Check(format, v);
        }
        // Only the narrow forms agree here: the wide %c takes a wide character.
        checkWide_ = false;
        // The narrow %c converts its int to unsigned char, so 0x141 prints as 0x41, 'A'.
        Check(format, 0x141);
        // The switch lives in the fixture and would otherwise stay off for the remaining formats
        // and the %lc loop below.
        checkWide_ = true;
    }
    for (const auto& format : Formats("-", kWidths, {""}, "l", "c")) {
        for (wint_t v : {wint_t('A'), wint_t('q')}) {
            Check(format, v);
        }
    }
}

TEST_F(OracleTest, NarrowStrings)
{
    for (const auto& format : Formats("-0", kWidths, kPrecisions, "", "s")) {
        for (const char* v : {"", "a", "hello", "a longer string than the widths"}) {
            Check(format, v);
        }
    }
}

TEST_F(OracleTest, WideStrings)
{
    // Narrow output measures the precision of %ls in bytes and wide output in characters; with
    // ASCII text the two give the same cut.
    for (const auto& format : Formats("-", kWidths, {"", ".0", ".3"}, "l", "s")) {
        for (const wchar_t* v : {L"", L"a", L"hello", L"a longer wide string"}) {
            Check(format, v);
        }
    }
}

TEST_F(OracleTest, Pointers)
{
    // Only the address is used. How %p prints, null included, is left to each C library, so these
    // checks tie the engine to the one it runs with.
    int object = 0;
    for (const auto& format : Formats("-0#", kWidths, {""}, "", "p")) {
        for (const void* v : {static_cast<const void*>(&object), reinterpret_cast<const void*>(uintptr_t{0x1234}),
                              static_cast<const void*>(nullptr)}) {
            Check(format, v);
        }
    }
}

// The values cover signed zero, infinities, NaN, the ends of the double range and a carry:
// 9.999999e5 rounded to the six digits of a plain %g becomes 1e+06.
TEST_F(OracleTest, FloatingPoint)
{
    const std::vector<double> values = {0.0, -0.0, 1.5, -1.5, 123456.789, 1e-10, 9.999999e5, 1e300, -DBL_MAX,
                                        DBL_MIN, INFINITY, -INFINITY, NAN};
    for (const auto& format : Formats("-+ #0", kWidths, kPrecisions, "", "eEfFgG")) {
        for (double v : values) {
            Check(format, v);
        }
    }
    // The L modifier reads a long double, so the argument type has to change along with the
    // format.
    for (const auto& format : Formats("-+0", {"", "30"}, {"", ".2", ".20"}, "L", "efg")) {
        for (long double v : {0.0L, -2.5L, 1e300L, LDBL_MIN, static_cast<long double>(NAN)}) {
            Check(format, v);
        }
    }
}

TEST_F(OracleTest, LongFloatingResults)
{
    // Results past the 512-byte text buffer go through a heap buffer.
    for (const char* format : {"%.1000f", "%600.3f", "%-700e", "%.400g", "%.2000Lf", "%Lf"}) {
        static char expected[8192];
        static char actual[8192];
        // The 'L' in the format selects the argument, since reading a double as a long double or
        // the reverse is undefined. Not every format gives long text: %g drops trailing zeros, so
        // "%.400g" of 1.25 is just "1.25".
        int want = std::string(format).find('L') != std::string::npos ? snprintf(expected, sizeof(expected), format, LDBL_MAX)
                                                                       : snprintf(expected, sizeof(expected), format, 1.25);
        int got = std::string(format).find('L') != std::string::npos ? sprintf_s(actual, sizeof(actual), format, LDBL_MAX)
                                                                      : sprintf_s(actual, sizeof(actual), format, 1.25);
        // Must stop before the string is built, because a negative result would turn into a huge
        // length.
        ASSERT_EQ(got, want) << format;
        EXPECT_EQ(std::string(actual, got), std::string(expected, want)) << format;
    }
}

// Each conversion takes width, precision and then its value. A negative width means left
// alignment, and a negative precision counts as none given: -12 and -5 print -77 followed by nine
// spaces.
TEST_F(OracleTest, StarWidthAndPrecision)
{
    for (int width : {-12, -1, 0, 3, 15}) {
        for (int precision : {-5, 0, 2, 9}) {
            char expected[256];
            char actual[256];
            int want = snprintf(expected, sizeof(expected), "[%*.*d][%*.*s][%*.*f]", width, precision, -77, width,
                                precision, "string", width, precision, 2.75);
            int got = sprintf_s(actual, sizeof(actual), "[%*.*d][%*.*s][%*.*f]", width, precision, -77, width,
                                precision, "string", width, precision, 2.75);
            ASSERT_EQ(got, want) << width << " " << precision;
            EXPECT_STREQ(actual, expected);
        }
    }
}

// Mixes argument types in one call, so a conversion that consumed the wrong size could upset the
// ones after it.
TEST_F(OracleTest, MixedLine)
{
    const char* format = "%s [%5d] %-8s %08.3f %#x %c%%%lu";
    char expected[256];
    char actual[256];
    int want = snprintf(expected, sizeof(expected), format, "12:00:01.250", 4242, "main", 3.14159, 0xbeef, 'Z',
                        123456789012UL);
    int got = sprintf_s(actual, sizeof(actual), format, "12:00:01.250", 4242, "main", 3.14159, 0xbeef, 'Z',
                        123456789012UL);
    EXPECT_EQ(got, want);
    EXPECT_STREQ(actual, expected);
}

}  // namespace
