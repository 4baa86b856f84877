/*
 * Registers the second data ability of bundle C under its own name, beside C1, and configures the
 * shared base by a constant profile; its subscriber calls RunTree without C1's hook.
 */
#include "varo_data_ability_data_c2.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlDataAbilityDataC2() __attribute__((constructor));
void RegisterAAOstrlDataAbilityDataC2()
{
    RegisterDataTestAbility<OstrlDataAbilityDataC2>("OstrlDataAbilityDataC2");
}

namespace {
// Matches data ability B's settings apart from names and code: same file, all flags off.
constexpr DataTestDataProfile DATA_C2 = {"OstrlDataAbilityDataC2", "/system/app/test.txt", false, false,
    {"DataTestDataC2EventSubscriber", DATA_C2_CODE, DataTestLogStyle::START, DataTestOperations::SIX, false}};
}  // namespace

OstrlDataAbilityDataC2::OstrlDataAbilityDataC2() : DataTestDataAbility(DATA_C2) {}

DataTestDataC2EventSubscriber::~DataTestDataC2EventSubscriber() = default;

void DataTestDataC2EventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
