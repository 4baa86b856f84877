// AbilityConnectionAbility of the kit service bundle: the five operation
// cases through the Context (the context route), with connection callbacks
// that report each connect and disconnect.
//
// Request event "req_com_qova_ostrl_service_app_ability_connection"; every
// report, the callbacks' included, on
// "resp_com_qova_ostrl_service_app_ability_connection". Lifecycle reports
// carry fixed codes; OnNewWant is not reported.
#ifndef TALVERN_SERVICE_ABILITY_CONNECTION_ABILITY_H
#define TALVERN_SERVICE_ABILITY_CONNECTION_ABILITY_H

#include <atomic>

#include "base_ability.h"
#include "kit_operation_cases.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityConnectionAbilityEventSubscriber;

// Counts its own successful connects (up) and disconnects (down) and
// publishes (count, "OnAbilityConnectDone") or (count,
// "OnAbilityDisconnectDone") for every callback, whatever its result.
class AbilityConnectionConnectCallback : public AAFwk::AbilityConnectionStub {
public:
    sptr<IRemoteObject> AsObject() override { return nullptr; }
    void OnAbilityConnectDone(const ElementName &element, const sptr<IRemoteObject> &remoteObject,
        int resultCode) override;
    void OnAbilityDisconnectDone(const ElementName &element, int resultCode) override;

private:
    std::atomic<int> connectDoneCount_{0};
};

class AbilityConnectionAbility : public KitOperationAbility<AbilityConnectionAbility, BaseAbility,
                                     AbilityConnectionAbilityEventSubscriber, AbilityConnectionConnectCallback> {
public:
    AbilityConnectionAbility();

    // The "No." of the latest start of the class; "0" at load.
    static GuardedText sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override;
    int SubCase(const char *) const override { return SubCaseOf(sequenceNumber_.Get()); }
};

class AbilityConnectionAbilityEventSubscriber : public KitCaseSubscriber<AbilityConnectionAbility> {
public:
    explicit AbilityConnectionAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SERVICE_ABILITY_CONNECTION_ABILITY_H
