/*
 * Registers AbilityLifeCycleAbility at library load and combines the shared operation table with a
 * lifecycle table built here. The constructor passes both to KitLifecycleAbility together with the
 * report rules. After Init the ability reports its own state and then its lifecycle's, and its
 * observer publishes on the same response event.
 */
#include "ability_life_cycle_ability.h"

#include "ability_loader.h"
#include "kit_lifecycle_tables.h"
#include "kit_operation_tables.h"
#include "kit_register.h"
#include "kit_service_event_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAAbilityLifeCycleAbility() __attribute__((constructor));
void RegisterAAAbilityLifeCycleAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("AbilityLifeCycleAbility", NewKitAbility<AbilityLifeCycleAbility>);
}

namespace {

const KitReportRules RULES = {"AbilityLifeCycleAbility", "AbilityLifeCycleAbilityEventSubscriber",
    APP_ABILITY_LIFE_CYCLE_REQ_EVENT_NAME, APP_ABILITY_LIFE_CYCLE_RESP_EVENT_NAME, KIT_SERVICE_CALLBACKS,
    KitReportCode::FIXED, true};

constexpr KitLifecycleCase GET_LIFECYCLE_CASE = KitGetLifecycleCase(1024, ONE);

// Sub-case 1 is GetLifecycleStateCaseOne; 2 reports 1024 times.
constexpr KitLifecycleCase GET_LIFECYCLE_STATE_CASE = {"TestLifeCycleGetLifecycleState", {
    {1, {}, 0, {}, STATE},
    {2, {GET}, 1024, {PUBLISH_STATE}, KitLifeReport::NONE},
    {3, {}, 0, {}, STATE},
    {4, {ADD_EMPTY}, 0, {}, STATE},
    {5, {DISPATCH}, 0, {}, STATE, 0},
    {6, {REMOVE_EMPTY}, 0, {}, STATE},
    {7, {REMOVE_EMPTY}, 0, {}, STATE},
}};

constexpr KitLifecycleCase DISPATCH_LIFECYCLE_CASE = KitDispatchLifecycleCase(KIT_DISPATCHED_EVENTS, true);

// The add and remove observer cases are the kit's; the get, state and dispatch cases are set up
// above for this ability.
constexpr KitLifecycleTable LIFECYCLE_CASES = {&GET_LIFECYCLE_CASE, &GET_LIFECYCLE_STATE_CASE,
    &KIT_LIFE_CYCLE_ADD_OBSERVER_CASE, &DISPATCH_LIFECYCLE_CASE, &KIT_REMOVE_OBSERVER_CASE};

}  // namespace

std::atomic<int> AbilityLifeCycleConnectCallback::onAbilityConnectDoneCount{0};
std::atomic<int> AbilityLifeCycleAbility::sequenceNumber_{0};

AbilityLifeCycleAbility::AbilityLifeCycleAbility()
    : KitLifecycleAbility(RULES, KIT_LIFECYCLE_OPERATIONS, LIFECYCLE_CASES)
{
}

void AbilityLifeCycleAbility::AfterInit()
{
    // Sent directly with GetState() as its code, ahead of the lifecycle state;
    // LifeCycleObserverAbility sends only the latter at this point.
    Publish(GetState(), "Init");
    PublishLifecycleState();
}

AbilityLifecycleLifecycleObserver::AbilityLifecycleLifecycleObserver()
    : KitReportingObserver(APP_ABILITY_LIFE_CYCLE_RESP_EVENT_NAME)
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
