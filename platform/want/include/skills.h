// Skills: an intent filter. Seven lists (actions, entities, authorities,
// schemes, scheme-specific parts, paths, types) and a parameter map.
//
// Every list keeps its entries in the order of first addition and refuses
// duplicates; getters with an index outside the list give "". Paths and types
// are pattern matchers: the string form of add and remove means match type
// DEFAULT, and an entry is a (value, match type) pair, so one value may be
// held once per match type. Has on paths and types asks whether some entry
// matches the text. A type must contain '/' (otherwise it is refused); a
// DEFAULT type entry "main/*" also matches a text whose main type (the part
// before its first '/', or the whole text) is "main", and "*/*" or "*"
// matches every type.
//
// Match(want): the want's action must be in the actions (an empty action
// list accepts only an empty action); each entity of the want must be in the
// entities; a want with a type needs a matching type entry, and a filter with
// types needs a want type; a want with a URI needs its scheme among the
// schemes and then, where those lists are not empty, its scheme-specific part
// among the scheme-specific parts, or else its authority among the
// authorities and its path matched by a path entry; a want without a URI
// matches only a filter without schemes.
#ifndef QOVA_WANT_SKILLS_H
#define QOVA_WANT_SKILLS_H

#include <string>
#include <vector>

#include "patterns_matcher.h"
#include "utility/parcel.h"
#include "want.h"
#include "want_params.h"

namespace QOVA {
namespace AAFwk {

class Skills : public Parcelable {
public:
    Skills() = default;
    Skills(const Skills& other);
    Skills& operator=(const Skills& other);
    ~Skills() override;

    void AddAction(const std::string& action);
    int CountActions() const;
    std::string GetAction(int index) const;
    bool HasAction(const std::string& action) const;
    void RemoveAction(const std::string& action);

    void AddEntity(const std::string& entity);
    int CountEntities() const;
    std::string GetEntity(int index) const;
    bool HasEntity(const std::string& entity) const;
    void RemoveEntity(const std::string& entity);
    std::vector<std::string> GetEntities() const;

    void AddAuthority(const std::string& authority);
    int CountAuthorities() const;
    std::string GetAuthority(int index) const;
    bool HasAuthority(const std::string& authority) const;
    void RemoveAuthority(const std::string& authority);

    void AddScheme(const std::string& scheme);
    int CountSchemes() const;
    std::string GetScheme(int index) const;
    bool HasScheme(const std::string& scheme) const;
    void RemoveScheme(const std::string& scheme);

    void AddSchemeSpecificPart(const std::string& ssp);
    int CountSchemeSpecificParts() const;
    std::string GetSchemeSpecificPart(int index) const;
    bool HasSchemeSpecificPart(const std::string& ssp) const;
    void RemoveSchemeSpecificPart(const std::string& ssp);

    void AddPath(const std::string& path);
    void AddPath(const std::string& path, const MatchType& matchType);
    void AddPath(const PatternsMatcher& patternsMatcher);
    int CountPaths() const;
    std::string GetPath(int index) const;
    bool HasPath(const std::string& path) const;
    void RemovePath(const std::string& path);
    void RemovePath(const std::string& path, const MatchType& matchType);
    void RemovePath(const PatternsMatcher& patternsMatcher);

    void AddType(const std::string& type);
    void AddType(const std::string& type, const MatchType& matchType);
    void AddType(const PatternsMatcher& patternsMatcher);
    int CountTypes() const;
    std::string GetType(int index) const;
    bool HasType(const std::string& type) const;
    void RemoveType(const std::string& type);
    void RemoveType(const std::string& type, const MatchType& matchType);
    void RemoveType(const PatternsMatcher& patternsMatcher);

    const WantParams& GetWantParams() const;
    void SetWantParams(const WantParams& wantParams);

    bool Match(const Want& want) const;

    // Parcel form: the five string lists (int32 count and 8-bit strings each),
    // the paths and types (int32 count, then pattern and match type each),
    // then the parameters as WantParams writes them.
    bool Marshalling(Parcel& parcel) const override;
    static Skills* Unmarshalling(Parcel& parcel);
    bool ReadFromParcel(Parcel& parcel);

private:
    std::vector<std::string> actions_;
    std::vector<std::string> entities_;
    std::vector<std::string> authorities_;
    std::vector<std::string> schemes_;
    std::vector<std::string> schemeSpecificParts_;
    std::vector<PatternsMatcher> paths_;
    std::vector<PatternsMatcher> types_;
    WantParams wantParams_;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_WANT_SKILLS_H
