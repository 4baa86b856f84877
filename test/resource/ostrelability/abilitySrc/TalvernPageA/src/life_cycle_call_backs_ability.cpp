// LifecycleCallbacksAbility of the kit page bundle
// (life_cycle_call_backs_ability.h, page flavour).
#include "life_cycle_call_backs_ability.h"

#include "ability_loader.h"
#include "kit_register.h"
#include "kit_service_event_names.h"

namespace QOVA {
namespace AppExecFwk {

// Runs at load through the constructor attribute, without a caller.
void RegisterAALifecycleCallbacksAbility() __attribute__((constructor));
void RegisterAALifecycleCallbacksAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("LifecycleCallbacksAbility", NewKitAbility<LifecycleCallbacksAbility>);
}

namespace {

// The service flavour's callbacks and OnForeground.
const KitReportRules RULES = {"LifecycleCallbacksAbility", "LifecycleCallbacksEventSubscriber",
    APP_LIFE_CYCLE_CALL_BACKS_REQ_EVENT_NAME, APP_LIFE_CYCLE_CALL_BACKS_RESP_EVENT_NAME,
    KIT_LIFECYCLE_CALLBACKS_REPORTED | KitCallbacks({KitCallback::ON_FOREGROUND}), KitReportCode::FIXED, false};

}  // namespace

// Starts default-constructed, unlike the "0" of AbilityAbility.
GuardedText LifecycleCallbacksAbility::sequenceNumber_;

// Builds on KitAbilityFrame directly, so no operation table is passed.
LifecycleCallbacksAbility::LifecycleCallbacksAbility() : KitAbilityFrame(RULES) {}

// The ability argument is unnamed and unused, so it may be null. The event carries code 0 and the
// callback's name as data, under a different event constant from the response event in RULES.
void ServiceLifecycleCallbacks::Report(const std::shared_ptr<Ability> &, const char *callback)
{
    // Comes first, so the task call has returned before the event is published.
    DoTask();
    TestUtils::PublishEvent(APP_ABILITY_LIFECYCLE_CALLBACKS_RESP_EVENT_NAME, 0, callback);
}

void ServiceLifecycleCallbacks::SaveState()
{
    // There is no ability to hand on here; null works because Report ignores that argument.
    Report(nullptr, "OnAbilitySaveState");
}

// The one case is "StopAbility", which maps to StopSelfAbility: the request word and the method
// name differ.
LifecycleCallbacksEventSubscriber::LifecycleCallbacksEventSubscriber(
    const EventFwk::CommonEventSubscribeInfo &subscribeInfo)
    : KitCaseSubscriber(subscribeInfo, {{"StopAbility", &LifecycleCallbacksAbility::StopSelfAbility}})
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
