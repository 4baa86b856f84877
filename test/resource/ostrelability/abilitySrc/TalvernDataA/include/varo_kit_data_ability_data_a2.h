// Kit data ability DataA2 (bundle com.qova.ostrl.data.AppKitA): code 260,
// its lifecycle-callbacks object 261, its observer 262. Its lifecycle test has
// no caller. See data_test_kit_data_ability.h.
#ifndef TALVERNDATAA_VARO_KIT_DATA_ABILITY_DATA_A2_H
#define TALVERNDATAA_VARO_KIT_DATA_ABILITY_DATA_A2_H

#include <string>

#include "data_test_kit_data_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

// Needed up front because the two classes refer to each other: the subscriber's base takes the
// ability as a template argument, and the ability's base takes the subscriber.
class OstrlKitDataAbilityDataA2;

class KitTestDataA2EventSubscriber : public DataTestDataSubscriber<OstrlKitDataAbilityDataA2> {
public:
    using DataTestDataSubscriber::DataTestDataSubscriber;
    ~KitTestDataA2EventSubscriber() override;
    void TestPost(std::string word);
};

// Adds only inherited constructors; its purpose is to be a distinct type for the ability's
// template arguments.
class OstrlKitDataAbilityDataA2LifecycleCallbacks : public KitDataLifecycleCallbacks {
public:
    using KitDataLifecycleCallbacks::KitDataLifecycleCallbacks;
};

class OstrlKitDataAbilityDataA2LifecycleObserver : public KitDataLifecycleObserver {
public:
    using KitDataLifecycleObserver::KitDataLifecycleObserver;
};

// Passes itself as the first template argument, so the base can work with the concrete ability
// type at compile time.
class OstrlKitDataAbilityDataA2
    : public KitDataAbility<OstrlKitDataAbilityDataA2, KitTestDataA2EventSubscriber,
          OstrlKitDataAbilityDataA2LifecycleCallbacks, OstrlKitDataAbilityDataA2LifecycleObserver> {
public:
    OstrlKitDataAbilityDataA2();
    void TestLifeCycle();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERNDATAA_VARO_KIT_DATA_ABILITY_DATA_A2_H
