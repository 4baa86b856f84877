// The intent ability's want comparison, on an ability object of its own.
#include <gtest/gtest.h>

#include <functional>

#include "second_ability.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

using AAFwk::Want;

// Each row changes one aspect of a copy of a common want, so a failure points to the field whose
// treatment in the comparison differs.
TEST(SecondAbilityCompare, ComparesEverythingButUriBundleAndParameters)
{
    struct Row {
        const char *name;
        std::function<void(Want &)> change;
        bool equal;
    };
    const Row rows[] = {
        {"nothing", [](Want &) {}, true},
        {"uri", [](Want &want) { want.SetUri("scheme://host/path"); }, true},
        {"parameter", [](Want &want) { want.SetParam("key", 1); }, true},
        {"action", [](Want &want) { want.SetAction("action"); }, false},
        {"flags", [](Want &want) { want.SetFlags(0x10); }, false},
        {"type", [](Want &want) { want.SetType("text/plain"); }, false},
        {"extra entity", [](Want &want) { want.AddEntity("entity3"); }, false},
        {"entity order",
            [](Want &want) {
                // Removing and re-adding turns entity1, entity2 into entity2, entity1: the same
                // entities in another order, which must compare as unequal.
                want.RemoveEntity("entity1");
                want.AddEntity("entity1");
            },
            false},
        {"device", [](Want &want) { want.SetElementName("device2", "", "ability"); }, false},
        {"ability", [](Want &want) { want.SetElementName("device", "", "other"); }, false},
    };
    SecondAbility ability;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Want first;
        first.AddEntity("entity1");
        first.AddEntity("entity2");
        // The device and ability rows repeat the other parts of this name, so change them together
        // or a row would alter two parts at once.
        first.SetElementName("device", "", "ability");
        Want second(first);
        row.change(second);
        EXPECT_EQ(ability.CompareWantNoParams(first, second), row.equal);
        // The swapped call catches a one-sided check, such as one that walks only the shorter
        // entity list and misses entity3.
        EXPECT_EQ(ability.CompareWantNoParams(second, first), row.equal);
    }
    EXPECT_TRUE(ability.CompareWantNoParams(Want(), Want()));
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
