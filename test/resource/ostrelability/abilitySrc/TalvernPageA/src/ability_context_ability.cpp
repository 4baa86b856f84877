// AbilityContextAbility of the kit page bundle (ability_context_ability.h,
// page flavour).
#include "ability_context_ability.h"

#include "ability_loader.h"
#include "kit_operation_tables.h"
#include "kit_register.h"
#include "kit_service_event_names.h"

namespace QOVA {
namespace AppExecFwk {

// Runs at load through the constructor attribute, so the name is registered without an explicit
// call.
void RegisterAAAbilityContextAbility() __attribute__((constructor));
void RegisterAAAbilityContextAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("AbilityContextAbility", NewKitAbility<AbilityContextAbility>);
}

namespace {

// STATE makes the lifecycle reports carry the ability's state as code, where AbilityAbility uses
// FIXED. OnNewWant is not added to the callbacks either.
const KitReportRules RULES = {"AbilityContextAbility", "AbilityContextAbilityEventSubscriber",
    APP_ABILITY_CONTEXT_REQ_EVENT_NAME, APP_ABILITY_CONTEXT_RESP_EVENT_NAME, KIT_SERVICE_CALLBACKS,
    KitReportCode::STATE, false};

constexpr KitOperationCase TERMINATE_CASE = KitPageTerminateCase(0, 0);

// The lifecycle classes' connect, stop, disconnect and start cases.
constexpr KitOperationTable OPERATIONS = {&KIT_CONNECT_ONLY_CASE, &KIT_STOP_CASE, &KIT_DISCONNECT_CASE,
    &KIT_CONTEXT_START_CASE, &TERMINATE_CASE};

}  // namespace

std::atomic<int> AbilityContextConnectCallback::onAbilityConnectDoneCount{0};
// Static, so all instances share the latest number; atomic, so a case can read it while another
// start writes it.
std::atomic<int> AbilityContextAbility::sequenceNumber_{0};

// The CONTEXT route sends the table's operations through the Context instead of the ability's own
// calls.
AbilityContextAbility::AbilityContextAbility() : KitOperationAbility(RULES, OPERATIONS, KitRoute::CONTEXT) {}

// No extra entries are passed to the map, so this ability answers to the common operation cases
// alone.
AbilityContextAbilityEventSubscriber::AbilityContextAbilityEventSubscriber(
    const EventFwk::CommonEventSubscribeInfo &subscribeInfo)
    : KitCaseSubscriber(subscribeInfo, KitOperationCaseMap<AbilityContextAbility>())
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
