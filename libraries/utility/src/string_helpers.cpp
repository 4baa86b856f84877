/*
 * Offers string helpers for case mapping, replacing, trimming, splitting, number parsing,
 * character tests, extraction between marks and UTF-8/UTF-16 conversion. Case mapping and the
 * tests are built on MapBytes and AllBytes, which work on single bytes, so a multi-byte character
 * is not seen as a unit there. No state is kept between calls; results come back by value or
 * through an out parameter.
 */
#include "utility/string_helpers.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "utility/unicode_conversion.h"
#include "utility_log.h"

namespace QOVA {
namespace {

// The byte is widened through unsigned char because the ctype functions are undefined for negative
// values other than EOF, which a plain char above 0x7F can become.
template <typename Map>
std::string MapBytes(const std::string &str, Map map)
{
    std::string result(str);
    for (char &c : result) {
        c = static_cast<char>(map(static_cast<unsigned char>(c)));
    }
    return result;
}

template <typename Test>
bool AllBytes(const std::string &str, Test test)
{
    for (char c : str) {
        if (!test(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Takes an int so that it can stand beside isalpha and the like, but accepts ASCII digits in any
// locale.
int IsDecimalDigit(int c) { return c >= '0' && c <= '9'; }

// A predicate over every byte that logs why it is false: `failFormat` takes the
// whole input.
template <typename Test>
bool CheckEveryByte(const std::string &str, Test test, const char *emptyMessage, const char *failFormat)
{
    // Empty input is false here, although AllBytes alone would call it true.
    if (str.empty()) {
        UTILS_LOGE("%{public}s", emptyMessage);
        return false;
    }
    if (!AllBytes(str, test)) {
        UTILS_LOGE(failFormat, str.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string UpperStr(const std::string &str) { return MapBytes(str, ::toupper); }

std::string LowerStr(const std::string &str) { return MapBytes(str, ::tolower); }

std::string ReplaceStr(const std::string &str, const std::string &oldText, const std::string &newText)
{
    std::string result(str);
    if (oldText.empty()) {
        return result;
    }
    for (auto pos = result.find(oldText); pos != std::string::npos; pos = result.find(oldText, pos)) {
        result.replace(pos, oldText.size(), newText);
        // Searching goes on after the inserted text. Replacing "a" by "aa" in "ab" gives "aab" and
        // ends; without the step the new "a" would be found again forever.
        pos += newText.size();
    }
    return result;
}

std::string TrimStr(const std::string &str, char trim)
{
    auto first = str.find_first_not_of(trim);
    if (first == std::string::npos) {
        return "";
    }
    auto last = str.find_last_not_of(trim);
    // For "  ab " trimmed of spaces, first = 2 and last = 3, so the length is 3 - 2 + 1 = 2.
    return str.substr(first, last - first + 1);
}

std::string DexToHexString(int value, bool upper)
{
    // Two digits for each byte plus the terminator: 9 characters for a 4-byte int. The cast makes
    // -1 print as "ffffffff".
    char text[sizeof(unsigned int) * 2 + 1];
    snprintf(text, sizeof(text), upper ? "%X" : "%x", static_cast<unsigned int>(value));
    return text;
}

void SplitStr(const std::string &str, const std::string &separator, std::vector<std::string> &out,
              bool keepEmpty, bool trim)
{
    out.clear();
    auto append = [&](const std::string &part) {
        std::string piece = trim ? TrimStr(part, ' ') : part;
        if (!piece.empty() || keepEmpty) {
            out.push_back(std::move(piece));
        }
    };
    std::string work = trim ? TrimStr(str, ' ') : str;
    if (!separator.empty()) {
        // Each round cuts the text before the separator off the front, and the rest is appended
        // after the loop. "a,,b" split at "," gives "a", "" and "b", or just "a" and "b" without
        // keepEmpty. An empty separator leaves the input as one piece.
        for (auto pos = work.find(separator); pos != std::string::npos; pos = work.find(separator)) {
            append(work.substr(0, pos));
            work.erase(0, pos + separator.size());
        }
    }
    append(work);
}

bool StrToInt(const std::string &str, int &out)
{
    // strtol would skip leading white space and accept a plus sign; this test refuses both.
    if (str.empty() || !(IsDecimalDigit(static_cast<unsigned char>(str[0])) || str[0] == '-')) {
        return false;
    }
    const char *begin = str.c_str();
    char *end = nullptr;
    // strtol sets errno on overflow but does not clear it on success. The end pointer must reach
    // the end of the string, so "12a" and a lone "-" are refused.
    errno = 0;
    long value = strtol(begin, &end, 10);
    // The result is an int, so the range is int's even where long is wider.
    if (end == begin || end != begin + str.size() || errno == ERANGE || value < INT_MIN || value > INT_MAX) {
        UTILS_LOGE("call StrToInt func false,  input str is: %{public}s!", begin);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool IsNumericStr(const std::string &str)
{
    return CheckEveryByte(str, IsDecimalDigit, "call IsNumericStr func,  input str is empty!",
                          "call IsNumericStr func false,  input str is: %{public}s!");
}

bool IsAlphaStr(const std::string &str)
{
    return CheckEveryByte(str, ::isalpha, "call IsAlphaStr func, input str is empty!",
                          "call IsAlphaStr func false,  input str is: %{public}s!");
}

bool IsUpperStr(const std::string &str)
{
    return CheckEveryByte(str, ::isupper, "call IsUpperStr func, input str is empty!",
                          "call IsUpperStr func false,  input str is: %{public}s!");
}

bool IsLowerStr(const std::string &str)
{
    return CheckEveryByte(str, ::islower, "call IsLowerStr func, input str is empty!",
                          "call IsLowerStr func false,  input str is: %{public}s!");
}

bool IsSubStr(const std::string &str, const std::string &part)
{
    return !str.empty() && !part.empty() && str.find(part) != std::string::npos;
}

// Returns the position of the right mark, or npos with `out` untouched. For "a[b]c" with "[" and
// "]", the left mark is at 1, start is 2 and the right mark is at 3, so `out` is "b" and 3 is
// returned. An empty left mark means the start of the string.
std::string::size_type GetFirstSubStrBetween(const std::string &str, const std::string &left,
                                             const std::string &right, std::string &out)
{
    std::string::size_type start = 0;
    if (!left.empty()) {
        auto leftPos = str.find(left);
        if (leftPos == std::string::npos) {
            return std::string::npos;
        }
        start = leftPos + left.size();
    }
    if (start > str.size()) {
        return std::string::npos;
    }
    auto rightPos = start;
    if (!right.empty()) {
        rightPos = str.find(right, start);
        if (rightPos == std::string::npos) {
            return std::string::npos;
        }
    }
    out = str.substr(start, rightPos - start);
    return rightPos;
}

// Appends to `out` without clearing it. The right mark stays in the remaining text when there is a
// left mark, so it can open the next match: "|a|b|" with "|" on both sides gives "a" and "b".
void GetSubStrBetween(const std::string &str, const std::string &left, const std::string &right,
                      std::vector<std::string> &out)
{
    std::string work(str);
    std::string sub;
    for (auto pos = GetFirstSubStrBetween(work, left, right, sub); pos != std::string::npos;
         pos = GetFirstSubStrBetween(work, left, right, sub)) {
        out.push_back(sub);
        // Without a left mark the next search would find the same right mark
        // again: go on after it, and stop when there is nothing to skip.
        auto next = left.empty() ? pos + right.size() : pos;
        if (next == 0) {
            break;
        }
        work.erase(0, next);
    }
}

bool IsSameTextStr(const std::string &first, const std::string &second)
{
    return UpperStr(first) == UpperStr(second);
}

// An empty string counts as ASCII.
bool IsAsciiString(const std::string &str)
{
    return AllBytes(str, [](unsigned char c) { return c < 0x80; });
}

std::u16string Str8ToStr16(const std::string &str)
{
    std::u16string result;
    // A failed conversion gives an empty string, which the caller cannot tell from the result for
    // empty input.
    if (!String8ToString16(str, result)) {
        return u"";
    }
    return result;
}

std::string Str16ToStr8(const std::u16string &str16)
{
    std::string result;
    if (!String16ToString8(str16, result)) {
        return "";
    }
    return result;
}

}  // namespace QOVA
