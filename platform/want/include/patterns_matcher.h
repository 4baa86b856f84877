// PatternsMatcher: a pattern and the rule by which it matches a text.
//
// Match types:
//   DEFAULT (0)   the text equals the pattern
//   PREFIX (1)    the text begins with the pattern
//   GLOB (2)      the whole text matches a wildcard pattern: '*' any run of
//                 bytes, '?' any one byte, '\' takes the next byte literally
//   REGEX (3)     the whole text matches a regular expression of the simple
//                 form: literal bytes, '.', bracket classes ("[a-z]",
//                 "[^/]"), '\' escapes, each optionally followed by '*', '+'
//                 or '?'. Any other construct (groups, alternation, braces,
//                 an unclosed class, a dangling escape or quantifier) makes
//                 the pattern invalid, and an invalid pattern matches nothing.
// Matching never throws and runs in time proportional to pattern length
// times text length.
#ifndef QOVA_WANT_PATTERNS_MATCHER_H
#define QOVA_WANT_PATTERNS_MATCHER_H

#include <string>

#include "utility/parcel.h"

namespace QOVA {
namespace AAFwk {

enum class MatchType {
    DEFAULT = 0,
    PREFIX = 1,
    GLOB = 2,
    REGEX = 3,
};

class PatternsMatcher : public Parcelable {
public:
    PatternsMatcher() = default;
    PatternsMatcher(std::string pattern, MatchType type);
    ~PatternsMatcher() override;

    std::string GetPattern() const { return pattern_; }
    MatchType GetType() const { return type_; }
    bool Match(const std::string& text) const;

    bool operator==(const PatternsMatcher& other) const
    {
        return pattern_ == other.pattern_ && type_ == other.type_;
    }
    bool operator!=(const PatternsMatcher& other) const { return !(*this == other); }

    // Parcel form: the pattern (8-bit string), then the match type (int32).
    bool Marshalling(Parcel& parcel) const override;
    static PatternsMatcher* Unmarshalling(Parcel& parcel);
    bool ReadFromParcel(Parcel& parcel);

private:
    std::string pattern_;
    MatchType type_ = MatchType::DEFAULT;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_WANT_PATTERNS_MATCHER_H
