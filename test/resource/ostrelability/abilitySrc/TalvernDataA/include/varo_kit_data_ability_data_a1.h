// Kit data ability DataA1 (bundle com.qova.ostrl.data.AppKitA): code 250,
// its lifecycle-callbacks object 251, its observer 252. Its runner also knows
// "TestLifeCycle" and "GetLifecycleState". See data_test_kit_data_ability.h.
#ifndef TALVERNDATAA_VARO_KIT_DATA_ABILITY_DATA_A1_H
#define TALVERNDATAA_VARO_KIT_DATA_ABILITY_DATA_A1_H

#include <string>

#include "data_test_kit_data_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlKitDataAbilityDataA1;

class KitTestDataA1EventSubscriber : public DataTestDataSubscriber<OstrlKitDataAbilityDataA1> {
public:
    using DataTestDataSubscriber::DataTestDataSubscriber;
    ~KitTestDataA1EventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlKitDataAbilityDataA1LifecycleCallbacks : public KitDataLifecycleCallbacks {
public:
    using KitDataLifecycleCallbacks::KitDataLifecycleCallbacks;
};

class OstrlKitDataAbilityDataA1LifecycleObserver : public KitDataLifecycleObserver {
public:
    using KitDataLifecycleObserver::KitDataLifecycleObserver;
};

class OstrlKitDataAbilityDataA1
    : public KitDataAbility<OstrlKitDataAbilityDataA1, KitTestDataA1EventSubscriber,
          OstrlKitDataAbilityDataA1LifecycleCallbacks, OstrlKitDataAbilityDataA1LifecycleObserver> {
public:
    OstrlKitDataAbilityDataA1();
    void TestLifeCycle();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERNDATAA_VARO_KIT_DATA_ABILITY_DATA_A1_H
