/*
 * Registers the data ability under its class name at load time and passes a constant profile to
 * the KitDataAbility base. Words given to TestPost go to RunTree without hooks, which matches the
 * profile's SEVEN operations.
 */
#include "varo_kit_data_ability_data_a2.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

// The constructor attribute runs this when the binary is loaded, so no code has to call it.
void RegisterAAOstrlKitDataAbilityDataA2() __attribute__((constructor));
void RegisterAAOstrlKitDataAbilityDataA2()
{
    RegisterDataTestAbility<OstrlKitDataAbilityDataA2>("OstrlKitDataAbilityDataA2");
}

namespace {
constexpr KitDataAbilityProfile KIT_DATA_A2 = {
    {"OstrlKitDataAbilityDataA2", "/system/vendor/test.txt", false, false,
        {"KitTestDataA2EventSubscriber", KIT_DATA_A2_CODE, DataTestLogStyle::NONE,
            DataTestOperations::SEVEN, true}},
    "OstrlKitDataAbilityDataA2LifecycleCallbacks", "OstrlKitDataAbilityDataA2LifecycleObserver", true};
}  // namespace

OstrlKitDataAbilityDataA2::OstrlKitDataAbilityDataA2() : KitDataAbility(KIT_DATA_A2) {}

void OstrlKitDataAbilityDataA2::TestLifeCycle()
{
    KitDataAbility::TestLifeCycle(KIT_DATA_LIFECYCLE_TEST_SIX);
}

KitTestDataA2EventSubscriber::~KitTestDataA2EventSubscriber() = default;

void KitTestDataA2EventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
