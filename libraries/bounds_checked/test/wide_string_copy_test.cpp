// wcscpy_s and wcsncpy_s: checked element by element as they copy.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "bounds_checked.h"

namespace {

// Stands in for an offset, since real offsets into the buffer start at 0; as srcOff or destOff it
// makes the test pass a null pointer.
constexpr long kNull = -1;
constexpr size_t kNoCount = SIZE_MAX;
constexpr size_t kWideAboveLimit = 0x20000000UL;

// One call on a single shared buffer: both strings are given as offsets into it, so a case can
// make them overlap by exact element counts.
struct WideCopyCase {
    const char *name;
    const wchar_t *src;  // placed at srcOff of the buffer; nullptr: a null src
    long srcOff;
    long destOff;
    size_t destMax;
    size_t count;  // kNoCount: wcscpy_s
    int expected;
    const wchar_t *result;  // the string at destOff afterwards; nullptr: buffer untouched
};

// The codes 22 and 34 go with an untouched buffer, while 150, 162 and 182 go with a dest cut to
// the empty string. Overlap depends on how far the copy gets: with src at 6 and dest at 4, count 2
// writes elements 4 and 5 and puts the terminator on 6, which succeeds, but count 3 needs a third
// character there and gives 182.
const WideCopyCase kWideCopyCases[] = {
    {"fits", L"abc", 20, 0, 4, kNoCount, 0, L"abc"},
    {"one too long", L"abc", 20, 0, 3, kNoCount, 162, L""},
    {"empty", L"", 20, 0, 1, kNoCount, 0, L""},
    {"destMax 0", L"abc", 20, 0, 0, kNoCount, 34, nullptr},
    {"destMax at the limit", L"abc", 20, 0, SEC_MAX_WIDE_CHARS, kNoCount, 0, L"abc"},
    {"destMax above the limit", L"abc", 20, 0, kWideAboveLimit, kNoCount, 34, nullptr},
    {"null dest", L"abc", 20, kNull, 4, kNoCount, 22, nullptr},
    {"null src", nullptr, kNull, 0, 4, kNoCount, 150, L""},
    {"dest equal to src, fits", L"abc", 4, 4, 4, kNoCount, 0, L"abc"},
    {"dest equal to src, too long", L"abcdef", 4, 4, 2, kNoCount, 0, L"abcdef"},
    {"write reaches src", L"abcdef", 6, 4, 16, kNoCount, 182, L""},
    {"read reaches dest", L"abcdef", 4, 6, 16, kNoCount, 182, L""},
    {"src just past the room", L"abc", 8, 4, 4, kNoCount, 0, L"abc"},
    {"cut at count", L"abcdef", 20, 0, 8, 3, 0, L"abc"},
    {"count above the source", L"ab", 20, 0, 8, 5, 0, L"ab"},
    {"count 0 clears", L"ab", 20, 0, 8, 0, 0, L""},
    {"count fills the last element", L"abcdef", 20, 0, 4, 4, 162, L""},
    {"count one below destMax", L"abcdef", 20, 0, 4, 3, 0, L"abc"},
    {"count at the limit", L"ab", 20, 0, 8, SEC_MAX_WIDE_CHARS, 0, L"ab"},
    {"count above the limit", L"ab", 20, 0, 8, kWideAboveLimit, 162, L""},
    {"null src beats count above", nullptr, kNull, 0, 8, kWideAboveLimit, 150, L""},
    {"dest equal to src cuts in place", L"abcdef", 4, 4, 16, 3, 0, L"abc"},
    {"dest equal to src, too long for destMax", L"abcdef", 4, 4, 3, 5, 162, L""},
    {"count reached before the write would reach src", L"abcdef", 6, 4, 16, 2, 0, L"ab"},
    {"count one past that", L"abcdef", 6, 4, 16, 3, 182, L""},
};

TEST(WideStringCopy, Table)
{
    for (const WideCopyCase &c : kWideCopyCases) {
        SCOPED_TRACE(c.name);
        wchar_t buffer[32];
        // A non-zero fill makes a missing terminator or a stray write visible.
        wmemset(buffer, L'z', 32);
        if (c.src != nullptr) {
            wcscpy(buffer + c.srcOff, c.src);
        }
        wchar_t before[32];
        // Taken after the source is placed, so the later comparisons also cover the source text.
        wmemcpy(before, buffer, 32);
        wchar_t *dest = c.destOff == kNull ? nullptr : buffer + c.destOff;
        const wchar_t *src = c.srcOff == kNull ? nullptr : buffer + c.srcOff;
        int err = c.count == kNoCount ? wcscpy_s(dest, c.destMax, src) : wcsncpy_s(dest, c.destMax, src, c.count);
        EXPECT_EQ(err, c.expected);
        if (c.result == nullptr) {
            EXPECT_EQ(wmemcmp(buffer, before, 32), 0);
        } else {
            EXPECT_STREQ(buffer + c.destOff, c.result);
        }
        // Nothing past destMax changed.
        size_t end = c.destOff == kNull ? 0 : c.destOff + (c.destMax < 32 ? c.destMax : 32);
        // For "fits", end is 4, so the source at 20 must have survived too; a null dest gives 0
        // and checks the whole buffer.
        for (size_t i = end; i < 32; ++i) {
            EXPECT_EQ(buffer[i], before[i]) << "element " << i;
        }
    }
}

// Against the C library's wcscpy for lengths up to the destination size.
TEST(WideStringCopy, MatchesWcscpy)
{
    // The longest text, 39 characters, fills the 40 elements exactly with its terminator.
    for (size_t length = 0; length < 40; ++length) {
        std::wstring text(length, L'\x4e2d');
        wchar_t actual[48];
        wchar_t expected[48];
        wmemset(actual, L'z', 48);
        wmemset(expected, L'z', 48);
        ASSERT_EQ(wcscpy_s(actual, 40, text.c_str()), 0);
        wcscpy(expected, text.c_str());
        // Comparing all 48 elements also proves that nothing behind the terminator was written,
        // even inside destMax.
        ASSERT_EQ(wmemcmp(actual, expected, 48), 0) << "length " << length;
        // Without the refill, the first copy's result would satisfy the second comparison.
        wmemset(actual, L'z', 48);
        // Count 0 clears, which leaves what copying the empty string leaves.
        ASSERT_EQ(wcsncpy_s(actual, 40, text.c_str(), length), 0);
        ASSERT_EQ(wmemcmp(actual, expected, 48), 0) << "length " << length;
    }
}

}  // namespace
