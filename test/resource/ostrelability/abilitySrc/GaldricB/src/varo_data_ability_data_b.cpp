/*
 * Registers the data ability of bundle B and configures the shared base through a constant
 * profile; the subscriber passes test words straight to RunTree.
 */
#include "varo_data_ability_data_b.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlDataAbilityDataB() __attribute__((constructor));
void RegisterAAOstrlDataAbilityDataB()
{
    RegisterDataTestAbility<OstrlDataAbilityDataB>("OstrlDataAbilityDataB");
}

namespace {
// Both file and query flags are off, unlike data ability A's, and the last false stops the runner
// reporting the pages it starts.
constexpr DataTestDataProfile DATA_B = {"OstrlDataAbilityDataB", "/system/app/test.txt", false, false,
    {"DataTestDataBEventSubscriber", DATA_B_CODE, DataTestLogStyle::START, DataTestOperations::SIX, false}};
}  // namespace

OstrlDataAbilityDataB::OstrlDataAbilityDataB() : DataTestDataAbility(DATA_B) {}

DataTestDataBEventSubscriber::~DataTestDataBEventSubscriber() = default;

void DataTestDataBEventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
