/*
 * Converts text between UTF-16 and UTF-8 one code point at a time. Each direction takes two passes
 * over the input: the first counts the output units, the second writes them into a zeroed block of
 * that size plus a terminator. Both passes step through the input with the same rules, so the
 * count and the copy agree. The functions that return a block hand it to the caller to free, while
 * the string functions copy it into their output and free it themselves. Failure shows as -1,
 * nullptr or false, and nothing is kept between calls.
 */
#include "utility/unicode_conversion.h"

#include <sys/types.h>

#include <cstdlib>

#include "utility_log.h"
#include "utility/utility_variant.h"

namespace QOVA {
namespace {

constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
// The length functions add up in a long but return int, so totals are compared with this before
// the cast.
constexpr long kMaxUtf8Length = 0x7FFFFFFF;

// Trailing bytes of a UTF-8 sequence, from the high four bits of its lead byte.
size_t TrailingBytes(unsigned char lead)
{
    static constexpr unsigned char kTrailing[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 3};
    // A byte shifted right by four is at most 15, so the index stays inside the table. Lead byte
    // 0xE4 gives index 14 and so 2 trailing bytes.
    return kTrailing[lead >> 4];
}

bool IsHighSurrogate(char32_t unit) { return unit >= kSurrogateFirst && unit < kLowSurrogateFirst; }
bool IsLowSurrogate(char32_t unit) { return unit >= kLowSurrogateFirst && unit <= kSurrogateLast; }

// The code point starting at units[*index] (a surrogate pair counts as one);
// advances the index past it.
char32_t NextUtf16CodePoint(const char16_t *units, size_t count, size_t *index)
{
    char32_t unit = units[*index];
    ++*index;
    // The bound is tested before the next unit is read, so a high surrogate at the very end comes
    // back alone, as does one without a low surrogate after it.
    if (IsHighSurrogate(unit) && *index < count && IsLowSurrogate(units[*index])) {
        char32_t low = units[*index];
        ++*index;
        // Each half carries ten bits. For 0xD83D 0xDE00 that is (0x3D << 10) | 0x200 = 0xF600,
        // plus 0x10000 gives 0x1F600.
        return (((unit - kSurrogateFirst) << 10) | (low - kLowSurrogateFirst)) + kFirstSupplementary;
    }
    return unit;
}

// Catches a negative length that a caller let turn into size_t: -1 arrives as the largest size_t
// and reads as negative again here.
bool IsNegative(size_t value) { return static_cast<ssize_t>(value) < 0; }

}  // namespace

size_t Utf32CodePointUtf8Length(char32_t codePoint)
{
    if (codePoint < 0x80) {
        return 1;
    }
    if (codePoint < 0x800) {
        return 2;
    }
    // Must come before the three-byte test below, which would otherwise accept surrogates. The 0
    // means that there is no UTF-8 form.
    if (codePoint >= kSurrogateFirst && codePoint <= kSurrogateLast) {
        return 0;
    }
    if (codePoint < kFirstSupplementary) {
        return 3;
    }
    return codePoint <= kLastCodePoint ? 4 : 0;
}

void Utf32CodePointToUtf8(uint8_t *destination, char32_t codePoint, size_t length)
{
    static constexpr uint8_t kLeadMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
    // A length of 0 writes nothing, which is how StrncpyStr16ToStr8 drops a lone surrogate and
    // goes on.
    if (destination == nullptr || length == 0 || length > 4) {
        return;
    }
    // Fills from the last byte to the front, six bits at a time. U+20AC with length 3 writes 0xAC,
    // then 0x82, and leaves 2 for the lead byte 0xE0 | 2 = 0xE2.
    for (size_t i = length - 1; i > 0; --i) {
        destination[i] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    destination[0] = static_cast<uint8_t>(kLeadMark[length] | codePoint);
}

// The caller must make sure that length bytes can be read. The bytes 0xE2 0x82 0xAC give 0x2000 |
// 0x80 | 0x2C = 0x20AC.
char32_t Utf8ToUtf32CodePoint(const char *bytes, size_t length)
{
    if (bytes == nullptr) {
        return 0xFFFF;
    }
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    switch (length) {
        case 1:
            return b[0];
        case 2:
            return (char32_t{b[0] & 0x1Fu} << 6) | (b[1] & 0x3Fu);
        case 3:
            return (char32_t{b[0] & 0x0Fu} << 12) | (char32_t{b[1] & 0x3Fu} << 6) | (b[2] & 0x3Fu);
        case 4:
            return (char32_t{b[0] & 0x07u} << 18) | (char32_t{b[1] & 0x3Fu} << 12) |
                   (char32_t{b[2] & 0x3Fu} << 6) | (b[3] & 0x3Fu);
        default:
            return 0xFFFF;
    }
}

int Utf16ToUtf8Length(const char16_t *units, size_t count)
{
    if (units == nullptr || count == 0) {
        return -1;
    }
    long total = 0;
    for (size_t i = 0; i < count;) {
        total += static_cast<long>(Utf32CodePointUtf8Length(NextUtf16CodePoint(units, count, &i)));
        // Tested after each code point, which adds at most 4, so the walk ends as soon as the
        // result no longer fits an int.
        if (total > kMaxUtf8Length) {
            return -1;
        }
    }
    return static_cast<int>(total);
}

void StrncpyStr16ToStr8(const char16_t *source, size_t count, char *destination, size_t size)
{
    if (destination == nullptr || size == 0) {
        return;
    }
    size_t written = 0;
    if (source != nullptr && !IsNegative(count)) {
        for (size_t i = 0; i < count;) {
            char32_t codePoint = NextUtf16CodePoint(source, count, &i);
            size_t length = Utf32CodePointUtf8Length(codePoint);
            // The extra 1 keeps room for the terminator, so written stays below size and the
            // subtraction cannot wrap. With 3 bytes left, a three-byte code point needs 4 and is
            // left out whole rather than cut.
            if (length + 1 > size - written) {
                break;
            }
            Utf32CodePointToUtf8(reinterpret_cast<uint8_t *>(destination + written), codePoint, length);
            written += length;
        }
    }
    destination[written] = '\0';
}

char *Char16ToChar8(const char16_t *units, size_t count)
{
    int length = Utf16ToUtf8Length(units, count);
    if (length < 0) {
        return nullptr;
    }
    size_t size = static_cast<size_t>(length) + 1;
    auto *block = static_cast<char *>(calloc(size, sizeof(char)));
    if (block == nullptr) {
        return nullptr;
    }
    StrncpyStr16ToStr8(units, count, block, size);
    return block;
}

bool String16ToString8(const std::u16string &input, std::string &out)
{
    if (input.empty()) {
        return false;
    }
    char *block = Char16ToChar8(input.data(), input.size());
    if (block == nullptr) {
        UTILS_LOGE("Str16 to str8 failed, because str8Temp is nullptr!");
        return false;
    }
    out = block;
    free(block);
    return true;
}

int Utf8ToUtf16Length(const char *bytes, size_t length)
{
    // Comes before the null test, so a null pointer with length 0 counts as empty text and not as
    // an error.
    if (length == 0) {
        return 0;
    }
    if (IsNegative(length)) {
        UTILS_LOGE("Get str16 length failed because str8length is illegal!");
        return -1;
    }
    if (bytes == nullptr) {
        return -1;
    }
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    long units = 0;
    for (size_t i = 0; i < length;) {
        size_t trailing = TrailingBytes(b[i]);
        // i + trailing is the index of the last byte of the sequence. For 0xE2 0x82 alone, 0 + 2
        // >= 2, so the cut-off sequence is refused before it is decoded.
        if (i + trailing >= length) {
            UTILS_LOGE("Get str16 length failed because str8 unicode is illegal!");
            return -1;
        }
        // The decoded value decides, not the lead byte alone, because Utf8ToUtf16 also chooses
        // between one unit and a pair by value.
        if (trailing == 3 && Utf8ToUtf32CodePoint(bytes + i, 4) >= kFirstSupplementary) {
            units += 2;
        } else {
            units += 1;
        }
        i += trailing + 1;
    }
    // Every unit takes at least one byte of a length below 2^63; only the
    // int result can be too small.
    return units > kMaxUtf8Length ? -1 : static_cast<int>(units);
}

char16_t *Utf8ToUtf16(const char *bytes, size_t length, char16_t *output, size_t capacity)
{
    if (bytes == nullptr || output == nullptr || capacity == 0 || IsNegative(length) || length == 0 ||
        IsNegative(capacity)) {
        return output;
    }
    size_t written = 0;
    for (size_t i = 0; i < length && written < capacity;) {
        size_t trailing = TrailingBytes(static_cast<unsigned char>(bytes[i]));
        if (i + trailing >= length) {
            break;
        }
        char32_t codePoint = Utf8ToUtf32CodePoint(bytes + i, trailing + 1);
        if (codePoint < kFirstSupplementary) {
            output[written++] = static_cast<char16_t>(codePoint);
        } else {
            // A pair is never split: with one unit left, that unit stays unused.
            if (capacity - written < 2) {
                break;
            }
            // The reverse of NextUtf16CodePoint: 0x1F600 becomes 0xF600, whose upper ten bits 0x3D
            // give 0xD83D and lower ten bits 0x200 give 0xDE00.
            codePoint -= kFirstSupplementary;
            output[written++] = static_cast<char16_t>(kSurrogateFirst + (codePoint >> 10));
            output[written++] = static_cast<char16_t>(kLowSurrogateFirst + (codePoint & 0x3FF));
        }
        i += trailing + 1;
    }
    return output + written;
}

char16_t *StrncpyStr8ToStr16(const char *bytes, size_t length, char16_t *output, size_t capacity)
{
    if (output == nullptr || capacity == 0) {
        return output;
    }
    // One unit is held back for the terminator. With capacity 1 the call gets 0 and returns
    // output, so the terminator lands in the first unit.
    char16_t *end = Utf8ToUtf16(bytes, length, output, capacity - 1);
    *end = u'\0';
    return end;
}

char16_t *Char8ToChar16(const char *bytes, size_t length)
{
    int count = Utf8ToUtf16Length(bytes, length);
    if (count < 0) {
        UTILS_LOGE("Get str16 length failed,length is: %{public}d", count);
        return nullptr;
    }
    size_t capacity = static_cast<size_t>(count);
    auto *block = static_cast<char16_t *>(calloc(capacity + 1, sizeof(char16_t)));
    if (block == nullptr) {
        UTILS_LOGE("Str16 malloc memory failed!");
        return nullptr;
    }
    char16_t *end = Utf8ToUtf16(bytes, length, block, capacity);
    *end = u'\0';
    return block;
}

bool String8ToString16(const std::string &input, std::u16string &out)
{
    if (input.empty()) {
#ifdef UTILITY_COMPACT_MESSAGES
        UTILS_LOGE("str8 to str16 failed, str8 is: %{public}s, size is: %{public}zu", input.c_str(), input.size());
#endif
        return false;
    }
    char16_t *block = Char8ToChar16(input.data(), input.size());
    if (block == nullptr) {
        UTILS_LOGE("str8 to str16 failed, str16Temp is nullptr!");
        return false;
    }
    out = block;
    free(block);
    return true;
}

}  // namespace QOVA
