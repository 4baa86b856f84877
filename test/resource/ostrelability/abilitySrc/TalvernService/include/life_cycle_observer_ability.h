// LifeCycleObserverAbility of the kit service and kit page bundles: the five
// operation cases through the Context (no sleeps; connects are left to the
// platform) and five cases on its lifecycle object. Init adds an observer to
// its own lifecycle and registers application callbacks, so that the driver
// hears from the ability, from that observer and from the application.
//
// Request event "req_com_qova_ostrl_service_app_life_cycle_observer"; every
// report, the observers' and the callbacks' included, on
// "resp_com_qova_ostrl_service_app_life_cycle_observer". Each lifecycle
// report (OnNewWant is not reported) is followed by (lifecycle state,
// "TestLifeCycleGetLifecycleState"); Init reports the state only. The
// service flavour reports fixed codes and its application callbacks code 0,
// a saved state too; the page flavour reports GetState() after the base
// call, its application callbacks the GetState() of the ability given (an
// empty one: nothing) and no saved state, and it adds the case
// "StopSelfAbility".
#ifndef TALVERN_KIT_LIFE_CYCLE_OBSERVER_ABILITY_H
#define TALVERN_KIT_LIFE_CYCLE_OBSERVER_ABILITY_H

#include <atomic>
#include <memory>

#include "base_ability.h"
#include "kit_lifecycle_cases.h"

namespace QOVA {
namespace AppExecFwk {

class LifeCycleObserverAbilityEventSubscriber;

class LifeCycleObserverConnectCallback : public KitCountingConnectCallback<LifeCycleObserverConnectCallback> {
public:
    // Defined by each bundle's source: the bundles count apart.
    static std::atomic<int> onAbilityConnectDoneCount;
};

// Reports every transition of the process's abilities (see above for the
// code of each flavour).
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

#if QOVA_KIT_PAGE_FLAVOUR
    // Case name "StopSelfAbility": asks the platform to terminate this page.
    ErrCode StopSelfAbility() { return TerminateAbility(); }
#endif

    // The "No." of the latest start of the class; 0 at load.
    static std::atomic<int> sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override
    {
        APP_LOGI("LifeCycleObserverAbility::OnStart");
        sequenceNumber_ = SubCaseOf(GetNoFromWantInfo(want));
        want_ = want;
    }
    // Registers the callbacks with the application and adds the observer to
    // the lifecycle, then reports the state.
    void AfterInit() override
    {
        lifecycleCallbacks_ = std::make_shared<LifecycleObserverLifecycleCallbacks>();
        if (std::shared_ptr<QOVAApplication> application = GetApplication()) {
            application->RegisterAbilityLifecycleCallbacks(lifecycleCallbacks_);
        }
        lifecycleObserver_ = std::make_shared<LifecycleObserverLifecycleObserver>();
        if (std::shared_ptr<LifeCycle> lifecycle = GetLifecycle()) {
            lifecycle->AddObserver(lifecycleObserver_);
        }
        PublishLifecycleState();
    }
    int SubCase(const char *) const override { return sequenceNumber_; }
};

class LifeCycleObserverAbilityEventSubscriber : public KitCaseSubscriber<LifeCycleObserverAbility> {
public:
    // The page flavour adds "StopSelfAbility".
    explicit LifeCycleObserverAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo)
        : KitCaseSubscriber(subscribeInfo, KitLifecycleCaseMap<LifeCycleObserverAbility>({
#if QOVA_KIT_PAGE_FLAVOUR
            {"StopSelfAbility", &LifeCycleObserverAbility::StopSelfAbility},
#endif
        }))
    {
    }
};

inline void LifecycleObserverLifecycleObserver::DoTask()
{
    if (LifeCycleObserverAbility::sequenceNumber_ == 2) {
        PostTask<LifecycleObserverLifecycleCallbacks>();
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_LIFE_CYCLE_OBSERVER_ABILITY_H
