// LifecycleCallbacksAbility of the kit service bundle, the own-bundle target
// of the other abilities' cases: it registers a ServiceLifecycleCallbacks
// object with its application in Init, which from then on reports the
// lifecycle transitions of every ability of the process.
//
// Request event "req_com_qova_ostrl_service_app_life_cycle_call_backs", one
// case: "StopAbility" terminates the ability. Its own reports (fixed codes;
// OnStart, OnStop, OnActive, OnInactive, OnBackground, OnCommand) go to
// "resp_com_qova_ostrl_service_app_life_cycle_call_backs"; the application
// callbacks' to "resp_com_qova_ostrl_appkit_service_ability_lifecycle_callbacks".
#ifndef TALVERN_SERVICE_LIFE_CYCLE_CALL_BACKS_ABILITY_H
#define TALVERN_SERVICE_LIFE_CYCLE_CALL_BACKS_ABILITY_H

#include <memory>
#include <string>

#include "ability.h"
#include "kit_lifecycle_cases.h"
#include "kit_service_frame.h"

namespace QOVA {
namespace AppExecFwk {

class LifecycleCallbacksEventSubscriber;

// Publishes (0, "OnAbilityStart") and the like for each ability transition
// the application reports, whichever ability it is; while the sub-case
// number is 2, each callback first posts an empty task to the calling
// thread's event handler. A saved state only posts.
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

    // The "No." of the latest start of the class; empty at load.
    static GuardedText sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override;
    void AfterInit() override;
};

class LifecycleCallbacksEventSubscriber : public KitCaseSubscriber<LifecycleCallbacksAbility> {
public:
    explicit LifecycleCallbacksEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SERVICE_LIFE_CYCLE_CALL_BACKS_ABILITY_H
