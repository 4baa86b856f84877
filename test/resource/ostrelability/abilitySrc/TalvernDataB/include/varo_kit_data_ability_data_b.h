// Kit data ability DataB (bundle com.qova.ostrl.data.AppKitB): code 270,
// its lifecycle-callbacks object 271, its observer 272; no lifecycle test.
// See data_test_kit_data_ability.h.
#ifndef TALVERNDATAB_VARO_KIT_DATA_ABILITY_DATA_B_H
#define TALVERNDATAB_VARO_KIT_DATA_ABILITY_DATA_B_H

#include <string>

#include "data_test_kit_data_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

// Declared ahead because the subscriber names the ability as a template argument before the
// ability is defined.
class OstrlKitDataAbilityDataB;

class KitTestDataBEventSubscriber : public DataTestDataSubscriber<OstrlKitDataAbilityDataB> {
public:
    using DataTestDataSubscriber::DataTestDataSubscriber;
    // Defined in the source file, where the ability is a complete type.
    ~KitTestDataBEventSubscriber() override;
    void TestPost(std::string word);
};

// Adds no behaviour: it gives this ability a callbacks type of its own and inherits the base's
// constructors.
class OstrlKitDataAbilityDataBLifecycleCallbacks : public KitDataLifecycleCallbacks {
public:
    using KitDataLifecycleCallbacks::KitDataLifecycleCallbacks;
};

class OstrlKitDataAbilityDataBLifecycleObserver : public KitDataLifecycleObserver {
public:
    using KitDataLifecycleObserver::KitDataLifecycleObserver;
};

// The ability passes itself to its base, followed by its subscriber, callbacks and observer types,
// so those three have to be declared above it.
class OstrlKitDataAbilityDataB
    : public KitDataAbility<OstrlKitDataAbilityDataB, KitTestDataBEventSubscriber,
          OstrlKitDataAbilityDataBLifecycleCallbacks, OstrlKitDataAbilityDataBLifecycleObserver> {
public:
    // Takes no arguments, since the profile is a constant in the source file.
    OstrlKitDataAbilityDataB();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERNDATAB_VARO_KIT_DATA_ABILITY_DATA_B_H
