// What the intent cases of SecondAbility share: the report, the reading
// rule and the texts several families use.
#ifndef TALVERN_SECOND_ABILITY_CASES_H
#define TALVERN_SECOND_ABILITY_CASES_H

#include <string>

#include "want.h"

namespace QOVA {
namespace AppExecFwk {
namespace SecondCases {

// How often the "read several times" cases read.
constexpr int READS = 3;
// The largest flag word the cases use.
constexpr unsigned int MAX_FLAGS = 0x7FFFFFFF;
// The 32 punctuation characters.
constexpr const char *PUNCTUATION = "~!@#$%^&*()_+`-={}|[]\\:\";'<>?,./";
// The punctuation followed by a space and a tab.
constexpr const char *PUNCTUATION_BLANKS = "~!@#$%^&*()_+`-={}|[]\\:\";'<>?,./ \t";
// The text "#Want;action=action;end" (a URI that looks like a want).
constexpr const char *WANT_LIKE_URI = "#Want;action=action;end";

// Publishes a case's verdict on the response event: "1" or "0" with `code`.
void Report(int code, bool verdict);

// 65534 repetitions of `letter`.
std::string LongText(char letter);

// `prefix` followed by the decimal digits of `i`.
inline std::string Numbered(const std::string &prefix, int i)
{
    return prefix + std::to_string(i);
}

// Reads `read()` up to `reads` times while every read equalled `expected`.
template <typename Read, typename T>
bool ReadsMatch(int reads, Read read, const T &expected)
{
    for (int i = 0; i < reads; i++) {
        if (!(read() == expected)) {
            return false;
        }
    }
    return true;
}

// Examines a want a platform call handed over: false for null, else
// check(*want); the want is deleted either way.
template <typename Check>
bool TakeWant(AAFwk::Want *want, Check check)
{
    if (want == nullptr) {
        return false;
    }
    bool verdict = check(*want);
    delete want;
    return verdict;
}

}  // namespace SecondCases
}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SECOND_ABILITY_CASES_H
