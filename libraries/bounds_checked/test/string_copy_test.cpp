// strcpy_s, strncpy_s and their error classifiers. A result of 0 leaves
// what the C library's copy leaves; 150, 162 and 182 set only the first
// byte of the destination to the terminator; 22 and 34 write nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bounds_checked.h"
#include "guarded_arena.h"
#include "page_edge.h"

namespace {

constexpr long kNull = -1;
constexpr size_t kAboveLimit = 0x80000000UL;
constexpr size_t kAbove32Bits = 0x100000010ULL;
constexpr size_t kNoCount = SIZE_MAX;

// Puts text (terminator included) at offset in both buffers.
void Place(GuardedArena &arena, GuardedArena &shadow, long offset, const char *text)
{
    if (offset != kNull && text != nullptr) {
        memcpy(arena.At(offset), text, strlen(text) + 1);
        memcpy(shadow.At(offset), text, strlen(text) + 1);
    }
}

// Strings longer than the pieces long copies are measured in, with the
// destination just big enough, one byte short and far bigger. A string too
// long may leave part of itself behind, but never writes past destMax.
TEST(StringCopy, StrcpyLongStrings)
{
    for (size_t length : {4095UL, 4096UL, 4097UL, 8191UL, 8192UL, 12289UL}) {
        for (long slack : {-1L, 0L, 1L, 5000L}) {
            size_t destMax = length + 1 + slack;
            SCOPED_TRACE("length " + std::to_string(length) + " destMax " + std::to_string(destMax));
            std::string text(length, 'l');
            for (size_t i = 0; i < length; i += 7) {
                text[i] = static_cast<char>('a' + i % 26);
            }
            std::vector<char> dest(destMax + 64, 'z');
            int err = strcpy_s(dest.data(), destMax, text.c_str());
            if (slack < 0) {
                EXPECT_EQ(err, 162);
                EXPECT_EQ(dest[0], '\0');
            } else {
                EXPECT_EQ(err, 0);
                EXPECT_EQ(std::string(dest.data()), text);
            }
            for (size_t i = destMax; i < dest.size(); ++i) {
                ASSERT_EQ(dest[i], 'z') << "byte " << i;
            }
        }
    }
}

struct CopyCase {
    const char *name;
    const char *src;
    long srcOff;
    long destOff;
    size_t destMax;
    size_t count;     // kNoCount: strcpy_s and strcpy_error
    int expected[2];  // strcpy_s or strncpy_s, strcpy_error or strncpy_error
};

// The arena is 128 bytes; the destination at 0 and the source at 64 unless the case is about placement.
const CopyCase kStrcpyCases[] = {
    {"fits exactly", "abc", 64, 0, 4, kNoCount, {0, 0}},
    {"room to spare", "abc", 64, 0, 16, kNoCount, {0, 0}},
    {"empty", "", 64, 0, 1, kNoCount, {0, 0}},
    {"one too long", "abc", 64, 0, 3, kNoCount, {162, 162}},
    {"far too long", "abcdefghijklmnopqrstuvwxyz", 64, 0, 8, kNoCount, {162, 162}},
    {"destMax 0", "abc", 64, 0, 0, kNoCount, {34, 34}},
    {"destMax at the limit", "abc", 64, 0, SEC_MAX_BYTES, kNoCount, {0, 0}},
    {"destMax above the limit", "abc", 64, 0, kAboveLimit, kNoCount, {34, 34}},
    {"destMax above 32 bits", "abc", 64, 0, kAbove32Bits, kNoCount, {34, 34}},
    {"null dest", "abc", 64, kNull, 4, kNoCount, {22, 22}},
    {"destMax 0 beats null dest", "abc", 64, kNull, 0, kNoCount, {34, 34}},
    {"null src", nullptr, kNull, 0, 4, kNoCount, {150, 150}},
    {"null dest beats null src", nullptr, kNull, kNull, 4, kNoCount, {22, 22}},
    {"dest equal to src, fits", "abc", 8, 8, 4, kNoCount, {0, 0}},
    {"dest equal to src, too long", "abcdef", 8, 8, 4, kNoCount, {162, 162}},
    {"dest equal to src, empty", "", 8, 8, 1, kNoCount, {0, 0}},
    {"dest one above src", "abc", 8, 9, 8, kNoCount, {182, 0}},
    {"src one above dest", "abc", 9, 8, 8, kNoCount, {182, 0}},
    {"dest just after the source's terminator", "abc", 8, 12, 8, kNoCount, {0, 0}},
    {"src just after the copied bytes", "abc", 12, 8, 16, kNoCount, {0, 0}},
    {"too long beats overlap", "abcdefgh", 8, 9, 4, kNoCount, {162, 162}},
};

// Lengths around the inline threshold, every alignment: the C library's strcpy result.
TEST(StringCopy, StrcpyMatchesStrcpy)
{
    for (size_t length = 0; length <= 70; ++length) {
        for (size_t destAlign = 0; destAlign < 9; ++destAlign) {
            for (size_t srcAlign = 0; srcAlign < 9; ++srcAlign) {
                GuardedArena arena(200);
                GuardedArena shadow = arena;
                std::string text(length, 'q');
                Place(arena, shadow, 100 + srcAlign, text.c_str());
                ASSERT_EQ(strcpy_s(arena.As<char>(destAlign), length + 1, arena.As<char>(100 + srcAlign)), 0);
                strcpy(shadow.As<char>(destAlign), shadow.As<char>(100 + srcAlign));
                ASSERT_TRUE(arena == shadow) << "length " << length << " dest+" << destAlign << " src+"
                                             << srcAlign;
            }
        }
    }
}

const CopyCase kStrncpyCases[] = {
    {"cut at count", "abcdef", 64, 0, 4, 3, {0, 0}},
    {"count not below destMax, too long", "abcdef", 64, 0, 3, 3, {162, 162}},
    {"count not below destMax, fits", "ab", 64, 0, 3, 3, {0, 0}},
    {"count equal to destMax, fits", "abc", 64, 0, 4, 4, {0, 0}},
    {"count above destMax, fits", "abc", 64, 0, 4, 10, {0, 0}},
    {"count above destMax, too long", "abcd", 64, 0, 4, 10, {162, 162}},
    {"count above the source", "ab", 64, 0, 8, 5, {0, 0}},
    {"empty source", "", 64, 0, 8, 5, {0, 0}},
    {"count 0", "abc", 64, 0, 8, 0, {0, 0}},
    {"count at the limit", "abc", 64, 0, 16, SEC_MAX_BYTES, {0, 0}},
    {"count above the limit", "abc", 64, 0, 16, kAboveLimit, {162, 162}},
    {"count above 32 bits", "abc", 64, 0, 16, kAbove32Bits, {162, 162}},
    {"destMax 0", "abc", 64, 0, 0, 3, {34, 34}},
    {"destMax above the limit", "abc", 64, 0, kAboveLimit, 3, {34, 34}},
    {"destMax 0 beats count above", "abc", 64, 0, 0, kAboveLimit, {34, 34}},
    {"null dest", "abc", 64, kNull, 8, 3, {22, 22}},
    {"null src", nullptr, kNull, 0, 8, 3, {150, 150}},
    {"null src beats count above", nullptr, kNull, 0, 8, kAboveLimit, {150, 150}},
    {"dest equal to src cuts in place", "abcdef", 8, 8, 16, 3, {0, 0}},
    {"dest below src, gap", "abcdef", 12, 8, 16, 3, {0, 0}},
    {"dest below src, terminator would land on src", "abcdef", 12, 8, 16, 4, {182, 0}},
    {"src below dest, gap", "abcdef", 8, 12, 16, 3, {0, 0}},
    {"src below dest, touching", "abcdef", 8, 12, 16, 4, {182, 0}},
    {"dest one above src", "abcdef", 8, 9, 16, 5, {182, 0}},
};

// Runs the copy function (f 0) or the classifier (f 1) of the case's form.
int CallCopy(const CopyCase &c, size_t f, char *dest, const char *src)
{
    if (c.count == kNoCount) {
        return f == 0 ? strcpy_s(dest, c.destMax, src) : strcpy_error(dest, c.destMax, src);
    }
    return f == 0 ? strncpy_s(dest, c.destMax, src, c.count) : strncpy_error(dest, c.destMax, src, c.count);
}

void RunCopyTable(const CopyCase *cases, size_t n)
{
    for (const CopyCase *c = cases; c != cases + n; ++c) {
        for (size_t f = 0; f < 2; ++f) {
            SCOPED_TRACE(std::string(f == 0 ? "copy: " : "classify: ") + c->name);
            GuardedArena arena(128);
            GuardedArena shadow = arena;
            Place(arena, shadow, c->srcOff, c->src);
            char *dest = c->destOff == kNull ? nullptr : arena.As<char>(c->destOff);
            const char *src = c->srcOff == kNull ? nullptr : arena.As<char>(c->srcOff);
            EXPECT_EQ(CallCopy(*c, f, dest, src), c->expected[f]);
            if (c->expected[f] == SEC_STATUS_OK && c->count == 0) {
                shadow.At(c->destOff)[0] = '\0';  // both clear for count 0
            } else if (c->expected[f] == SEC_STATUS_OK && f == 0) {
                // Disjoint, touching or equal here, so this is strcpy's (the cut copy's) result.
                size_t length = strnlen(shadow.As<char>(c->srcOff), c->count);
                memmove(shadow.At(c->destOff), shadow.At(c->srcOff), length);
                shadow.At(c->destOff)[length] = '\0';
            } else if (c->expected[f] & SEC_STATUS_CLEARED) {
                shadow.At(c->destOff)[0] = '\0';  // and nothing else
            }
            EXPECT_TRUE(arena == shadow) << "first difference at " << arena.FirstDifference(shadow);
        }
    }
}

TEST(StringCopy, StrcpyTable)
{
    RunCopyTable(kStrcpyCases, sizeof(kStrcpyCases) / sizeof(kStrcpyCases[0]));
}

TEST(StringCopy, StrncpyTable)
{
    RunCopyTable(kStrncpyCases, sizeof(kStrncpyCases) / sizeof(kStrncpyCases[0]));
}

// Every source length and count near each other and the destination size:
// the C library's strnlen + memcpy result when it fits, 162 otherwise.
TEST(StringCopy, StrncpyMatchesCutCopy)
{
    for (size_t length = 0; length <= 40; ++length) {
        for (size_t count = 1; count <= 42; ++count) {
            for (size_t destMax : {1UL, 8UL, 31UL, 32UL, 33UL, 40UL}) {
                GuardedArena arena(200);
                GuardedArena shadow = arena;
                std::string text(length, 'r');
                Place(arena, shadow, 101, text.c_str());
                int err = strncpy_s(arena.As<char>(3), destMax, arena.As<char>(101), count);
                size_t cut = length < count ? length : count;
                bool fits = count < destMax || length < destMax;
                ASSERT_EQ(err, fits ? 0 : 162) << "length " << length << " count " << count << " destMax " << destMax;
                if (fits) {
                    memcpy(shadow.At(3), shadow.At(101), cut);
                    shadow.At(3)[cut] = '\0';
                } else {
                    shadow.At(3)[0] = '\0';
                }
                ASSERT_TRUE(arena == shadow) << "length " << length << " count " << count << " destMax " << destMax;
            }
        }
    }
}

// Lengths at the edges of the one-pass copy's blocks (the first block, the
// single blocks, the four-block loop), every source alignment within two
// blocks, destinations just big enough, one byte short and bigger: strcpy's
// result, or 162 with dest[0] cleared; never a write past destMax, and a
// count cuts as strnlen + memcpy would. A source found too long for a
// destination of at most 128 bytes leaves the rest of it as it was.
TEST(StringCopy, BlockLengths)
{
    for (size_t length : {15UL, 16UL, 17UL, 31UL, 32UL, 33UL, 63UL, 64UL, 65UL, 127UL, 128UL, 129UL, 255UL, 256UL,
                          257UL, 511UL, 512UL, 513UL, 1000UL}) {
        for (size_t srcAlign = 0; srcAlign < 64; ++srcAlign) {
            for (long slack : {-1L, 0L, 1L, 64L}) {
                for (size_t count : {kNoCount, length - 1, length, length + 1}) {
                    size_t destMax = length + 1 + slack;
                    std::string where = "length " + std::to_string(length) + " src+" + std::to_string(srcAlign) +
                                        " destMax " + std::to_string(destMax) + " count " +
                                        (count == kNoCount ? std::string("none") : std::to_string(count));
                    std::string text(length, 'b');
                    for (size_t i = 0; i < length; i += 5) {
                        text[i] = static_cast<char>('a' + i % 26);
                    }
                    std::vector<char> source(srcAlign + length + 1);
                    memcpy(source.data() + srcAlign, text.c_str(), length + 1);
                    std::vector<char> dest(destMax + 64, 'z');
                    int err = count == kNoCount ? strcpy_s(dest.data(), destMax, source.data() + srcAlign)
                                                : strncpy_s(dest.data(), destMax, source.data() + srcAlign, count);
                    size_t copied = count < length ? count : length;
                    bool fits = count < destMax || length < destMax;
                    ASSERT_EQ(err, fits ? 0 : 162) << where;
                    if (fits) {
                        ASSERT_EQ(std::string(dest.data()), text.substr(0, copied)) << where;
                        for (size_t i = copied + 1; i < dest.size(); ++i) {
                            ASSERT_EQ(dest[i], 'z') << where << ": byte " << i;
                        }
                    } else {
                        ASSERT_EQ(dest[0], '\0') << where;
                        for (size_t i = destMax <= 128 ? 1 : destMax; i < dest.size(); ++i) {
                            ASSERT_EQ(dest[i], 'z') << where << ": byte " << i;
                        }
                    }
                }
            }
        }
    }
}

// Sources whose last readable byte is their terminator, and for the count
// forms unterminated sources whose count ends at the last readable byte:
// copied and appended without reading past the page.
TEST(StringCopy, SourcesEndingAtAPageEdge)
{
    PageEdge edge;
    ASSERT_TRUE(edge.Ready());
    for (size_t length = 0; length <= 200; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        std::string text(length, 'p');
        const char *src = edge.PlaceAtEnd(text.c_str());
        char dest[256];
        ASSERT_EQ(strcpy_s(dest, sizeof(dest), src), 0);
        ASSERT_EQ(std::string(dest), text);
        ASSERT_EQ(strncpy_s(dest, sizeof(dest), src, 255), 0);
        ASSERT_EQ(std::string(dest), text);
        strcpy(dest, "ab");
        ASSERT_EQ(strcat_s(dest, sizeof(dest), src), 0);
        strcpy(dest, "ab");
        ASSERT_EQ(strncat_s(dest, sizeof(dest), src, 250), 0);
        if (length == 0) {
            continue;
        }
        char *raw = edge.Last(length);
        memset(raw, 'q', length);
        ASSERT_EQ(strncpy_s(dest, sizeof(dest), raw, length), 0);
        ASSERT_EQ(std::string(dest), std::string(length, 'q'));
        strcpy(dest, "ab");
        ASSERT_EQ(strncat_s(dest, sizeof(dest), raw, length), 0);
        ASSERT_EQ(std::string(dest), "ab" + std::string(length, 'q'));
    }
    // A destination whose destMax bytes end at the page hold no terminator: 150, nothing read past them.
    char *full = edge.Last(64);
    memset(full, 'f', 64);
    EXPECT_EQ(strcat_s(full, 64, "x"), 150);
    EXPECT_EQ(full[0], '\0');
}

}  // namespace
