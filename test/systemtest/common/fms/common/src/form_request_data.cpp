/*
 * Reads numbers from the start of request texts: blanks, one optional sign, then digits up to the
 * first other character, so "12ab" gives 12. ReadFormId and ReadFormCount refuse a text without
 * digits or out of range, while ReadFormIdOrZero takes the scanner's value as it is, clamped on
 * overflow.
 */
#include "form_request_data.h"

#include <limits>

namespace QOVA {
namespace AppExecFwk {

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

LeadingDecimal ReadLeadingDecimal(const std::string &text)
{
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        at++;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        at++;
    }
    // Counted towards the negative side, which holds one number more.
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    LeadingDecimal result;
    result.inRange = true;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; at++) {
        result.digits = true;
        const int digit = text[at] - '0';
        // Tests before multiplying, as signed overflow is undefined. At -922337203685477580 a
        // digit 8 still fits and gives MIN; for 9 the bound is -922337203685477579, so the number
        // is out of range.
        if (result.inRange && (value < (MIN + digit) / 10)) {
            result.inRange = false;
        }
        if (result.inRange) {
            value = value * 10 - digit;
        }
    }
    if (!result.digits) {
        return LeadingDecimal{};
    }
    // An unsigned 9223372036854775808 ends at MIN, whose negation does not fit.
    if (!negative && result.inRange && value == MIN) {
        result.inRange = false;
    }
    if (!result.inRange) {
        result.value = negative ? MIN : std::numeric_limits<int64_t>::max();
    } else {
        result.value = negative ? value : -value;
    }
    return result;
}

std::optional<int64_t> ReadFormId(const std::string &text)
{
    const LeadingDecimal number = ReadLeadingDecimal(text);
    if (!number.digits || !number.inRange) {
        return std::nullopt;
    }
    return number.value;
}

int64_t ReadFormIdOrZero(const std::string &text)
{
    return ReadLeadingDecimal(text).value;
}

std::optional<int> ReadFormCount(const std::string &text)
{
    const std::optional<int64_t> number = ReadFormId(text);
    // "2147483648" is a valid form id but no count where int has 32 bits.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

}  // namespace AppExecFwk
}  // namespace QOVA
