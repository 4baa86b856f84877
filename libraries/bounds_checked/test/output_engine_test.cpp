// Where the output engines differ from the C library on purpose, and the
// grammar's edge cases: a table of formats with their exact results.
#include <gtest/gtest.h>

#include <clocale>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "bounds_checked.h"

namespace {

using Format = int (*)(char* dest, size_t destMax);

// One call with its arguments built in, plus the exact outcome. The rows that return -1 expect an
// empty string, so a failed call must also discard the text it had already produced, as with
// "abc%".
struct Case {
    const char* name;
    Format format;
    int result;
    // A nullptr skips the text comparison, for output too long to spell out in the table.
    const char* text; // the destination after the call
};

// Rows need arguments of different types and numbers, which a struct can't hold, so each one
// becomes a lambda. It must capture nothing, or it would not convert to the plain function pointer
// in Case.
#define CALL(...) [](char* d, size_t n) { return sprintf_s(d, n, __VA_ARGS__); }

// Followed by "1" this makes the 512 digits to which a larger precision is cut.
const std::string kZeros511(511, '0');

const Case kCases[] = {
    {"percent percent", CALL("%%"), 1, "%"},
    {"percent inside a spec", CALL("%5%"), -1, ""},
    {"trailing percent", CALL("abc%"), -1, ""},
    {"unfinished spec", CALL("%-5"), -1, ""},
    {"unfinished size", CALL("%ll"), -1, ""},
    {"n rejected", CALL("%n", static_cast<int*>(nullptr)), -1, ""},
    {"a rejected", CALL("%a", 1.0), -1, ""},
    {"A rejected", CALL("%A", 1.0), -1, ""},
    {"unknown conversion", CALL("%y", 1), -1, ""},
    {"star after width", CALL("%5*d", 1, 2), -1, ""},
    {"second dot", CALL("%.1.2d", 1), -1, ""},
    {"flag after dot", CALL("%.-2d", 1), -1, ""},
    {"left justify", CALL("%-5d|", 42), 6, "42   |"},
    {"zero pad negative", CALL("%05d", -42), 5, "-0042"},
    {"force sign", CALL("%+d", 5), 2, "+5"},
    {"space sign", CALL("% d", 5), 2, " 5"},
    {"precision 0 of 0", CALL("[%.0d]", 0), 2, "[]"},
    {"alt octal 0", CALL("%#o", 0), 1, "0"},
    {"alt octal 8", CALL("%#o", 8), 3, "010"},
    {"alt hex 0", CALL("%#x", 0), 1, "0"},
    {"alt hex", CALL("%#x", 255), 4, "0xff"},
    {"alt upper hex", CALL("%#X", 255), 4, "0XFF"},
    {"null pointer", CALL("%p", nullptr), 5, "(nil)"},
    {"null pointer width", CALL("%10p", nullptr), 10, "     (nil)"},
    {"null pointer zeros", CALL("%010p", nullptr), 10, "     (nil)"},
    {"pointer", CALL("%p", reinterpret_cast<void*>(uintptr_t{0xabc})), 5, "0xabc"},
    {"pointer ignores precision", CALL("%.8p", reinterpret_cast<void*>(uintptr_t{0xabc})), 5, "0xabc"},
    {"pointer takes no sign", CALL("%+p", reinterpret_cast<void*>(uintptr_t{0xabc})), 5, "0xabc"},
    {"pointer takes no space", CALL("% p", reinterpret_cast<void*>(uintptr_t{0xabc})), 5, "0xabc"},
    {"pointer zero pad", CALL("%08p", reinterpret_cast<void*>(uintptr_t{0xabc})), 8, "0x000abc"},
    {"pointer full width", CALL("%p", reinterpret_cast<void*>(~uintptr_t{0})), 18, "0xffffffffffffffff"},
    {"null string", CALL("%s", static_cast<char*>(nullptr)), 6, "(null)"},
    {"null string cut", CALL("%.3s", static_cast<char*>(nullptr)), 3, "(nu"},
    {"string cut", CALL("%.3s", "abcdef"), 3, "abc"},
    {"string precision 0", CALL("[%.0s]", "abc"), 2, "[]"},
    {"string zero flag ignored", CALL("%05s", "ab"), 5, "   ab"},
    {"char zero flag ignored", CALL("%03c", 'x'), 3, "  x"},
    {"hhd of 255", CALL("%hhd", 255), 2, "-1"},
    {"hhu of 256", CALL("%hhu", 256), 1, "0"},
    {"hu of 65537", CALL("%hu", 65537), 1, "1"},
    {"hd of 32768", CALL("%hd", 32768), 6, "-32768"},
    {"lld", CALL("%lld|%d", -9000000000LL, 7), 13, "-9000000000|7"},
    {"ld reads a long", CALL("%ld", LONG_MIN), 20, "-9223372036854775808"},
    {"zu reads a size_t", CALL("%zu", SIZE_MAX), 20, "18446744073709551615"},
    {"Zu as zu", CALL("%Zu", size_t{1} << 40), 13, "1099511627776"},
    {"td reads a ptrdiff_t", CALL("%td", PTRDIFF_MIN), 20, "-9223372036854775808"},
    {"jx", CALL("%jx", UINTMAX_MAX), 16, "ffffffffffffffff"},
    {"I64d", CALL("%I64d", -5000000000LL), 11, "-5000000000"},
    {"I32d", CALL("%I32d", -5), 2, "-5"},
    {"I64 then I32", CALL("%I64I32d", -5), 2, "-5"},
    {"Ix", CALL("%Ix", 255), 2, "ff"},
    {"Id", CALL("%Id", -3), 2, "-3"},
    {"Iy written", CALL("%Iy"), 2, "Iy"},
    {"I6 written", CALL("%I6d"), 3, "I6d"},
    {"I with width written", CALL("%5Ic|", 1), 3, "Ic|"},
    {"qd", CALL("%qd", 1LL << 40), 13, "1099511627776"},
    {"Nd ignored", CALL("%Nd", 12), 2, "12"},
    {"wc narrowed", CALL("%wc", L'A'), 1, "A"},
    {"ws narrowed", CALL("%ws", L"wide"), 4, "wide"},
    {"S narrowed", CALL("%S", L"wide"), 4, "wide"},
    {"hS narrow", CALL("%hS", "narrow"), 6, "narrow"},
    {"C wide", CALL("%C", L'W'), 1, "W"},
    {"hC narrow", CALL("%hC", 'n'), 1, "n"},
    {"wide null string", CALL("%ls", static_cast<wchar_t*>(nullptr)), 6, "(null)"},
    {"wide precision counts characters", CALL("%.2ls", L"abcd"), 2, "ab"},
    {"precision capped at 512", CALL("%.600d", 1), 512, nullptr},
    {"flag restarts width", CALL("%5-3d|", 7), 4, "7  |"},
    {"star negative width", CALL("%*d|", -4, 1), 5, "1   |"},
    {"star negative float width", CALL("%*f|", -10, 1.5), 11, "1.500000  |"},
    {"star negative precision", CALL("%.*d", -3, 12), 2, "12"},
    {"star then digit", CALL("%*2d|", 1, 5), 13, "           5|"},
    {"width at the digit limit", CALL("%214748369d", 1), -1, ""},
    {"width past the digit limit", CALL("%2147483690d", 1), -1, ""},
    {"precision past the digit limit", CALL("%.2147483690d", 1), -1, ""},
    {"float precision past the limit", CALL("[%.*f]", 2147483299, 1.0), 2, "[]"},
    {"long double precision past the limit", CALL("[%.*Lf]", 2147478676, 1.0L), 2, "[]"},
    {"float spec with size characters", CALL("%.2I64f|%llf|%hf|%wf", 1.5, 2.5, 3.5, 4.5), 31,
     "1.50|2.500000|3.500000|4.500000"},
    {"float spec with a flag restart", CALL("%5-3.1f|", 1.25), 4, "1.2|"},
    {"wide char not in the locale", CALL("[%lc]", 0x263A), 2, "[]"},
    {"wide string not in the locale", CALL("%ls", L"a\u263Ab"), -1, ""},
    {"empty format", CALL(""), 0, ""},
};

TEST(OutputEngine, FormatTable)
{
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        char dest[1024];
        // The filler makes an expected "" meaningful: it matches only if the call itself wrote a
        // terminator at the start.
        memset(dest, 'Z', sizeof(dest));
        EXPECT_EQ(c.format(dest, sizeof(dest)), c.result);
        if (c.text != nullptr) {
            EXPECT_STREQ(dest, c.text);
        }
    }
}

TEST(OutputEngine, IntegerPrecisionCap)
{
    char dest[1024];
    // ASSERT, because the checks that follow read the destination and mean little after a failed
    // call.
    ASSERT_EQ(sprintf_s(dest, sizeof(dest), "%.600d", 1), 512);
    EXPECT_EQ(std::string(dest), kZeros511 + "1");
    // The cap applies to the digits alone; the sign comes on top, which makes 513.
    ASSERT_EQ(sprintf_s(dest, sizeof(dest), "%+.600d", 1), 513);
    EXPECT_EQ(dest[0], '+');
    // Octal 8 is "10", padded with 510 zeros to 512 digits. It already starts with a zero, so the
    // alternate form adds none.
    ASSERT_EQ(sprintf_s(dest, sizeof(dest), "%#.600o", 8), 512);
    EXPECT_EQ(std::string(dest), std::string(510, '0') + "10");
}

// Multibyte conversions follow the locale; these run in a UTF-8 one.
class Utf8Locale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string before the next setlocale call, which may overwrite the returned
        // name. TearDown runs after a skip too and relies on this copy.
        saved_ = setlocale(LC_ALL, nullptr);
        if (setlocale(LC_ALL, "C.UTF-8") == nullptr) {
            GTEST_SKIP() << "no C.UTF-8 locale";
        }
    }
    void TearDown() override { setlocale(LC_ALL, saved_.c_str()); }
    std::string saved_;
};

TEST_F(Utf8Locale, NarrowOutputOfWideText)
{
    char dest[64];
    // The one wide character becomes three UTF-8 bytes, which with the brackets makes 5. In the
    // format table, where no UTF-8 locale is set, the same call drops the character and returns 2.
    EXPECT_EQ(sprintf_s(dest, sizeof(dest), "[%lc]", 0x263A), 5);
    EXPECT_STREQ(dest, "[\xE2\x98\xBA]");
    // The width of a wide string counts wide characters.
    EXPECT_EQ(sprintf_s(dest, sizeof(dest), "[%4ls]", L"\u00e9t\u00e9"), 8);
    EXPECT_STREQ(dest, "[ \xC3\xA9t\xC3\xA9]");
    // A lone surrogate has no UTF-8 form, so the conversion fails and the call with it.
    EXPECT_EQ(sprintf_s(dest, sizeof(dest), "%ls", L"\xD800"), -1);
}

TEST_F(Utf8Locale, WideOutputOfNarrowText)
{
    wchar_t dest[64];
    // The result counts wide characters: five bytes become three.
    EXPECT_EQ(swprintf_s(dest, 64, L"%s", "\xC3\xA9t\xC3\xA9"), 3);
    EXPECT_STREQ(dest, L"\u00e9t\u00e9");
    // A precision that cuts a character in two leaves no whole character.
    EXPECT_EQ(swprintf_s(dest, 64, L"%.1s", "\xC3\xA9"), -1);
    // An invalid byte in a string fails the call, while the same kind of byte given to %hc below
    // is dropped and the rest is still written.
    EXPECT_EQ(swprintf_s(dest, 64, L"%s", "\xFF"), -1);
    EXPECT_EQ(swprintf_s(dest, 64, L"[%hc]", 0xE9), 2);
    EXPECT_STREQ(dest, L"[]");
}

using WideFormat = int (*)(wchar_t* dest, size_t destMax);

struct WideCase {
    const char* name;
    WideFormat format;
    int result;
    const wchar_t* text;
};

// The wide counterpart of CALL, with the same need for a lambda that captures nothing.
#define WCALL(...) [](wchar_t* d, size_t n) { return swprintf_s(d, n, __VA_ARGS__); }

// Without a size letter %s, %S and %C take narrow text but %c takes a wide character; l selects
// wide, h selects narrow, and h wins in "%hls". The value 0xFFFFFFFF is no valid character and
// fails the call wherever it appears. U+0164 inside a spec checks that characters are not cut to a
// byte, since its low byte 0x64 is 'd' and "%d" would then be accepted.
const WideCase kWideCases[] = {
    {"narrow string", WCALL(L"%s", "abc"), 3, L"abc"},
    {"wide string", WCALL(L"%ls", L"wide"), 4, L"wide"},
    {"w alone keeps narrow", WCALL(L"%ws", "abc"), 3, L"abc"},
    {"hl string is narrow", WCALL(L"%hls", "abc"), 3, L"abc"},
    {"S narrow", WCALL(L"%S", "abc"), 3, L"abc"},
    {"lS wide", WCALL(L"%lS", L"abc"), 3, L"abc"},
    {"c is wide", WCALL(L"%c", 0x263A), 1, L"\u263A"},
    {"hc is narrow", WCALL(L"%hc", 0x41), 1, L"A"},
    {"C is narrow", WCALL(L"%C", 0x41), 1, L"A"},
    {"lC is wide", WCALL(L"%lC", 0x263A), 1, L"\u263A"},
    {"null narrow string", WCALL(L"%s", static_cast<char*>(nullptr)), 6, L"(null)"},
    {"null wide string", WCALL(L"%ls", static_cast<wchar_t*>(nullptr)), 6, L"(null)"},
    {"narrow precision counts bytes", WCALL(L"%.2s", "abcd"), 2, L"ab"},
    {"bad wide character in an argument", WCALL(L"%ls", L"a\xFFFFFFFF"), -1, L""},
    {"bad wide character as %c", WCALL(L"%c", -1), -1, L""},
    {"bad wide character in the format", WCALL(L"ab\xFFFFFFFF"), -1, L""},
    {"non-ASCII format character is literal", WCALL(L"\u263A%d\u00e9", 5), 3, L"\u263A5\u00e9"},
    {"non-ASCII inside a spec", WCALL(L"%\u0164d", 5), -1, L""},
    {"integers", WCALL(L"%05d|%#x|%p", -42, 255, nullptr), 16, L"-0042|0xff|(nil)"},
    {"float", WCALL(L"%-8.2f|%Le", 1.5, 2.5L), 21, L"1.50    |2.500000e+00"},
    {"I64", WCALL(L"%I64u", 1ULL << 40), 13, L"1099511627776"},
    {"Iy written", WCALL(L"%Iy"), 2, L"Iy"},
    {"trailing percent", WCALL(L"%"), -1, L""},
    {"precision cap", WCALL(L"%.513x", 1), 512, nullptr},
};

TEST(WideOutputEngine, FormatTable)
{
    for (const auto& c : kWideCases) {
        SCOPED_TRACE(c.name);
        wchar_t dest[1024];
        // wmemset and swprintf_s both count in wide characters, so 1024 is right here where
        // sizeof(dest) would be four times too large.
        wmemset(dest, L'Z', 1024);
        EXPECT_EQ(c.format(dest, 1024), c.result);
        if (c.text != nullptr) {
            EXPECT_STREQ(dest, c.text);
        }
    }
}

}  // namespace
