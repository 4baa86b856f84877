/*
 * Registers AbilityConnectionAbility at library load, gives it its operation table with the
 * CONTEXT route, and reports connection results to the driver. Each start stores the want and its
 * number. Connects and disconnects adjust one count, whose value goes out as the code of the
 * callback's report.
 */
#include "ability_connection_ability.h"

#include "ability_loader.h"
#include "kit_operation_tables.h"
#include "kit_register.h"
#include "kit_service_event_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAAbilityConnectionAbility() __attribute__((constructor));
void RegisterAAAbilityConnectionAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("AbilityConnectionAbility", NewKitAbility<AbilityConnectionAbility>);
}

namespace {

const KitReportRules RULES = {"AbilityConnectionAbility", "AbilityConnectionAbilityEventSubscriber",
    APP_ABILITY_CONNECTION_REQ_EVENT_NAME, APP_ABILITY_CONNECTION_RESP_EVENT_NAME, KIT_SERVICE_CALLBACKS,
    KitReportCode::FIXED, false};

constexpr KitOperationCase CONNECT_CASE = KitConnectCase(1, 1);
constexpr KitOperationCase DISCONNECT_CASE = KitDisconnectCase("TestDisconnectAbility", 1, 1, 1, 1);

// The table holds pointers, so the cases need static storage; KIT_STOP_CASE is shared with
// AbilityAbility and AbilityContextAbility.
constexpr KitOperationTable OPERATIONS = {&CONNECT_CASE, &KIT_STOP_CASE, &DISCONNECT_CASE, &KIT_CONTEXT_START_CASE,
    &KIT_CONTEXT_TERMINATE_CASE};

}  // namespace

GuardedText AbilityConnectionAbility::sequenceNumber_("0");

AbilityConnectionAbility::AbilityConnectionAbility() : KitOperationAbility(RULES, OPERATIONS, KitRoute::CONTEXT) {}

void AbilityConnectionAbility::StoreStart(const AAFwk::Want &want)
{
    want_ = want;
    // The number stays text, and the static member keeps the latest start's, whichever instance
    // was started.
    sequenceNumber_.Set(GetNoFromWantInfo(want));
    APP_LOGI("AbilityConnectionAbility::OnStart");
}

void AbilityConnectionConnectCallback::OnAbilityConnectDone(const ElementName &, const sptr<IRemoteObject> &,
    int resultCode)
{
    // Only result 0 counts, and the new value comes from the increment itself: from 0, two
    // successes report 1 and 2, then a failure reports 2 again.
    const int count = resultCode == 0 ? ++connectDoneCount_ : connectDoneCount_.load();
    TestUtils::PublishEvent(APP_ABILITY_CONNECTION_RESP_EVENT_NAME, count, "OnAbilityConnectDone");
}

void AbilityConnectionConnectCallback::OnAbilityDisconnectDone(const ElementName &, int resultCode)
{
    // The reverse of the connect side: with the count at 2, a success reports 1 and a failure 2.
    const int count = resultCode == 0 ? --connectDoneCount_ : connectDoneCount_.load();
    TestUtils::PublishEvent(APP_ABILITY_CONNECTION_RESP_EVENT_NAME, count, "OnAbilityDisconnectDone");
}

AbilityConnectionAbilityEventSubscriber::AbilityConnectionAbilityEventSubscriber(
    const EventFwk::CommonEventSubscribeInfo &subscribeInfo)
    : KitCaseSubscriber(subscribeInfo, KitOperationCaseMap<AbilityConnectionAbility>())
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
