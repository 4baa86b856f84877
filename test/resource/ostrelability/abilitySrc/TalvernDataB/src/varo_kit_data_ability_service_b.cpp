/*
 * Registers the service under its class name at load time, builds it from a constant profile and
 * lets its subscriber pass words on to RunTree.
 */
#include "varo_kit_data_ability_service_b.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlKitDataAbilityServiceB() __attribute__((constructor));
void RegisterAAOstrlKitDataAbilityServiceB()
{
    RegisterDataTestAbility<OstrlKitDataAbilityServiceB>("OstrlKitDataAbilityServiceB");
}

namespace {
// Apart from the names and the code constant, the values equal those of ServiceA, so the two
// services differ by identity alone.
constexpr DataTestPageProfile KIT_SERVICE_B = {"OstrlKitDataAbilityServiceB", false,
    {"KitTestServiceBEventSubscriber", KIT_SERVICE_B_CODE, DataTestLogStyle::START, DataTestOperations::SEVEN, true}};
}  // namespace

OstrlKitDataAbilityServiceB::OstrlKitDataAbilityServiceB() : DataTestServiceAbility(KIT_SERVICE_B) {}

KitTestServiceBEventSubscriber::~KitTestServiceBEventSubscriber() = default;

void KitTestServiceBEventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
