// AbilityContextAbility of the kit service and kit page bundles: the five
// operation cases through the Context (the context route).
//
// Request event "req_com_qova_ostrl_service_app_ability_context"; every
// report on "resp_com_qova_ostrl_service_app_ability_context". Lifecycle
// reports carry fixed codes (service) or GetState() after the base call
// (page); OnNewWant is not reported. "No." is read as a number when the
// ability starts (0 when it is none). Each bundle's source holds its tables.
#ifndef TALVERN_KIT_ABILITY_CONTEXT_ABILITY_H
#define TALVERN_KIT_ABILITY_CONTEXT_ABILITY_H

#include <atomic>

#include "base_ability.h"
#include "kit_operation_cases.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityContextAbilityEventSubscriber;

class AbilityContextConnectCallback : public KitCountingConnectCallback<AbilityContextConnectCallback> {
public:
    // Defined by each bundle's source: the bundles count apart.
    static std::atomic<int> onAbilityConnectDoneCount;
};

class AbilityContextAbility : public KitOperationAbility<AbilityContextAbility, BaseAbility,
                                  AbilityContextAbilityEventSubscriber, AbilityContextConnectCallback> {
public:
    AbilityContextAbility();

    // The "No." of the latest start of the class; 0 at load.
    static std::atomic<int> sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override
    {
        want_ = want;
        sequenceNumber_ = SubCaseOf(GetNoFromWantInfo(want));
        APP_LOGI("AbilityContextAbility::OnStart");
    }
    int SubCase(const char *) const override { return sequenceNumber_; }
};

class AbilityContextAbilityEventSubscriber : public KitCaseSubscriber<AbilityContextAbility> {
public:
    explicit AbilityContextAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_ABILITY_CONTEXT_ABILITY_H
