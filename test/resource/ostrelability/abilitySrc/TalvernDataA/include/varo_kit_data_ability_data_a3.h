// Kit data ability DataA3 (bundle com.qova.ostrl.data.AppKitA): code 290,
// its lifecycle-callbacks object 291; its observer (292) is added and removed
// again in Init, so it never reports. Its lifecycle test has no caller. See
// data_test_kit_data_ability.h.
#ifndef TALVERNDATAA_VARO_KIT_DATA_ABILITY_DATA_A3_H
#define TALVERNDATAA_VARO_KIT_DATA_ABILITY_DATA_A3_H

#include <string>

#include "data_test_kit_data_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlKitDataAbilityDataA3;

class KitTestDataA3EventSubscriber : public DataTestDataSubscriber<OstrlKitDataAbilityDataA3> {
public:
    using DataTestDataSubscriber::DataTestDataSubscriber;
    ~KitTestDataA3EventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlKitDataAbilityDataA3LifecycleCallbacks : public KitDataLifecycleCallbacks {
public:
    using KitDataLifecycleCallbacks::KitDataLifecycleCallbacks;
};

class OstrlKitDataAbilityDataA3LifecycleObserver : public KitDataLifecycleObserver {
public:
    using KitDataLifecycleObserver::KitDataLifecycleObserver;
};

class OstrlKitDataAbilityDataA3
    : public KitDataAbility<OstrlKitDataAbilityDataA3, KitTestDataA3EventSubscriber,
          OstrlKitDataAbilityDataA3LifecycleCallbacks, OstrlKitDataAbilityDataA3LifecycleObserver> {
public:
    OstrlKitDataAbilityDataA3();
    void TestLifeCycle();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERNDATAA_VARO_KIT_DATA_ABILITY_DATA_A3_H
