// AbilityAbility of the kit service and kit page bundles: the five operation
// cases through the ability's own operations (the ability route), five cases
// of its own on the ability's operations and its lifecycle object, and
// DoTestCase, which runs after every lifecycle report: while "No." is 12 it
// posts an empty task.
//
// Request event "req_com_qova_ostrl_service_app_ability"; every report on
// "resp_com_qova_ostrl_service_app_ability". Lifecycle reports carry fixed
// codes (OnNewWant included); case results carry the connect or stop result,
// or 1, with the case function's name as data.
//
// The page flavour (QOVA_KIT_PAGE_FLAVOUR) adds the cases
// "StartAbilityWithSetting", "StartAbilityForResult" and "StopSelfAbility",
// reports OnAbilityResult with its request code as code, and its DoTestCase
// also terminates the page ("No." 15) or asks to stop the ability of its
// start Want (14). Each bundle's source holds its class's tables.
#ifndef TALVERN_KIT_ABILITY_ABILITY_H
#define TALVERN_KIT_ABILITY_ABILITY_H

#include <atomic>

#include "base_ability.h"
#include "kit_operation_cases.h"
#include "kit_operation_tables.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityAbilityEventSubscriber;

class AbilityConnectCallback : public KitCountingConnectCallback<AbilityConnectCallback> {
public:
    // Defined by each bundle's source: the bundles count apart.
    static std::atomic<int> onAbilityConnectDoneCount;
};

class AbilityAbility
    : public KitOperationAbility<AbilityAbility, BaseAbility, AbilityAbilityEventSubscriber, AbilityConnectCallback> {
public:
    AbilityAbility();

    // Case names "AbilityStartAbility", "AbilityConnectAbility",
    // "AbilityStopAbility", "AbilityGetLifecycle", "AbilityDisconnectAbility":
    // the same in both flavours but for the number of GetLifecycle calls.
    void TestAbilityStartAbility()
    {
        RunSubCase(KIT_ABILITY_START_ABILITY_CASE, SubCase("TestAbilityStartAbility"));
    }
    void TestAbilityConnectAbility()
    {
        RunSubCase(KIT_ABILITY_CONNECT_ABILITY_CASE, SubCase("TestAbilityConnectAbility"));
    }
    void TestAbilityStopAbility() { RunSubCase(KIT_ABILITY_STOP_ABILITY_CASE, SubCase("TestAbilityStopAbility")); }
    void TestAbilityGetLifecycle()
    {
        RunAbilityGetLifecycle(*this, SubCase("TestAbilityGetLifecycle"),
            QOVA_KIT_PAGE_FLAVOUR ? KIT_PAGE_GET_LIFECYCLE_CALLS : KIT_GET_LIFECYCLE_CALLS);
    }
    void TestAbilityDisconnectAbility()
    {
        RunSubCase(KIT_ABILITY_DISCONNECT_ABILITY_CASE, SubCase("TestAbilityDisconnectAbility"));
    }

#if QOVA_KIT_PAGE_FLAVOUR
    // Case names "StartAbilityWithSetting", "StartAbilityForResult".
    void TestStartAbilityWithSetting();
    void TestStartAbilityForResult();
    // Case name "StopSelfAbility": asks the platform to terminate this page;
    // publishes nothing.
    void StopSelfAbility();
#endif

    // The sub-case of "No." at lifecycle time; runs after every lifecycle
    // report.
    void DoTestCase();

    // The "No." of the latest start of the class; "0" at load.
    static GuardedText sequenceNumber_;

protected:
    void StoreStart(const AAFwk::Want &want) override
    {
        APP_LOGI("AbilityAbility::OnStart");
        sequenceNumber_.Set(GetNoFromWantInfo(want));
        APP_LOGI("AbilityAbility::OnStart sequenceNumber_ = %{public}s", sequenceNumber_.Get().c_str());
        want_ = want;
        APP_LOGI("AbilityAbility::OnStart");
    }
    void AfterReport() override { DoTestCase(); }
    // Logs the sequence number and reads it.
    int SubCase(const char *caseName) const override
    {
        const std::string text = sequenceNumber_.Get();
        const int n = SubCaseOf(text);
        APP_LOGI("AbilityAbility::%{public}s sequenceNumber_ = %{public}s, sub-case %{public}d", caseName, text.c_str(),
            n);
        return n;
    }
};

class AbilityAbilityEventSubscriber : public KitCaseSubscriber<AbilityAbility> {
public:
    explicit AbilityAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo)
        : KitCaseSubscriber(subscribeInfo, KitOperationCaseMap<AbilityAbility>({
            {"AbilityStartAbility", &AbilityAbility::TestAbilityStartAbility},
            {"AbilityConnectAbility", &AbilityAbility::TestAbilityConnectAbility},
            {"AbilityStopAbility", &AbilityAbility::TestAbilityStopAbility},
            {"AbilityGetLifecycle", &AbilityAbility::TestAbilityGetLifecycle},
            {"AbilityDisconnectAbility", &AbilityAbility::TestAbilityDisconnectAbility},
#if QOVA_KIT_PAGE_FLAVOUR
            {"StartAbilityWithSetting", &AbilityAbility::TestStartAbilityWithSetting},
            {"StartAbilityForResult", &AbilityAbility::TestStartAbilityForResult},
            {"StopSelfAbility", &AbilityAbility::StopSelfAbility},
#endif
        }))
    {
    }
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_ABILITY_ABILITY_H
