/*
 * Runs one test case per activation of a page and publishes the outcome as an event. The starting
 * want carries an API index, a case index and a code as strings; OnStart and OnNewWant store them,
 * and OnActive converts them, clears them and looks the case up in the table the constructor
 * built. Most cases query the ability manager and publish "1" or "0" at once under the request's
 * code. Two only arm a process-wide flag, and a later OnActive or OnStop publishes for them.
 * Lifecycle callbacks report separately on their own event, and the subscriber ends the page on
 * command.
 */
#include "kit_test_ability_manager_second.h"

#include <new>

#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "kit_event_names.h"
#include "kit_publish_event.h"
#include "kit_terminating_subscriber.h"
#include "process_info.h"

namespace QOVA {
namespace AppExecFwk {

// Runs when the module is loaded, so the factory is registered before a start request can ask for
// this name. The name is written as a literal because the string constants below may not be
// constructed yet at that moment.
void RegisterAAKitTestAbilityManagerSecond() __attribute__((constructor));
void RegisterAAKitTestAbilityManagerSecond()
{
    AbilityLoader::GetInstance().RegisterAbility("KitTestAbilityManagerSecond", []() -> Ability * {
        // Two failures end in nullptr here. The nothrow form covers only the allocation of the
        // object itself; the constructor also allocates while filling the case table, and a
        // bad_alloc from there would otherwise leave the factory as an exception.
        try {
            return new (std::nothrow) KitTestAbilityManagerSecond();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

namespace {
const std::string REQUEST_EVENT = "requ_com_qova_ostrl_appkit_manager_second_ability";
// Copies REQUEST_EVENT, so it has to stay below it: constants of one file are constructed in the
// order they are written.
const std::vector<std::string> REQUEST_EVENTS = {REQUEST_EVENT};
const std::string LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_manager_second_ability";
// Verdicts travel on a different event from the lifecycle reports above, so a listener that wants
// both has to subscribe to both names.
const std::string VERDICT_EVENT = "resp_com_qova_ostrl_appkit_manager_ability";
const std::string WORD_ON_START = ":OnStart";
const std::string WORD_ON_STOP = ":OnStop";
const std::string WORD_ON_ACTIVE = ":OnActive";
const std::string WORD_ON_INACTIVE = ":OnInactive";
const std::string WORD_ON_BACKGROUND = ":OnBackground";
const std::string WORD_ON_FOREGROUND = ":OnForeground";
const std::string WORD_ON_NEW_WANT = ":OnNewWant";
const std::string OWN_PROCESS = "com.qova.ostrl.AppKitAbilityManager";
// Used in two roles: as a process name in the running-process cases and as the bundle name of a
// mission's base ability in CheckMission.
const std::string FIRST_BUNDLE = "com.qova.ostrl.AppKitAbilityManagerFirst";
const std::string LAUNCHER_PROCESS = "com.qova.launcher";
const std::string LAUNCHER_ABILITY = "com.qova.launcher.MainAbility";
const std::string OWN_ABILITY = "KitTestAbilityManagerSecond";
const std::string STARTER_ABILITY = "KitTestAbilityManager";
const std::string TERMINATE_COMMAND = "TerminateAbility";
const std::string PARAM_API_INDEX = "apiIndex";
const std::string PARAM_CASE_INDEX = "caseIndex";
const std::string PARAM_CODE = "code";

// Results armed by a case and published by a later callback, for every
// instance in the process. Only the process's main thread touches them.
bool moveToTopPending = false;
// -1 is only the idle value. Whether a verdict is due is decided by the flag, never by the code.
int moveToTopCode = -1;
bool clearDataPending = false;
int clearDataCode = -1;

constexpr int LAUNCHER_STACK_ID = 0;
constexpr int APPLICATION_STACK_ID = 1;
constexpr int LAUNCHER_STATE = 3;  // background: a page of a bundle is in front
constexpr int OWN_STATE = 2;       // foreground
// Larger than the single mission the checks expect, so that a surplus mission can show up in the
// result and fail the size test instead of being cut off.
constexpr int MISSION_QUERY_MAX = 3;
constexpr int MISSION_QUERY_FLAGS = 1;
// The mission check: this page on top of the starting kit ability, two pages.
constexpr int32_t MISSION_CHECK_PAGES = 2;

std::vector<AAFwk::AbilityMissionInfo> RecentMissions()
{
    return AbilityManager::GetInstance().QueryRecentAbilityMissionInfo(MISSION_QUERY_MAX, MISSION_QUERY_FLAGS);
}

std::vector<AAFwk::AbilityMissionInfo> RunningMissions()
{
    return AbilityManager::GetInstance().QueryRunningAbilityMissionInfo(MISSION_QUERY_MAX);
}

// Exactly one mission, passing the mission check; then, where asked, begun
// by the first ability-manager bundle and by its kit ability.
bool CheckMission(const std::vector<AAFwk::AbilityMissionInfo> &missions, bool checkBundle, bool checkAbility)
{
    // The size test comes first and guards every missions[0] below. One mission with 2 pages goes
    // on; an empty list, two missions, or one mission with 3 pages gives false.
    if (missions.size() != 1 || missions[0].abilityCount != MISSION_CHECK_PAGES) {
        return false;
    }
    if (checkBundle && missions[0].baseAbility.GetBundleName() != FIRST_BUNDLE) {
        return false;
    }
    // With checkAbility false the name is not looked at and the result is true, since the count
    // and any requested bundle test have already passed.
    return !checkAbility || missions[0].baseAbility.GetAbilityName() == STARTER_ABILITY;
}

// Whether the first mission of the stack has an ability record `index`
// named `name`; false when either is not there.
bool AbilityRecordNamed(const AAFwk::MissionStackInfo &stack, size_t index, const std::string &name)
{
    // The index must be below the record count: index 1 needs at least two records, so a mission
    // with one page gives false here instead of reading past the end.
    if (stack.missionRecords.empty() || stack.missionRecords[0].abilityRecordInfos.size() <= index) {
        return false;
    }
    return stack.missionRecords[0].abilityRecordInfos[index].abilityName == name;
}
}  // namespace

KitTestAbilityManagerSecond::KitTestAbilityManagerSecond()
{
    mapStKitFunc_.max_load_factor(1.0f);
    // The order within each list becomes the order of the row that the case index selects from, so
    // a new case belongs at the end; inserting one earlier would shift those after it.
    AddCases(ABILITY_MANAGER_GET_ALL_RUNNING_PROCESSES,
        {&KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase1,
            &KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase2,
            &KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase3,
            &KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase4,
            &KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase5,
            &KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase6});
    AddCases(ABILITY_MANAGER_GET_ALL_STACK_INFO,
        {&KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase1,
            &KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase2,
            &KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase3,
            &KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase4,
            &KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase5});
    AddCases(ABILITY_MANAGER_QUERY_RECENT_ABILITY_MISSION_INFO,
        {&KitTestAbilityManagerSecond::AbilityManagerQueryRecentAbilityMissionInfoCase1,
            &KitTestAbilityManagerSecond::AbilityManagerQueryRecentAbilityMissionInfoCase2,
            &KitTestAbilityManagerSecond::AbilityManagerQueryRecentAbilityMissionInfoCase3});
    AddCases(ABILITY_MANAGER_QUERY_RUNNING_ABILITY_MISSION_INFO,
        {&KitTestAbilityManagerSecond::AbilityManagerQueryRunningAbilityMissionInfoCase1,
            &KitTestAbilityManagerSecond::AbilityManagerQueryRunningAbilityMissionInfoCase2,
            &KitTestAbilityManagerSecond::AbilityManagerQueryRunningAbilityMissionInfoCase3});
    AddCases(ABILITY_MANAGER_MOVE_MISSION_TO_TOP, {&KitTestAbilityManagerSecond::AbilityManagerMoveMissionToTopCase1});
    AddCases(ABILITY_MANAGER_CLEAR_UP_APPLICATION_DATA,
        {&KitTestAbilityManagerSecond::AbilityManagerClearUpApplicationDataCase1});
}

KitTestAbilityManagerSecond::~KitTestAbilityManagerSecond() = default;

// Turns member function pointers into callables that need only the code, and stores them as one
// row under the API index. Each index is filled by a single call that carries its whole row.
void KitTestAbilityManagerSecond::AddCases(int apiIndex, std::initializer_list<CaseMember> cases)
{
    std::vector<std::function<void(int)>> row;
    row.reserve(cases.size());
    for (CaseMember member : cases) {
        // Each entry captures this page's address, so the table is usable only while the page
        // lives and must not be handed to another instance.
        row.emplace_back([this, member](int code) { (this->*member)(code); });
    }
    mapStKitFunc_.emplace(apiIndex, std::move(row));
}

// Returns what the publishing helper returns; Report and Verdict both ignore it, so a failed
// publish does not stop a callback or a case.
bool KitTestAbilityManagerSecond::PublishEvent(const std::string &eventName, const int &code,
    const std::string &data)
{
    return PublishKitEvent(eventName, code, data);
}

void KitTestAbilityManagerSecond::Report(const std::string &word)
{
    // Lifecycle reports use code 0 and put the ability name in front of the word, for example the
    // name followed by ":OnStart".
    PublishEvent(LIFECYCLE_EVENT, 0, GetAbilityName() + word);
}

void KitTestAbilityManagerSecond::Verdict(int code, bool pass)
{
    // The code is the one that came with the request, handed back unchanged so that the listener
    // can match the verdict to its case.
    PublishEvent(VERDICT_EVENT, code, pass ? "1" : "0");
}

// ---- lifecycle

void KitTestAbilityManagerSecond::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("KitTestAbilityManagerSecond::OnStart");
    Ability::OnStart(want);
    // Subscribed before the report below goes out, so a listener that answers ":OnStart" with a
    // command finds the subscription already requested.
    SubscribeEvent(REQUEST_EVENTS);
    // Only stores the request. The case itself runs in OnActive, when the page is in front.
    GetWantInfo(want);
    Report(WORD_ON_START);
}

void KitTestAbilityManagerSecond::OnStop()
{
    APP_LOGI("KitTestAbilityManagerSecond::OnStop");
    Ability::OnStop();
    // For the armed case, reaching this callback is the pass condition, so the verdict is a plain
    // true.
    if (clearDataPending) {
        // Published once: the next OnStop has nothing armed.
        Verdict(clearDataCode, true);
        clearDataPending = false;
        clearDataCode = -1;
    }
    // Stops delivery to a subscriber that points back at this page, and does so before ":OnStop"
    // is announced.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    Report(WORD_ON_STOP);
}

void KitTestAbilityManagerSecond::OnActive()
{
    APP_LOGI("KitTestAbilityManagerSecond::OnActive");
    Ability::OnActive();
    // Must come before the case is run below. The move case sets this flag during OnActive, and
    // testing it afterwards would report a pass in the same activation, before the page had ever
    // left the top.
    if (moveToTopPending) {
        Verdict(moveToTopCode, true);
        moveToTopPending = false;
        moveToTopCode = -1;
    }
    const int apiIndex = ToIntLenient(apiIndex_);
    const int caseIndex = ToIntLenient(caseIndex_);
    const int code = ToIntLenient(code_);
    // The request is used up by one activation. Without this, coming back to the front with no new
    // want, as the move case does, would run the same case again.
    Clear();
    AbilityManagerStByCode(apiIndex, caseIndex, code);
    // Sent last, so a verdict published directly by the case precedes the ":OnActive" report.
    Report(WORD_ON_ACTIVE);
}

void KitTestAbilityManagerSecond::OnInactive()
{
    APP_LOGI("KitTestAbilityManagerSecond::OnInactive");
    Ability::OnInactive();
    Report(WORD_ON_INACTIVE);
}

void KitTestAbilityManagerSecond::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("KitTestAbilityManagerSecond::OnForeground");
    Ability::OnForeground(want);
    Report(WORD_ON_FOREGROUND);
}

void KitTestAbilityManagerSecond::OnBackground()
{
    APP_LOGI("KitTestAbilityManagerSecond::OnBackground");
    Ability::OnBackground();
    if (moveToTopPending) {
        // Back to the top when the one recent mission is this page's over
        // its starter; the verdict waits for the next OnActive either way.
        auto missions = RecentMissions();
        // Both name checks are off, so the decision rests on one mission with two pages. Passing
        // also guarantees that missions[0] exists for the calls below.
        if (CheckMission(missions, false, false)) {
            auto manager = GetAbilityManager();
            if (manager != nullptr) {
                manager->MoveMissionToTop(missions[0].id);
                APP_LOGI("GetAbilityManager()->MoveMissionToTop(info[0].id);%{public}d", missions[0].id);
            }
        }
    }
    Report(WORD_ON_BACKGROUND);
}

void KitTestAbilityManagerSecond::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("KitTestAbilityManagerSecond::OnNewWant");
    Ability::OnNewWant(want);
    // Overwrites the stored parameters, including a request that has not run yet; the next
    // OnActive picks up the new one.
    GetWantInfo(want);
    Report(WORD_ON_NEW_WANT);
}

void KitTestAbilityManagerSecond::SubscribeEvent(const std::vector<std::string> &events)
{
    // Each call makes a new subscriber and lets go of the page's reference to the previous one.
    subscriber_ = std::make_shared<KitTestManagerSecondEventSubscriber>(KitSubscribeInfo(events));
    // Set before subscribing, because an event may be delivered as soon as the subscription exists
    // and the handler needs the page.
    subscriber_->kitTestAbilityManagerSecond_ = this;
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

void KitTestAbilityManagerSecond::GetWantInfo(const AAFwk::Want &want)
{
    AAFwk::Want copy(want);
    // Kept as text here; the conversion to numbers waits until OnActive.
    apiIndex_ = copy.GetStringParam(PARAM_API_INDEX);
    caseIndex_ = copy.GetStringParam(PARAM_CASE_INDEX);
    code_ = copy.GetStringParam(PARAM_CODE);
}

void KitTestAbilityManagerSecond::Clear()
{
    apiIndex_.clear();
    caseIndex_.clear();
    code_.clear();
}

void KitTestAbilityManagerSecond::AbilityManagerStByCode(int apiIndex, int caseIndex, int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::AbilityManagerStByCode");
    // When no case was run, only a log line is written here and no verdict is published, so a
    // listener waiting for this code hears nothing.
    if (!RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code)) {
        APP_LOGI("AbilityManagerStByCode error");
    }
}

// ---- running processes

void KitTestAbilityManagerSecond::CompareProcessName(std::vector<RunningProcessInfo> &info,
    const std::string &processName, int code)
{
    Verdict(code, AnyRunningProcess(info,
        [&processName](const RunningProcessInfo &process) { return process.processName == processName; }));
}

void KitTestAbilityManagerSecond::CompareProcessState(std::vector<RunningProcessInfo> &info,
    const std::string &processName, int state, int code)
{
    // Name and state must match in the same entry. For the launcher case, an entry with the
    // launcher's name and state 3 passes, while the same name with state 2 does not.
    Verdict(code, AnyRunningProcess(info, [&processName, state](const RunningProcessInfo &process) {
        return process.processName == processName && static_cast<int>(process.state) == state;
    }));
}

void KitTestAbilityManagerSecond::ProcessStateNotEqual(std::vector<RunningProcessInfo> &info,
    const std::string &processName, int state, int code)
{
    Verdict(code, AnyRunningProcess(info, [&processName, state](const RunningProcessInfo &process) {
        return process.processName == processName && static_cast<int>(process.state) != state;
    }));
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase1(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    CompareProcessName(processes, OWN_PROCESS, code);
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase2(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    CompareProcessName(processes, FIRST_BUNDLE, code);
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase3(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    CompareProcessName(processes, LAUNCHER_PROCESS, code);
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase4(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    CompareProcessState(processes, LAUNCHER_PROCESS, LAUNCHER_STATE, code);
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase5(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    CompareProcessState(processes, OWN_PROCESS, OWN_STATE, code);
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllRunningProcessesCase6(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    // Without its own process information the case fails.
    auto own = GetProcessInfo();
    // The null test comes first because the predicate dereferences own. Name and pid must both
    // match in one entry, so a process of the same name with another pid does not count.
    Verdict(code, own != nullptr && AnyRunningProcess(processes, [&own](const RunningProcessInfo &process) {
        return process.processName == OWN_PROCESS && process.pid == own->GetPid();
    }));
}

// ---- mission stacks

void KitTestAbilityManagerSecond::GetAllStackInfo(AAFwk::MissionStackInfo &stackInfo, int id)
{
    CopyMissionStack(AbilityManager::GetInstance().GetAllStackInfo(), id, stackInfo);
}

AAFwk::MissionStackInfo KitTestAbilityManagerSecond::StackOf(int id)
{
    AAFwk::MissionStackInfo stack;
    // Starts as an empty stack marked -1. If the copy below leaves it unfilled, missionRecords
    // stays empty and the callers' size and name checks give false.
    stack.id = -1;
    GetAllStackInfo(stack, id);
    return stack;
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase1(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    Verdict(code, StackOf(LAUNCHER_STACK_ID).missionRecords.size() == 1);
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase2(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    // Checks only the first record of the first mission; an empty stack fails inside
    // AbilityRecordNamed.
    Verdict(code, AbilityRecordNamed(StackOf(LAUNCHER_STACK_ID), 0, LAUNCHER_ABILITY));
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase3(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    Verdict(code, StackOf(APPLICATION_STACK_ID).missionRecords.size() == 1);
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase4(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    AAFwk::MissionStackInfo stack = StackOf(APPLICATION_STACK_ID);
    // The first comparison also guards the index in the second: with no mission the expression
    // stops before missionRecords[0] is read.
    Verdict(code, stack.missionRecords.size() == 1 && stack.missionRecords[0].abilityRecordInfos.size() == 2);
}

void KitTestAbilityManagerSecond::AbilityManagerGetAllStackInfoCase5(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    AAFwk::MissionStackInfo stack = StackOf(APPLICATION_STACK_ID);
    // Expects this page at record 0 and the page that started it at record 1. The same two in
    // reverse order fail.
    Verdict(code, AbilityRecordNamed(stack, 0, OWN_ABILITY) && AbilityRecordNamed(stack, 1, STARTER_ABILITY));
}

// ---- recent and running missions

void KitTestAbilityManagerSecond::AbilityManagerQueryRecentAbilityMissionInfoCase1(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    // The three recent-mission cases share one query and differ in strictness: this one adds the
    // bundle name to the page count, the second checks the count alone, and the third adds bundle
    // and ability name.
    Verdict(code, CheckMission(RecentMissions(), true, false));
}

void KitTestAbilityManagerSecond::AbilityManagerQueryRecentAbilityMissionInfoCase2(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    Verdict(code, CheckMission(RecentMissions(), false, false));
}

void KitTestAbilityManagerSecond::AbilityManagerQueryRecentAbilityMissionInfoCase3(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    Verdict(code, CheckMission(RecentMissions(), true, true));
}

void KitTestAbilityManagerSecond::AbilityManagerQueryRunningAbilityMissionInfoCase1(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    // Applies the same three levels of strictness to the running missions, so a difference between
    // the two groups points at the query and not at the check.
    Verdict(code, CheckMission(RunningMissions(), true, false));
}

void KitTestAbilityManagerSecond::AbilityManagerQueryRunningAbilityMissionInfoCase2(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    Verdict(code, CheckMission(RunningMissions(), false, false));
}

void KitTestAbilityManagerSecond::AbilityManagerQueryRunningAbilityMissionInfoCase3(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    Verdict(code, CheckMission(RunningMissions(), true, true));
}

// ---- moving the mission to the top, clearing data

void KitTestAbilityManagerSecond::AbilityManagerMoveMissionToTopCase1(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    // Armed before the home screen is started, because OnBackground reads the flag to decide
    // whether to move the mission back. The path is this case, OnBackground, then the next
    // OnActive, which publishes the verdict.
    moveToTopPending = true;
    moveToTopCode = code;
    AAFwk::Want home;
    // Asks for the home screen, which takes the front and so pushes this page to the background.
    home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
    StartAbility(home);
}

void KitTestAbilityManagerSecond::AbilityManagerClearUpApplicationDataCase1(int code)
{
    APP_LOGI("KitTestAbilityManagerSecond::%{public}s", __func__);
    // Nothing is published here; the code is kept for the next OnStop in this process.
    clearDataCode = code;
    clearDataPending = true;
}

// ---- the subscriber

KitTestManagerSecondEventSubscriber::KitTestManagerSecondEventSubscriber(
    const EventFwk::CommonEventSubscribeInfo &sp)
    : CommonEventSubscriber(sp)
{
}

KitTestManagerSecondEventSubscriber::~KitTestManagerSecondEventSubscriber()
{
    // Only forgets the page. The subscriber does not own it and must not delete it.
    kitTestAbilityManagerSecond_ = nullptr;
}

void KitTestManagerSecondEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    const std::string action = data.GetWant().GetAction();
    APP_LOGI("KitTestManagerSecondEventSubscriber::OnReceiveEvent:event=%{public}s", action.c_str());
    APP_LOGI("KitTestManagerSecondEventSubscriber::OnReceiveEvent:data=%{public}s", data.GetData().c_str());
    APP_LOGI("KitTestManagerSecondEventSubscriber::OnReceiveEvent:code=%{public}d", data.GetCode());
    if (action != REQUEST_EVENT) {
        return;
    }
    // The whole data string has to equal the command, including case. The event's code is logged
    // but plays no part in the decision.
    if (data.GetData() == TERMINATE_COMMAND) {
        KitTerminateAbility();
    } else {
        APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
    }
}

void KitTestManagerSecondEventSubscriber::KitTerminateAbility()
{
    // The pointer is null until SubscribeEvent has set it, and then the command does nothing.
    if (kitTestAbilityManagerSecond_ != nullptr) {
        kitTestAbilityManagerSecond_->TerminateAbility();
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
