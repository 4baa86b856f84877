// The block routines of every width, called directly: the exported
// functions run only the set that suits this processor. Each routine is
// checked against the C library doing the same job, over its size classes
// and alignments, and the string routines at the edge of a readable page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guarded_arena.h"
#include "page_edge.h"
#include "sec_block.h"

namespace {

struct Width {
    const char *name;
    size_t block;
    SecCopyRoutine *copy;
    SecCopyRoutine *move;
    SecFillRoutine *fill;
    SecStringRoutine *copyString;
    SecSearchRoutine *search;
};

// The widths this processor can run.
std::vector<Width> Widths()
{
    std::vector<Width> widths = {
        {"16-byte blocks", 16, SecCopyBlocks16, SecMoveBlocks16, SecFillBlocks16, SecCopyString16,
         SecFindTerminator16},
    };
    if (__builtin_cpu_supports("avx2")) {
        widths.push_back({"32-byte blocks", 32, SecCopyBlocks32, SecMoveBlocks32, SecFillBlocks32, SecCopyString32,
                          SecFindTerminator32});
    }
    if (SEC_HAS_WIDEST()) {
        widths.push_back({"64-byte blocks", 64, SecCopyBlocks64, SecMoveBlocks64, SecFillBlocks64, SecCopyString64,
                          SecFindTerminator64});
    }
    return widths;
}

// Every count of the short and head-and-tail classes (up to 8 blocks of
// 32) and past the start of the loop, then the loop's neighbourhoods up to
// its largest (8 blocks of 64 end at 512) and the C library's counts above it.
std::vector<size_t> BlockCounts()
{
    std::vector<size_t> counts;
    for (size_t count = 1; count <= 300; ++count) {
        counts.push_back(count);
    }
    for (size_t count : {383UL, 384UL, 385UL, 511UL, 512UL, 513UL, 1023UL, 1024UL, 1025UL, 2047UL, 2048UL,
                         2049UL, 3000UL}) {
        counts.push_back(count);
    }
    return counts;
}

constexpr size_t kArena = 2 * 3000 + 128;
constexpr size_t kSrcOff = 3000 + 64;

TEST(BlockRoutines, CopyMatchesMemcpy)
{
    for (const Width &width : Widths()) {
        SCOPED_TRACE(width.name);
        for (size_t count : BlockCounts()) {
            for (size_t destAlign = 0; destAlign <= width.block; ++destAlign) {
                for (size_t srcAlign : {0UL, 1UL, 17UL}) {
                    GuardedArena arena(kArena);
                    GuardedArena shadow = arena;
                    width.copy(arena.At(destAlign), arena.At(kSrcOff + srcAlign), count);
                    memcpy(shadow.At(destAlign), shadow.At(kSrcOff + srcAlign), count);
                    ASSERT_TRUE(arena == shadow) << "count " << count << " dest+" << destAlign << " src+" << srcAlign
                                                 << ": first difference at " << arena.FirstDifference(shadow);
                }
            }
        }
    }
}

// Overlapping both ways by less than a block, by blocks and by more, and disjoint.
TEST(BlockRoutines, MoveMatchesMemmove)
{
    for (const Width &width : Widths()) {
        SCOPED_TRACE(width.name);
        for (size_t count : BlockCounts()) {
            for (long shift :
                 {-3100L, -129L, -65L, -64L, -33L, -32L, -17L, -1L, 1L, 15L, 16L, 31L, 33L, 64L, 127L, 3100L}) {
                GuardedArena arena(3 * 3100);
                GuardedArena shadow = arena;
                size_t srcOff = 3100;
                size_t destOff = srcOff + shift;
                width.move(arena.At(destOff), arena.At(srcOff), count);
                memmove(shadow.At(destOff), shadow.At(srcOff), count);
                ASSERT_TRUE(arena == shadow) << "count " << count << " shift " << shift;
            }
        }
    }
}

TEST(BlockRoutines, FillMatchesMemset)
{
    for (const Width &width : Widths()) {
        SCOPED_TRACE(width.name);
        for (int c : {0, 0x5A, -1}) {
            for (size_t count : BlockCounts()) {
                for (size_t align = 0; align <= width.block; ++align) {
                    GuardedArena arena(3000 + 64);
                    GuardedArena shadow = arena;
                    width.fill(arena.At(align), c, count);
                    memset(shadow.At(align), c, count);
                    ASSERT_TRUE(arena == shadow) << "c " << c << " count " << count << " align " << align;
                }
            }
        }
    }
}

// Copies whose source, and moves and fills whose destination, end at the
// last byte before an unreadable page: nothing past the count is touched.
TEST(BlockRoutines, CopiesAndFillsEndingAtAPageEdge)
{
    PageEdge edge;
    ASSERT_TRUE(edge.Ready());
    std::vector<char> other(4096, 'o');
    for (const Width &width : Widths()) {
        SCOPED_TRACE(width.name);
        for (size_t count = 1; count <= 2 * width.block + 1; ++count) {
            memset(edge.Last(count), 's', count);
            width.copy(other.data(), edge.Last(count), count);
            EXPECT_EQ(std::string(count, 's'), std::string(other.data(), count)) << "copy count " << count;
            memset(other.data(), 'm', count);
            width.move(edge.Last(count), other.data(), count);
            EXPECT_EQ(std::string(count, 'm'), std::string(edge.Last(count), count)) << "move count " << count;
            width.fill(edge.Last(count), 'f', count);
            EXPECT_EQ(std::string(count, 'f'), std::string(edge.Last(count), count)) << "fill count " << count;
        }
    }
}

// String lengths across the first block, the single blocks up to a 4-block
// boundary, the 4-block loop and the single blocks after it.
std::vector<size_t> StringLengths()
{
    std::vector<size_t> lengths;
    for (size_t length = 0; length <= 300; ++length) {
        lengths.push_back(length);
    }
    for (size_t length : {511UL, 512UL, 513UL, 1000UL, 1023UL, 1024UL, 1025UL}) {
        lengths.push_back(length);
    }
    return lengths;
}

constexpr size_t kStringArena = 2 * 1100 + 64;
constexpr size_t kStringSrc = 1100 + 64;
constexpr size_t kClearOff = 0;
constexpr size_t kDestOff = 8;

// The expected effect of copyString(clear, dest, src, limit, cut) on the shadow; returns the result.
int ExpectedCopy(GuardedArena &shadow, size_t destOff, size_t srcOff, size_t limit, bool cut)
{
    const char *src = shadow.As<char>(srcOff);
    size_t length = strnlen(src, limit);
    if (length < limit) {
        memcpy(shadow.At(destOff), src, length + 1);
        return SEC_STATUS_OK;
    }
    if (cut) {
        memcpy(shadow.At(destOff), src, limit);
        shadow.At(destOff)[limit] = '\0';
        return SEC_STATUS_OK;
    }
    shadow.At(kClearOff)[0] = '\0';
    return SEC_STATUS_RANGE_CLEARED;
}

TEST(BlockRoutines, StringCopyMatchesMeasureAndCopy)
{
    for (const Width &width : Widths()) {
        SCOPED_TRACE(width.name);
        for (size_t length : StringLengths()) {
            size_t aligns = length <= 300 ? 2 * width.block : 3;
            for (size_t srcAlign = 0; srcAlign < aligns; ++srcAlign) {
                for (long slack : {-2L, -1L, 0L, 1L, 2L, 70L}) {
                    if (static_cast<long>(length) + slack < 1) {
                        continue;  // limit is at least 1
                    }
                    size_t limit = length + slack;
                    for (bool cut : {false, true}) {
                        GuardedArena arena(kStringArena);
                        std::string text(length, 'x');
                        for (size_t i = 0; i < length; i += 3) {
                            text[i] = static_cast<char>('a' + i % 26);
                        }
                        memcpy(arena.At(kStringSrc + srcAlign), text.c_str(), length + 1);
                        GuardedArena shadow = arena;
                        int err = width.copyString(arena.As<char>(kClearOff), arena.As<char>(kDestOff),
                                                   arena.As<char>(kStringSrc + srcAlign), limit, cut);
                        int expected = ExpectedCopy(shadow, kDestOff, kStringSrc + srcAlign, limit, cut);
                        std::string where = "length " + std::to_string(length) + " src+" + std::to_string(srcAlign) +
                                            " limit " + std::to_string(limit) + (cut ? " cut" : "");
                        ASSERT_EQ(err, expected) << where;
                        if (err == SEC_STATUS_OK) {
                            ASSERT_TRUE(arena == shadow) << where << ": first difference at "
                                                         << arena.FirstDifference(shadow);
                            continue;
                        }
                        // Too long: only past the held bytes, and only within limit, may dest hold part of the string.
                        ASSERT_EQ(arena.At(kClearOff)[0], '\0') << where;
                        for (size_t i = 1; i < kStringArena; ++i) {
                            unsigned char now = arena.At(kClearOff)[i];
                            bool inDest = limit > SEC_STRING_HELD && i >= kDestOff && i < kDestOff + limit;
                            bool allowed = now == shadow.At(kClearOff)[i] ||
                                           (inDest && now == arena.At(kStringSrc + srcAlign)[i - kDestOff]);
                            ASSERT_TRUE(allowed) << where << ": byte " << i;
                        }
                    }
                }
            }
        }
    }
}

TEST(BlockRoutines, SearchMatchesStrnlen)
{
    for (const Width &width : Widths()) {
        SCOPED_TRACE(width.name);
        for (size_t length : StringLengths()) {
            for (size_t align = 0; align < 2 * width.block; ++align) {
                GuardedArena arena(1100);
                std::string text(length, 'y');
                memcpy(arena.At(align), text.c_str(), length + 1);
                const char *str = arena.As<char>(align);
                for (size_t limit : {1UL, length, length + 1, length + 2, 5000UL}) {
                    if (limit != 0) {
                        ASSERT_EQ(width.search(str, limit), strnlen(str, limit))
                            << "length " << length << " align " << align << " limit " << limit;
                    }
                }
            }
        }
    }
}

// Strings whose terminator is the last readable byte, and unterminated
// sources whose limit ends there: nothing past the page is read.
TEST(BlockRoutines, StringsEndingAtAPageEdge)
{
    PageEdge edge;
    ASSERT_TRUE(edge.Ready());
    std::vector<char> dest(edge.PageSize() + 1);
    for (const Width &width : Widths()) {
        SCOPED_TRACE(width.name);
        for (size_t length = 0; length <= 300; ++length) {
            std::string text(length, 'e');
            const char *src = edge.PlaceAtEnd(text.c_str());
            ASSERT_EQ(width.search(src, 1 << 20), length);
            ASSERT_EQ(width.copyString(dest.data(), dest.data(), src, dest.size(), 0), 0);
            ASSERT_EQ(std::string(dest.data()), text);
            // The same bytes without a terminator: length + 1 readable bytes, limit just as many.
            char *raw = edge.Last(length + 1);
            memset(raw, 'r', length + 1);
            size_t limit = length + 1;
            ASSERT_EQ(width.search(raw, limit), limit) << "length " << length;
            ASSERT_EQ(width.copyString(dest.data(), dest.data(), raw, limit, 1), 0) << "length " << length;
            ASSERT_EQ(std::string(dest.data()), std::string(limit, 'r'));
            ASSERT_EQ(width.copyString(dest.data(), dest.data(), raw, limit, 0), SEC_STATUS_RANGE_CLEARED);
            ASSERT_EQ(dest[0], '\0');
        }
    }
}

// The copy's checks of one string against a fresh dest: fitting exactly,
// one byte too long (cut and not). dest has room for length + 2 bytes.
void CheckStringCopy(const Width &width, char *dest, const char *src, size_t length, const std::string &where)
{
    memset(dest, '#', length + 2);
    ASSERT_EQ(width.copyString(dest, dest, src, length + 1, 0), 0) << where;
    ASSERT_EQ(std::string(dest), std::string(src, length)) << where;
    ASSERT_EQ(dest[length + 1], '#') << where;
    if (length == 0) {
        return;
    }
    memset(dest, '#', length + 2);
    ASSERT_EQ(width.copyString(dest, dest, src, length, 1), 0) << where;
    ASSERT_EQ(std::string(dest), std::string(src, length)) << where;
    ASSERT_EQ(dest[length + 1], '#') << where;
    ASSERT_EQ(width.copyString(dest, dest, src, length, 0), SEC_STATUS_RANGE_CLEARED) << where;
    ASSERT_EQ(dest[0], '\0') << where;
}

// Writes a string of length bytes at src; checks its search and its copy to dest.
void CheckPlacedString(const Width &width, char *src, size_t length, char *dest, const std::string &where)
{
    memset(src, 'c', length);
    src[length] = '\0';
    ASSERT_EQ(width.search(src, 1 << 20), length) << where;
    CheckStringCopy(width, dest, src, length, where);
}

// Where the copies go: at offsets from a 64-byte boundary (the copy steps
// back to the first block it can store aligned), and ending at the last
// writable byte (no block stored whole or masked may reach past it).
constexpr size_t kDestAligns[] = {0, 1, 17, 63};
constexpr size_t kDestAtEdge = 64;

// Long strings, copied to every class of dest: ending at the last
// readable byte, and starting in one page and ending in the next. The copy
// reads blocks at dest's alignment, never past the page the string ends in.
TEST(BlockRoutines, LongStringsAtAndAcrossPageEdges)
{
    PageEdge edge(2);
    PageEdge destEdge(2);
    ASSERT_TRUE(edge.Ready() && destEdge.Ready());
    const size_t page = edge.PageSize();
    std::vector<char> destBytes(page + 512 + 128);
    char *destBase = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(destBytes.data()) + 63) & ~uintptr_t{63});
    std::vector<size_t> places(std::begin(kDestAligns), std::end(kDestAligns));
    places.push_back(kDestAtEdge);
    for (const Width &width : Widths()) {
        SCOPED_TRACE(width.name);
        for (size_t place : places) {
            auto destFor = [&](size_t length) {
                return place == kDestAtEdge ? destEdge.Last(length + 2) : destBase + place;
            };
            std::string to = place == kDestAtEdge ? " dest at the edge" : " dest+" + std::to_string(place);
            // Ending at the edge, or 40 bytes before it (which moves the blocks in dest against the page).
            for (size_t slack : {0UL, 40UL}) {
                for (size_t length = 0; length <= 1100; ++length) {
                    CheckPlacedString(width, edge.Last(length + 1 + slack), length, destFor(length),
                                      "length " + std::to_string(length) + " ending " + std::to_string(slack) +
                                          " before the edge" + to);
                }
            }
            // Starting k bytes before the second page, ending j bytes into it.
            for (size_t k = 1; k <= 320; ++k) {
                for (size_t j : {0UL, 1UL, 2UL, 63UL, 64UL, 65UL, 255UL, 256UL, 257UL, page - 1}) {
                    CheckPlacedString(width, edge.Last(page + k), k + j, destFor(k + j),
                                      "across, from " + std::to_string(k) + " before to " + std::to_string(j) +
                                          " into the page" + to);
                }
            }
        }
    }
}

}  // namespace
