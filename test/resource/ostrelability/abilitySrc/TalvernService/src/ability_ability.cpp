/*
 * Registers AbilityAbility with the ability loader as the library loads, and describes its test
 * cases as constant tables. The constructor passes the report rules and the operation table to
 * KitOperationAbility with the ABILITY route. DoTestCase stands apart from the tables and reads
 * the sub-case text that all instances share.
 */
#include "ability_ability.h"

#include <climits>

#include "ability_loader.h"
#include "kit_operation_tables.h"
#include "kit_register.h"
#include "kit_service_event_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAAbilityAbility() __attribute__((constructor));
void RegisterAAAbilityAbility()
{
    // The factory is passed, not called, so this early step uses neither RULES nor the tables.
    AbilityLoader::GetInstance().RegisterAbility("AbilityAbility", NewKitAbility<AbilityAbility>);
}

namespace {

const KitReportRules RULES = {"AbilityAbility", "AbilityAbilityEventSubscriber", APP_ABILITY_REQ_EVENT_NAME,
    APP_ABILITY_RESP_EVENT_NAME, KIT_SERVICE_CALLBACKS | KitCallbacks({KitCallback::ON_NEW_WANT}),
    KitReportCode::FIXED, false};

constexpr KitOperationCase CONNECT_CASE = KitConnectCase(2, 2);

// The service bundle and peer rows give Start the two ends of the int range.
constexpr KitOperationCase START_CASE = {"TestStartAbility", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {Start(0), PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {Start(INT_MAX), PUBLISH}},
    {KitTarget::PEER, 1, {Start(INT_MIN), PUBLISH}},
    {KitTarget::MEMBER_WANT, 3, {Start(0), PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {Start(0), PUBLISH}},
}};

// Rows two and three publish before Sleep(2), STOP and TERMINATE; the last row publishes after
// TERMINATE.
constexpr KitOperationCase TERMINATE_CASE = {"TestTerminateAbility", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {TERMINATE, PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {Start(0), PUBLISH, Sleep(2), STOP, TERMINATE}},
    {KitTarget::PEER, 1, {Start(0), PUBLISH, Sleep(2), STOP, TERMINATE}},
    {KitTarget::MEMBER_WANT, 3, {TERMINATE, PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {Start(0), Sleep(2), TERMINATE, PUBLISH}},
}};

constexpr KitOperationTable OPERATIONS = {&CONNECT_CASE, &KIT_STOP_CASE, &KIT_DISCONNECT_CASE, &START_CASE,
    &TERMINATE_CASE};

}  // namespace

std::atomic<int> AbilityConnectCallback::onAbilityConnectDoneCount{0};
GuardedText AbilityAbility::sequenceNumber_("0");

AbilityAbility::AbilityAbility() : KitOperationAbility(RULES, OPERATIONS, KitRoute::ABILITY) {}

void AbilityAbility::DoTestCase()
{
    const std::string text = sequenceNumber_.Get();
    // The empty test comes first, so SubCaseOf never gets an empty text here; the local copy keeps
    // both tests on one value.
    if (!text.empty() && SubCaseOf(text) == 12) {
        PostTask<AbilityConnectCallback>();
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
