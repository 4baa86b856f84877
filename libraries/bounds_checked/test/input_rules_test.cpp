// Where sscanf_s and swscanf_s part from the C library on purpose:
// saturating integers, the plain floating syntax, bounded destinations,
// errors, the extra size letters and whole wide characters.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "bounds_checked.h"

namespace {

// IntegersAndPointers runs a row through sscanf_s and again through swscanf_s. The value is held
// as 64 bits but only its first bytes in memory are compared, so the table relies on a
// little-endian machine.
struct ValueCase {
    const char* format;
    const char* input;
    int result;
    size_t bytes;  // bytes the conversion stores
    int64_t value; // what they hold (0: untouched)
};

// Overflow saturates at 32 bits before a short size cuts the value down. "%hd" on 99999999999
// becomes 0x7FFFFFFF, whose low half 0xFFFF is -1; the negative input becomes 0x80000000, whose
// low half is 0. The unsigned conversions go to 0xFFFFFFFF even for "-77777777777". A width that
// leaves no room for a digit, as in "%1d" on "-5", stores nothing, and "%p" on "0x1f" stops after
// the 0.
const ValueCase kValueCases[] = {
    {"%d", "4294967296", 1, 4, 2147483647},
    {"%d", "2147483648", 1, 4, 2147483647},
    {"%d", "-2147483649", 1, 4, INT32_MIN},
    {"%d", "99999999999999999999999", 1, 4, 2147483647},
    {"%i", "-0x80000001", 1, 4, INT32_MIN},
    {"%u", "4294967296", 1, 4, 0xFFFFFFFF},
    {"%x", "100000000", 1, 4, 0xFFFFFFFF},
    {"%o", "-77777777777", 1, 4, 0xFFFFFFFF},
    {"%hd", "99999999999", 1, 2, -1},
    {"%hd", "-99999999999", 1, 2, 0},
    {"%hhd", "99999999999", 1, 1, -1},
    {"%hd", "2147483648", 1, 2, -1},
    {"%hd", "3000000000", 1, 2, -1},
    {"%hd", "4294967296", 1, 2, -1},
    {"%hu", "99999999999", 1, 2, 0xFFFF},
    {"%p", "0x1f", 1, 8, 0},
    {"%p", "1f", 1, 8, 0x1f},
    {"%p", "-1", 1, 8, -1},
    {"%x", "0xg", 0, 4, 0},
    {"%2x", "0x5", 0, 4, 0},
    {"%1d", "-5", 0, 4, 0},
    {"%0d", "  5", 0, 4, 0},
    {"%D", "12", 1, 4, 12},
    {"%O", "17", 1, 4, 15},
    {"%U", "7", 1, 4, 7},
    {"%I64d", "-9000000000", 1, 8, -9000000000LL},
    {"%I32d", "-9", 1, 4, -9},
    {"%Id", "33", 1, 4, 33},
    {"%Iu", "-5", 1, 4, -5},
    {"%qd", "-9000000000", 1, 8, -9000000000LL},
    {"%Ld", "9000000000", 1, 8, 9000000000LL},
    {"%Fd", "8", 1, 4, 8},
    {"%Nd", "8", 1, 4, 8},
    {"%*d%d", "5", 0, 4, 0},
    {"%d%ln", "123", 1, 8, 123}, // the count is checked separately below
};

TEST(InputRules, IntegersAndPointers)
{
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(std::string(c.format) + " on \"" + c.input + "\"");
        unsigned char dest[16] = {};
        long count = -1;
        // The same two pointers go to rows of any type, since the format alone decides how many
        // bytes are written. Rows without %ln leave &count as an excess variadic argument, which C
        // ignores.
        int result = sscanf_s(c.input, c.format, dest, &count);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(0, memcmp(dest, &c.value, c.bytes));
        // The bytes behind the value must keep their zeros, which catches a conversion that stores
        // a wider type than its size letters ask for.
        for (size_t i = c.bytes; i < sizeof(dest); ++i) {
            EXPECT_EQ(0, dest[i]) << "byte " << i;
        }
        // Widening char by char is enough because the rows are plain ASCII.
        std::wstring input(c.input, c.input + strlen(c.input));
        std::wstring format(c.format, c.format + strlen(c.format));
        unsigned char wideDest[16] = {};
        EXPECT_EQ(c.result, swscanf_s(input.c_str(), format.c_str(), wideDest, &count));
        // Comparing the full buffers also holds the wide engine to the untouched bytes.
        EXPECT_EQ(0, memcmp(dest, wideDest, sizeof(dest)));
    }
}

// In "123 " the number ends after 3 characters, the blank in the format takes the fourth, and %lln
// then stores 4. Counts are not assignments, so the result is 1.
TEST(InputRules, CountOfTheLongSize)
{
    int value = 0;
    long count = -1;
    long long longCount = -1;
    EXPECT_EQ(1, sscanf_s("123 ", "%d%ln %lln", &value, &count, &longCount));
    EXPECT_EQ(3, count);
    EXPECT_EQ(4, longCount);
    short shortCount = -1;
    signed char charCount = -1;
    // Both counts are stored, but no field is assigned and the input is used up, so the result is
    // -1 and not 0.
    EXPECT_EQ(-1, sscanf_s("abc", "a%hnb%hhnc", &shortCount, &charCount));
    EXPECT_EQ(1, shortCount);
    EXPECT_EQ(2, charCount);
}

struct FloatCase {
    const char* format;
    const char* input;
    int result;
    // An expected -1.0 means untouched, because the test seeds the destination with that value
    // before both calls.
    double value;
};

// A field ends where the plain decimal syntax does: "0x1p3" gives the 0 before the x, and "1e+"
// gives 1.0 despite its unfinished exponent. Input that runs out before a digit, as "-" does,
// returns -1, while a wrong character, as in ".x", returns 0.
TEST(InputRules, FloatingFieldsAreDigitsOnly)
{
    const FloatCase kCases[] = {
        {"%lf", "0x1p3", 1, 0.0}, {"%lf", "inf", 0, -1.0},  {"%lf", "nan", 0, -1.0},
        {"%lf", "-", -1, -1.0},   {"%lf", ".x", 0, -1.0},    {"%lf", "1e", 1, 1.0},
        {"%lf", "1e+", 1, 1.0},   {"%5lf", "123.456", 1, 123.4},
    };
    for (const FloatCase& c : kCases) {
        SCOPED_TRACE(std::string(c.format) + " on \"" + c.input + "\"");
        double value = -1.0;
        EXPECT_EQ(c.result, sscanf_s(c.input, c.format, &value));
        // The comparison is exact, so "%5lf" must turn its five characters "123.4" into the same
        // double as the literal.
        EXPECT_EQ(c.value, value);
        std::wstring input(c.input, c.input + strlen(c.input));
        std::wstring format(c.format, c.format + strlen(c.format));
        value = -1.0;
        EXPECT_EQ(c.result, swscanf_s(input.c_str(), format.c_str(), &value));
        EXPECT_EQ(c.value, value);
    }
}

TEST(InputRules, FloatingFieldsNeedADotLocale)
{
    const char* previous = setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the string it returned.
    std::string saved = previous != nullptr ? previous : "C";
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a comma decimal point";
    }
    float value = -1.0f;
    // Under a decimal comma even the 1 before the dot is not stored. These checks are EXPECT and
    // not ASSERT, so a failure still reaches the line that restores the locale.
    EXPECT_EQ(0, sscanf_s("1.5", "%f", &value));
    EXPECT_EQ(0, swscanf_s(L"1.5", L"%f", &value));
    EXPECT_EQ(-1.0f, value);
    setlocale(LC_NUMERIC, saved.c_str());
}

// A text destination: its size, what the call returns and what it holds.
struct TextCase {
    const char* format;
    const char* input;
    // Passed as unsigned right behind its destination. Variadic arguments are not converted to
    // what the callee reads, so the type matters.
    unsigned size;
    int result;
    const char* stored;  // nullptr: the first byte is cleared
    size_t storedBytes;  // bytes compared (no terminator for c)
};

constexpr char kFill = '#';

// Strings and scan sets need room for a terminator, so "abcd" fails in 4 bytes and fits in 5,
// while "%3c" fits in exactly 3. A field that doesn't fit clears the first byte, but a size of 0
// or 0x80000000 leaves the buffer alone. In "%[a-c-e]" the second '-' and the 'e' are plain
// members, so "a-ebd" stops at the d.
TEST(InputRules, BoundedTextDestinations)
{
    const TextCase kCases[] = {
        {"%s", "abc", 4, 1, "abc", 4},
        {"%s", "abcd", 4, 0, nullptr, 0},
        {"%s", "abcd", 5, 1, "abcd", 5},
        {"%3s", "abcdef", 4, 1, "abc", 4},
        {"%c", "xyz", 1, 1, "x#", 2},
        {"%3c", "abc", 2, 0, nullptr, 0},
        {"%3c", "abc", 3, 1, "abc#", 4},
        {"%3c", "ab", 3, 1, "ab#", 3},
        {"%[a-c]", "abcd", 3, 0, nullptr, 0},
        {"%[a-c]", "abcd", 4, 1, "abc", 4},
        {"%[a", "aaa", 4, 0, nullptr, 0},
        {"%[]", "]]", 4, 0, nullptr, 0},
        {"%[z-a]", "-az", 8, 1, "-az", 4},
        {"%[a-c-e]", "a-ebd", 8, 1, "a-eb", 5},
        {"%[--0]", "-./0a", 8, 1, "-./0", 5},
        {"%s", "abc", 0, 0, "####", 4},
        {"%s", "abc", 0x80000000u, 0, "####", 4},
        {"%0s", "abc", 4, 0, "####", 4},
        {"%s%s", "ab cdefgh", 4, 1, "ab", 3},
    };
    for (const TextCase& c : kCases) {
        SCOPED_TRACE(std::string(c.format) + " on \"" + c.input + "\"");
        char dest[16];
        memset(dest, kFill, sizeof(dest));
        // Just the "%s%s" row reads this second destination: "cdefgh" is too long for its 4 bytes,
        // so the result stays at the 1 field already stored.
        char second[4];
        memset(second, kFill, sizeof(second));
        EXPECT_EQ(c.result, sscanf_s(c.input, c.format, dest, c.size, second, 4u));
        if (c.stored == nullptr) {
            EXPECT_EQ('\0', dest[0]);
        } else {
            EXPECT_EQ(0, memcmp(dest, c.stored, c.storedBytes));
        }
        // Nothing at or past the stated size may change. The minimum keeps the loop inside the
        // array when the stated size is 0x80000000.
        for (size_t i = std::min<size_t>(c.size, sizeof(dest)); i < sizeof(dest); ++i) {
            EXPECT_EQ(kFill, dest[i]) << "byte " << i;
        }
    }
}

// Four wide characters hold "abc" and its terminator but not "abcd".
TEST(InputRules, WideDestinationSizesCountWideCharacters)
{
    wchar_t dest[4];
    wmemset(dest, L'#', 4);
    EXPECT_EQ(0, sscanf_s("abcd", "%ls", dest, 4u));
    EXPECT_EQ(L'\0', dest[0]);
    EXPECT_EQ(1, sscanf_s("abc", "%S", dest, 4u));
    EXPECT_EQ(std::wstring(L"abc"), dest);
    // The first field is stored, then 0x20000000 wide characters of 4 bytes, 0x80000000 bytes in
    // total, are refused as a size. The result therefore stays 1.
    EXPECT_EQ(1, swscanf_s(L"abcd", L"%wc%ls", dest, 1u, dest + 1, 0x20000000u));
    char narrow[4] = "###";
    EXPECT_EQ(1, swscanf_s(L"xy", L"%hS", narrow, 3u));
    EXPECT_STREQ("xy", narrow);
    EXPECT_EQ(1, swscanf_s(L"xy", L"%C", dest, 1u));
    EXPECT_EQ(L'x', dest[0]);
}

// An error returns -1 even when earlier fields were assigned, and those keep their values: the
// first 5 is in value although the second pointer is null. "%y" acts as a literal y, giving 0 on a
// match and -1 on a mismatch, and a mismatched "%%" gives -1 as well.
TEST(InputRules, Errors)
{
    int value = 7;
    EXPECT_EQ(-1, sscanf_s("5", "%d", nullptr));
    EXPECT_EQ(-1, sscanf_s("5 6", "%d%d", &value, nullptr));
    EXPECT_EQ(5, value);
    EXPECT_EQ(-1, sscanf_s("x", "%%"));
    EXPECT_EQ(-1, sscanf_s("5 x", "%d %%", &value));
    EXPECT_EQ(1, sscanf_s("5 %", "%d %%", &value));
    EXPECT_EQ(-1, sscanf_s("5", "%214748370d", &value));
    EXPECT_EQ(1, sscanf_s("5", "%21474836d", &value));
    EXPECT_EQ(-1, sscanf_s("5", "%y"));
    EXPECT_EQ(0, sscanf_s("y", "%y"));
    EXPECT_EQ(-1, swscanf_s(L"5", L"%d", nullptr));
    EXPECT_EQ(-1, swscanf_s(L"x", L"%%"));
}

// The characters are picked so that cutting them to 16 bits would change the outcome: U+10034
// would become 0x34, which is '4', and U+1F600 would become U+F600, the one character the negated
// set excludes.
TEST(InputRules, WideCharactersAreWhole)
{
    int value = 0;
    // A digit of another script is no digit; U+10034 is not '4'.
    EXPECT_EQ(1, swscanf_s(L"4\u0663", L"%d", &value));
    EXPECT_EQ(4, value);
    EXPECT_EQ(0, swscanf_s(L"\U00010034", L"%d", &value));
    wchar_t dest[4] = {};
    EXPECT_EQ(1, swscanf_s(L"\U0001F600\u00e9 ", L"%ls", dest, 4u));
    EXPECT_EQ(std::wstring(L"\U0001F600\u00e9"), dest);
    // Set membership by whole character, beyond the 16-bit table too.
    EXPECT_EQ(1, swscanf_s(L"\U0001F600a", L"%l[^\uF600]", dest, 4u));
    EXPECT_EQ(std::wstring(L"\U0001F600a"), dest);
    // U+1F603 lies one past the end of the range, so the field stops after two characters.
    EXPECT_EQ(1, swscanf_s(L"\U0001F600\U0001F601\U0001F603", L"%l[\U0001F600-\U0001F602]", dest, 4u));
    EXPECT_EQ(std::wstring(L"\U0001F600\U0001F601"), dest);
    EXPECT_EQ(1, swscanf_s(L"a\U0001F600b", L"a\U0001F600%lc", dest, 1u));
    EXPECT_EQ(L'b', dest[0]);
}

// Three sets in one call must not leak into each other: the negated set stops only at ';', and the
// last one has to accept "ef" whatever the first two held.
TEST(InputRules, ScanSetsOfOneCallShareATable)
{
    char a[4], b[4], c[4];
    EXPECT_EQ(3, swscanf_s(L"ab,cd;ef", L"%[a-b],%[^;];%[e-f]", a, 4u, b, 4u, c, 4u));
    EXPECT_STREQ("ab", a);
    EXPECT_STREQ("cd", b);
    EXPECT_STREQ("ef", c);
}

class Utf8Locale : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* previous = setlocale(LC_ALL, nullptr);
        saved_ = previous != nullptr ? previous : "C";
        if (setlocale(LC_ALL, "C.UTF-8") == nullptr) {
            // Skipping here keeps the test body from running, but TearDown still runs and needs
            // saved_, which is why the name is stored first.
            GTEST_SKIP() << "no UTF-8 locale";
        }
    }
    void TearDown() override { setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

TEST_F(Utf8Locale, MultibyteInputIntoWideDestinations)
{
    wchar_t dest[4] = {};
    // Six bytes become three wide characters, which with the terminator fill the 4 places exactly.
    EXPECT_EQ(1, sscanf_s("\xc3\xa9t\xe2\x98\xba", "%ls", dest, 4u));
    EXPECT_EQ(std::wstring(L"\u00e9t\u263a"), dest);
    // A broken sequence becomes '?' and gives back the byte that broke it.
    EXPECT_EQ(1, sscanf_s("\xc3x \xff", "%ls", dest, 4u));
    EXPECT_EQ(std::wstring(L"?x"), dest);
    EXPECT_EQ(1, sscanf_s("\xff", "%lc", dest, 1u));
    EXPECT_EQ(L'?', dest[0]);
    // A field ends with a multibyte sequence cut short by the input's end.
    EXPECT_EQ(1, sscanf_s("a\xe2\x98", "%ls", dest, 4u));
    EXPECT_EQ(std::wstring(L"a?"), dest);
}

TEST_F(Utf8Locale, WideInputIntoNarrowDestinations)
{
    char dest[5];
    memset(dest, '#', sizeof(dest));
    // The bytes count and not the characters: 2 for the first, 1 for the t and 1 for the
    // terminator make 4.
    EXPECT_EQ(1, swscanf_s(L"\u00e9t", L"%s", dest, 4u));
    EXPECT_STREQ("\xc3\xa9t", dest);
    // The two bytes of the second character do not fit with the terminator.
    memset(dest, '#', sizeof(dest));
    EXPECT_EQ(0, swscanf_s(L"a\u00e9", L"%s", dest, 3u));
    EXPECT_EQ('\0', dest[0]);
    EXPECT_EQ('#', dest[1]);
    EXPECT_EQ('#', dest[2]);
    // The character's three bytes fill the size exactly, since %c adds no terminator.
    EXPECT_EQ(1, swscanf_s(L"\u263a", L"%c", dest, 3u));
    EXPECT_EQ(0, memcmp(dest, "\xe2\x98\xba", 3));
}

}  // namespace

namespace {

TEST(InputFloatBuffer, GrowsOnTheHeapUpToItsLimit)
{
    char stack[4] = {'1', '2', '3', '4'};
    char* buffer = stack;
    char* heap = nullptr;
    size_t capacity = sizeof(stack);
    // With 3 of 4 places used there is still room, so the call succeeds and changes nothing.
    EXPECT_EQ(1, SecExtendFloatBuffer(3, &capacity, &buffer, stack, &heap));
    EXPECT_EQ(stack, buffer);
    // A full buffer moves from the stack to the heap: the capacity doubles from 4 to 8 and the old
    // contents are copied over.
    EXPECT_EQ(1, SecExtendFloatBuffer(4, &capacity, &buffer, stack, &heap));
    ASSERT_NE(nullptr, heap);
    EXPECT_EQ(heap, buffer);
    EXPECT_EQ(8u, capacity);
    EXPECT_EQ(0, memcmp(heap, "1234", 4));
    // 2 * capacity + 1 bytes would reach 2^28.
    size_t huge = size_t{1} << 27;
    // The refusal must leave buffer and heap as they were, because the caller still owns that
    // block and frees it once below.
    EXPECT_EQ(0, SecExtendFloatBuffer(huge, &huge, &buffer, stack, &heap));
    EXPECT_EQ(heap, buffer);
    free(heap);

    wchar_t wideStack[2] = {L'5', L'6'};
    wchar_t* wideBuffer = wideStack;
    wchar_t* wideHeap = nullptr;
    capacity = 2;
    EXPECT_EQ(1, SecExtendFloatBufferW(2, &capacity, &wideBuffer, wideStack, &wideHeap));
    ASSERT_NE(nullptr, wideHeap);
    EXPECT_EQ(0, wmemcmp(wideHeap, L"56", 2));
    size_t wideHuge = size_t{1} << 25; // 8 * capacity + 1 bytes reach 2^28
    EXPECT_EQ(0, SecExtendFloatBufferW(wideHuge, &wideHuge, &wideBuffer, wideStack, &wideHeap));
    free(wideHeap);
}

}  // namespace
