// AbilityLifeCycleAbility of the kit service and kit page bundles: the five
// operation cases through the Context (no sleeps; connects are left to the
// platform) and five cases on its lifecycle object and its observers.
//
// Request event "req_com_qova_ostrl_service_app_ability_life_cycle"; every
// report, its observers' included, on
// "resp_com_qova_ostrl_service_app_ability_life_cycle". Each lifecycle
// report (OnNewWant is not reported) is followed by (lifecycle state,
// "TestLifeCycleGetLifecycleState"). The service flavour reports fixed codes
// and Init reports (GetState(), "Init") and the state; the page flavour
// reports GetState() after the base call, Init only the state, and adds the
// case "StopSelfAbility". Each bundle's source holds its tables.
#ifndef TALVERN_KIT_ABILITY_LIFE_CYCLE_ABILITY_H
#define TALVERN_KIT_ABILITY_LIFE_CYCLE_ABILITY_H

#include <atomic>

#include "base_ability.h"
#include "kit_lifecycle_cases.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityLifeCycleAbilityEventSubscriber;

class AbilityLifeCycleConnectCallback : public KitCountingConnectCallback<AbilityLifeCycleConnectCallback> {
public:
    // Defined by each bundle's source: the bundles count apart.
    static std::atomic<int> onAbilityConnectDoneCount;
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

#if QOVA_KIT_PAGE_FLAVOUR
    // Case name "StopSelfAbility": asks the platform to terminate this page.
    ErrCode StopSelfAbility() { return TerminateAbility(); }
#endif

    // The "No." of the latest start of the class; 0 at load.
    static std::atomic<int> sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override
    {
        APP_LOGI("AbilityLifeCycleAbility::OnStart");
        sequenceNumber_ = SubCaseOf(GetNoFromWantInfo(want));
        want_ = want;
    }
    void AfterInit() override;
    int SubCase(const char *) const override { return sequenceNumber_; }
};

class AbilityLifeCycleAbilityEventSubscriber : public KitCaseSubscriber<AbilityLifeCycleAbility> {
public:
    // The page flavour adds "StopSelfAbility".
    explicit AbilityLifeCycleAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo)
        : KitCaseSubscriber(subscribeInfo, KitLifecycleCaseMap<AbilityLifeCycleAbility>({
#if QOVA_KIT_PAGE_FLAVOUR
            {"StopSelfAbility", &AbilityLifeCycleAbility::StopSelfAbility},
#endif
        }))
    {
    }
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_ABILITY_LIFE_CYCLE_ABILITY_H
