// Conversion between UTF-8 (char) and UTF-16 (char16_t) text, and between
// single code points and their UTF-8 bytes.
//
// Decoding is structural: the length of a UTF-8 sequence comes from the high
// four bits of its lead byte (0x0-0xB: 1 byte, 0xC-0xD: 2, 0xE: 3, 0xF: 4);
// continuation bytes, overlong forms and encoded surrogates are not checked. A
// byte 0x80-0xBF standing alone is a sequence of its own and decodes to its
// value. In UTF-16 a high surrogate followed by a low one is one code point; any
// other unit stands for itself, so a lone surrogate has no UTF-8 form and is
// dropped when converting to UTF-8.
//
// Failure is a result (-1, null, false or a shorter output), never an exception.
// Blocks returned by Char16ToChar8 and Char8ToChar16 come from calloc and are
// released by the caller with free. No function keeps state; all are
// thread-safe.
#ifndef QOVA_UTILITY_UNICODE_CONVERSION_H
#define QOVA_UTILITY_UNICODE_CONVERSION_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace QOVA {

// UTF-8 length of a code point: 1 to 4, or 0 for surrogates (0xD800-0xDFFF)
// and for values above 0x10FFFF.
size_t Utf32CodePointUtf8Length(char32_t codePoint);

// Writes `length` (0 to 4) UTF-8 bytes of `codePoint` at `destination`.
void Utf32CodePointToUtf8(uint8_t *destination, char32_t codePoint, size_t length);

// Decodes one sequence of `length` (1 to 4) bytes; 0xFFFF for other lengths.
char32_t Utf8ToUtf32CodePoint(const char *bytes, size_t length);

// UTF-8 byte count of `count` UTF-16 units; -1 for null, a count of 0, or a
// total above 0x7FFFFFFF.
int Utf16ToUtf8Length(const char16_t *units, size_t count);

// Converts `count` units into `destination` (room for `size` bytes) and
// terminates it. Converts whole code points while they fit together with the
// terminator. A size of 0 writes nothing.
void StrncpyStr16ToStr8(const char16_t *source, size_t count, char *destination, size_t size);

// A new zero-terminated UTF-8 block (free it with free), or null for null
// input, a count of 0, an overflowing length or a failed allocation.
char *Char16ToChar8(const char16_t *units, size_t count);

// UTF-8 of `input` up to its first U+0000 into `out`; false (with a message) for
// an overflowing length or a failed allocation, false for an empty input.
bool String16ToString8(const std::u16string &input, std::string &out);

// Number of UTF-16 units the bytes convert to; 0 for a length of 0; -1 (with a
// message) when the last sequence is cut short or the length is not a valid
// signed size.
int Utf8ToUtf16Length(const char *bytes, size_t length);

// Converts up to `capacity` units into `output` and returns the position after
// the last complete unit. Stops at a sequence cut short by the end of the input,
// and before a surrogate pair that does not fit.
char16_t *Utf8ToUtf16(const char *bytes, size_t length, char16_t *output, size_t capacity);

// Utf8ToUtf16 into capacity - 1 units, then a zero unit at the returned
// position, which is returned. A capacity of 0 writes nothing.
char16_t *StrncpyStr8ToStr16(const char *bytes, size_t length, char16_t *output, size_t capacity);

// A new zero-terminated UTF-16 block (free it with free), or null (with a
// message) for malformed input or a failed allocation. A length of 0 gives an
// empty block.
char16_t *Char8ToChar16(const char *bytes, size_t length);

// UTF-16 of `input` up to its first zero unit into `out`; false for an empty
// input (out untouched) and, with a message, for malformed input or a failed
// allocation.
bool String8ToString16(const std::string &input, std::u16string &out);

}  // namespace QOVA

#endif  // QOVA_UTILITY_UNICODE_CONVERSION_H
