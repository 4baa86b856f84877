/*
 * Registers the data ability under its class name at load time and passes a constant profile to
 * the KitDataAbility base. TestPost hands its word to RunTree without hooks, in line with the
 * SEVEN operations of the profile.
 */
#include "varo_kit_data_ability_data_a3.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlKitDataAbilityDataA3() __attribute__((constructor));
void RegisterAAOstrlKitDataAbilityDataA3()
{
    RegisterDataTestAbility<OstrlKitDataAbilityDataA3>("OstrlKitDataAbilityDataA3");
}

namespace {
// The last flag is false here, while the DataA1 and DataA2 profiles pass true; keep this when
// copying a profile.
constexpr KitDataAbilityProfile KIT_DATA_A3 = {
    {"OstrlKitDataAbilityDataA3", "/system/vendor/test.txt", false, false,
        {"KitTestDataA3EventSubscriber", KIT_DATA_A3_CODE, DataTestLogStyle::NONE,
            DataTestOperations::SEVEN, true}},
    "OstrlKitDataAbilityDataA3LifecycleCallbacks", "OstrlKitDataAbilityDataA3LifecycleObserver", false};
}  // namespace

OstrlKitDataAbilityDataA3::OstrlKitDataAbilityDataA3() : KitDataAbility(KIT_DATA_A3) {}

void OstrlKitDataAbilityDataA3::TestLifeCycle()
{
    KitDataAbility::TestLifeCycle(KIT_DATA_LIFECYCLE_TEST_SIX);
}

KitTestDataA3EventSubscriber::~KitTestDataA3EventSubscriber() = default;

void KitTestDataA3EventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
