// AbilityContextAbility of the kit service bundle: the five operation cases
// through the Context (the context route).
//
// Request event "req_com_qova_ostrl_service_app_ability_context"; every
// report on "resp_com_qova_ostrl_service_app_ability_context". Lifecycle
// reports carry fixed codes; OnNewWant is not reported. "No." is read as a
// number when the ability starts (0 when it is none).
#ifndef TALVERN_SERVICE_ABILITY_CONTEXT_ABILITY_H
#define TALVERN_SERVICE_ABILITY_CONTEXT_ABILITY_H

#include <atomic>

#include "base_ability.h"
#include "kit_operation_cases.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityContextAbilityEventSubscriber;

class AbilityContextConnectCallback : public KitCountingConnectCallback<AbilityContextConnectCallback> {
public:
    static inline std::atomic<int> onAbilityConnectDoneCount{0};
};

class AbilityContextAbility : public KitOperationAbility<AbilityContextAbility, BaseAbility,
                                  AbilityContextAbilityEventSubscriber, AbilityContextConnectCallback> {
public:
    AbilityContextAbility();

    // The "No." of the latest start of the class; 0 at load.
    static std::atomic<int> sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override;
    int SubCase(const char *) const override { return sequenceNumber_; }
};

class AbilityContextAbilityEventSubscriber : public KitCaseSubscriber<AbilityContextAbility> {
public:
    explicit AbilityContextAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SERVICE_ABILITY_CONTEXT_ABILITY_H
