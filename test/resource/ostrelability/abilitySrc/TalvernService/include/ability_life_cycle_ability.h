// AbilityLifeCycleAbility of the kit service bundle: the five operation
// cases through the Context (no sleeps; connects are left to the platform)
// and five cases on its lifecycle object and its observers.
//
// Request event "req_com_qova_ostrl_service_app_ability_life_cycle"; every
// report, its observers' included, on
// "resp_com_qova_ostrl_service_app_ability_life_cycle". Each lifecycle
// report (fixed codes; OnNewWant is not reported) is followed by (lifecycle
// state, "TestLifeCycleGetLifecycleState"); Init reports (GetState(),
// "Init") and the state.
#ifndef TALVERN_SERVICE_ABILITY_LIFE_CYCLE_ABILITY_H
#define TALVERN_SERVICE_ABILITY_LIFE_CYCLE_ABILITY_H

#include <atomic>

#include "base_ability.h"
#include "kit_lifecycle_cases.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityLifeCycleAbilityEventSubscriber;

class AbilityLifeCycleConnectCallback : public KitCountingConnectCallback<AbilityLifeCycleConnectCallback> {
public:
    static inline std::atomic<int> onAbilityConnectDoneCount{0};
};

// Reports each of its callbacks as (0, name) on
// "resp_com_qova_ostrl_service_app_ability_life_cycle".
class AbilityLifecycleLifecycleObserver : public KitReportingObserver {
public:
    AbilityLifecycleLifecycleObserver();
};

class AbilityLifeCycleAbility
    : public KitLifecycleAbility<AbilityLifeCycleAbility, BaseAbility, AbilityLifeCycleAbilityEventSubscriber,
          AbilityLifeCycleConnectCallback, AbilityLifecycleLifecycleObserver> {
public:
    AbilityLifeCycleAbility();

    // The "No." of the latest start of the class; 0 at load.
    static std::atomic<int> sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override;
    void AfterInit() override;
    int SubCase(const char *) const override { return sequenceNumber_; }
};

class AbilityLifeCycleAbilityEventSubscriber : public KitCaseSubscriber<AbilityLifeCycleAbility> {
public:
    explicit AbilityLifeCycleAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SERVICE_ABILITY_LIFE_CYCLE_ABILITY_H
