// The intent-filter ability's filter comparisons, on their own: the verdicts
// of its copy and parcel cases rest on them, and those cases only ever
// compare equal filters.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fourth_ability.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

using AAFwk::Skills;
using Compare = bool (FourthAbility::*)(const Skills &, const Skills &);
using Fill = std::function<void(Skills &)>;

// The same two values added to one list in either order.
struct ListRow {
    // Used only in SCOPED_TRACE and failure messages, to tell which list a failing check belongs
    // to.
    const char *name;
    Compare compare;
    void (Skills::*add)(const std::string &);
};
// Pairs each comparison with the adder of the list it must look at. A wrong pairing fails, because
// the comparison would then see two empty lists and call ab and ba equal.
const ListRow LIST_ROWS[] = {
    {"entities", &FourthAbility::CompareEntity, &Skills::AddEntity},
    {"actions", &FourthAbility::CompareAction, &Skills::AddAction},
    {"authorities", &FourthAbility::CompareAuthority, &Skills::AddAuthority},
    {"schemes", &FourthAbility::CompareScheme, &Skills::AddScheme},
    {"paths", &FourthAbility::CompareSPath, &Skills::AddPath},
    {"scheme-specific parts", &FourthAbility::CompareSsp, &Skills::AddSchemeSpecificPart},
    {"types", &FourthAbility::CompareType, &Skills::AddType},
};

TEST(FourthAbilityCompare, ListsAreEqualOnlyInTheSameOrder)
{
    FourthAbility ability;
    for (const auto &row : LIST_ROWS) {
        SCOPED_TRACE(row.name);
        Skills empty;
        Skills ab;
        (ab.*row.add)("a/1");
        (ab.*row.add)("b/2");
        Skills ba;
        (ba.*row.add)("b/2");
        (ba.*row.add)("a/1");
        // A strict prefix of ab, so only the length differs. It is compared both ways round below,
        // since a loop bounded by one side's length would miss the extra "b/2" in one direction.
        Skills a;
        (a.*row.add)("a/1");
        Skills abAgain(ab);

        EXPECT_TRUE((ability.*row.compare)(empty, Skills()));
        EXPECT_TRUE((ability.*row.compare)(ab, abAgain));
        EXPECT_FALSE((ability.*row.compare)(ab, ba));
        EXPECT_FALSE((ability.*row.compare)(ab, a));
        EXPECT_FALSE((ability.*row.compare)(a, ab));
        EXPECT_FALSE((ability.*row.compare)(empty, a));
        // The difference sits in this one list while the others are empty, so CompareSkills has to
        // take each row's list into account to answer false.
        EXPECT_FALSE(ability.CompareSkills(ab, ba));
        EXPECT_TRUE(ability.CompareSkills(ab, abAgain));
        // The other lists do not look at this one.
        for (const auto &other : LIST_ROWS) {
            // Skips the row's own comparison, which must say false for ab and ba.
            if (other.compare != row.compare) {
                EXPECT_TRUE((ability.*other.compare)(ab, ba)) << other.name;
            }
        }
    }
}

Fill Params(std::function<void(AAFwk::WantParams &)> set)
{
    // Captures set by value, because the returned function runs after the parameter of Params is
    // gone.
    return [set](Skills &skills) {
        AAFwk::WantParams params;
        set(params);
        skills.SetWantParams(params);
    };
}

TEST(FourthAbilityCompare, ParametersCompareByKeysOnly)
{
    struct Row {
        const char *name;
        Fill a;
        Fill b;
        // Expected from CompareWantParams in both directions and from CompareSkills as well.
        bool equal;
    };
    const Row rows[] = {
        {"none", [](Skills &) {}, [](Skills &) {}, true},
        {"same key, other value", Params([](AAFwk::WantParams &p) { p.SetParam("k", AAFwk::Integer::Box(1)); }),
            Params([](AAFwk::WantParams &p) { p.SetParam("k", AAFwk::String::Box("one")); }), true},
        {"other key", Params([](AAFwk::WantParams &p) { p.SetParam("k", AAFwk::Integer::Box(1)); }),
            Params([](AAFwk::WantParams &p) { p.SetParam("j", AAFwk::Integer::Box(1)); }), false},
        {"one key more", Params([](AAFwk::WantParams &p) { p.SetParam("k", AAFwk::Integer::Box(1)); }),
            Params([](AAFwk::WantParams &p) {
                p.SetParam("k", AAFwk::Integer::Box(1));
                // A second key beside "k", so b has two keys and a has one.
                p.SetParam("", AAFwk::Integer::Box(1));
            }),
            false},
        {"keys against none", Params([](AAFwk::WantParams &p) { p.SetParam("k", AAFwk::Integer::Box(1)); }),
            [](Skills &) {}, false},
    };
    FourthAbility ability;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Skills a;
        Skills b;
        row.a(a);
        row.b(b);
        EXPECT_EQ(ability.CompareWantParams(a, b), row.equal);
        // Looking up a's keys in b finds "k" in the "one key more" row, so a one-sided lookup
        // would miss the extra key. The swapped call starts from the side that has it.
        EXPECT_EQ(ability.CompareWantParams(b, a), row.equal);
        EXPECT_EQ(ability.CompareSkills(a, b), row.equal);
    }
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
