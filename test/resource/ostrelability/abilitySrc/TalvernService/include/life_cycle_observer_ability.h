// LifeCycleObserverAbility of the kit service bundle: the five operation
// cases through the Context (no sleeps; connects are left to the platform)
// and five cases on its lifecycle object. Init adds an observer to its own
// lifecycle and registers application callbacks, so that the driver hears
// from the ability, from that observer and from the application.
//
// Request event "req_com_qova_ostrl_service_app_life_cycle_observer"; every
// report, the observers' and the callbacks' included, on
// "resp_com_qova_ostrl_service_app_life_cycle_observer". Each lifecycle
// report (fixed codes; OnNewWant is not reported) is followed by (lifecycle
// state, "TestLifeCycleGetLifecycleState"); Init reports the state only.
#ifndef TALVERN_SERVICE_LIFE_CYCLE_OBSERVER_ABILITY_H
#define TALVERN_SERVICE_LIFE_CYCLE_OBSERVER_ABILITY_H

#include <atomic>
#include <memory>

#include "base_ability.h"
#include "kit_lifecycle_cases.h"

namespace QOVA {
namespace AppExecFwk {

class LifeCycleObserverAbilityEventSubscriber;

class LifeCycleObserverConnectCallback : public KitCountingConnectCallback<LifeCycleObserverConnectCallback> {
public:
    static inline std::atomic<int> onAbilityConnectDoneCount{0};
};

// Reports every transition of the process's abilities as (0, name), and a
// saved state as (0, "OnAbilitySaveState").
class LifecycleObserverLifecycleCallbacks : public KitReportingLifecycleCallbacks {
protected:
    void Report(const std::shared_ptr<Ability> &ability, const char *callback) override;
    void SaveState() override;
};

// Reports each of its callbacks as (0, name); while the sub-case number is
// 2, each first posts an empty task to the calling thread's event handler.
class LifecycleObserverLifecycleObserver : public KitReportingObserver {
public:
    LifecycleObserverLifecycleObserver();
    // Posts the task when the sub-case number is 2.
    void DoTask();

protected:
    void BeforeReport() override { DoTask(); }
};

class LifeCycleObserverAbility
    : public KitLifecycleAbility<LifeCycleObserverAbility, BaseAbility, LifeCycleObserverAbilityEventSubscriber,
          LifeCycleObserverConnectCallback, LifecycleObserverLifecycleObserver> {
public:
    LifeCycleObserverAbility();

    // Made by Init; they stay with the application and the lifecycle.
    std::shared_ptr<LifecycleObserverLifecycleCallbacks> lifecycleCallbacks_;
    std::shared_ptr<LifecycleObserverLifecycleObserver> lifecycleObserver_;

    // The "No." of the latest start of the class; 0 at load.
    static std::atomic<int> sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override;
    void AfterInit() override;
    int SubCase(const char *) const override { return sequenceNumber_; }
};

class LifeCycleObserverAbilityEventSubscriber : public KitCaseSubscriber<LifeCycleObserverAbility> {
public:
    explicit LifeCycleObserverAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SERVICE_LIFE_CYCLE_OBSERVER_ABILITY_H
