// strcat_s, strncat_s, wcscat_s and wcsncat_s.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bounds_checked.h"

namespace {

// Serves for either size argument in the table: as destMax it gives 34 and leaves dest alone, as
// count it gives 162 and clears dest.
constexpr size_t kAboveLimit = 0x80000000UL;
// Being the largest size_t, it also works as an ordinary count: taking the smaller of it and a
// source length yields the source length, and the reference loop never counts up to it.
constexpr size_t kNoCount = SIZE_MAX;

// One call on a 16-byte buffer, so dest with its terminator must fit in 16 bytes whatever destMax
// claims.
struct AppendCase {
    const char *name;
    const char *dest;  // initial contents; nullptr: a null dest
    size_t destMax;
    const char *src;   // nullptr: a null src
    size_t count;      // kNoCount: strcat_s
    int expected;
    const char *result;  // dest afterwards ("" after a clear); nullptr: untouched
};

// The edge is old length + appended + 1 against destMax: "abcd" and "efg" need 4 + 3 + 1 = 8 and
// fit in 8, while "efgh" needs 9 and gives 162. A count of 0 still requires a terminator within
// destMax, so "abcdefgh" with destMax 8 gives 150. Rows with two bad arguments fix which one is
// reported.
const AppendCase kAppendCases[] = {
    {"fills exactly", "abcd", 8, "efg", kNoCount, 0, "abcdefg"},
    {"one too many", "abcd", 8, "efgh", kNoCount, 162, ""},
    {"empty src", "abcd", 8, "", kNoCount, 0, "abcd"},
    {"empty dest", "", 8, "abc", kNoCount, 0, "abc"},
    {"full dest, empty src", "abcdefg", 8, "", kNoCount, 0, "abcdefg"},
    {"full dest", "abcdefg", 8, "x", kNoCount, 162, ""},
    {"no terminator within destMax", "abcdefgh", 8, "x", kNoCount, 150, ""},
    {"destMax 0", "abcd", 0, "x", kNoCount, 34, nullptr},
    {"destMax above the limit", "abcd", kAboveLimit, "x", kNoCount, 34, nullptr},
    {"null dest", nullptr, 8, "x", kNoCount, 22, nullptr},
    {"null src", "abcd", 8, nullptr, kNoCount, 150, ""},
    {"count cuts", "ab", 8, "cdefgh", 3, 0, "abcde"},
    {"count above the source", "ab", 8, "cd", 5, 0, "abcd"},
    {"count fills exactly", "abcd", 8, "efghij", 3, 0, "abcdefg"},
    {"count one too many", "abcd", 8, "efghij", 4, 162, ""},
    {"count 0", "ab", 8, "cd", 0, 0, "ab"},
    {"count 0, full dest", "abcdefg", 8, "cd", 0, 0, "abcdefg"},
    {"count 0, no terminator", "abcdefgh", 8, "cd", 0, 150, ""},
    {"count at the limit", "ab", 8, "cd", SEC_MAX_BYTES, 0, "abcd"},
    {"count above the limit", "ab", 8, "cd", kAboveLimit, 162, ""},
    {"null src beats count above", "ab", 8, nullptr, kAboveLimit, 150, ""},
};

TEST(StringAppend, Table)
{
    for (const AppendCase &c : kAppendCases) {
        SCOPED_TRACE(c.name);
        char buffer[16];
        // The filler makes a stray write visible, and the bytes after the initial string are
        // known.
        memset(buffer, 'z', sizeof(buffer));
        if (c.dest != nullptr) {
            memcpy(buffer, c.dest, strlen(c.dest) + 1);
        }
        // Taken after dest is placed, so it is the exact state an untouched buffer must still
        // have.
        char before[16];
        memcpy(before, buffer, sizeof(buffer));
        char *dest = c.dest == nullptr ? nullptr : buffer;
        int err = c.count == kNoCount ? strcat_s(dest, c.destMax, c.src) : strncat_s(dest, c.destMax, c.src, c.count);
        EXPECT_EQ(err, c.expected);
        // Comparing all 16 bytes catches a write that a string comparison would miss, such as one
        // behind the terminator.
        if (c.result == nullptr) {
            EXPECT_EQ(memcmp(buffer, before, sizeof(buffer)), 0);
        } else {
            EXPECT_STREQ(buffer, c.result);
        }
        // Nothing past destMax is written.
        size_t end = c.destMax < sizeof(buffer) ? c.destMax : sizeof(buffer);
        // With destMax 0 this covers the whole buffer; with a destMax above 16 the length is 0 and
        // nothing is compared.
        EXPECT_EQ(memcmp(buffer + end, before + end, sizeof(buffer) - end), 0);
    }
}

TEST(StringAppend, SourceEqualToDest)
{
    // The first character copied replaces the terminator the source would have ended at, so the
    // source never ends: the copy runs from index 3 to index 7, fills the 8 bytes and gives 162.
    char filled[8] = "abc";
    EXPECT_EQ(strcat_s(filled, sizeof(filled), filled), 162);
    EXPECT_EQ(filled[0], '\0');
    // Here the only element copied is the terminator, onto itself, so the append succeeds.
    char empty[8] = "";
    EXPECT_EQ(strcat_s(empty, sizeof(empty), empty), 0);
    EXPECT_STREQ(empty, "");
    // With a count that runs out first the string is appended to itself.
    char counted[8] = "abc";
    // The count stops the copy before it reads what it has written: indexes 3 to 5 receive "abc"
    // and the terminator goes to index 6.
    EXPECT_EQ(strncat_s(counted, sizeof(counted), counted, 3), 0);
    EXPECT_STREQ(counted, "abcabc");
}

// Sources longer than the pieces long appends are measured in: the result
// of the C library's strcat when it fits (count forms: cut at count), 162
// with dest cleared otherwise, and never a write past destMax.
TEST(StringAppend, LongSources)
{
    for (size_t prefix : {0UL, 5UL, 4096UL}) {
        for (size_t srcLength : {4095UL, 4096UL, 4097UL, 8193UL}) {
            for (long slack : {-1L, 0L, 3000L}) {
                for (size_t count : {kNoCount, 4096UL, 4097UL}) {
                    // The expected length is the smaller of the two; without a count, kNoCount is
                    // never below srcLength.
                    size_t appended = count < srcLength ? count : srcLength;
                    // A slack of -1 wraps in unsigned arithmetic and takes one off. Prefix 5,
                    // source 4097, count 4096 and slack -1 give 5 + 4096 + 1 - 1 = 4101, one byte
                    // too few.
                    size_t destMax = prefix + appended + 1 + slack;
                    SCOPED_TRACE("prefix " + std::to_string(prefix) + " src " + std::to_string(srcLength) +
                                 " destMax " + std::to_string(destMax) + " count " +
                                 (count == kNoCount ? std::string("none") : std::to_string(count)));
                    std::string head(prefix, 'h');
                    std::string text(srcLength, 's');
                    // Letters that depend on the position expose a piece copied twice or to the
                    // wrong place. The pattern repeats every 130 bytes, which does not divide
                    // 4096.
                    for (size_t i = 0; i < srcLength; i += 5) {
                        text[i] = static_cast<char>('a' + i % 26);
                    }
                    // The 64 extra bytes belong to the vector but lie past destMax, so an overrun
                    // is seen as a changed 'z' and not as a heap error.
                    std::vector<char> dest(destMax + 64, 'z');
                    memcpy(dest.data(), head.c_str(), prefix + 1);
                    int err = count == kNoCount ? strcat_s(dest.data(), destMax, text.c_str())
                                                : strncat_s(dest.data(), destMax, text.c_str(), count);
                    if (slack < 0) {
                        EXPECT_EQ(err, 162);
                        // Only the first byte is checked, because part of the source may remain
                        // behind it after a failed append.
                        EXPECT_EQ(dest[0], '\0');
                    } else {
                        EXPECT_EQ(err, 0);
                        EXPECT_TRUE(std::string(dest.data()) == head + text.substr(0, appended));
                    }
                    for (size_t i = destMax; i < dest.size(); ++i) {
                        ASSERT_EQ(dest[i], 'z') << "byte " << i;
                    }
                }
            }
        }
    }
    // destMax counts elements, not bytes: 5000 characters and the terminator need exactly 5001, so
    // element 5001 must keep its filler.
    std::wstring longWide(5000, L'w');
    std::vector<wchar_t> wide(6000, L'z');
    wide[0] = L'\0';
    EXPECT_EQ(wcscat_s(wide.data(), 5001, longWide.c_str()), 0);
    EXPECT_TRUE(std::wstring(wide.data()) == longWide);
    EXPECT_EQ(wide[5001], L'z');
    // The 5000 characters already there, 4500 more and a terminator need 9501 elements, more than
    // the 6000 available.
    EXPECT_EQ(wcsncat_s(wide.data(), 6000, longWide.c_str(), 4500), 162);
    EXPECT_EQ(wide[0], L'\0');
}

// The append as a loop over single elements, each test after each element:
// the definition the functions are checked against. Called only with valid
// sizes and pointers; count kNoCount for the forms without a count.
template <typename CharT>
int AppendOneByOne(CharT *dest, size_t destMax, const CharT *src, size_t count)
{
    // The addresses are compared as integers because src and dest may belong to separate arrays,
    // where ordering the pointers themselves is not specified.
    uintptr_t d = reinterpret_cast<uintptr_t>(dest);
    uintptr_t s = reinterpret_cast<uintptr_t>(src);
    size_t pos = 0;
    for (; pos < destMax && dest[pos] != 0; ++pos) {
        // Meeting src while still looking for dest's terminator means the source starts inside the
        // dest string. An equal src is not caught here, since s > d is false.
        if (s > d && dest + pos == src) {
            dest[0] = 0;
            return SEC_STATUS_OVERLAP_CLEARED;
        }
    }
    if (pos == destMax) {
        dest[0] = 0;
        return SEC_STATUS_INVALID_CLEARED;
    }
    // Tested only after the scan, so a missing terminator or an overlap is reported even when
    // nothing is to be appended.
    if (count == 0) {
        dest[pos] = 0;
        return SEC_STATUS_OK;
    }
    // n counts the elements read and pos is the next index to write. The order of the tests in the
    // loop decides which error wins when several apply to the same element.
    for (size_t n = 0;;) {
        CharT ch = src[n++];
        dest[pos] = ch;
        if (ch == 0) {
            return SEC_STATUS_OK;
        }
        // The last element now holds a character, so no room is left for a terminator. This comes
        // before the count test: "abcd" with 4 of "efghij" in 8 puts 'h' at index 7 and fails
        // although the count is used up.
        if (pos == destMax - 1) {
            dest[0] = 0;
            return SEC_STATUS_RANGE_CLEARED;
        }
        ++pos;
        // With src above, the next write would land on the source's first element; otherwise the
        // next read would reach dest's first element. With an empty dest at 8 and src at 10, two
        // copied characters lead to the overlap. It comes before the count test, so a terminator
        // that would land on src counts too.
        if (s > d ? dest + pos == src : src + n == dest) {
            dest[0] = 0;
            return SEC_STATUS_OVERLAP_CLEARED;
        }
        // The write is in bounds: the range test above has already returned if pos had reached
        // destMax - 1 before the increment.
        if (n == count) {
            dest[pos] = 0;
            return SEC_STATUS_OK;
        }
    }
}

// Places src and dest in one 40-element array, with dest fixed at 8 and src moving from 0 to 25,
// so src lies below, on, inside and above dest. The reference and the tested function each run on
// their own copy of the same start state, at the same offsets, and so meet the same overlaps.
template <typename CharT>
void CompareWithOneByOne(errno_t (*cat)(CharT *, size_t, const CharT *),
                         errno_t (*ncat)(CharT *, size_t, const CharT *, size_t))
{
    constexpr size_t kSize = 40;
    constexpr size_t kDestOff = 8;
    const size_t counts[] = {0, 1, 2, 3, 4, 5, 7, 9, 13, kNoCount};
    for (size_t srcOff = 0; srcOff < 26; ++srcOff) {
        for (size_t destMax = 1; destMax <= 12; ++destMax) {
            for (size_t destLength = 0; destLength <= destMax; ++destLength) {  // destMax: no terminator
                for (size_t srcLength = 0; srcLength <= 8; ++srcLength) {
                    for (size_t count : counts) {
                        std::vector<CharT> start(kSize);
                        for (size_t i = 0; i < kSize; ++i) {
                            start[i] = static_cast<CharT>('a' + i % 26);
                        }
                        // Ends the array with a terminator, so a string whose own terminator was
                        // overwritten still stops inside it.
                        start[kSize - 1] = 0;
                        if (kDestOff + destLength < kSize - 1) {
                            start[kDestOff + destLength] = 0;
                        }
                        // This terminator can fall inside dest and shorten it: with src at 9 and
                        // srcLength 0, dest has length 1 even if destLength is 5. The expected
                        // result is therefore computed by the reference and not from the loop
                        // variables.
                        if (srcOff + srcLength < kSize - 1) {
                            start[srcOff + srcLength] = 0;
                        }
                        std::vector<CharT> actual = start;
                        std::vector<CharT> expected = start;
                        int want = AppendOneByOne(expected.data() + kDestOff, destMax, expected.data() + srcOff, count);
                        int got = count == kNoCount
                                      ? cat(actual.data() + kDestOff, destMax, actual.data() + srcOff)
                                      : ncat(actual.data() + kDestOff, destMax, actual.data() + srcOff, count);
                        std::string where = "src at " + std::to_string(srcOff) + ", destMax " +
                                            std::to_string(destMax) + ", dest length " + std::to_string(destLength) +
                                            ", src length " + std::to_string(srcLength) + ", count " +
                                            (count == kNoCount ? std::string("none") : std::to_string(count));
                        ASSERT_EQ(got, want) << where;
                        // On success the whole array must match, including source elements and
                        // whatever lies behind the new terminator.
                        if (got == SEC_STATUS_OK) {
                            ASSERT_TRUE(actual == expected) << where;
                        } else {
                            // A cleared dest: its first element is the terminator, nothing outside it changed.
                            ASSERT_EQ(actual[kDestOff], 0) << where;
                            for (size_t i = 0; i < kSize; ++i) {
                                if (i < kDestOff || i >= kDestOff + destMax) {
                                    ASSERT_EQ(actual[i], start[i]) << where << ", element " << i;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(StringAppend, NarrowMatchesOneByOneAppend)
{
    CompareWithOneByOne<char>(strcat_s, strncat_s);
}

TEST(StringAppend, WideMatchesOneByOneAppend)
{
    CompareWithOneByOne<wchar_t>(wcscat_s, wcsncat_s);
}

// Separate buffers, lengths at the edges of the one-pass copy's blocks: the
// same result as the one-by-one append, the same bytes when it succeeds,
// and nothing outside dest touched when it fails.
TEST(StringAppend, BlockLengthsMatchOneByOneAppend)
{
    for (size_t prefix : {0UL, 1UL, 15UL, 33UL, 100UL}) {
        for (size_t srcLength : {0UL, 1UL, 15UL, 16UL, 17UL, 31UL, 32UL, 33UL, 63UL, 64UL, 65UL, 127UL, 128UL, 129UL,
                                 200UL, 257UL}) {
            for (size_t srcAlign : {0UL, 1UL, 31UL}) {
                for (long slack : {-1L, 0L, 1L, 50L}) {
                    // For srcLength 0, srcLength - 1 wraps to SIZE_MAX, which is kNoCount, so that
                    // round repeats the form without a count.
                    for (size_t count : {kNoCount, srcLength - 1, srcLength, srcLength + 1, 0UL}) {
                        size_t destMax = prefix + srcLength + 1 + slack;
                        // Happens for prefix 0, source 0 and slack -1. The reference needs at
                        // least one element, as it writes dest[0] and computes destMax - 1.
                        if (destMax == 0) {
                            continue;
                        }
                        std::string where = "prefix " + std::to_string(prefix) + " src " + std::to_string(srcLength) +
                                            "+" + std::to_string(srcAlign) + " destMax " + std::to_string(destMax) +
                                            " count " + (count == kNoCount ? std::string("none") : std::to_string(count));
                        std::vector<char> start(destMax + 64, 'z');
                        memset(start.data(), 'h', prefix);
                        // With source length 0 and slack -1, destMax equals prefix and this
                        // terminator lies just outside it, so those rounds test a dest without a
                        // terminator.
                        start[prefix] = '\0';
                        std::vector<char> source(srcAlign + srcLength + 1, 's');
                        for (size_t i = 0; i < srcLength; i += 7) {
                            source[srcAlign + i] = static_cast<char>('a' + i % 26);
                        }
                        source[srcAlign + srcLength] = '\0';
                        const char *src = source.data() + srcAlign;
                        std::vector<char> actual = start;
                        std::vector<char> expected = start;
                        int want = AppendOneByOne(expected.data(), destMax, src, count);
                        int got = count == kNoCount ? strcat_s(actual.data(), destMax, src)
                                                    : strncat_s(actual.data(), destMax, src, count);
                        ASSERT_EQ(got, want) << where;
                        if (got == SEC_STATUS_OK) {
                            ASSERT_TRUE(actual == expected) << where;
                        } else {
                            ASSERT_EQ(actual[0], '\0') << where;
                            // Bytes 1 to destMax - 1 are left unchecked, since a failed append may
                            // leave different remains there than the reference does.
                            for (size_t i = destMax; i < actual.size(); ++i) {
                                ASSERT_EQ(actual[i], start[i]) << where << ", byte " << i;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(StringAppend, WideLimits)
{
    wchar_t buffer[8] = L"ab";
    // With a four-byte wchar_t this many elements take 0x80000000 bytes, the value of kAboveLimit.
    // The call leaves "ab" in place.
    EXPECT_EQ(wcscat_s(buffer, 0x20000000UL, L"c"), 34);
    EXPECT_EQ(wcsncat_s(buffer, 8, L"c", 0x20000000UL), 162);
    EXPECT_EQ(buffer[0], L'\0');
    // The call before cleared the buffer, so the text is put back.
    wcscpy(buffer, L"ab");
    // A count of exactly the limit is accepted; the copy ends at the source's terminator.
    EXPECT_EQ(wcsncat_s(buffer, 8, L"cd", SEC_MAX_WIDE_CHARS), 0);
    EXPECT_STREQ(buffer, L"abcd");
    EXPECT_EQ(wcscat_s(nullptr, 8, L"c"), 22);
    EXPECT_EQ(wcscat_s(buffer, 8, nullptr), 150);
    EXPECT_EQ(buffer[0], L'\0');
}

}  // namespace
