/*
 * Registers the data ability under its class name at load time and passes a constant profile to
 * the KitDataAbility base, which holds the behaviour. A word given to TestPost goes to RunTree
 * with one hook, which leads back through the ability's TestLifeCycle to the A1 lifecycle table.
 */
#include "varo_kit_data_ability_data_a1.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlKitDataAbilityDataA1() __attribute__((constructor));
void RegisterAAOstrlKitDataAbilityDataA1()
{
    RegisterDataTestAbility<OstrlKitDataAbilityDataA1>("OstrlKitDataAbilityDataA1");
}

namespace {
constexpr KitDataAbilityProfile KIT_DATA_A1 = {
    {"OstrlKitDataAbilityDataA1", "/system/vendor/test.txt", false, false,
        {"KitTestDataA1EventSubscriber", KIT_DATA_A1_CODE, DataTestLogStyle::NONE,
            DataTestOperations::SEVEN_LIFECYCLE, true}},
    "OstrlKitDataAbilityDataA1LifecycleCallbacks", "OstrlKitDataAbilityDataA1LifecycleObserver", true};
}  // namespace

OstrlKitDataAbilityDataA1::OstrlKitDataAbilityDataA1() : KitDataAbility(KIT_DATA_A1) {}

void OstrlKitDataAbilityDataA1::TestLifeCycle()
{
    KitDataAbility::TestLifeCycle(KIT_DATA_LIFECYCLE_TEST_A1);
}

KitTestDataA1EventSubscriber::~KitTestDataA1EventSubscriber() = default;

void KitTestDataA1EventSubscriber::TestPost(std::string word)
{
    DataTestRunnerHooks hooks;
    // The lambda keeps the raw this pointer and reads mainAbility_ only when called, so the
    // subscriber must outlive the hook's use.
    hooks.testLifeCycle = [this]() { mainAbility_->TestLifeCycle(); };
    RunTree(word, hooks);
}

}  // namespace AppExecFwk
}  // namespace QOVA
