/*
 * Checks the string helpers, mostly from tables: a loop runs each row and names it with
 * SCOPED_TRACE, so a failure points at its input. Output parameters are filled with a marker
 * before the call, which shows whether a helper replaces, extends or leaves alone what the caller
 * passed. Where logging matters, a LogCapture lives for one row and its texts are compared whole,
 * so the exact wording and spacing of the messages are part of what is checked.
 */
#include "utility/string_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "log_capture.h"

using namespace QOVA;
using QOVA::PeloraDFX::LogCapture;

namespace {
using Parts = std::vector<std::string>;
}  // namespace

TEST(StringHelpers, CaseConversion)
{
    // Only ASCII letters change. The byte E9 stays as it is, although in Latin-1 it is a
    // lower-case letter whose capital is C9.
    EXPECT_EQ(UpperStr("aBc1-z\xE9"), "ABC1-Z\xE9");
    EXPECT_EQ(LowerStr("AbC1-Z\xC9"), "abc1-z\xC9");
    EXPECT_EQ(UpperStr(""), "");
}

TEST(StringHelpers, ReplaceStr)
{
    struct Case {
        const char *str, *oldText, *newText, *expected;
    };
    // An empty oldText leaves the string alone rather than matching at every position. An empty
    // newText deletes: "abcabc" without its two "bc" is "aa".
    constexpr Case kCases[] = {
        {"aaa", "a", "aa", "aaaaaa"},  // inserted text is not searched again
        {"aaa", "", "x", "aaa"},
        {"abcabc", "bc", "", "aa"},
        {"abcabc", "abc", "x", "xx"},
        {"abc", "zz", "y", "abc"},
        {"", "a", "b", ""},
        {"a.b.c", ".", "::", "a::b::c"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.str);
        EXPECT_EQ(ReplaceStr(c.str, c.oldText, c.newText), c.expected);
    }
}

TEST(StringHelpers, TrimStr)
{
    struct Case {
        const char *str;
        char trim;
        const char *expected;
    };
    // Only the given character goes, and only at the ends: "xaxbx" keeps its middle x, and
    // trimming spaces stops at a tab. A string made of nothing but that character becomes empty.
    constexpr Case kCases[] = {
        {"  a b  ", ' ', "a b"}, {"xxx", 'x', ""}, {"", ' ', ""}, {"xaxbx", 'x', "axb"},
        {"a", ' ', "a"},         {" \ta\t ", ' ', "\ta\t"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.str);
        EXPECT_EQ(TrimStr(c.str, c.trim), c.expected);
    }
}

TEST(StringHelpers, DexToHexString)
{
    struct Case {
        int value;
        bool upper;
        const char *expected;
    };
    // Negative values appear as their 32-bit two's complement pattern, so -1 gives eight f digits.
    // There is no prefix and no padding: 255 is just "ff".
    constexpr Case kCases[] = {
        {255, false, "ff"},      {255, true, "FF"},        {-1, false, "ffffffff"},      {0, false, "0"},
        {0, true, "0"},          {INT_MIN, true, "80000000"}, {INT_MAX, false, "7fffffff"}, {0xABC, true, "ABC"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DexToHexString(c.value, c.upper), c.expected);
    }
}

TEST(StringHelpers, SplitStr)
{
    struct Case {
        const char *str, *separator;
        bool keepEmpty, trim;
        Parts expected;
    };
    // Trimming comes before the test for emptiness: in "a, ,b" the middle part " " becomes "" and
    // is then kept or dropped by keepEmpty. An empty separator yields the whole string as one
    // part, and a separator at the end yields a last empty part if those are kept.
    const Case kCases[] = {
        {"a,,b", ",", false, false, {"a", "b"}},
        {"a,,b", ",", true, false, {"a", "", "b"}},
        {" a , b ", ",", false, true, {"a", "b"}},
        {" a , b ", ",", false, false, {" a ", " b "}},
        {"a, ,b", ",", true, true, {"a", "", "b"}},
        {"a, ,b", ",", false, true, {"a", "b"}},
        {"", ",", false, false, {}},
        {"", ",", true, false, {""}},
        {"  ab  ", "", false, true, {"ab"}},
        {"a,b", "", false, false, {"a,b"}},
        {"a::b::", "::", true, false, {"a", "b", ""}},
        {",a", ",", false, false, {"a"}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(std::string(c.str) + "|" + c.separator);
        // The old entry must vanish even in the row that expects no parts at all, so SplitStr has
        // to clear the list itself.
        Parts out = {"stale"};
        SplitStr(c.str, c.separator, out, c.keepEmpty, c.trim);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(StringHelpers, StrToInt)
{
    struct Case {
        const char *str;
        bool ok;
        int value;
        bool logged;
    };
    // Refusals come in two kinds. Input that is empty or starts with something other than a digit
    // or a minus is refused silently; input that starts well but then breaks off, has extra
    // characters or does not fit an int is logged.
    constexpr Case kCases[] = {
        {"-12", true, -12, false},
        {"0", true, 0, false},
        {"2147483647", true, INT_MAX, false},
        {"-2147483648", true, INT_MIN, false},
        {"2147483648", false, 0, true},
        {"-2147483649", false, 0, true},
        {"99999999999999999999", false, 0, true},
        {"12a", false, 0, true},
        {"-", false, 0, true},
        {"1 ", false, 0, true},
        {"+12", false, 0, false},
        {" 12", false, 0, false},
        {"", false, 0, false},
        {"a1", false, 0, false},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.str);
        LogCapture capture;
        // No row parses to 777, so finding it afterwards proves that a refused string leaves the
        // output untouched.
        int out = 777;
        EXPECT_EQ(StrToInt(c.str, out), c.ok);
        EXPECT_EQ(out, c.ok ? c.value : 777);
        if (c.logged) {
            EXPECT_EQ(capture.Texts(),
                      std::vector<std::string>{"call StrToInt func false,  input str is: " + std::string(c.str) + "!"});
        } else {
            EXPECT_TRUE(capture.Texts().empty());
        }
    }
}

TEST(StringHelpers, Predicates)
{
    using Predicate = bool (*)(const std::string &);
    struct Case {
        const char *name;
        Predicate predicate;
        const char *str;
        bool expected;
        const char *message;  // null: no message
    };
    // Empty input is false for each predicate and has a message of its own. The numeric message
    // has two spaces after the comma where the other three have one, and the comparison is exact.
    // A sign or a decimal point makes a string non-numeric.
    const Case kCases[] = {
        {"numeric", IsNumericStr, "0123456789", true, nullptr},
        {"numeric", IsNumericStr, "", false, "call IsNumericStr func,  input str is empty!"},
        {"numeric", IsNumericStr, "12.5", false, "call IsNumericStr func false,  input str is: 12.5!"},
        {"numeric", IsNumericStr, "-1", false, "call IsNumericStr func false,  input str is: -1!"},
        {"alpha", IsAlphaStr, "abcXYZ", true, nullptr},
        {"alpha", IsAlphaStr, "", false, "call IsAlphaStr func, input str is empty!"},
        {"alpha", IsAlphaStr, "ab1", false, "call IsAlphaStr func false,  input str is: ab1!"},
        {"alpha", IsAlphaStr, "a\xE9", false, "call IsAlphaStr func false,  input str is: a\xE9!"},
        {"upper", IsUpperStr, "ABC", true, nullptr},
        {"upper", IsUpperStr, "", false, "call IsUpperStr func, input str is empty!"},
        {"upper", IsUpperStr, "ABc", false, "call IsUpperStr func false,  input str is: ABc!"},
        {"upper", IsUpperStr, "A B", false, "call IsUpperStr func false,  input str is: A B!"},
        {"lower", IsLowerStr, "abc", true, nullptr},
        {"lower", IsLowerStr, "", false, "call IsLowerStr func, input str is empty!"},
        {"lower", IsLowerStr, "abC", false, "call IsLowerStr func false,  input str is: abC!"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.str);
        LogCapture capture;
        EXPECT_EQ(c.predicate(c.str), c.expected);
        if (c.message != nullptr) {
            EXPECT_EQ(capture.Texts(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(capture.Texts().empty());
        }
    }
}

TEST(StringHelpers, ComparisonsAndSearch)
{
    EXPECT_TRUE(IsSubStr("hello", "ell"));
    // An empty search text counts as not found, even in an empty string, unlike std::string::find,
    // which would report position 0.
    EXPECT_FALSE(IsSubStr("hello", ""));
    EXPECT_FALSE(IsSubStr("", ""));
    EXPECT_FALSE(IsSubStr("hello", "hello!"));

    EXPECT_TRUE(IsSameTextStr("AbC", "aBc"));
    EXPECT_FALSE(IsSameTextStr("abc", "abcd"));
    EXPECT_TRUE(IsSameTextStr("", ""));

    EXPECT_TRUE(IsAsciiString(""));
    // The explicit length keeps the NUL inside the string; built from the literal alone it would
    // end before it. 7F is the last ASCII value and 80, below, the first one outside.
    EXPECT_TRUE(IsAsciiString(std::string("a\x7F\0", 3)));
    EXPECT_FALSE(IsAsciiString("a\x80"));
    EXPECT_FALSE(IsAsciiString("\xC3\xA9"));
}

TEST(StringHelpers, GetFirstSubStrBetween)
{
    constexpr auto npos = std::string::npos;
    struct Case {
        const char *str, *left, *right;
        std::string::size_type result;
        const char *out;
    };
    // The result is the index of the right mark: in "x[ab]y" the marks stand at 1 and 4, so it is
    // 4. An empty right mark matches directly after the left one, which gives 2 and an empty text
    // for "x[abc". If either mark is missing, the result is npos and the output keeps its old
    // value.
    constexpr Case kCases[] = {
        {"x[ab]y", "[", "]", 4, "ab"},
        {"x[ab", "[", "]", npos, "unchanged"},
        {"xab]", "[", "]", npos, "unchanged"},
        {"x[]y", "[", "]", 2, ""},
        {"ab]cd", "", "]", 2, "ab"},
        {"x[abc", "[", "", 2, ""},
        {"]x[ab]", "[", "]", 5, "ab"},  // the right mark is searched after the left one
        {"<<a>>", "<<", ">>", 3, "a"},
        {"", "", "", 0, ""},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.str);
        std::string out = "unchanged";
        EXPECT_EQ(GetFirstSubStrBetween(c.str, c.left, c.right, out), c.result);
        EXPECT_EQ(out, c.out);
    }
}

TEST(StringHelpers, GetSubStrBetween)
{
    struct Case {
        const char *str, *left, *right;
        Parts expected;
    };
    // In "[[a]]" the first left mark pairs with the first right mark, so the second "[" belongs to
    // the text. With both marks empty the search must stop after one empty part instead of
    // matching for ever.
    const Case kCases[] = {
        {"[a][b]", "[", "]", {"a", "b"}},
        {"x[a]y[bc]z[", "[", "]", {"a", "bc"}},
        {"none", "[", "]", {}},
        {"[[a]]", "[", "]", {"[a"}},
        // Without a left mark every search goes on after the right mark.
        {"a]b]c", "", "]", {"a", "b"}},
        {"abc", "", "", {""}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.str);
        // Unlike SplitStr, this helper appends: earlier entries stay in front of the new ones.
        Parts out = {"kept"};
        GetSubStrBetween(c.str, c.left, c.right, out);
        Parts expected = {"kept"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(out, expected);
    }
}

TEST(StringHelpers, WholeStringConverters)
{
    struct Case {
        const char *utf8;
        std::u16string utf16;
    };
    // The second row mixes characters of one, two, three and four UTF-8 bytes. The last lies
    // beyond 16 bits and becomes the surrogate pair D83D DE00.
    const Case kCases[] = {
        {"com.qova.process", u"com.qova.process"},
        {"h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"h\xE9\x20AC\xD83D\xDE00"},
        {"", u""},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Str8ToStr16(c.utf8), c.utf16);
        EXPECT_EQ(Str16ToStr8(c.utf16), c.utf8);
    }
    // The input ends after two bytes of a three-byte character. The whole result is then empty;
    // the valid "ab" in front is not returned.
    EXPECT_EQ(Str8ToStr16("ab\xE2\x82"), u"");
}
