// LifecycleCallbacksAbility of the kit service and kit page bundles, the
// target of the other abilities' cases: it registers a
// ServiceLifecycleCallbacks object with its application in Init, which from
// then on reports the lifecycle transitions of every ability of the process.
//
// Request event "req_com_qova_ostrl_service_app_life_cycle_call_backs", one
// case: "StopAbility" terminates the ability. Its own reports (fixed codes;
// OnStart, OnStop, OnActive, OnInactive, OnBackground, OnCommand, and in the
// page flavour OnForeground) go to
// "resp_com_qova_ostrl_service_app_life_cycle_call_backs"; the application
// callbacks' to "resp_com_qova_ostrl_appkit_service_ability_lifecycle_callbacks".
// The page flavour keeps its start Want in want_.
#ifndef TALVERN_KIT_LIFE_CYCLE_CALL_BACKS_ABILITY_H
#define TALVERN_KIT_LIFE_CYCLE_CALL_BACKS_ABILITY_H

#include <memory>
#include <string>

#include "ability.h"
#include "kit_lifecycle_cases.h"
#include "kit_service_frame.h"

namespace QOVA {
namespace AppExecFwk {

class LifecycleCallbacksEventSubscriber;

// The callbacks the service flavour reports; the page flavour adds
// OnForeground.
inline constexpr KitCallbackSet KIT_LIFECYCLE_CALLBACKS_REPORTED = KitCallbacks({KitCallback::ON_START,
    KitCallback::ON_STOP, KitCallback::ON_ACTIVE, KitCallback::ON_INACTIVE, KitCallback::ON_BACKGROUND,
    KitCallback::ON_COMMAND});

// Publishes (0, "OnAbilityStart") and the like for each ability transition
// the application reports, whichever ability it is; while the sub-case
// number is 2, each callback first posts an empty task to the calling
// thread's event handler. A saved state only posts (service flavour), or
// posts and reports (0, "OnAbilitySaveState") (page flavour).
class ServiceLifecycleCallbacks : public KitReportingLifecycleCallbacks {
public:
    // Posts the task when the sub-case number is 2.
    void DoTask();

protected:
    void Report(const std::shared_ptr<Ability> &ability, const char *callback) override;
    void SaveState() override;
};

class LifecycleCallbacksAbility
    : public KitAbilityFrame<LifecycleCallbacksAbility, Ability, LifecycleCallbacksEventSubscriber> {
public:
    LifecycleCallbacksAbility();

    // Asks the platform to terminate this ability; its answer.
    ErrCode StopSelfAbility() { return TerminateAbility(); }
    // The string parameter "No." of the Want; "" when it has none.
    static std::string GetNoFromWantInfo(const AAFwk::Want &want) { return want.GetStringParam("No."); }

    std::shared_ptr<ServiceLifecycleCallbacks> lifecycleCallbacks_;
#if QOVA_KIT_PAGE_FLAVOUR
    AAFwk::Want want_;
#endif

    // The "No." of the latest start of the class; empty at load.
    static GuardedText sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override
    {
        APP_LOGI("LifecycleCallbacksAbility::OnStart");
        sequenceNumber_.Set(GetNoFromWantInfo(want));
#if QOVA_KIT_PAGE_FLAVOUR
        want_ = want;
#endif
    }
    // Registers the callbacks object with the application.
    void AfterInit() override
    {
        lifecycleCallbacks_ = std::make_shared<ServiceLifecycleCallbacks>();
        if (std::shared_ptr<QOVAApplication> application = GetApplication()) {
            application->RegisterAbilityLifecycleCallbacks(lifecycleCallbacks_);
        }
    }
};

class LifecycleCallbacksEventSubscriber : public KitCaseSubscriber<LifecycleCallbacksAbility> {
public:
    explicit LifecycleCallbacksEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo);
};

inline void ServiceLifecycleCallbacks::DoTask()
{
    const std::string text = LifecycleCallbacksAbility::sequenceNumber_.Get();
    if (!text.empty() && SubCaseOf(text) == 2) {
        PostTask<ServiceLifecycleCallbacks>();
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_LIFE_CYCLE_CALL_BACKS_ABILITY_H
