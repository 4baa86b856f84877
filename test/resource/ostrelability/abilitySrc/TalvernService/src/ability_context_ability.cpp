/*
 * Registers AbilityContextAbility at library load and sets out its connect, disconnect, start and
 * terminate cases as constant tables, with the shared stop case beside them. The constructor gives
 * the tables and the report rules to KitOperationAbility with the CONTEXT route. The subscriber
 * takes its case names from KitOperationCaseMap and adds none.
 */
#include "ability_context_ability.h"

#include "ability_loader.h"
#include "kit_operation_tables.h"
#include "kit_register.h"
#include "kit_service_event_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAAbilityContextAbility() __attribute__((constructor));
void RegisterAAAbilityContextAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("AbilityContextAbility", NewKitAbility<AbilityContextAbility>);
}

namespace {

const KitReportRules RULES = {"AbilityContextAbility", "AbilityContextAbilityEventSubscriber",
    APP_ABILITY_CONTEXT_REQ_EVENT_NAME, APP_ABILITY_CONTEXT_RESP_EVENT_NAME, KIT_SERVICE_CALLBACKS,
    KitReportCode::FIXED, false};

constexpr KitOperationCase CONNECT_CASE = KitConnectCase(2, 1);
constexpr KitOperationCase DISCONNECT_CASE = KitDisconnectCase("TestDisconnectAbility", 0, 2, 0, 0);

// Rows two and three publish before Sleep(2), so the report does not wait for the sleep or for
// STOP.
constexpr KitOperationCase START_CASE = {"TestStartAbility", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {Start(0), PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {Start(0), PUBLISH, Sleep(2), STOP}},
    {KitTarget::PEER, 1, {Start(0), PUBLISH, Sleep(2), STOP}},
    {KitTarget::MEMBER_WANT, 3, {Start(0), PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {Start(0), PUBLISH}},
}};

// Rows two and three repeat the start case's steps and add TERMINATE; the last row goes from Start
// to TERMINATE without the Sleep(2) that AbilityAbility has there.
constexpr KitOperationCase TERMINATE_CASE = {"TestTerminateAbility", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {TERMINATE, PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {Start(0), PUBLISH, Sleep(2), STOP, TERMINATE}},
    {KitTarget::PEER, 1, {Start(0), PUBLISH, Sleep(2), STOP, TERMINATE}},
    {KitTarget::MEMBER_WANT, 3, {TERMINATE, PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {Start(0), TERMINATE, PUBLISH}},
}};

constexpr KitOperationTable OPERATIONS = {&CONNECT_CASE, &KIT_STOP_CASE, &DISCONNECT_CASE, &START_CASE,
    &TERMINATE_CASE};

}  // namespace

std::atomic<int> AbilityContextConnectCallback::onAbilityConnectDoneCount{0};
// An atomic with a constant initialiser, so it already holds 0 when the registration function
// runs.
std::atomic<int> AbilityContextAbility::sequenceNumber_{0};

AbilityContextAbility::AbilityContextAbility() : KitOperationAbility(RULES, OPERATIONS, KitRoute::CONTEXT) {}

AbilityContextAbilityEventSubscriber::AbilityContextAbilityEventSubscriber(
    const EventFwk::CommonEventSubscribeInfo &subscribeInfo)
    : KitCaseSubscriber(subscribeInfo, KitOperationCaseMap<AbilityContextAbility>())
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
