// The operation-case tables that several classes, or both kit bundles,
// share. A class's own tables lie in its source file. Sub-cases 1 to 5, in
// order; see kit_operation_cases.h for the steps.
#ifndef TALVERN_KIT_OPERATION_TABLES_H
#define TALVERN_KIT_OPERATION_TABLES_H

#include <memory>
#include <string>

#include "kit_operation_cases.h"
#include "lifecycle.h"

namespace QOVA {
namespace AppExecFwk {

// TestConnectAbility of the service AbilityAbility, AbilityConnectionAbility
// and AbilityContextAbility: every pass connects, reports, sleeps and
// disconnects; the classes differ in the sleeps, of sub-case 1 and of the
// others. Sub-cases 1 and 2 are what the classes call CaseIndexOne and
// CaseIndexTwo (ConnectCaseIndexOne, ConnectCaseIndexTwo).
constexpr KitOperationCase KitConnectCase(int sleepOne, int sleep)
{
    return {"TestConnectAbility", KitReported::CONNECT_RESULT, {
        {KitTarget::MEMBER_WANT, 1, {FRESH, CONNECT, PUBLISH, Sleep(sleepOne), DISCONNECT}},
        {KitTarget::SERVICE_BUNDLE, 1, {FRESH, CONNECT, PUBLISH, Sleep(sleep), DISCONNECT}},
        {KitTarget::PEER, 1, {FRESH, CONNECT, PUBLISH, Sleep(sleep), DISCONNECT}},
        {KitTarget::MEMBER_WANT, 3, {FRESH, CONNECT, PUBLISH, Sleep(sleep), DISCONNECT}},
        {KitTarget::MEMBER_WANT, 1, {LOCAL, CONNECT, PUBLISH, Sleep(sleep), DISCONNECT}},
    }};
}

// TestDisconnectAbility of the same classes and of the two lifecycle
// classes, and AbilityAbility's TestAbilityDisconnectAbility (`reportData`),
// by the sleep of sub-case 1, of 2 and 3, of each pass of 4 and of 5 (0:
// none). Sub-cases 1 and 2 are DisconnectCaseIndexOne and
// DisconnectCaseIndexTwo (AbilityDisconnectCaseIndexOne and
// AbilityDisconnectCaseIndexTwo).
constexpr KitOperationCase KitDisconnectCase(
    const char *reportData, int sleepOne, int sleepTargets, int sleepFour, int sleepFive)
{
    return {reportData, KitReported::CONNECT_RESULT, {
        {KitTarget::MEMBER_WANT, 1, {FRESH, CONNECT, PUBLISH, Sleep(sleepOne), DISCONNECT}},
        {KitTarget::SERVICE_BUNDLE, 1, {FRESH, CONNECT, PUBLISH, Sleep(sleepTargets), DISCONNECT}},
        {KitTarget::PEER, 1, {FRESH, CONNECT, PUBLISH, Sleep(sleepTargets), DISCONNECT}},
        {KitTarget::MEMBER_WANT, 3, {FRESH, CONNECT, PUBLISH, Sleep(sleepFour), DISCONNECT}},
        {KitTarget::SUFFIXED_BUNDLE, 1, {FRESH, CONNECT, PUBLISH, Sleep(sleepFive), DISCONNECT}},
    }};
}

// TestDisconnectAbility without sleeps: the service AbilityAbility and the
// two lifecycle classes.
inline constexpr KitOperationCase KIT_DISCONNECT_CASE = KitDisconnectCase("TestDisconnectAbility", 0, 0, 0, 0);

// TestStopAbility of the service AbilityAbility, and of every context-route
// class but the page AbilityAbility: no sub-case starts its target first.
inline constexpr KitOperationCase KIT_STOP_CASE = {"TestStopAbility", KitReported::STOP_RESULT, {
    {KitTarget::MEMBER_WANT, 1, {STOP, PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {STOP, PUBLISH}},
    {KitTarget::PEER, 1, {STOP, PUBLISH}},
    {KitTarget::MEMBER_WANT, 3, {STOP, PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {STOP, PUBLISH}},
}};

// TestStartAbility and TestTerminateAbility of AbilityConnectionAbility and
// the two lifecycle classes (both bundles): every start with request code 0.
inline constexpr KitOperationCase KIT_CONTEXT_START_CASE = {"TestStartAbility", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {Start(0), PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {Start(0), PUBLISH}},
    {KitTarget::PEER, 1, {Start(0), PUBLISH}},
    {KitTarget::MEMBER_WANT, 3, {Start(0), PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {Start(0), PUBLISH}},
}};

inline constexpr KitOperationCase KIT_CONTEXT_TERMINATE_CASE = {"TestTerminateAbility", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {TERMINATE, PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {Start(0), TERMINATE, PUBLISH}},
    {KitTarget::PEER, 1, {Start(0), TERMINATE, PUBLISH}},
    {KitTarget::MEMBER_WANT, 3, {TERMINATE, PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {Start(0), TERMINATE, PUBLISH}},
}};

// TestConnectAbility of the two lifecycle classes (both bundles), of the
// page AbilityAbility and of the page AbilityContextAbility: no sleep and no
// disconnect; the local pair of sub-case 5 stays with the platform.
inline constexpr KitOperationCase KIT_CONNECT_ONLY_CASE = {"TestConnectAbility", KitReported::CONNECT_RESULT, {
    {KitTarget::MEMBER_WANT, 1, {FRESH, CONNECT, PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {FRESH, CONNECT, PUBLISH}},
    {KitTarget::PEER, 1, {FRESH, CONNECT, PUBLISH}},
    {KitTarget::MEMBER_WANT, 3, {FRESH, CONNECT, PUBLISH}},
    {KitTarget::MEMBER_WANT, 1, {LOCAL, CONNECT, PUBLISH}},
}};

// TestTerminateAbility of the page AbilityAbility and AbilityContextAbility:
// every report follows the terminate request; they differ in the sleep after
// each terminate of sub-case 4 and before the terminate of 5 (0: none).
constexpr KitOperationCase KitPageTerminateCase(int sleepFour, int sleepFive)
{
    return {"TestTerminateAbility", KitReported::ONE, {
        {KitTarget::MEMBER_WANT, 1, {TERMINATE, PUBLISH}},
        {KitTarget::SERVICE_BUNDLE, 1, {Start(0), Sleep(1), STOP, Sleep(1), TERMINATE, PUBLISH}},
        {KitTarget::PEER, 1, {Start(0), Sleep(1), STOP, Sleep(1), TERMINATE, PUBLISH}},
        {KitTarget::MEMBER_WANT, 3, {TERMINATE, Sleep(sleepFour), PUBLISH}},
        {KitTarget::SUFFIXED_BUNDLE, 1, {Start(0), Sleep(sleepFive), TERMINATE, PUBLISH}},
    }};
}

// The five operation cases of the two lifecycle classes, in both bundles.
inline constexpr KitOperationTable KIT_LIFECYCLE_OPERATIONS = {&KIT_CONNECT_ONLY_CASE, &KIT_STOP_CASE,
    &KIT_DISCONNECT_CASE, &KIT_CONTEXT_START_CASE, &KIT_CONTEXT_TERMINATE_CASE};

// AbilityAbility's own cases, the same in both bundles (ability route).
inline constexpr KitOperationCase KIT_ABILITY_START_ABILITY_CASE = {"TestAbilityStartAbility", KitReported::ONE, {
    {KitTarget::MEMBER_WANT, 1, {START_PLAIN, PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {START_PLAIN, PUBLISH, Sleep(1), STOP}},
    {KitTarget::PEER, 1, {START_PLAIN, PUBLISH, Sleep(1), STOP}},
    {KitTarget::MEMBER_WANT, 3, {START_PLAIN, PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {START_PLAIN, PUBLISH}},
}};

inline constexpr KitOperationCase KIT_ABILITY_CONNECT_ABILITY_CASE = {
    "TestAbilityConnectAbility", KitReported::CONNECT_RESULT, {
    {KitTarget::MEMBER_WANT, 1, {FRESH, CONNECT, PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {FRESH, CONNECT, PUBLISH, Sleep(2), DISCONNECT}},
    {KitTarget::PEER, 1, {FRESH, CONNECT, PUBLISH, Sleep(2), DISCONNECT}},
    {KitTarget::MEMBER_WANT, 3, {FRESH, CONNECT, PUBLISH}},
    {KitTarget::MEMBER_WANT, 1, {LOCAL, CONNECT, PUBLISH}},
}};

inline constexpr KitOperationCase KIT_ABILITY_STOP_ABILITY_CASE = {"TestAbilityStopAbility", KitReported::STOP_RESULT, {
    {KitTarget::MEMBER_WANT, 1, {STOP, PUBLISH}},
    {KitTarget::SERVICE_BUNDLE, 1, {START_PLAIN, Sleep(1), STOP, PUBLISH}},
    {KitTarget::PEER, 1, {START_PLAIN, Sleep(1), STOP, PUBLISH}},
    {KitTarget::MEMBER_WANT, 3, {STOP, PUBLISH}},
    {KitTarget::SUFFIXED_BUNDLE, 1, {START_PLAIN, STOP, PUBLISH}},
}};

inline constexpr KitOperationCase KIT_ABILITY_DISCONNECT_ABILITY_CASE =
    KitDisconnectCase("TestAbilityDisconnectAbility", 1, 1, 1, 1);

// How often sub-case 2 of TestAbilityGetLifecycle calls GetLifecycle in the
// service flavour and in the page flavour.
inline constexpr int KIT_GET_LIFECYCLE_CALLS = 1024;
inline constexpr int KIT_PAGE_GET_LIFECYCLE_CALLS = 3;

// TestAbilityGetLifecycle, sub-cases 1 to 6, on the object the case runs on
// (AbilityT: a kit ability with Publish); any other n does nothing. Sub-case
// 2 calls GetLifecycle `calls` times, each result released at once, and
// reports once; 3 reports the lifecycle state; 4 to 6 add, dispatch event 0
// and remove with an empty observer. The others report 1.
template <typename AbilityT>
void RunAbilityGetLifecycle(AbilityT &ability, int n, int calls)
{
    if (n < 1 || n > 6) {
        return;
    }
    const std::shared_ptr<ILifecycleObserver> noObserver;
    int code = 1;
    if (n == 2) {
        for (int call = 0; call < calls; call++) {
            ability.GetLifecycle();
        }
    } else if (std::shared_ptr<LifeCycle> lifecycle = ability.GetLifecycle()) {
        if (n == 3) {
            code = static_cast<int>(lifecycle->GetLifecycleState());
        } else if (n == 4) {
            lifecycle->AddObserver(noObserver);
        } else if (n == 5) {
            lifecycle->DispatchLifecycle(static_cast<LifeCycle::Event>(0));
        } else if (n == 6) {
            lifecycle->RemoveObserver(noObserver);
        }
    }
    ability.Publish(code, "TestAbilityGetLifecycle");
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_OPERATION_TABLES_H
