/*
 * Registers LifeCycleObserverAbility at library load and sends the reports of its application
 * callbacks. The ability takes its operation and lifecycle cases from shared kit tables, so a
 * change to those tables reaches it too. The ability, the callbacks and the observer publish on
 * one response event.
 */
#include "life_cycle_observer_ability.h"

#include "ability_loader.h"
#include "kit_lifecycle_tables.h"
#include "kit_operation_tables.h"
#include "kit_register.h"
#include "kit_service_event_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAALifeCycleObserverAbility() __attribute__((constructor));
void RegisterAALifeCycleObserverAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("LifeCycleObserverAbility", NewKitAbility<LifeCycleObserverAbility>);
}

namespace {

const KitReportRules RULES = {"LifeCycleObserverAbility", "LifeCycleObserverAbilityEventSubscriber",
    APP_LIFE_CYCLE_OBSERVER_REQ_EVENT_NAME, APP_LIFE_CYCLE_OBSERVER_RESP_EVENT_NAME, KIT_SERVICE_CALLBACKS,
    KitReportCode::FIXED, true};

}  // namespace

std::atomic<int> LifeCycleObserverConnectCallback::onAbilityConnectDoneCount{0};
std::atomic<int> LifeCycleObserverAbility::sequenceNumber_{0};

LifeCycleObserverAbility::LifeCycleObserverAbility()
    : KitLifecycleAbility(RULES, KIT_LIFECYCLE_OPERATIONS, KIT_OBSERVER_LIFECYCLE_CASES)
{
}

void LifecycleObserverLifecycleCallbacks::Report(const std::shared_ptr<Ability> &, const char *callback)
{
    // The ability argument is ignored, so an empty pointer is reported like any other.
    TestUtils::PublishEvent(APP_LIFE_CYCLE_OBSERVER_RESP_EVENT_NAME, 0, callback);
}

void LifecycleObserverLifecycleCallbacks::SaveState()
{
    // SaveState is given no callback name, so the name is written out here.
    TestUtils::PublishEvent(APP_LIFE_CYCLE_OBSERVER_RESP_EVENT_NAME, 0, "OnAbilitySaveState");
}

LifecycleObserverLifecycleObserver::LifecycleObserverLifecycleObserver()
    : KitReportingObserver(APP_LIFE_CYCLE_OBSERVER_RESP_EVENT_NAME)
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
