// Reading a form id or a count from the data of a request event.
//
// Every reading takes the decimal number at the start of the text as the C
// library's strtoll does in base 10: leading white space (" \t\n\v\f\r"), an
// optional sign, then digits up to the first other character. They differ in
// what they make of text without digits or of a number out of range; none
// throws, and none reads past the text.
#ifndef QOVA_FORM_REQUEST_DATA_H
#define QOVA_FORM_REQUEST_DATA_H

#include <cstdint>
#include <optional>
#include <string>

namespace QOVA {
namespace AppExecFwk {

struct LeadingDecimal {
    bool digits = false;   // at least one digit after the blanks and the sign
    bool inRange = false;  // the number fits in 64 bits
    int64_t value = 0;     // the number, held at INT64_MIN or INT64_MAX outside the range; 0 without digits
};
LeadingDecimal ReadLeadingDecimal(const std::string &text);

// A form id, or nothing for text without a leading number or with one out of
// the 64-bit range.
std::optional<int64_t> ReadFormId(const std::string &text);
// A form id as atoll would give it without its undefined cases: 0 for text
// without digits, the nearer 64-bit limit for a number out of range.
int64_t ReadFormIdOrZero(const std::string &text);
// A count, or nothing for text without a leading number or with one out of
// the int range.
std::optional<int> ReadFormCount(const std::string &text);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_REQUEST_DATA_H
