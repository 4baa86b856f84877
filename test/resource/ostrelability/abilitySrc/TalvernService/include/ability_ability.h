// AbilityAbility of the kit service bundle: the five operation cases through
// the ability's own operations (the ability route), five cases of its own on
// the ability's operations and its lifecycle object, and DoTestCase, which
// posts an empty task after every lifecycle report while "No." is 12.
//
// Request event "req_com_qova_ostrl_service_app_ability"; every report on
// "resp_com_qova_ostrl_service_app_ability". Lifecycle reports carry fixed
// codes (OnNewWant included); case results carry the connect or stop result,
// or 1, with the case function's name as data.
#ifndef TALVERN_SERVICE_ABILITY_ABILITY_H
#define TALVERN_SERVICE_ABILITY_ABILITY_H

#include <atomic>

#include "base_ability.h"
#include "kit_operation_cases.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityAbilityEventSubscriber;

class AbilityConnectCallback : public KitCountingConnectCallback<AbilityConnectCallback> {
public:
    static inline std::atomic<int> onAbilityConnectDoneCount{0};
};

class AbilityAbility
    : public KitOperationAbility<AbilityAbility, BaseAbility, AbilityAbilityEventSubscriber, AbilityConnectCallback> {
public:
    AbilityAbility();

    // Case names "AbilityStartAbility", "AbilityConnectAbility",
    // "AbilityStopAbility", "AbilityGetLifecycle", "AbilityDisconnectAbility".
    void TestAbilityStartAbility();
    void TestAbilityConnectAbility();
    void TestAbilityStopAbility();
    void TestAbilityGetLifecycle();
    void TestAbilityDisconnectAbility();

    // Posts an empty task when "No." is 12; runs after every lifecycle report.
    void DoTestCase();

    // The "No." of the latest start of the class; "0" at load.
    static GuardedText sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override;
    void AfterReport() override { DoTestCase(); }
    // Logs the sequence number and reads it.
    int SubCase(const char *caseName) const override;
};

class AbilityAbilityEventSubscriber : public KitCaseSubscriber<AbilityAbility> {
public:
    explicit AbilityAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SERVICE_ABILITY_ABILITY_H
