/*
 * Keeps the lists of actions, entities, URI parts and types that a Want is tested against, and
 * carries them through a Parcel. The add, remove and lookup methods go through small shared
 * templates, so the lists follow the same rules for duplicates and bad indexes. Match checks
 * action, entities, type and URI in that order and stops at the first failure. Marshalling and
 * ReadFromParcel must handle the fields in the same order, since the parcel holds no field names.
 */
#include "skills.h"

#include <algorithm>

#include "value_codec.h"

namespace QOVA {
namespace AAFwk {
namespace {

// Entries keep the order in which they were added, which is the order the index getters see;
// adding a value that is already present changes nothing.
template <typename T>
void AddUnique(std::vector<T>& list, const T& value)
{
    if (std::find(list.begin(), list.end(), value) == list.end()) {
        list.push_back(value);
    }
}

// std::remove only moves the kept entries forward, so erase has to cut off the tail. An absent
// value leaves the list as it was.
template <typename T>
void RemoveValue(std::vector<T>& list, const T& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// An index outside 0 to size - 1 gives an empty string, which a caller cannot tell from a stored
// empty entry.
std::string At(const std::vector<std::string>& list, int index)
{
    return (index < 0 || static_cast<size_t>(index) >= list.size()) ? std::string() : list[index];
}

// Only the pattern text comes back; the entry's match type is not part of the result.
std::string PatternAt(const std::vector<PatternsMatcher>& list, int index)
{
    return (index < 0 || static_cast<size_t>(index) >= list.size()) ? std::string() : list[index].GetPattern();
}

bool IsType(const std::string& type)
{
    return type.find('/') != std::string::npos;
}

// A type entry's rule: its match type, and for DEFAULT entries the
// wildcards "*", "*/*" and "main/*".
bool MatchesType(const PatternsMatcher& entry, const std::string& type)
{
    if (entry.Match(type)) {
        return true;
    }
    if (entry.GetType() != MatchType::DEFAULT) {
        return false;
    }
    const std::string pattern = entry.GetPattern();
    if (pattern == "*" || pattern == "*/*") {
        return true;
    }
    // The size test must come first: for a shorter pattern, size() - 2 would wrap round and
    // compare would throw std::out_of_range.
    if (pattern.size() < 2 || pattern.compare(pattern.size() - 2, 2, "/*") != 0) {
        return false;
    }
    return type.substr(0, type.find('/')) == pattern.substr(0, pattern.size() - 2);
}

bool WritePatterns(Parcel& parcel, const std::vector<PatternsMatcher>& list)
{
    if (!parcel.WriteInt32(static_cast<int32_t>(list.size()))) {
        return false;
    }
    for (const auto& entry : list) {
        if (!entry.Marshalling(parcel)) {
            return false;
        }
    }
    return true;
}

// Appends without clearing, so the list passed in should be empty. On failure it keeps the entries
// read up to then.
bool ReadPatterns(Parcel& parcel, std::vector<PatternsMatcher>& list)
{
    int32_t count = 0;
    if (!parcel.ReadInt32(count) || count < 0) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        PatternsMatcher entry;
        if (!entry.ReadFromParcel(parcel)) {
            return false;
        }
        list.push_back(entry);
    }
    return true;
}

}  // namespace

// The bases are built afresh instead of being copied, so the new object does not take over the
// reference-counting state of the other one.
Skills::Skills(const Skills& other)
    : RefBase(),
      Parcelable(),
      actions_(other.actions_),
      entities_(other.entities_),
      authorities_(other.authorities_),
      schemes_(other.schemes_),
      schemeSpecificParts_(other.schemeSpecificParts_),
      paths_(other.paths_),
      types_(other.types_),
      wantParams_(other.wantParams_)
{
}

// Copies the same fields as the copy constructor. A field added to the class needs a place in
// both, and in Marshalling and ReadFromParcel, or it is lost on the way.
Skills& Skills::operator=(const Skills& other)
{
    if (this != &other) {
        actions_ = other.actions_;
        entities_ = other.entities_;
        authorities_ = other.authorities_;
        schemes_ = other.schemes_;
        schemeSpecificParts_ = other.schemeSpecificParts_;
        paths_ = other.paths_;
        types_ = other.types_;
        wantParams_ = other.wantParams_;
    }
    return *this;
}

Skills::~Skills() = default;

void Skills::AddAction(const std::string& action) { AddUnique(actions_, action); }
int Skills::CountActions() const { return static_cast<int>(actions_.size()); }
std::string Skills::GetAction(int index) const { return At(actions_, index); }
bool Skills::HasAction(const std::string& action) const { return Contains(actions_, action); }
void Skills::RemoveAction(const std::string& action) { RemoveValue(actions_, action); }

void Skills::AddEntity(const std::string& entity) { AddUnique(entities_, entity); }
int Skills::CountEntities() const { return static_cast<int>(entities_.size()); }
std::string Skills::GetEntity(int index) const { return At(entities_, index); }
bool Skills::HasEntity(const std::string& entity) const { return Contains(entities_, entity); }
void Skills::RemoveEntity(const std::string& entity) { RemoveValue(entities_, entity); }
std::vector<std::string> Skills::GetEntities() const { return entities_; }

void Skills::AddAuthority(const std::string& authority) { AddUnique(authorities_, authority); }
int Skills::CountAuthorities() const { return static_cast<int>(authorities_.size()); }
std::string Skills::GetAuthority(int index) const { return At(authorities_, index); }
bool Skills::HasAuthority(const std::string& authority) const { return Contains(authorities_, authority); }
void Skills::RemoveAuthority(const std::string& authority) { RemoveValue(authorities_, authority); }

// Schemes are compared by exact text, so "HTTP" in a Want does not meet "http" here unless its URI
// was set through Want::FormatUri.
void Skills::AddScheme(const std::string& scheme) { AddUnique(schemes_, scheme); }
int Skills::CountSchemes() const { return static_cast<int>(schemes_.size()); }
std::string Skills::GetScheme(int index) const { return At(schemes_, index); }
bool Skills::HasScheme(const std::string& scheme) const { return Contains(schemes_, scheme); }
void Skills::RemoveScheme(const std::string& scheme) { RemoveValue(schemes_, scheme); }

void Skills::AddSchemeSpecificPart(const std::string& ssp) { AddUnique(schemeSpecificParts_, ssp); }
int Skills::CountSchemeSpecificParts() const { return static_cast<int>(schemeSpecificParts_.size()); }
std::string Skills::GetSchemeSpecificPart(int index) const { return At(schemeSpecificParts_, index); }
bool Skills::HasSchemeSpecificPart(const std::string& ssp) const { return Contains(schemeSpecificParts_, ssp); }
void Skills::RemoveSchemeSpecificPart(const std::string& ssp) { RemoveValue(schemeSpecificParts_, ssp); }

void Skills::AddPath(const std::string& path) { AddPath(PatternsMatcher(path, MatchType::DEFAULT)); }
void Skills::AddPath(const std::string& path, const MatchType& matchType) { AddPath(PatternsMatcher(path, matchType)); }
// The other AddPath overloads end here, so equality of whole matchers, not of bare path texts,
// decides what counts as a duplicate.
void Skills::AddPath(const PatternsMatcher& patternsMatcher) { AddUnique(paths_, patternsMatcher); }
int Skills::CountPaths() const { return static_cast<int>(paths_.size()); }
std::string Skills::GetPath(int index) const { return PatternAt(paths_, index); }
// Removes entries equal to a DEFAULT matcher for this path; it does not test the path against the
// patterns as HasPath does.
void Skills::RemovePath(const std::string& path) { RemovePath(PatternsMatcher(path, MatchType::DEFAULT)); }
void Skills::RemovePath(const std::string& path, const MatchType& matchType)
{
    RemovePath(PatternsMatcher(path, matchType));
}
void Skills::RemovePath(const PatternsMatcher& patternsMatcher) { RemoveValue(paths_, patternsMatcher); }

// Asks whether a stored pattern accepts the path, so true does not mean that this very text was
// added. An empty list gives false.
bool Skills::HasPath(const std::string& path) const
{
    return std::any_of(paths_.begin(), paths_.end(), [&path](const PatternsMatcher& entry) {
        return entry.Match(path);
    });
}

void Skills::AddType(const std::string& type) { AddType(PatternsMatcher(type, MatchType::DEFAULT)); }
void Skills::AddType(const std::string& type, const MatchType& matchType) { AddType(PatternsMatcher(type, matchType)); }
void Skills::AddType(const PatternsMatcher& patternsMatcher)
{
    // A pattern without a slash is dropped silently, so CountTypes may stay the same after a call.
    if (IsType(patternsMatcher.GetPattern())) {
        AddUnique(types_, patternsMatcher);
    }
}
int Skills::CountTypes() const { return static_cast<int>(types_.size()); }
std::string Skills::GetType(int index) const { return PatternAt(types_, index); }
void Skills::RemoveType(const std::string& type) { RemoveType(PatternsMatcher(type, MatchType::DEFAULT)); }
void Skills::RemoveType(const std::string& type, const MatchType& matchType)
{
    RemoveType(PatternsMatcher(type, matchType));
}
void Skills::RemoveType(const PatternsMatcher& patternsMatcher) { RemoveValue(types_, patternsMatcher); }

bool Skills::HasType(const std::string& type) const
{
    return std::any_of(types_.begin(), types_.end(), [&type](const PatternsMatcher& entry) {
        return MatchesType(entry, type);
    });
}

const WantParams& Skills::GetWantParams() const { return wantParams_; }
void Skills::SetWantParams(const WantParams& wantParams) { wantParams_ = wantParams; }

bool Skills::Match(const Want& want) const
{
    const std::string action = want.GetAction();
    // With no actions listed, only a Want without an action passes. Otherwise the Want's action
    // must be in the list.
    if (actions_.empty() ? !action.empty() : !HasAction(action)) {
        return false;
    }
    // The loop runs over the Want's entities, not the listed ones: a Want with none passes, and
    // listed entities it does not name are no obstacle.
    for (const auto& entity : want.GetEntities()) {
        if (!HasEntity(entity)) {
            return false;
        }
    }
    const std::string type = want.GetType();
    // A Want without a type passes only when no types are listed; one with a type needs an entry
    // that accepts it, so an empty list rejects it.
    if (type.empty() ? !types_.empty() : !HasType(type)) {
        return false;
    }
    const Uri uri = want.GetUri();
    // Without a URI the answer rests on the schemes alone; listed authorities and paths are not
    // looked at.
    if (uri.ToString().empty()) {
        return schemes_.empty();
    }
    if (!HasScheme(uri.GetScheme())) {
        return false;
    }
    // An equal scheme-specific part accepts at once and skips the authority and path checks. For
    // "tel:123" the text compared is "123".
    if (!schemeSpecificParts_.empty() && HasSchemeSpecificPart(uri.GetSchemeSpecificPart())) {
        return true;
    }
    // The authority includes user info and port, so "host:80" does not equal a listed "host".
    if (!authorities_.empty() && !HasAuthority(uri.GetAuthority())) {
        return false;
    }
    return paths_.empty() || HasPath(uri.GetPath());
}

bool Skills::Marshalling(Parcel& parcel) const
{
    return codec::WriteStrings(parcel, actions_) && codec::WriteStrings(parcel, entities_) &&
           codec::WriteStrings(parcel, authorities_) && codec::WriteStrings(parcel, schemes_) &&
           codec::WriteStrings(parcel, schemeSpecificParts_) && WritePatterns(parcel, paths_) &&
           WritePatterns(parcel, types_) && wantParams_.Marshalling(parcel);
}

bool Skills::ReadFromParcel(Parcel& parcel)
{
    // Reading into a separate object leaves this one unchanged when the data is malformed, and
    // gives ReadPatterns the empty lists it needs.
    Skills read;
    if (!codec::ReadStrings(parcel, read.actions_) || !codec::ReadStrings(parcel, read.entities_) ||
        !codec::ReadStrings(parcel, read.authorities_) || !codec::ReadStrings(parcel, read.schemes_) ||
        !codec::ReadStrings(parcel, read.schemeSpecificParts_) || !ReadPatterns(parcel, read.paths_) ||
        !ReadPatterns(parcel, read.types_) || !read.wantParams_.ReadFromParcel(parcel)) {
        return false;
    }
    *this = read;
    return true;
}

Skills* Skills::Unmarshalling(Parcel& parcel)
{
    return codec::ReadNew<Skills>(parcel);
}

}  // namespace AAFwk
}  // namespace QOVA
