/*
 * Registers the service under its class name at load time, builds it from a constant profile and
 * lets its subscriber pass words on to RunTree.
 */
#include "varo_kit_data_ability_service_a.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlKitDataAbilityServiceA() __attribute__((constructor));
void RegisterAAOstrlKitDataAbilityServiceA()
{
    RegisterDataTestAbility<OstrlKitDataAbilityServiceA>("OstrlKitDataAbilityServiceA");
}

namespace {
// A service takes the same profile type as a page; the DataTestServiceAbility base is what makes
// it a service.
constexpr DataTestPageProfile KIT_SERVICE_A = {"OstrlKitDataAbilityServiceA", false,
    {"KitTestServiceAEventSubscriber", KIT_SERVICE_A_CODE, DataTestLogStyle::START, DataTestOperations::SEVEN, true}};
}  // namespace

OstrlKitDataAbilityServiceA::OstrlKitDataAbilityServiceA() : DataTestServiceAbility(KIT_SERVICE_A) {}

KitTestServiceAEventSubscriber::~KitTestServiceAEventSubscriber() = default;

void KitTestServiceAEventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
