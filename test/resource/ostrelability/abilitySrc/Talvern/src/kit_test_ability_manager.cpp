/*
 * Runs ability-manager test cases on request and publishes "1" or "0" under the request's code. A
 * received event goes from the subscriber to AbilityManagerStByCode, which runs a case from the
 * table built in the constructor; the case either queries the AbilityManager itself or hands its
 * code to a peer ability. The lifecycle callbacks publish words of their own under code 0. Two
 * cases can't finish within their own call: they arm process-wide atomics, and OnBackground or
 * OnActive completes the work later. Requests are received only between the subscription in
 * OnStart and its removal in OnStop.
 */
#include "kit_test_ability_manager.h"

#include <atomic>
#include <climits>
#include <map>
#include <new>

#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "kit_event_names.h"
#include "kit_terminating_subscriber.h"
#include "process_info.h"
#include "test_utils.h"

// The bundle this ability is built into: the kit bundle, or the
// ability-manager bundle that carries it alone.
#ifndef KIT_MANAGER_OWN_BUNDLE
#define KIT_MANAGER_OWN_BUNDLE "com.qova.ostrl.AppKit"
#endif

namespace QOVA {
namespace AppExecFwk {

// The constructor attribute makes this run when the binary is loaded, so the name is registered
// without an explicit call. Only the factory is stored then; no ability is created yet.
void RegisterAAKitTestAbilityManager() __attribute__((constructor));
void RegisterAAKitTestAbilityManager()
{
    AbilityLoader::GetInstance().RegisterAbility("KitTestAbilityManager", []() -> Ability * {
        // The nothrow form covers only the memory of the object itself. The constructor fills a
        // map and can still throw bad_alloc, which the catch turns into the same null result.
        try {
            return new (std::nothrow) KitTestAbilityManager();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

namespace {
const std::string PEER_BUNDLE = "com.qova.ostrl.AppKitAbilityManager";
const std::string PEER_ABILITY = "KitTestAbilityManagerSecond";
const std::string OWN_ABILITY = "KitTestAbilityManager";
// Serves both as the bundle whose data is cleared and as the process name the cases look for, so
// the build's macro changes both together.
const std::string OWN_BUNDLE = KIT_MANAGER_OWN_BUNDLE;
const std::string LAUNCHER_ABILITY = "com.qova.launcher.MainAbility";
const std::string LAUNCHER_PROCESS = "com.qova.launcher";

// The armed steps, for every instance in the process: written by cases on
// the common-event thread, read by the lifecycle callbacks.
std::atomic<bool> g_moveToTopArmed{false};
// The request code OnActive answers with; -1 while no move is waiting.
std::atomic<int> g_armedCode{-1};
// Set by the clear-data case and taken back by the first OnBackground that sees it.
std::atomic<bool> g_clearDataArmed{false};

constexpr int OWN_STACK_ID = 1;
constexpr int LAUNCHER_STACK_ID = 0;
// The cast takes the bare number, so a reordering of AppProcessState would change what the state
// case looks for without a compile error.
constexpr AppProcessState FOREGROUND_STATE = static_cast<AppProcessState>(2);
// More than one on purpose: with a limit of 1, a second mission could not show up and
// IsOwnMissionAlone could not tell that there was one.
constexpr int MISSION_QUERY_MAX = 3;
constexpr int MISSION_QUERY_FLAGS = 1;
// The check value of the mission of this ability alone: its one page.
constexpr int32_t OWN_MISSION_CHECK = 1;

// The one mission of a query, when there is exactly one and it is this
// ability's alone.
bool IsOwnMissionAlone(const std::vector<AAFwk::AbilityMissionInfo> &missions)
{
    // The size test comes first, so missions[0] is not read from an empty list. Two missions fail
    // even when one of them has a single ability.
    return missions.size() == 1 && missions[0].abilityCount == OWN_MISSION_CHECK;
}
}  // namespace

// The lambda captures this, so an entry of the table may run only while the ability object is
// alive.
#define KIT_CASE(name) [this](int code) { name(code); }

KitTestAbilityManager::KitTestAbilityManager()
{
    // A request names a case by numbers alone, so the place in a list ties a number to its case.
    // Moving or inserting an entry changes which case an existing request reaches; new cases
    // belong at the end of their list.
    mapStKitFunc_ = {
        {ABILITY_MANAGER_CLEAR_UP_APPLICATION_DATA, {KIT_CASE(AbilityManagerClearUpApplicationDataCase1)}},
        {ABILITY_MANAGER_GET_ALL_RUNNING_PROCESSES,
            {KIT_CASE(AbilityManagerGetAllRunningProcessesCase1), KIT_CASE(AbilityManagerGetAllRunningProcessesCase2),
                KIT_CASE(AbilityManagerGetAllRunningProcessesCase3), KIT_CASE(AbilityManagerGetAllRunningProcessesCase4),
                KIT_CASE(AbilityManagerGetAllRunningProcessesCase5), KIT_CASE(AbilityManagerGetAllRunningProcessesCase6),
                KIT_CASE(AbilityManagerGetAllRunningProcessesCase7), KIT_CASE(AbilityManagerGetAllRunningProcessesCase8),
                KIT_CASE(AbilityManagerGetAllRunningProcessesCase9),
                KIT_CASE(AbilityManagerGetAllRunningProcessesCase10)}},
        {ABILITY_MANAGER_GET_ALL_STACK_INFO,
            {KIT_CASE(AbilityManagerGetAllStackInfoCase1), KIT_CASE(AbilityManagerGetAllStackInfoCase2),
                KIT_CASE(AbilityManagerGetAllStackInfoCase3), KIT_CASE(AbilityManagerGetAllStackInfoCase4),
                KIT_CASE(AbilityManagerGetAllStackInfoCase5), KIT_CASE(AbilityManagerGetAllStackInfoCase6),
                KIT_CASE(AbilityManagerGetAllStackInfoCase7), KIT_CASE(AbilityManagerGetAllStackInfoCase8),
                KIT_CASE(AbilityManagerGetAllStackInfoCase9)}},
        {ABILITY_MANAGER_QUERY_RECENT_ABILITY_MISSION_INFO,
            {KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase1),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase2),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase3),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase4),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase5),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase6),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase7),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase8),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase9),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase10),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase11),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase12),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase13),
                KIT_CASE(AbilityManagerQueryRecentAbilityMissionInfoCase14)}},
        {ABILITY_MANAGER_QUERY_RUNNING_ABILITY_MISSION_INFO,
            {KIT_CASE(AbilityManagerQueryRunningAbilityMissionInfoCase1),
                KIT_CASE(AbilityManagerQueryRunningAbilityMissionInfoCase2),
                KIT_CASE(AbilityManagerQueryRunningAbilityMissionInfoCase3),
                KIT_CASE(AbilityManagerQueryRunningAbilityMissionInfoCase4),
                KIT_CASE(AbilityManagerQueryRunningAbilityMissionInfoCase5),
                KIT_CASE(AbilityManagerQueryRunningAbilityMissionInfoCase6),
                KIT_CASE(AbilityManagerQueryRunningAbilityMissionInfoCase7),
                KIT_CASE(AbilityManagerQueryRunningAbilityMissionInfoCase8),
                KIT_CASE(AbilityManagerQueryRunningAbilityMissionInfoCase9)}},
        {ABILITY_MANAGER_MOVE_MISSION_TO_TOP,
            {KIT_CASE(AbilityManagerMoveMissionToTopCase1), KIT_CASE(AbilityManagerMoveMissionToTopCase2)}},
    };
}

#undef KIT_CASE

KitTestAbilityManager::~KitTestAbilityManager() = default;

// Lifecycle words go out under code 0, unlike case answers, which carry the request's code. The
// ability's name is put directly before the word, so that a listener can tell whose callback ran.
void KitTestAbilityManager::Report(const std::string &word)
{
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, 0, GetAbilityName() + word);
}

void KitTestAbilityManager::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("KitTestAbilityManager::onStart");
    Ability::OnStart(want);
    // Subscribed before the report, so that whoever waits for the start word can send a request as
    // soon as it arrives.
    SubscribeEvent(APP_KIT_MANAGER_REQ_EVENTS);
    Report(LIFECYCLE_ON_START);
}

void KitTestAbilityManager::OnStop()
{
    APP_LOGI("KitTestAbilityManager::onStop");
    Ability::OnStop();
    // The subscriber holds a plain pointer to this ability, so its delivery has to end with the
    // ability. This must be the very object SubscribeEvent registered.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    Report(LIFECYCLE_ON_STOP);
}

void KitTestAbilityManager::OnActive()
{
    APP_LOGI("KitTestAbilityManager::OnActive");
    Ability::OnActive();
    // The exchange reads and clears the flag in one step, so an armed move is answered once; later
    // activations find it false and publish only their lifecycle word.
    if (g_moveToTopArmed.exchange(false)) {
        // Becoming active again is the expected result itself, so the answer is a fixed "1".
        // Reading the code also puts it back to -1.
        TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, g_armedCode.exchange(-1), std::to_string(true));
    }
    Report(LIFECYCLE_ON_ACTIVE);
}

void KitTestAbilityManager::OnInactive()
{
    APP_LOGI("KitTestAbilityManager::OnInactive");
    Ability::OnInactive();
    Report(LIFECYCLE_ON_INACTIVE);
}

void KitTestAbilityManager::OnBackground()
{
    APP_LOGI("KitTestAbilityManager::OnBackground");
    Ability::OnBackground();
    // Only a load, not an exchange: the flag has to stay set until OnActive, which publishes the
    // answer after the move.
    if (g_moveToTopArmed.load()) {
        // Back to the top when the one recent mission is this ability's.
        auto missions = AbilityManager::GetInstance().QueryRecentAbilityMissionInfo(MISSION_QUERY_MAX,
            MISSION_QUERY_FLAGS);
        if (IsOwnMissionAlone(missions)) {
            auto manager = GetAbilityManager();
            if (manager != nullptr) {
                manager->MoveMissionToTop(missions[0].id);
            }
        }
    }
    // Taken back before the clearing starts, so one request clears the data once, however often
    // the ability goes to the background afterwards.
    if (g_clearDataArmed.exchange(false)) {
        AbilityManager::GetInstance().ClearUpApplicationData(OWN_BUNDLE);
    }
    Report(LIFECYCLE_ON_BACKGROUND);
}

void KitTestAbilityManager::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("KitTestAbilityManager::OnForeground");
    Ability::OnForeground(want);
    Report(LIFECYCLE_ON_FOREGROUND);
}

void KitTestAbilityManager::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("KitTestAbilityManager::OnNewWant");
    Ability::OnNewWant(want);
    Report(LIFECYCLE_ON_NEW_WANT);
}

// The member keeps the subscriber at hand for OnStop, which needs the same object to unsubscribe.
// The subscriber gets this as a plain pointer and does not own the ability.
void KitTestAbilityManager::SubscribeEvent(const std::vector<std::string> &eventList)
{
    subscriber_ = std::make_shared<KitTestManagerEventSubscriber>(KitSubscribeInfo(eventList), this);
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

// The subscriber's way into the case table. A pair of indexes that RunKitCase turns down is only
// logged; no answer is published here, so the requester has to expect silence for it.
void KitTestAbilityManager::AbilityManagerStByCode(int apiIndex, int caseIndex, int code)
{
    APP_LOGI("KitTestAbilityManager::AbilityManagerStByCode");
    if (!RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code)) {
        APP_LOGI("AbilityManagerStByCode error");
    }
}

// Compares whole names: looking for "com.qova.launcher" does not match a process whose name merely
// begins with it. The result goes out as "1" or "0", since std::to_string takes the bool as an
// int.
void KitTestAbilityManager::CompareProcessName(std::vector<RunningProcessInfo> &info, const std::string &processName,
    int code)
{
    bool result = AnyRunningProcess(info,
        [&processName](const RunningProcessInfo &process) { return process.processName == processName; });
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(result));
}

// Name and state have to hold for the same process. With the named process in another state and
// some other process in the wanted state, neither entry matches.
void KitTestAbilityManager::CompareProcessState(std::vector<RunningProcessInfo> &info,
    const std::string &processName, AppProcessState processState, int code)
{
    bool result = AnyRunningProcess(info, [&processName, processState](const RunningProcessInfo &process) {
        return process.processName == processName && process.state == processState;
    });
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(result));
}

// Starts the given ability with the request packed into the want, so that the started ability can
// tell which case is meant and which code belongs to it.
void KitTestAbilityManager::StartAbilitySelf(const std::string &bundleName, const std::string &abilityName,
    AbilityManagerApi api, int caseIndex, int code)
{
    // The parameters are a map of strings, so the three numbers travel as text and the receiver
    // has to read them back as such: code 7 arrives as "7".
    std::map<std::string, std::string> params = {
        {"apiIndex", std::to_string(api)},
        {"caseIndex", std::to_string(caseIndex)},
        {"code", std::to_string(code)},
    };
    // The ability name goes before the bundle name here, the reverse of this method's own
    // parameter order; both are strings, so a swap would compile.
    AAFwk::Want want = TestUtils::MakeWant("", abilityName, bundleName, params);
    StartAbility(want);
}

// Passes a case on to the peer ability and publishes nothing itself. The index is not this
// ability's case number: for each api, the calls below count from 0, starting at the first case
// that is handed over.
void KitTestAbilityManager::HandOver(AbilityManagerApi api, int caseIndex, int code)
{
    StartAbilitySelf(PEER_BUNDLE, PEER_ABILITY, api, caseIndex, code);
}

// Fills stackInfo with the stack that has the given id. Callers pass in an EmptyStack result, so
// that a stack that isn't found shows as one without missions.
void KitTestAbilityManager::GetAllStackInfo(AAFwk::MissionStackInfo &stackInfo, int id)
{
    CopyMissionStack(AbilityManager::GetInstance().GetAllStackInfo(), id, stackInfo);
}

// The limit and the flags stand at opposite ends of the parameters, with the code and the expected
// count between them: (3, code, 1, 2) asks for up to three missions with flags 2 and answers "1"
// only if exactly one comes back.
void KitTestAbilityManager::QueryRecentAbilityMissionInfoParam(int numMax, int code, unsigned int expected,
    int flags)
{
    auto missions = AbilityManager::GetInstance().QueryRecentAbilityMissionInfo(numMax, flags);
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(missions.size() == expected));
}

// The running query takes no flags, so its cases differ only in limit and expected count. The
// count must match exactly: with 1 expected, two missions give "0".
void KitTestAbilityManager::QueryRunningAbilityMissionInfoParam(int numMax, int code, unsigned int expected)
{
    auto missions = AbilityManager::GetInstance().QueryRunningAbilityMissionInfo(numMax);
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(missions.size() == expected));
}

// ---- clearing application data

void KitTestAbilityManager::AbilityManagerClearUpApplicationDataCase1(int code)
{
    // Armed before the peer is started, because that start can send this ability to the
    // background, where OnBackground does the clearing. Armed afterwards, the flag could miss that
    // callback.
    g_clearDataArmed.store(true);
    HandOver(ABILITY_MANAGER_CLEAR_UP_APPLICATION_DATA, 0, code);
}

// ---- running processes

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase1(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // Held in a named variable because CompareProcessName takes a non-const reference, which
    // cannot bind to the returned temporary.
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    CompareProcessName(processes, OWN_BUNDLE, code);
}

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase2(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    // Looks for a process other than this ability's own, so the list has to reach beyond the
    // caller.
    CompareProcessName(processes, LAUNCHER_PROCESS, code);
}

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase3(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    auto own = GetProcessInfo();
    // Without process information the && stops before the lambda can use the null pointer, and the
    // answer is "0".
    bool result = own != nullptr && AnyRunningProcess(processes, [&own](const RunningProcessInfo &process) {
        // The pid ties the entry to the very process this code runs in; the name alone would also
        // fit another process of the same name.
        return process.processName == OWN_BUNDLE && process.pid == own->GetPid();
    });
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(result));
}

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase4(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    // The state is read at the moment of the query, so the case expects the ability not to have
    // been sent to the background before the request.
    CompareProcessState(processes, OWN_BUNDLE, FOREGROUND_STATE, code);
}

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase5(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // This and the next five cases are handed over with their number less 5: case 5 passes 0, case
    // 10 passes 5.
    HandOver(ABILITY_MANAGER_GET_ALL_RUNNING_PROCESSES, 0, code);
}

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase6(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_GET_ALL_RUNNING_PROCESSES, 1, code);
}

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase7(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_GET_ALL_RUNNING_PROCESSES, 2, code);
}

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase8(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_GET_ALL_RUNNING_PROCESSES, 3, code);
}

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase9(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_GET_ALL_RUNNING_PROCESSES, 4, code);
}

void KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase10(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_GET_ALL_RUNNING_PROCESSES, 5, code);
}

// ---- mission stacks

namespace {
// The name of the stack's first mission's first ability ("" when there is
// none).
std::string FirstAbilityName(const AAFwk::MissionStackInfo &stack)
{
    // The order matters: the second test reads missionRecords[0], which exists only when the first
    // has found the list not empty.
    if (stack.missionRecords.empty() || stack.missionRecords[0].abilityRecordInfos.empty()) {
        return std::string();
    }
    return stack.missionRecords[0].abilityRecordInfos[0].abilityName;
}

// A starting value that matches neither stack id used here, 0 or 1. If no stack is copied over it,
// the cases see zero missions and an empty ability name, and so answer "0".
AAFwk::MissionStackInfo EmptyStack()
{
    AAFwk::MissionStackInfo stack;
    stack.id = -1;
    return stack;
}
}  // namespace

void KitTestAbilityManager::AbilityManagerGetAllStackInfoCase1(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    AAFwk::MissionStackInfo stack = EmptyStack();
    GetAllStackInfo(stack, OWN_STACK_ID);
    // Exactly one mission must be in the stack; both an empty stack and a second mission give "0".
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(stack.missionRecords.size() == 1));
}

void KitTestAbilityManager::AbilityManagerGetAllStackInfoCase2(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    AAFwk::MissionStackInfo stack = EmptyStack();
    GetAllStackInfo(stack, OWN_STACK_ID);
    // A stack without missions yields "", which differs from OWN_ABILITY, so no separate test for
    // a missing stack is needed.
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(FirstAbilityName(stack) == OWN_ABILITY));
}

void KitTestAbilityManager::AbilityManagerGetAllStackInfoCase3(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    AAFwk::MissionStackInfo stack = EmptyStack();
    GetAllStackInfo(stack, LAUNCHER_STACK_ID);
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(stack.missionRecords.size() == 1));
}

void KitTestAbilityManager::AbilityManagerGetAllStackInfoCase4(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    AAFwk::MissionStackInfo stack = EmptyStack();
    GetAllStackInfo(stack, LAUNCHER_STACK_ID);
    // The launcher's ability is expected under its long, dotted name, while OWN_ABILITY is a bare
    // one; each has to equal the recorded text exactly.
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code,
        std::to_string(FirstAbilityName(stack) == LAUNCHER_ABILITY));
}

void KitTestAbilityManager::AbilityManagerGetAllStackInfoCase5(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // The hand-over offset is 5 here as well: cases 5 to 9 pass 0 to 4.
    HandOver(ABILITY_MANAGER_GET_ALL_STACK_INFO, 0, code);
}

void KitTestAbilityManager::AbilityManagerGetAllStackInfoCase6(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_GET_ALL_STACK_INFO, 1, code);
}

void KitTestAbilityManager::AbilityManagerGetAllStackInfoCase7(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_GET_ALL_STACK_INFO, 2, code);
}

void KitTestAbilityManager::AbilityManagerGetAllStackInfoCase8(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_GET_ALL_STACK_INFO, 3, code);
}

void KitTestAbilityManager::AbilityManagerGetAllStackInfoCase9(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_GET_ALL_STACK_INFO, 4, code);
}

// ---- recent and running missions

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase1(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // Flags 2 find one mission in case 6, so the empty result expected here can be put down to the
    // negative limit alone.
    QueryRecentAbilityMissionInfoParam(-1, code, 0, 2);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase2(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // From here the limit is a usable 3 and the flags vary: -1, 0 and 3 must find nothing, while 1
    // and 2 must find one mission.
    QueryRecentAbilityMissionInfoParam(3, code, 0, -1);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase3(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    QueryRecentAbilityMissionInfoParam(3, code, 0, 0);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase4(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    QueryRecentAbilityMissionInfoParam(3, code, 0, 3);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase5(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // The limit is an upper bound, not a demand: three are allowed, but one is expected because a
    // single mission should exist.
    QueryRecentAbilityMissionInfoParam(3, code, 1, 1);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase6(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    QueryRecentAbilityMissionInfoParam(3, code, 1, 2);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase7(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // Goes further than the count in case 5: the one mission found must also hold exactly one
    // ability.
    auto missions = AbilityManager::GetInstance().QueryRecentAbilityMissionInfo(MISSION_QUERY_MAX, MISSION_QUERY_FLAGS);
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(IsOwnMissionAlone(missions)));
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase8(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // The offset is 8 in this group: cases 8 to 10 pass 0 to 2. The cases after them run here
    // again.
    HandOver(ABILITY_MANAGER_QUERY_RECENT_ABILITY_MISSION_INFO, 0, code);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase9(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_QUERY_RECENT_ABILITY_MISSION_INFO, 1, code);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase10(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_QUERY_RECENT_ABILITY_MISSION_INFO, 2, code);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase11(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // The lowest int as limit, with flags that work in case 5, so only the limit can empty the
    // result.
    QueryRecentAbilityMissionInfoParam(INT_MIN, code, 0, 1);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase12(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // The highest int is still a valid limit and must not be refused or overflow; the one existing
    // mission has to come back.
    QueryRecentAbilityMissionInfoParam(INT_MAX, code, 1, 1);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase13(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // This case and the next keep the limit at 3 and take the flags to the two ends of the int
    // range; both must find nothing.
    QueryRecentAbilityMissionInfoParam(3, code, 0, INT_MIN);
}

void KitTestAbilityManager::AbilityManagerQueryRecentAbilityMissionInfoCase14(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    QueryRecentAbilityMissionInfoParam(3, code, 0, INT_MAX);
}

void KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase1(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    QueryRunningAbilityMissionInfoParam(-1, code, 0);
}

void KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase2(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // Zero as a limit is expected to give an empty list, not to stand for "no limit".
    QueryRunningAbilityMissionInfoParam(0, code, 0);
}

void KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase3(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    QueryRunningAbilityMissionInfoParam(3, code, 1);
}

void KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase4(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // The same test as for the recent missions, so both queries are held to one mission with one
    // ability.
    auto missions = AbilityManager::GetInstance().QueryRunningAbilityMissionInfo(MISSION_QUERY_MAX);
    TestUtils::PublishEvent(APP_KIT_MANAGER_RESP_EVENT_NAME, code, std::to_string(IsOwnMissionAlone(missions)));
}

void KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase5(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // The offset is 5 in this group: cases 5 to 7 pass 0 to 2.
    HandOver(ABILITY_MANAGER_QUERY_RUNNING_ABILITY_MISSION_INFO, 0, code);
}

void KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase6(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_QUERY_RUNNING_ABILITY_MISSION_INFO, 1, code);
}

void KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase7(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    HandOver(ABILITY_MANAGER_QUERY_RUNNING_ABILITY_MISSION_INFO, 2, code);
}

void KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase8(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // With case 9, covers the ends of the int range: the lowest limit must give nothing, the
    // highest the one running mission.
    QueryRunningAbilityMissionInfoParam(INT_MIN, code, 0);
}

void KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase9(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    QueryRunningAbilityMissionInfoParam(INT_MAX, code, 1);
}

// ---- moving a mission to the top

void KitTestAbilityManager::AbilityManagerMoveMissionToTopCase1(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // Nothing is armed here, so OnBackground makes no move for this case and OnActive publishes no
    // answer for it; both are left to the peer.
    HandOver(ABILITY_MANAGER_MOVE_MISSION_TO_TOP, 0, code);
}

void KitTestAbilityManager::AbilityManagerMoveMissionToTopCase2(int code)
{
    APP_LOGI("KitTestAbilityManager::%{public}s", __func__);
    // The code first: OnActive reads it once it sees the move armed.
    g_armedCode.store(code);
    // Atomic stores and exchanges are sequentially consistent by default, so a thread that sees
    // this flag set also sees the code stored before it.
    g_moveToTopArmed.store(true);
    AAFwk::Want home;
    // The want names no bundle or ability, only the home entity. Bringing up the home screen sends
    // this ability to the background, where OnBackground asks for the move back to the top;
    // OnActive then answers.
    home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
    StartAbility(home);
}

// ---- the subscriber

KitTestManagerEventSubscriber::KitTestManagerEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp,
    KitTestAbilityManager *ability)
    : CommonEventSubscriber(sp), kitTestAbilityManager_(ability)
{
    // The key is the first part of a request's text. It has no underscore, since that is the
    // character at which SplitCommandParts cuts.
    mapTestFunc_ = {
        {"AbilityManagerApi", [this](int apiIndex, int caseIndex, int code) {
             AbilityManagerStByCode(apiIndex, caseIndex, code);
         }},
    };
}

KitTestManagerEventSubscriber::~KitTestManagerEventSubscriber() = default;

void KitTestManagerEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    // The macro gets both ways a request can go: the map for running a case, and the method that
    // ends the ability.
    KIT_TERMINATING_RECEIVE(data, APP_KIT_MANAGER_REQ_EVENT_NAME, mapTestFunc_, KitTerminateAbility);
}

void KitTestManagerEventSubscriber::AbilityManagerStByCode(int apiIndex, int caseIndex, int code)
{
    // The pointer is not owned and may be null from the constructor on; a request is then dropped
    // without an answer.
    if (kitTestAbilityManager_ != nullptr) {
        kitTestAbilityManager_->AbilityManagerStByCode(apiIndex, caseIndex, code);
    }
}

// Ends the ability on request from outside, so that a test can close it without a case of its own.
void KitTestManagerEventSubscriber::KitTerminateAbility()
{
    if (kitTestAbilityManager_ != nullptr) {
        kitTestAbilityManager_->TerminateAbility();
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
