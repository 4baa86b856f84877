/*
 * Registers the data ability of bundle A and describes it in one constant profile, from which the
 * shared base takes its behaviour; test words go to the base's RunTree.
 */
#include "varo_data_ability_data_a.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlDataAbilityDataA() __attribute__((constructor));
void RegisterAAOstrlDataAbilityDataA()
{
    RegisterDataTestAbility<OstrlDataAbilityDataA>("OstrlDataAbilityDataA");
}

namespace {
// The first two flags keep the OpenFile descriptor for Insert and answer a query lacking a shared
// block with an empty pointer.
constexpr DataTestDataProfile DATA_A = {"OstrlDataAbilityDataA", "/system/vendor/test.txt", true, true,
    {"DataTestDataAEventSubscriber", DATA_A_CODE, DataTestLogStyle::DATA_LISTING, DataTestOperations::SIX, true}};
}  // namespace

OstrlDataAbilityDataA::OstrlDataAbilityDataA() : DataTestDataAbility(DATA_A) {}

DataTestDataAEventSubscriber::~DataTestDataAEventSubscriber() = default;

void DataTestDataAEventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
