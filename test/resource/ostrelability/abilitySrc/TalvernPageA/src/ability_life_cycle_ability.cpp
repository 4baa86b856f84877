// AbilityLifeCycleAbility of the kit page bundle (ability_life_cycle_ability.h,
// page flavour).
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
    // Hands over the factory without calling it; the ability is created later.
    AbilityLoader::GetInstance().RegisterAbility("AbilityLifeCycleAbility", NewKitAbility<AbilityLifeCycleAbility>);
}

namespace {

const KitReportRules RULES = {"AbilityLifeCycleAbility", "AbilityLifeCycleAbilityEventSubscriber",
    APP_ABILITY_LIFE_CYCLE_REQ_EVENT_NAME, APP_ABILITY_LIFE_CYCLE_RESP_EVENT_NAME, KIT_SERVICE_CALLBACKS,
    KitReportCode::STATE, true};

constexpr KitLifecycleCase GET_LIFECYCLE_CASE = KitGetLifecycleCase(1024, STATE);

// Sub-cases 2 and 3 dispatch events 2 and 1.
constexpr int DISPATCHED_EVENTS[KIT_LIFE_SUB_CASES] = {0, 2, 1, 3, 4, 5, 6, 0, 6};
// Sub-case n takes entry n - 1: sub-case 2 reads entry 1, which is 2, and sub-case 8 reads entry
// 7, which is 0 again. Reordering the array therefore changes what each sub-case dispatches.
constexpr KitLifecycleCase DISPATCH_LIFECYCLE_CASE = KitDispatchLifecycleCase(DISPATCHED_EVENTS, true);

// Positional like the operation table: get lifecycle, observer state, add observer, dispatch,
// remove observer. The first and fourth cases are built here, the other three are the kit's shared
// ones.
constexpr KitLifecycleTable LIFECYCLE_CASES = {&GET_LIFECYCLE_CASE, &KIT_OBSERVER_GET_LIFECYCLE_STATE_CASE,
    &KIT_LIFE_CYCLE_ADD_OBSERVER_CASE, &DISPATCH_LIFECYCLE_CASE, &KIT_REMOVE_OBSERVER_CASE};

}  // namespace

std::atomic<int> AbilityLifeCycleConnectCallback::onAbilityConnectDoneCount{0};
std::atomic<int> AbilityLifeCycleAbility::sequenceNumber_{0};

// Two tables go to the base: the kit's shared operation cases and this bundle's own lifecycle
// cases.
AbilityLifeCycleAbility::AbilityLifeCycleAbility()
    : KitLifecycleAbility(RULES, KIT_LIFECYCLE_OPERATIONS, LIFECYCLE_CASES)
{
}

// Publishes the lifecycle state whenever this hook runs, apart from the results of the cases.
void AbilityLifeCycleAbility::AfterInit()
{
    PublishLifecycleState();
}

// Uses the same response event as RULES, so one subscription receives both the ability's reports
// and the observer's.
AbilityLifecycleLifecycleObserver::AbilityLifecycleLifecycleObserver()
    : KitReportingObserver(APP_ABILITY_LIFE_CYCLE_RESP_EVENT_NAME)
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
