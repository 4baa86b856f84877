/*
 * Matches a text by equality, by prefix, or by a wildcard or simple regular expression. The last
 * two are compiled into a common list of atoms, which MatchAtoms runs over the text as a set of
 * live positions instead of backtracking. The list is built anew on each Match, and a pattern that
 * fails to compile matches nothing.
 */
#include "patterns_matcher.h"

#include <bitset>
#include <vector>

#include "value_codec.h"

namespace QOVA {
namespace AAFwk {
namespace {

// One element of a wildcard or regular-expression pattern: the bytes it
// accepts and how often it may occur.
struct Atom {
    // One bit per byte value, so a multi-byte character takes several atoms.
    std::bitset<256> accepts;
    enum { ONE, ANY_NUMBER, OPTIONAL } repeat = ONE;
};

bool CompileGlob(const std::string& pattern, std::vector<Atom>& atoms)
{
    for (size_t i = 0; i < pattern.size(); ++i) {
        Atom atom;
        const auto c = static_cast<unsigned char>(pattern[i]);
        if (c == '*') {
            atom.accepts.set();
            atom.repeat = Atom::ANY_NUMBER;
        } else if (c == '?') {
            atom.accepts.set();
        } else if (c == '\\') {
            // The escaped byte is consumed here, so "\*" gives one atom that accepts only '*'. A
            // backslash at the end has no byte to take.
            if (++i == pattern.size()) {
                return false;
            }
            atom.accepts.set(static_cast<unsigned char>(pattern[i]));
        } else {
            atom.accepts.set(c);
        }
        atoms.push_back(atom);
    }
    return true;
}

// A bracket class starting after '['; i is left on the closing ']'.
bool CompileClass(const std::string& pattern, size_t& i, std::bitset<256>& accepts)
{
    bool negated = false;
    if (i < pattern.size() && pattern[i] == '^') {
        negated = true;
        ++i;
    }
    // A ']' in first place is an ordinary member: "[]a]" accepts ']' and 'a', while "[]" counts as
    // unclosed.
    bool first = true;
    while (i < pattern.size() && (pattern[i] != ']' || first)) {
        first = false;
        unsigned char low = static_cast<unsigned char>(pattern[i]);
        if (low == '\\') {
            if (++i == pattern.size()) {
                return false;
            }
            low = static_cast<unsigned char>(pattern[i]);
        }
        unsigned char high = low;
        // A '-' makes a range only when an upper end other than ']' follows, so in "[a-]" it is a
        // plain member.
        if (i + 2 < pattern.size() && pattern[i + 1] == '-' && pattern[i + 2] != ']') {
            i += 2;
            high = static_cast<unsigned char>(pattern[i]);
            if (high == '\\') {
                if (++i == pattern.size()) {
                    return false;
                }
                high = static_cast<unsigned char>(pattern[i]);
            }
            if (high < low) {
                return false;
            }
        }
        // The counter is wider than a byte because an unsigned char would wrap after 255 and never
        // pass a high of 255.
        for (unsigned int c = low; c <= high; ++c) {
            accepts.set(c);
        }
        ++i;
    }
    if (i >= pattern.size()) {
        return false;
    }
    if (negated) {
        accepts.flip();
    }
    return true;
}

bool CompileRegex(const std::string& source, std::vector<Atom>& atoms)
{
    std::string pattern = source;
    // A leading '^' and a final '$' are dropped, since the match covers the whole text anyway.
    // Elsewhere both are literal bytes.
    if (!pattern.empty() && pattern[0] == '^') {
        pattern.erase(0, 1);
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '*' || c == '+' || c == '?') {
            // A quantifier needs an atom before it that has none yet, so "*a" and "a**" are
            // invalid.
            if (atoms.empty() || atoms.back().repeat != Atom::ONE) {
                return false;
            }
            if (c == '*') {
                atoms.back().repeat = Atom::ANY_NUMBER;
            } else if (c == '?') {
                atoms.back().repeat = Atom::OPTIONAL;
            } else {
                // "a+" becomes a ONE atom followed by an ANY_NUMBER atom for the same bytes, which
                // together demand at least one 'a'.
                Atom more = atoms.back();
                more.repeat = Atom::ANY_NUMBER;
                atoms.push_back(more);
                // A '+' is one atom and a starred copy; a quantifier after it
                // is refused like one after '*'.
            }
            continue;
        }
        if (c == '$' && i + 1 == pattern.size()) {
            break;
        }
        Atom atom;
        if (c == '(' || c == ')' || c == '|' || c == '{' || c == '}' || c == ']') {
            return false;
        } else if (c == '.') {
            atom.accepts.set();
        } else if (c == '[') {
            ++i;
            if (!CompileClass(pattern, i, atom.accepts)) {
                return false;
            }
        } else if (c == '\\') {
            if (++i == pattern.size()) {
                return false;
            }
            atom.accepts.set(static_cast<unsigned char>(pattern[i]));
        } else {
            atom.accepts.set(static_cast<unsigned char>(c));
        }
        atoms.push_back(atom);
    }
    return true;
}

// Whole-text match of the atoms, as a set of positions in the pattern
// advanced one byte at a time.
bool MatchAtoms(const std::vector<Atom>& atoms, const std::string& text)
{
    const size_t count = atoms.size();
    // Entry i is set when the atoms before i are satisfied and atom i is next; entry count means
    // the whole pattern is satisfied.
    std::vector<char> current(count + 1, 0);
    std::vector<char> next(count + 1, 0);
    // Marks positions reachable without reading a byte, by skipping atoms that may occur zero
    // times. Ascending order lets one pass skip several in a row: for "a*b?" entry 0 sets 1, and 1
    // sets 2.
    auto close = [&atoms, count](std::vector<char>& states) {
        for (size_t i = 0; i < count; ++i) {
            if (states[i] && atoms[i].repeat != Atom::ONE) {
                states[i + 1] = 1;
            }
        }
    };
    current[0] = 1;
    // Closing before the first byte lets an empty text match a pattern such as "a*".
    close(current);
    for (char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (size_t i = 0; i < count; ++i) {
            if (!current[i] || !atoms[i].accepts.test(c)) {
                continue;
            }
            // An ANY_NUMBER atom stays at i to accept more bytes, and close supplies the step past
            // it. For "a*b" on "aab" the live set is {0, 1} after each 'a' and {2} after 'b',
            // which is a match.
            next[atoms[i].repeat == Atom::ANY_NUMBER ? i : i + 1] = 1;
            any = true;
        }
        // With no live position left, later bytes cannot revive the match.
        if (!any) {
            return false;
        }
        close(next);
        current.swap(next);
    }
    return current[count] != 0;
}

}  // namespace

PatternsMatcher::PatternsMatcher(std::string pattern, MatchType type) : pattern_(std::move(pattern)), type_(type) {}

PatternsMatcher::~PatternsMatcher() = default;

bool PatternsMatcher::Match(const std::string& text) const
{
    std::vector<Atom> atoms;
    switch (type_) {
        case MatchType::DEFAULT:
            return text == pattern_;
        case MatchType::PREFIX:
            // compare clips the length to the text, so a text shorter than the pattern is unequal,
            // and an empty pattern matches every text.
            return text.compare(0, pattern_.size(), pattern_) == 0;
        case MatchType::GLOB:
            return CompileGlob(pattern_, atoms) && MatchAtoms(atoms, text);
        case MatchType::REGEX:
            return CompileRegex(pattern_, atoms) && MatchAtoms(atoms, text);
    }
    return false;
}

bool PatternsMatcher::Marshalling(Parcel& parcel) const
{
    return parcel.WriteString(pattern_) && parcel.WriteInt32(static_cast<int32_t>(type_));
}

bool PatternsMatcher::ReadFromParcel(Parcel& parcel)
{
    std::string pattern;
    int32_t type = 0;
    // The range check comes before the cast to MatchType and relies on DEFAULT being the lowest
    // value and REGEX the highest. A type added beyond REGEX needs this bound moved as well as a
    // case in Match.
    if (!parcel.ReadString(pattern) || !parcel.ReadInt32(type) ||
        type < static_cast<int32_t>(MatchType::DEFAULT) || type > static_cast<int32_t>(MatchType::REGEX)) {
        return false;
    }
    pattern_ = std::move(pattern);
    type_ = static_cast<MatchType>(type);
    return true;
}

PatternsMatcher* PatternsMatcher::Unmarshalling(Parcel& parcel)
{
    return codec::ReadNew<PatternsMatcher>(parcel);
}

}  // namespace AAFwk
}  // namespace QOVA
