// memcpy_s, memmove_s, memset_s, their inline variants and the wide forms.
// The effect of every call follows from its result: 0 did the C library's
// copy, move or fill; 150, 162 and 182 cleared the whole destination; 22
// and 34 wrote nothing. Each case checks the whole buffer against that.
#include <gtest/gtest.h>

#include <cstdint>

#include "bounds_checked.h"
#include "guarded_arena.h"

namespace {

// Stands for a null pointer in the offset columns, where real offsets are not negative.
constexpr long kNull = -1;
constexpr size_t kAboveLimit = 0x80000000UL;
// Its low 32 bits are 0x10, a plausible size of 16, so a function that narrowed destMax would
// accept the call instead of returning 34.
constexpr size_t kAbove32Bits = 0x100000010ULL;  // valid if truncated to 32 bits

using CopyFunction = errno_t (*)(void *, size_t, const void *, size_t);

struct CopyFunctionInfo {
    const char *name;
    CopyFunction function;
    // Also tells ApplyCopyEffect whether to replay the call with memmove or memcpy.
    bool moves;  // overlap allowed
};

// The order must match the columns of CopyCase::expected, because the table test uses one index
// for both.
constexpr CopyFunctionInfo kCopyFunctions[] = {
    {"memcpy_s", memcpy_s, false},
    {"memcpy_sOptAsm", memcpy_sOptAsm, false},
    {"memcpy_sOptTc", memcpy_sOptTc, false},
    {"memmove_s", memmove_s, true},
};

// The shadow's expected state after a copy function returned err.
void ApplyCopyEffect(GuardedArena &shadow, long destOff, long srcOff, size_t destMax, size_t count, int err,
                     bool moves)
{
    // Equal offsets and a count of 0 change nothing, and leaving them out avoids calling memcpy on
    // overlapping ranges, which is undefined. Null rows don't get here, as their expected results
    // are errors, so At is not asked for offset -1.
    if (err == SEC_STATUS_OK && count != 0 && destOff != srcOff) {
        if (moves) {
            memmove(shadow.At(destOff), shadow.At(srcOff), count);
        } else {
            memcpy(shadow.At(destOff), shadow.At(srcOff), count);
        }
    } else if (err & SEC_STATUS_CLEARED) {
        // The codes 150, 162 and 182 share the cleared flag, while 22 and 34 lack it. Clearing
        // covers destMax bytes and not count, so the shadow is zeroed to the end of the
        // destination.
        memset(shadow.At(destOff), 0, destMax);
    }
}

// Rows named "beats" break two rules at once and so fix the order of the checks: destMax 0 comes
// before a null pointer, a null pointer before a count that is too large, and that count before
// overlap. For overlap, dest 12 with src 8 and count 4 only touches, since the source ends at byte
// 11, while dest 9 shares bytes 9 to 11.
struct CopyCase {
    const char *name;
    long destOff;
    long srcOff;
    size_t destMax;
    size_t count;
    // The columns differ in two ways: memcpy_sOptTc accepts a destMax above the limit when
    // pointers and count are valid, and memmove_s accepts overlap.
    int expected[4];  // memcpy_s, memcpy_sOptAsm, memcpy_sOptTc, memmove_s
};

// Arena of 128 bytes; the real destination never exceeds it where a function must write.
const CopyCase kCopyCases[] = {
    {"copy whole", 0, 64, 16, 16, {0, 0, 0, 0}},
    {"copy part", 0, 64, 32, 5, {0, 0, 0, 0}},
    {"count 0", 0, 64, 16, 0, {0, 0, 0, 0}},
    {"destMax 0", 0, 64, 0, 0, {34, 34, 34, 34}},
    {"destMax 0, count 5", 0, 64, 0, 5, {34, 34, 34, 34}},
    {"destMax 0 beats null dest", kNull, 64, 0, 0, {34, 34, 34, 34}},
    {"destMax 0 beats null src", 0, kNull, 0, 0, {34, 34, 34, 34}},
    {"destMax at the limit", 0, 64, SEC_MAX_BYTES, 4, {0, 0, 0, 0}},
    {"destMax above the limit", 0, 64, kAboveLimit, 16, {34, 34, 0, 34}},
    {"destMax above 32 bits", 0, 64, kAbove32Bits, 4, {34, 34, 0, 34}},
    {"above the limit, null src", 0, kNull, kAboveLimit, 4, {34, 34, 34, 34}},
    {"above the limit, count above", 0, 64, kAboveLimit, kAboveLimit + 1, {34, 34, 34, 34}},
    {"null dest", kNull, 64, 16, 4, {22, 22, 22, 22}},
    {"null dest beats count above", kNull, 64, 16, 17, {22, 22, 22, 22}},
    {"null src", 0, kNull, 16, 4, {150, 150, 150, 150}},
    {"null src, count 0", 0, kNull, 16, 0, {150, 150, 150, 150}},
    {"null src beats count above", 0, kNull, 16, 17, {150, 150, 150, 150}},
    {"count above destMax", 0, 64, 16, 17, {162, 162, 162, 162}},
    {"count far above destMax", 0, 64, 16, kAboveLimit, {162, 162, 162, 162}},
    {"dest equal to src", 8, 8, 16, 8, {0, 0, 0, 0}},
    {"dest equal to src, count above", 8, 8, 16, 17, {162, 162, 162, 162}},
    {"dest one above src", 9, 8, 16, 4, {182, 182, 182, 0}},
    {"src one above dest", 8, 9, 16, 4, {182, 182, 182, 0}},
    {"dest count above src, touching", 12, 8, 16, 4, {0, 0, 0, 0}},
    {"src count above dest, touching", 8, 12, 16, 4, {0, 0, 0, 0}},
    {"dest inside a long src", 20, 8, 64, 40, {182, 182, 182, 0}},
    {"src inside a long dest", 8, 20, 64, 40, {182, 182, 182, 0}},
    {"overlapping, count 0", 9, 8, 16, 0, {0, 0, 0, 0}},
    {"count above beats overlap", 9, 8, 4, 5, {162, 162, 162, 162}},
};

TEST(MemoryCopy, Table)
{
    for (const CopyCase &c : kCopyCases) {
        for (size_t f = 0; f < 4; ++f) {
            const CopyFunctionInfo &info = kCopyFunctions[f];
            SCOPED_TRACE(std::string(info.name) + ": " + c.name);
            GuardedArena arena(128);
            // Copied before the call, so both start with the same bytes and any later difference
            // comes from the function or from the expected effect.
            GuardedArena shadow = arena;
            void *dest = c.destOff == kNull ? nullptr : arena.At(c.destOff);
            const void *src = c.srcOff == kNull ? nullptr : arena.At(c.srcOff);
            int err = info.function(dest, c.destMax, src, c.count);
            EXPECT_EQ(err, c.expected[f]);
            // The shadow follows the expected code and not the returned one, so a wrong result
            // can't excuse the wrong bytes that go with it.
            ApplyCopyEffect(shadow, c.destOff, c.srcOff, c.destMax, c.count, c.expected[f], info.moves);
            EXPECT_TRUE(arena == shadow) << "first difference at " << arena.FirstDifference(shadow);
        }
    }
}

// Every count around the inline threshold, every alignment of both sides:
// the same bytes as the C library's memcpy, nothing outside them.
TEST(MemoryCopy, MatchesMemcpyAcrossSizesAndAlignments)
{
    for (const CopyFunctionInfo &info : kCopyFunctions) {
        SCOPED_TRACE(info.name);
        // Starts at 1 because destMax equals count here, and a copy function answers destMax 0
        // with 34.
        for (size_t count = 1; count <= 140; ++count) {
            // Offsets 0 to 8 cover each position within an eight-byte word and the start of the
            // next.
            for (size_t destAlign = 0; destAlign < 9; ++destAlign) {
                for (size_t srcAlign = 0; srcAlign < 9; ++srcAlign) {
                    GuardedArena arena(2 * 160);
                    GuardedArena shadow = arena;
                    size_t destOff = destAlign;
                    // The destination ends at byte 148 at the latest (offset 8 plus 140), so it
                    // can't overlap a source that starts at 160 or later.
                    size_t srcOff = 160 + srcAlign;
                    ASSERT_EQ(info.function(arena.At(destOff), count, arena.At(srcOff), count), 0);
                    memcpy(shadow.At(destOff), shadow.At(srcOff), count);
                    // ASSERT ends the test at the first mismatch. The loops make 45360 calls, and
                    // one fault could otherwise flood the log.
                    ASSERT_TRUE(arena == shadow) << "count " << count << " dest+" << destAlign << " src+"
                                                 << srcAlign << ": first difference at "
                                                 << arena.FirstDifference(shadow);
                }
            }
        }
    }
}

// Counts at the edges of the block copies' classes (head and tail pairs of
// 2, 4 and 8 blocks, the block loop, the C library above it).
constexpr size_t kBlockCounts[] = {32, 33, 63, 64, 65, 127, 128, 129, 255, 256, 257,
                                   511, 512, 513, 1024, 2047, 2048, 2049, 4096};

TEST(MemoryCopy, BlockSizeClasses)
{
    for (const CopyFunctionInfo &info : kCopyFunctions) {
        SCOPED_TRACE(info.name);
        for (size_t count : kBlockCounts) {
            for (size_t destAlign : {0UL, 1UL, 8UL, 31UL, 32UL}) {
                for (size_t srcAlign : {0UL, 1UL, 17UL}) {
                    GuardedArena arena(2 * 4200);
                    GuardedArena shadow = arena;
                    // The largest destination ends at 32 + 4096 = 4128, below the source half at
                    // 4200, so the ranges stay apart for memcpy too.
                    size_t srcOff = 4200 + srcAlign;
                    ASSERT_EQ(info.function(arena.At(destAlign), count, arena.At(srcOff), count), 0);
                    memcpy(shadow.At(destAlign), shadow.At(srcOff), count);
                    ASSERT_TRUE(arena == shadow) << "count " << count << " dest+" << destAlign << " src+"
                                                 << srcAlign << ": first difference at "
                                                 << arena.FirstDifference(shadow);
                }
            }
        }
    }
}

// Counts larger than the shift overlap, and the sign decides which copying direction is right.
// With shift 1 and count 5, bytes 150 to 154 go to 151 to 155; a plain ascending byte loop would
// overwrite byte 151 before reading it and repeat byte 150.
TEST(MemoryMove, OverlapBothDirections)
{
    for (long shift : {-9L, -8L, -1L, 1L, 8L, 9L, 63L, -65L}) {
        for (size_t count : {1UL, 2UL, 3UL, 5UL, 7UL, 8UL, 15UL, 16UL, 17UL, 31UL, 33UL, 63UL, 64UL, 65UL, 100UL,
                             127UL, 128UL, 129UL, 257UL, 2048UL, 2049UL}) {
            SCOPED_TRACE("shift " + std::to_string(shift) + " count " + std::to_string(count));
            GuardedArena arena(2400);
            GuardedArena shadow = arena;
            // The offset leaves room on both sides: shift -65 starts at 85, and shift 63 with
            // count 2049 ends at 2262, inside the 2400 bytes.
            long srcOff = 150;
            long destOff = srcOff + shift;
            EXPECT_EQ(memmove_s(arena.At(destOff), count, arena.At(srcOff), count), 0);
            memmove(shadow.At(destOff), shadow.At(srcOff), count);
            EXPECT_TRUE(arena == shadow);
        }
    }
}

using FillFunction = errno_t (*)(void *, size_t, int, size_t);

struct FillFunctionInfo {
    const char *name;
    FillFunction function;
};

// The order must match the columns of FillCase::expected.
constexpr FillFunctionInfo kFillFunctions[] = {
    {"memset_s", memset_s},
    {"memset_sOptAsm", memset_sOptAsm},
    {"memset_sOptTc", memset_sOptTc},
};

// A fill differs from a copy in two rules. A destMax of 0 is accepted when count is 0 too,
// provided dest isn't null, and a count above destMax fills the destination with c instead of
// zeros while still returning 162. memset_sOptTc again accepts a destMax above the limit, as long
// as count doesn't exceed it.
struct FillCase {
    const char *name;
    long destOff;
    size_t destMax;
    int c;
    size_t count;
    int expected[3];  // memset_s, memset_sOptAsm, memset_sOptTc
};

// The byte stored is c reduced to unsigned char: 0x1A5 fills with 0xA5, and -2 fills with 0xFE.
const FillCase kFillCases[] = {
    {"fill whole", 0, 16, 0x5A, 16, {0, 0, 0}},
    {"fill part", 0, 16, 0x5A, 3, {0, 0, 0}},
    {"count 0", 0, 16, 0x5A, 0, {0, 0, 0}},
    {"destMax 0, count 0", 0, 0, 0x5A, 0, {0, 0, 0}},
    {"destMax 0, count 1", 0, 0, 0x5A, 1, {34, 34, 34}},
    {"destMax at the limit", 0, SEC_MAX_BYTES, 0x5A, 4, {0, 0, 0}},
    {"destMax above the limit", 0, kAboveLimit, 0x5A, 4, {34, 34, 0}},
    {"destMax above 32 bits", 0, kAbove32Bits, 0x5A, 4, {34, 34, 0}},
    {"above the limit, count above", 0, kAboveLimit, 0x5A, kAboveLimit + 1, {34, 34, 34}},
    {"null dest", kNull, 16, 0x5A, 4, {22, 22, 22}},
    {"null dest, destMax 0", kNull, 0, 0x5A, 0, {34, 34, 34}},
    {"count above destMax fills with c", 0, 8, 0x5A, 9, {162, 162, 162}},
    {"count above destMax, c 0", 0, 8, 0, 9, {162, 162, 162}},
    {"only the low byte of c", 0, 16, 0x1A5, 16, {0, 0, 0}},
    {"negative c", 0, 16, -2, 16, {0, 0, 0}},
};

TEST(MemorySet, Table)
{
    for (const FillCase &c : kFillCases) {
        for (size_t f = 0; f < 3; ++f) {
            SCOPED_TRACE(std::string(kFillFunctions[f].name) + ": " + c.name);
            GuardedArena arena(64);
            GuardedArena shadow = arena;
            void *dest = c.destOff == kNull ? nullptr : arena.At(c.destOff);
            EXPECT_EQ(kFillFunctions[f].function(dest, c.destMax, c.c, c.count), c.expected[f]);
            if (c.expected[f] == SEC_STATUS_OK) {
                memset(shadow.At(c.destOff), c.c, c.count);
            } else if (c.expected[f] == SEC_STATUS_RANGE_CLEARED) {
                // Only destMax bytes are filled, although count asked for more. Rows expecting 22
                // or 34 match neither branch, so their shadow stays unchanged.
                memset(shadow.At(c.destOff), c.c, c.destMax);
            }
            EXPECT_TRUE(arena == shadow) << "first difference at " << arena.FirstDifference(shadow);
        }
    }
}

// Around the inline fill threshold, for the word-filled bytes 0 and 0xFF and others.
TEST(MemorySet, MatchesMemsetAcrossSizesAndAlignments)
{
    for (const FillFunctionInfo &info : kFillFunctions) {
        SCOPED_TRACE(info.name);
        // 0xFF and -1 give the same byte, and 0x100 gives 0, so a choice based on the full int
        // instead of its low byte would show up here.
        for (int c : {0, 0xFF, -1, 0x5A, 0x100}) {
            // Unlike the copy test this one starts at 0, since a fill accepts destMax 0 together
            // with count 0.
            for (size_t count = 0; count <= 70; ++count) {
                for (size_t align = 0; align < 9; ++align) {
                    GuardedArena arena(96);
                    GuardedArena shadow = arena;
                    ASSERT_EQ(info.function(arena.At(align), count, c, count), 0);
                    memset(shadow.At(align), c, count);
                    ASSERT_TRUE(arena == shadow)
                        << "c " << c << " count " << count << " align " << align << ": first difference at "
                        << arena.FirstDifference(shadow);
                }
            }
        }
    }
}

TEST(MemorySet, BlockSizeClasses)
{
    for (const FillFunctionInfo &info : kFillFunctions) {
        SCOPED_TRACE(info.name);
        for (int c : {0, 0x5A}) {
            for (size_t count : kBlockCounts) {
                for (size_t align : {0UL, 1UL, 8UL, 31UL, 32UL}) {
                    // The furthest write ends at 32 + 4096 = 4128, which leaves bytes behind it to
                    // show an overrun.
                    GuardedArena arena(4200);
                    GuardedArena shadow = arena;
                    ASSERT_EQ(info.function(arena.At(align), count, c, count), 0);
                    memset(shadow.At(align), c, count);
                    ASSERT_TRUE(arena == shadow) << "c " << c << " count " << count << " align " << align;
                }
            }
        }
    }
}

using WideFunction = errno_t (*)(wchar_t *, size_t, const wchar_t *, size_t);

// Offsets, destMax and count are all in wide characters; the test turns them into bytes for the
// arena.
struct WideCase {
    const char *name;
    long destOff;  // in wide characters
    long srcOff;
    size_t destMax;
    size_t count;
    int expected[2];  // wmemcpy_s, wmemmove_s
};

// At 4 bytes for each wide character this is 0x80000000 bytes, the same size as kAboveLimit.
constexpr size_t kWideAboveLimit = 0x20000000UL;

// Here the count is checked before the pointers, unlike in the byte functions. A null src with
// count 5 and destMax 4 gives 162 and not 150, and a null dest gives 34, as there is nothing to
// clear. In the row above 32 bits, 0x40000004 characters are 0x100000010 bytes, which would pass
// for 16 if cut to 32 bits.
const WideCase kWideCases[] = {
    {"copy whole", 0, 16, 8, 8, {0, 0}},
    {"copy part", 0, 16, 8, 3, {0, 0}},
    {"count 0", 0, 16, 8, 0, {0, 0}},
    {"destMax 0", 0, 16, 0, 0, {34, 34}},
    {"destMax at the limit", 0, 16, SEC_MAX_WIDE_CHARS, 2, {0, 0}},
    {"destMax above the limit", 0, 16, kWideAboveLimit, 2, {34, 34}},
    {"destMax above 32 bits", 0, 16, kAbove32Bits / 4, 2, {34, 34}},
    {"null dest, count above", kNull, 16, 4, 5, {34, 34}},
    {"null dest", kNull, 16, 4, 2, {22, 22}},
    {"null src", 0, kNull, 8, 2, {150, 150}},
    {"count above destMax", 0, 16, 4, 5, {162, 162}},
    {"count above beats null src", 0, kNull, 4, 5, {162, 162}},
    {"dest equal to src", 4, 4, 8, 4, {0, 0}},
    {"dest one above src", 5, 4, 8, 4, {182, 0}},
    {"src one above dest", 4, 5, 8, 4, {182, 0}},
    {"touching", 8, 4, 8, 4, {0, 0}},
};

TEST(WideMemory, Table)
{
    constexpr WideFunction functions[] = {wmemcpy_s, wmemmove_s};
    const char *names[] = {"wmemcpy_s", "wmemmove_s"};
    for (const WideCase &c : kWideCases) {
        for (size_t f = 0; f < 2; ++f) {
            SCOPED_TRACE(std::string(names[f]) + ": " + c.name);
            GuardedArena arena(32 * sizeof(wchar_t));
            GuardedArena shadow = arena;
            // kNull is passed on unscaled, since multiplied by 4 it would no longer be recognised
            // as the marker.
            long destByte = c.destOff == kNull ? kNull : c.destOff * 4;
            long srcByte = c.srcOff == kNull ? kNull : c.srcOff * 4;
            wchar_t *dest = c.destOff == kNull ? nullptr : arena.As<wchar_t>(destByte);
            const wchar_t *src = c.srcOff == kNull ? nullptr : arena.As<wchar_t>(srcByte);
            EXPECT_EQ(functions[f](dest, c.destMax, src, c.count), c.expected[f]);
            // Scaling destMax too makes the shadow clear the full wide destination, and f == 1
            // selects memmove for wmemmove_s.
            ApplyCopyEffect(shadow, destByte, srcByte, c.destMax * 4, c.count * 4, c.expected[f], f == 1);
            EXPECT_TRUE(arena == shadow) << "first difference at " << arena.FirstDifference(shadow);
        }
    }
}

}  // namespace
