/*
 * Compares the conversions between UTF-8 and UTF-16 with the C library's iconv on valid text, and
 * with fixed tables on malformed, cut-short or oversized input. Thin wrappers round iconv turn
 * code points into the expected text, and one checker sends that text through the counted,
 * allocating and string forms in both directions. Output buffers are filled with a marker first,
 * so that a write outside the permitted range is seen. Captured log lines show which check refused
 * an input.
 */
#include "utility/unicode_conversion.h"

#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "log_capture.h"
#include "utility/string_helpers.h"

using namespace QOVA;
using QOVA::PeloraDFX::LogCapture;

namespace {

// The C library's conversion of a whole buffer; fails the test on error.
std::string Iconv(const char *to, const char *from, const void *data, size_t size)
{
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    // Large enough for the conversions used here, of which UTF-8 to UTF-16 grows most, from one
    // byte to two. iconv therefore never stops for lack of room.
    std::string out(size * 4 + 16, '\0');
    // iconv takes a non-const input pointer although it only reads through it.
    char *in = const_cast<char *>(static_cast<const char *>(data));
    char *outPos = &out[0];
    size_t inLeft = size;
    size_t outLeft = out.size();
    EXPECT_NE(iconv(cd, &in, &inLeft, &outPos, &outLeft), static_cast<size_t>(-1));
    iconv_close(cd);
    // iconv lowers outLeft as it writes, so what remains is the unused tail. One ASCII letter to
    // UTF-16 has room for 20 bytes, leaves 18 and keeps 2.
    out.resize(out.size() - outLeft);
    return out;
}

std::u16string IconvUtf8ToUtf16(const std::string &utf8)
{
    // Naming the byte order keeps iconv from putting a byte order mark in front. The bytes are
    // then copied unchanged into char16_t, which takes a little-endian machine for granted.
    std::string bytes = Iconv("UTF-16LE", "UTF-8", utf8.data(), utf8.size());
    std::u16string units(bytes.size() / 2, u'\0');
    memcpy(&units[0], bytes.data(), bytes.size());
    return units;
}

std::string IconvUtf16ToUtf8(const std::u16string &units)
{
    return Iconv("UTF-8", "UTF-16LE", units.data(), units.size() * sizeof(char16_t));
}

std::string Utf8Of(const std::vector<char32_t> &codePoints)
{
    return Iconv("UTF-8", "UTF-32LE", codePoints.data(), codePoints.size() * sizeof(char32_t));
}

// The allocating converters hand over blocks that are released with free, so the default delete of
// unique_ptr would not match.
struct FreeDeleter {
    void operator()(void *p) const { free(p); }
};

// Checks every UTF-8 -> UTF-16 and UTF-16 -> UTF-8 entry point on one valid
// text against iconv.
void CheckValidText(const std::string &utf8)
{
    const std::u16string utf16 = IconvUtf8ToUtf16(utf8);
    // Confirms first that iconv itself takes the text both ways; otherwise there is nothing to
    // compare with.
    ASSERT_EQ(IconvUtf16ToUtf8(utf16), utf8);

    EXPECT_EQ(Utf8ToUtf16Length(utf8.data(), utf8.size()), static_cast<int>(utf16.size()));
    // One unit more than the text needs. It is included in the capacity passed below, yet its
    // marker must survive, because this form adds no terminator.
    std::u16string converted(utf16.size() + 1, u'\xAAAA');
    char16_t *end = Utf8ToUtf16(utf8.data(), utf8.size(), &converted[0], converted.size());
    EXPECT_EQ(end - converted.data(), static_cast<ptrdiff_t>(utf16.size()));
    EXPECT_EQ(converted.substr(0, utf16.size()), utf16);
    EXPECT_EQ(converted.back(), u'\xAAAA');

    std::unique_ptr<char16_t, FreeDeleter> block(Char8ToChar16(utf8.data(), utf8.size()));
    ASSERT_NE(block, nullptr);
    // Built with an explicit length, so that an embedded NUL does not cut the comparison short.
    EXPECT_EQ(std::u16string(block.get(), utf16.size()), utf16);
    EXPECT_EQ(block.get()[utf16.size()], u'\0');

    EXPECT_EQ(Utf16ToUtf8Length(utf16.data(), utf16.size()), static_cast<int>(utf8.size()));
    std::unique_ptr<char, FreeDeleter> text(Char16ToChar8(utf16.data(), utf16.size()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text.get(), utf8.size()), utf8);
    EXPECT_EQ(text.get()[utf8.size()], '\0');

    // The string forms stop at the first NUL and could not return such a text whole.
    if (utf8.find('\0') == std::string::npos) {
        std::u16string out16;
        EXPECT_TRUE(String8ToString16(utf8, out16));
        EXPECT_EQ(out16, utf16);
        std::string out8;
        EXPECT_TRUE(String16ToString8(utf16, out8));
        EXPECT_EQ(out8, utf8);
        EXPECT_EQ(Str8ToStr16(utf8), utf16);
        EXPECT_EQ(Str16ToStr8(utf16), utf8);
    }
}

}  // namespace

TEST(UnicodeCodePoint, Utf8Length)
{
    struct Case {
        char32_t codePoint;
        size_t length;
    };
    // Pairs of values on both sides of each change in length: 0x7FF takes 2 bytes, 0x800 takes 3.
    // Surrogates and values above 0x10FFFF give 0, meaning that they have no encoding.
    constexpr Case kCases[] = {
        {0x00, 1},     {0x7F, 1},     {0x80, 2},      {0x7FF, 2},      {0x800, 3},      {0xD7FF, 3},
        {0xD800, 0},   {0xDBFF, 0},   {0xDC00, 0},    {0xDFFF, 0},     {0xE000, 3},     {0xFFFF, 3},
        {0x10000, 4},  {0x10FFFF, 4}, {0x110000, 0},  {0xFFFFFFFF, 0},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<uint32_t>(c.codePoint));
        EXPECT_EQ(Utf32CodePointUtf8Length(c.codePoint), c.length);
    }
}

TEST(UnicodeCodePoint, EncodeAndDecodeMatchIconv)
{
    constexpr char32_t kCodePoints[] = {0x01,   0x41,   0x7F,    0x80,    0x7FF,   0x800,   0x20AC,  0xD7FF,
                                        0xE000, 0xFFFD, 0xFFFF,  0x10000, 0x1F600, 0xFFFFF, 0x100000, 0x10FFFF};
    for (char32_t codePoint : kCodePoints) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<uint32_t>(codePoint));
        const std::string expected = Utf8Of({codePoint});
        size_t length = Utf32CodePointUtf8Length(codePoint);
        ASSERT_EQ(length, expected.size());
        // One byte more than the longest sequence, so the byte after it can be checked for an
        // overrun.
        uint8_t bytes[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        Utf32CodePointToUtf8(bytes, codePoint, length);
        EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), length), expected);
        EXPECT_EQ(bytes[length], 0xEE);
        EXPECT_EQ(Utf8ToUtf32CodePoint(expected.data(), length), codePoint);
    }
}

TEST(UnicodeCodePoint, FixedForms)
{
    uint8_t euro[3] = {};
    Utf32CodePointToUtf8(euro, 0x20AC, 3);
    // The bits of 0x20AC split into 0010, 000010 and 101100, and with the lead and continuation
    // prefixes become E2, 82 and AC.
    EXPECT_EQ(std::vector<uint8_t>(euro, euro + 3), (std::vector<uint8_t>{0xE2, 0x82, 0xAC}));
    uint8_t face[4] = {};
    Utf32CodePointToUtf8(face, 0x1F600, 4);
    EXPECT_EQ(std::vector<uint8_t>(face, face + 4), (std::vector<uint8_t>{0xF0, 0x9F, 0x98, 0x80}));
    uint8_t untouched = 0x55;
    Utf32CodePointToUtf8(&untouched, 0x41, 0);
    EXPECT_EQ(untouched, 0x55);

    // Structural decoding: the bits of the sequence, whatever they spell.
    EXPECT_EQ(Utf8ToUtf32CodePoint("\xC0\x80", 2), 0u);           // overlong NUL
    // The payloads D, 20 and 00 join to 0xD800. The decoder does not refuse surrogates.
    EXPECT_EQ(Utf8ToUtf32CodePoint("\xED\xA0\x80", 3), 0xD800u);  // encoded surrogate
    EXPECT_EQ(Utf8ToUtf32CodePoint("\xFF", 1), 0xFFu);
    // A length of 0 or 5 gives 0xFFFF. The valid sequence for U+FFFF decodes to the same value, so
    // the result alone does not tell an error.
    EXPECT_EQ(Utf8ToUtf32CodePoint("abcde", 0), 0xFFFFu);
    EXPECT_EQ(Utf8ToUtf32CodePoint("abcde", 5), 0xFFFFu);
}

TEST(UnicodeValidText, TableMatchesIconv)
{
    const std::vector<std::vector<char32_t>> kTexts = {
        {0x41},
        {0x7F},
        {0x80},
        {0x7FF},
        {0x800},
        {0xD7FF},
        {0xE000},
        {0xFFFF},
        {0x10000},
        {0x1F600},
        {0x10FFFF},
        {0x68, 0x69, 0xE9, 0x20AC, 0x1F600, 0x7A},
        {0x1F600, 0x1F601, 0x10FFFF, 0x10000},
        {0x41, 0x00, 0x42},  // an embedded NUL, through the counted forms
        {0xFEFF, 0x41},
    };
    for (const auto &codePoints : kTexts) {
        const std::string utf8 = Utf8Of(codePoints);
        SCOPED_TRACE(testing::PrintToString(utf8));
        CheckValidText(utf8);
    }
}

TEST(UnicodeValidText, EveryCodePointMatchesIconv)
{
    std::vector<char32_t> all;
    // Starts at 1, because a NUL would make the checker skip the string forms. Surrogates are left
    // out since they have no UTF-8 form, which leaves 1112063 code points.
    for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
        if (cp < 0xD800 || cp > 0xDFFF) {
            all.push_back(cp);
        }
    }
    CheckValidText(Utf8Of(all));
}

TEST(UnicodeUtf16ToUtf8, LengthTable)
{
    struct Case {
        const char *name;
        std::u16string units;
        int length;
    };
    // A surrogate without its partner counts 0 bytes. Of two highs and a low, the first high is
    // dropped and the second forms the pair, hence 4. Some literals are split because a letter
    // such as a would be read as another hex digit of the escape.
    const Case kCases[] = {
        {"pair", u"\xD83D\xDE00", 4},
        {"lone high", u"\xD83D", 0},
        {"lone low", u"\xDE00", 0},
        {"reversed pair", u"\xDE00\xD83D", 0},
        {"high then letter", u"\xD83D" u"a", 1},
        {"two highs then low", u"\xD83D\xD83D\xDE00", 4},
        {"ascii", u"abc", 3},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16ToUtf8Length(c.units.data(), c.units.size()), c.length);
    }
    // A null pointer or a zero count gives -1, which differs from the 0 for text made only of lone
    // surrogates.
    EXPECT_EQ(Utf16ToUtf8Length(nullptr, 3), -1);
    EXPECT_EQ(Utf16ToUtf8Length(u"abc", 0), -1);
    // A pair split by the count is a lone surrogate.
    EXPECT_EQ(Utf16ToUtf8Length(u"\xD83D\xDE00", 1), 0);
}

// Pure arithmetic over 1.4 GB of units: too slow under the sanitizers, and
// nothing for them to find.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QOVA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QOVA_SANITIZED 1
#endif
#endif

TEST(UnicodeUtf16ToUtf8, LengthPastTheIntRange)
{
#ifdef QOVA_SANITIZED
    GTEST_SKIP() << "slow under sanitizers";
#endif
    // 715827883 units of U+0800, 3 bytes each, make 2147483649 bytes. They are
    // one block of memory mapped again and again, so little memory is used.
    constexpr size_t kUnits = 715827883;
    constexpr size_t kBlockBytes = size_t{64} << 20;
    // Rounded up to whole blocks: 1431655766 bytes at 67108864 each need 22.
    constexpr size_t kBlocks = (kUnits * sizeof(char16_t) + kBlockBytes - 1) / kBlockBytes;
    int fd = memfd_create("units", MFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, kBlockBytes), 0);
    void *block = mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(block, MAP_FAILED);
    // Written once through this mapping. The read-only views made later show the same pages, so
    // each of them holds the same units.
    std::fill_n(static_cast<char16_t *>(block), kBlockBytes / sizeof(char16_t), u'\x0800');
    munmap(block, kBlockBytes);
    // Reserves one unbroken range of addresses without access. The fixed mappings below then
    // replace only pages that belong to this range, and lie side by side as one array.
    char *area = static_cast<char *>(
        mmap(nullptr, kBlocks * kBlockBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
    ASSERT_NE(area, MAP_FAILED);
    for (size_t i = 0; i < kBlocks; ++i) {
        ASSERT_NE(mmap(area + i * kBlockBytes, kBlockBytes, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0), MAP_FAILED);
    }
    // The mappings keep the memory alive without the descriptor.
    close(fd);
    const auto *units = reinterpret_cast<const char16_t *>(area);
    // 715827882 units make 2147483646 bytes, one less than the largest int. One more unit makes
    // 2147483649, which an int cannot hold and which is reported as -1.
    EXPECT_EQ(Utf16ToUtf8Length(units, kUnits - 1), 2147483646);
    EXPECT_EQ(Utf16ToUtf8Length(units, kUnits), -1);
    munmap(area, kBlocks * kBlockBytes);
}

TEST(UnicodeUtf16ToUtf8, LoneSurrogatesAreDropped)
{
    std::string out = "old";
    EXPECT_TRUE(String16ToString8(u"ab\xD800" u"cd", out));
    EXPECT_EQ(out, "abcd");
    EXPECT_EQ(Str16ToStr8(u"x\xDFFFy\xD83D"), "xy");

    // Only lone surrogates: converts to the empty text, and succeeds.
    out = "old";
    EXPECT_TRUE(String16ToString8(u"\xD800", out));
    EXPECT_EQ(out, "");
}

TEST(UnicodeUtf16ToUtf8, EmbeddedNulAndEmptyInput)
{
    std::string out = "old";
    // The explicit count puts the NUL and the letters after it into the source; the conversion
    // stops at the NUL and still succeeds.
    EXPECT_TRUE(String16ToString8(std::u16string(u"ab\0cd", 5), out));
    EXPECT_EQ(out, "ab");

    LogCapture capture;
    out = "old";
    EXPECT_FALSE(String16ToString8(u"", out));
    EXPECT_EQ(out, "old");
    EXPECT_EQ(Str16ToStr8(u""), "");
    // None of the empty inputs above writes a log line, though String16ToString8 returns false.
    EXPECT_TRUE(capture.Texts().empty());
    EXPECT_EQ(Char16ToChar8(nullptr, 2), nullptr);
    EXPECT_EQ(Char16ToChar8(u"ab", 0), nullptr);
}

TEST(UnicodeUtf16ToUtf8, BoundedCopy)
{
    struct Case {
        const char *name;
        std::u16string source;
        size_t count;
        size_t size;
        std::string written;  // including the terminator
    };
    // The size includes the terminator, and a character is written whole or not at all: a, the
    // three bytes of U+20AC and the terminator need 5, so size 4 yields only a. The first
    // character that does not fit ends the copy, even if a shorter one follows. A count of -1
    // gives the empty text.
    const Case kCases[] = {
        {"fits all", u"abc", 3, 4, std::string("abc\0", 4)},
        {"one short", u"abc", 3, 3, std::string("ab\0", 3)},
        {"size one", u"abc", 3, 1, std::string("\0", 1)},
        {"count zero", u"abc", 0, 4, std::string("\0", 1)},
        {"count negative", u"abc", static_cast<size_t>(-1), 4, std::string("\0", 1)},
        {"three-byte does not fit", u"a\x20AC", 2, 4, std::string("a\0", 2)},
        {"three-byte fits", u"a\x20AC", 2, 5, std::string("a\xE2\x82\xAC\0", 5)},
        {"pair needs five", u"\xD83D\xDE00", 2, 4, std::string("\0", 1)},
        {"pair fits", u"\xD83D\xDE00", 2, 5, std::string("\xF0\x9F\x98\x80\0", 5)},
        {"lone surrogate skipped", u"a\xD800z", 3, 3, std::string("az\0", 3)},
        {"stops at first misfit", u"\x20AC" u"a", 2, 3, std::string("\0", 1)},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        std::string buffer(8, '#');
        StrncpyStr16ToStr8(c.source.data(), c.count, &buffer[0], c.size);
        EXPECT_EQ(buffer.substr(0, c.written.size()), c.written);
        // Whatever lies after the terminator has to keep its marker.
        EXPECT_EQ(buffer.substr(c.written.size()), std::string(8 - c.written.size(), '#'));
    }
    std::string buffer(4, '#');
    // A size of 0 leaves no room even for the terminator, so nothing is written.
    StrncpyStr16ToStr8(u"abc", 3, &buffer[0], 0);
    EXPECT_EQ(buffer, "####");
}

TEST(UnicodeUtf8ToUtf16, LengthOfMalformedInput)
{
    struct Case {
        const char *name;
        std::string bytes;
        int length;
        const char *message;  // null: no message
    };
    // The lead byte alone decides how many bytes belong together, and only a sequence cut off by
    // the end gives -1. Continuation bytes are not checked: C3 followed by A counts as one unit.
    // The overlong F0 80 80 80 decodes to 0, which needs one unit although it has four bytes.
    const Case kCases[] = {
        {"empty", "", 0, nullptr},
        {"three-byte lead cut short", "\xE2\x82", -1, "Get str16 length failed because str8 unicode is illegal!"},
        {"two-byte lead alone", "a\xC3", -1, "Get str16 length failed because str8 unicode is illegal!"},
        {"four-byte lead cut short", "\xF0\x9F\x98", -1, "Get str16 length failed because str8 unicode is illegal!"},
        {"four bytes above BMP", "\xF0\x9F\x98\x80", 2, nullptr},
        {"four bytes overlong", "\xF0\x80\x80\x80", 1, nullptr},
        {"stray continuations", "\x80\xBF", 2, nullptr},
        {"bad continuation taken as is", "\xC3" "A", 1, nullptr},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_EQ(Utf8ToUtf16Length(c.bytes.data(), c.bytes.size()), c.length);
        if (c.message != nullptr) {
            EXPECT_EQ(capture.Texts(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(capture.Texts().empty());
        }
    }
    LogCapture capture;
    // A count that would be negative as a signed number is refused with a message of its own.
    EXPECT_EQ(Utf8ToUtf16Length("abc", static_cast<size_t>(-3)), -1);
    EXPECT_TRUE(capture.Has("Get str16 length failed because str8length is illegal!"));
}

TEST(UnicodeUtf8ToUtf16, BoundedConversion)
{
    struct Case {
        const char *name;
        std::string bytes;
        size_t capacity;
        std::u16string units;  // what the returned position ends
    };
    // A pair is never split: after the letter one unit is free, the pair needs two, and the output
    // ends at a. A cut-short sequence keeps the text before it, where the length function returns
    // -1 for the whole input.
    const Case kCases[] = {
        {"pair into one unit", "\xF0\x9F\x98\x80", 1, u""},
        {"pair into two units", "\xF0\x9F\x98\x80", 2, u"\xD83D\xDE00"},
        {"letter then pair into two units", "a\xF0\x9F\x98\x80", 2, u"a"},
        {"capacity stops early", "abcdef", 3, u"abc"},
        {"capacity zero", "abc", 0, u""},
        {"stray continuations", "\x80\xBF", 4, u"\x0080\x00BF"},
        {"cut-short sequence ends it", "ab\xE2\x82", 4, u"ab"},
        {"encoded surrogate as bits", "\xED\xA0\x80", 4, u"\xD800"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        std::u16string out(6, u'#');
        char16_t *end = Utf8ToUtf16(c.bytes.data(), c.bytes.size(), &out[0], c.capacity);
        ASSERT_EQ(end - out.data(), static_cast<ptrdiff_t>(c.units.size()));
        EXPECT_EQ(out.substr(0, c.units.size()), c.units);
        // Nothing is written past the capacity.
        EXPECT_EQ(out.substr(c.capacity), std::u16string(6 - c.capacity, u'#'));
    }
    std::u16string out(2, u'#');
    // A count or capacity of -1 writes nothing, and the returned position is the start of the
    // buffer.
    EXPECT_EQ(Utf8ToUtf16("abc", static_cast<size_t>(-1), &out[0], 2), out.data());
    EXPECT_EQ(Utf8ToUtf16("abc", 3, &out[0], static_cast<size_t>(-1)), out.data());
    EXPECT_EQ(out, u"##");
}

TEST(UnicodeUtf8ToUtf16, TerminatedCopy)
{
    std::u16string out(4, u'#');
    EXPECT_EQ(StrncpyStr8ToStr16("abc", 3, &out[0], 1), out.data());
    EXPECT_EQ(out, std::u16string(u"\0###", 4));

    out.assign(4, u'#');
    // The capacity includes the terminator, so 3 units take a, b and the zero. The returned
    // position is that of the terminator, not the one after it.
    EXPECT_EQ(StrncpyStr8ToStr16("abc", 3, &out[0], 3), out.data() + 2);
    EXPECT_EQ(out, std::u16string(u"ab\0#", 4));

    out.assign(4, u'#');
    EXPECT_EQ(StrncpyStr8ToStr16("abc", 3, &out[0], 0), out.data());
    EXPECT_EQ(out, u"####");
}

TEST(UnicodeUtf8ToUtf16, AllocatingConverters)
{
    // Empty input is no failure here: the result is a block holding just the terminator, which the
    // caller has to free. Null is kept for malformed input.
    std::unique_ptr<char16_t, FreeDeleter> empty(Char8ToChar16("", 0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty.get()[0], u'\0');

    LogCapture capture;
    EXPECT_EQ(Char8ToChar16("\xE2\x82", 2), nullptr);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Get str16 length failed because str8 unicode is illegal!",
                                                         "Get str16 length failed,length is: -1"}));

    capture.Clear();
    std::u16string out = u"old";
    // The valid letters before the cut-short sequence are not delivered; the conversion fails as a
    // whole and the output keeps its old text.
    EXPECT_FALSE(String8ToString16("ok\xF0\x9F", out));
    EXPECT_EQ(out, u"old");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Get str16 length failed because str8 unicode is illegal!",
                                                         "Get str16 length failed,length is: -1",
                                                         "str8 to str16 failed, str16Temp is nullptr!"}));
    // With no status to return, this form gives an empty text on failure.
    EXPECT_EQ(Str8ToStr16("\xE2"), u"");

    // An embedded zero byte ends the text.
    EXPECT_TRUE(String8ToString16(std::string("ab\0cd", 5), out));
    EXPECT_EQ(out, u"ab");
}

TEST(UnicodeUtf8ToUtf16, EmptyInputLogsNothingInTheFullLibrary)
{
    LogCapture capture;
    std::u16string out = u"old";
    EXPECT_FALSE(String8ToString16("", out));
    EXPECT_EQ(out, u"old");
    EXPECT_EQ(Str8ToStr16(""), u"");
    EXPECT_TRUE(capture.Texts().empty());
}
