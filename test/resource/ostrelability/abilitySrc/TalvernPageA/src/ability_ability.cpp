// AbilityAbility of the kit page bundle (ability_ability.h, page flavour).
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
    // The factory is passed, not called: registering creates no ability.
    AbilityLoader::GetInstance().RegisterAbility("AbilityAbility", NewKitAbility<AbilityAbility>);
}

namespace {

const KitReportRules RULES = {"AbilityAbility", "AbilityAbilityEventSubscriber", APP_ABILITY_REQ_EVENT_NAME,
    APP_ABILITY_RESP_EVENT_NAME,
    KIT_SERVICE_CALLBACKS | KitCallbacks({KitCallback::ON_NEW_WANT, KitCallback::ON_ABILITY_RESULT}),
    KitReportCode::FIXED, false};

// Stopping addresses this bundle's own LifecycleCallbacksAbility (a page).
constexpr KitOperationCase STOP_CASE = {"TestStopAbility", KitReported::STOP_RESULT, {
    {KitTarget::MEMBER_WANT, 1, {STOP, PUBLISH}},
    {KitTarget::PAGE_BUNDLE, 1, {STOP, PUBLISH}},
    {KitTarget::PEER, 1, {STOP, PUBLISH}},
    {KitTarget::MEMBER_WANT, 3, {STOP, PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {STOP, PUBLISH}},
}};

// Row n serves sub-case n: "No." 2 starts the service bundle's target with INT_MAX, publishes,
// sleeps and then stops it. INT_MAX and INT_MIN try both ends of the int range.
constexpr KitOperationCase START_CASE = {"TestStartAbility", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {Start(0), PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {Start(INT_MAX), PUBLISH, Sleep(1), STOP}},
    {KitTarget::PEER, 1, {Start(INT_MIN), PUBLISH, Sleep(1), STOP}},
    {KitTarget::MEMBER_WANT, 3, {Start(0), PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {Start(0), PUBLISH}},
}};

constexpr KitOperationCase TERMINATE_CASE = KitPageTerminateCase(1, 1);

// The slots are positional: connect, stop, disconnect, start, terminate. The pointers share one
// type, so a swapped pair would compile and run the wrong case.
constexpr KitOperationTable OPERATIONS = {&KIT_CONNECT_ONLY_CASE, &STOP_CASE, &KIT_DISCONNECT_CASE, &START_CASE,
    &TERMINATE_CASE};

// Keeps the targets and step order of START_CASE, with START_SETTING as the start step. It is not
// in OPERATIONS; its test method runs it directly.
constexpr KitOperationCase START_WITH_SETTING_CASE = {"TestStartAbilityWithSetting", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {START_SETTING, PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {START_SETTING, PUBLISH, Sleep(1), STOP}},
    {KitTarget::PEER, 1, {START_SETTING, PUBLISH, Sleep(1), STOP}},
    {KitTarget::MEMBER_WANT, 3, {START_SETTING, PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {START_SETTING, PUBLISH}},
}};

// Sub-case 2 starts this bundle's LifecycleCallbacksAbility, whose end
// brings the result back (OnAbilityResult).
constexpr KitOperationCase START_FOR_RESULT_CASE = {"TestStartAbilityForResult", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {StartForResult(0), PUBLISH}},
    {KitTarget::PAGE_BUNDLE, 1, {StartForResult(INT_MAX), PUBLISH}},
    {KitTarget::PEER, 1, {StartForResult(INT_MIN), PUBLISH, Sleep(1), STOP}},
    {KitTarget::MEMBER_WANT, 3, {StartForResult(0), PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {StartForResult(0), PUBLISH}},
}};

}  // namespace

std::atomic<int> AbilityConnectCallback::onAbilityConnectDoneCount{0};
// "0" is not empty, so before the first start DoTestCase reaches its switch and falls to the
// default.
GuardedText AbilityAbility::sequenceNumber_("0");

AbilityAbility::AbilityAbility() : KitOperationAbility(RULES, OPERATIONS, KitRoute::ABILITY) {}

// The two page-only cases read the number without a log line.
void AbilityAbility::TestStartAbilityWithSetting()
{
    RunSubCase(START_WITH_SETTING_CASE, SubCaseOf(sequenceNumber_.Get()));
}

// With "No." 3 the peer is started with INT_MIN and the result is published before the sleep and
// the stop, so the report does not wait for them.
void AbilityAbility::TestStartAbilityForResult()
{
    RunSubCase(START_FOR_RESULT_CASE, SubCaseOf(sequenceNumber_.Get()));
}

// Does on request what DoTestCase does for "No." 15.
void AbilityAbility::StopSelfAbility()
{
    TerminateAbility();
}

// Since this runs after every lifecycle report, the chosen action is repeated at each later report
// while "No." stays the same.
void AbilityAbility::DoTestCase()
{
    // One copy serves both the empty check and the switch, so a start that changes the number in
    // between cannot split them.
    const std::string text = sequenceNumber_.Get();
    if (text.empty()) {
        return;
    }
    // 12, 14 and 15 lie beyond the five rows of the case tables here, so a "No." from 1 to 5
    // selects a row there and does nothing here.
    switch (SubCaseOf(text)) {
        case 15:
            TerminateAbility();
            break;
        case 14:
            // want_ was stored by StoreStart, so the stop addresses whatever the latest start of
            // this instance named.
            StopAbility(want_);
            break;
        case 12:
            PostTask<AbilityConnectCallback>();
            break;
        default:
            break;
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
