// Helpers over std::string, taken as bytes: case conversion, replacement,
// trimming, hexadecimal formatting, splitting, integer parsing, character-class
// predicates, substring search, case-insensitive comparison, and the whole-text
// converters between UTF-8 std::string and UTF-16 std::u16string.
//
// None keeps state; all are thread-safe. Only StrToInt and the Is*Str
// predicates log (at error level) when they return false.
#ifndef QOVA_UTILITY_STRING_HELPERS_H
#define QOVA_UTILITY_STRING_HELPERS_H

#include <string>
#include <vector>

namespace QOVA {

// A copy with every byte passed through toupper / tolower.
std::string UpperStr(const std::string &str);
std::string LowerStr(const std::string &str);

// A copy with every occurrence of `oldText` replaced by `newText`, searching on
// after each inserted text. An empty `oldText` gives an unchanged copy.
std::string ReplaceStr(const std::string &str, const std::string &oldText, const std::string &newText);

// A copy without the leading and trailing runs of `trim`.
std::string TrimStr(const std::string &str, char trim);

// The value in hexadecimal without prefix (negative values as their 32-bit
// two's complement), upper-case digits when `upper` is set.
std::string DexToHexString(int value, bool upper);

// Splits `str` at every `separator` into `out` (cleared first). With `trim`,
// blanks around the whole text and around every part are removed; empty parts
// are kept only with `keepEmpty`. An empty separator gives the whole text.
void SplitStr(const std::string &str, const std::string &separator, std::vector<std::string> &out,
              bool keepEmpty, bool trim);

// Parses the whole of `str` as a decimal int. False, with `out` untouched, for
// an empty string, one not starting with a digit or '-', trailing characters or
// a value outside int.
bool StrToInt(const std::string &str, int &out);

// True when `str` is not empty and every byte is a digit '0'-'9' / passes
// isalpha / isupper / islower.
bool IsNumericStr(const std::string &str);
bool IsAlphaStr(const std::string &str);
bool IsUpperStr(const std::string &str);
bool IsLowerStr(const std::string &str);

// True when both are not empty and `part` occurs in `str`.
bool IsSubStr(const std::string &str, const std::string &part);

// The text after the first `left` mark up to the next `right` mark goes to
// `out`; returns the index of that right mark in `str`, or std::string::npos
// (unsigned -1, `out` untouched) when a mark is missing. An empty mark matches
// at the start of the text.
std::string::size_type GetFirstSubStrBetween(const std::string &str, const std::string &left,
                                             const std::string &right, std::string &out);

// Appends to `out` every text between a `left` and the next `right` mark, each
// search going on from the right mark that ended the last text.
void GetSubStrBetween(const std::string &str, const std::string &left, const std::string &right,
                      std::vector<std::string> &out);

// True when the two are equal byte by byte after toupper.
bool IsSameTextStr(const std::string &first, const std::string &second);

// True when no byte has its top bit set (true for "").
bool IsAsciiString(const std::string &str);

// UTF-8 to UTF-16 and back (String8ToString16 / String16ToString8); an empty
// result when the conversion fails or the input is empty.
std::u16string Str8ToStr16(const std::string &str);
std::string Str16ToStr8(const std::u16string &str16);

}  // namespace QOVA

#endif  // QOVA_UTILITY_STRING_HELPERS_H
