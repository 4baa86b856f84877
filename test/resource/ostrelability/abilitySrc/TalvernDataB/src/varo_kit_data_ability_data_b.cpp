/*
 * Registers the data ability under its class name at load time and passes a constant profile to
 * the KitDataAbility base. The class has no TestLifeCycle of its own, and TestPost gives RunTree
 * the word alone, without hooks.
 */
#include "varo_kit_data_ability_data_b.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

// Runs when the binary is loaded, through the constructor attribute, without a caller.
void RegisterAAOstrlKitDataAbilityDataB() __attribute__((constructor));
void RegisterAAOstrlKitDataAbilityDataB()
{
    RegisterDataTestAbility<OstrlKitDataAbilityDataB>("OstrlKitDataAbilityDataB");
}

namespace {
constexpr KitDataAbilityProfile KIT_DATA_B = {
    {"OstrlKitDataAbilityDataB", "/system/vendor/test.txt", false, false,
        {"KitTestDataBEventSubscriber", KIT_DATA_B_CODE, DataTestLogStyle::START,
            DataTestOperations::SEVEN, true}},
    "OstrlKitDataAbilityDataBLifecycleCallbacks", "OstrlKitDataAbilityDataBLifecycleObserver", true};
}  // namespace

OstrlKitDataAbilityDataB::OstrlKitDataAbilityDataB() : KitDataAbility(KIT_DATA_B) {}

KitTestDataBEventSubscriber::~KitTestDataBEventSubscriber() = default;

void KitTestDataBEventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
