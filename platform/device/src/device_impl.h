// The simulated device's core, shared by the device's source files: the
// processes, the ability records, the page stack and the request queue on
// the "ability_manager" thread. Internal to platform/device.
//
// Source files: device.cpp (installation, queries, the journal and the
// lifecycle record), device_requests.cpp (checking, journaling and queueing
// requests), device_lifecycle.cpp (carrying requests out on the manager
// thread and the lifecycle steps on the processes' main threads),
// bundle_library.cpp (opening a bundle's library for a process),
// device_missions.cpp (the ability-manager client's queries and missions),
// device_connections.cpp (ConnectionService: connections to services),
// device_ending.cpp (ending a process, the teardown that cannot hang),
// device_terminating.cpp (terminating by request code or start id),
// device_sleeps.cpp (journaling the sleep clock), device_results.cpp
// (callers, results, the back key and the end of a mission),
// device_configuration.cpp (configuration updates), device_bundle_info.cpp
// (the application and module records and the bundle-manager object),
// data_abilities.cpp (the URI table and the data instances),
// device_main_thread_calls.cpp (platform services calling into an ability on
// its main thread), device_forms.cpp (FormManager: the form manager),
// device_forms_tools.cpp (its answers to the form tools),
// device_system_abilities.cpp and device_form_mgr_object.cpp (the objects
// in the system-ability manager), device_want_agents.cpp (WantAgents: want
// agents), device_page_state.cpp (saving and restoring page state, kept
// pages), device_visibility.cpp (the visibility check).
// Each further service of the device (connections, data abilities, want
// agents, page state, forms, system abilities) is a class of its own in a
// source file of its own, owned by the Impl and reached from the core's
// request and lifecycle paths through a few calls.
#ifndef QOVA_PLATFORM_DEVICE_IMPL_H
#define QOVA_PLATFORM_DEVICE_IMPL_H

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ability.h"
#include "ability_handler.h"
#include "ability_loader.h"
#include "ability_manager.h"
#include "configuration.h"
#include "data_abilities.h"
#include "device.h"
#include "device_bundle_info.h"
#include "device_configuration.h"
#include "element_name.h"
#include "event_runner.h"
#include "file_root.h"
#include "pac_map.h"
#include "plume.h"
#include "qova_application.h"
#include "sleep_clock.h"

namespace QOVA {
namespace Platform {

using AppExecFwk::Ability;
using AppExecFwk::AbilityHandler;
using AppExecFwk::AbilityHost;
using AppExecFwk::AbilityInfo;
using AppExecFwk::AbilityLoader;
using AppExecFwk::AbilityPlatformPart;
using AppExecFwk::AbilityType;
using AppExecFwk::EventRunner;
using AppExecFwk::LaunchMode;
using AppExecFwk::QOVAApplication;

inline constexpr PeloraDFX::PlumeLabel DEVICE_LABEL = {3, 0xD001100, "Device"};
// The home screen: no bundle of its own runs it.
inline constexpr const char *LAUNCHER_BUNDLE = "com.qova.launcher";
inline constexpr const char *LAUNCHER_ABILITY = "com.qova.launcher.MainAbility";

// Pids from 1000, unique within the program.
int NextPid();
// "bundle/ability" of a want's element.
std::string ElementOf(const AAFwk::Want &want);
// A want for the home screen: its element, or no bundle and a home entity.
bool IsHomeWant(const AAFwk::Want &want);

struct AbilityRecord;

struct Process {
    std::string bundleName;
    std::string libraryPath;
    int pid = 0;
    std::shared_ptr<EventRunner> runner;
    std::shared_ptr<AbilityHandler> handler;
    std::shared_ptr<QOVAApplication> application;
    // Touched on the main thread only.
    bool loadTried = false;
    bool loaded = false;
    // Set on the main thread once the library is open.
    std::atomic<bool> ready{false};

    // The runner of the connection callbacks its abilities receive
    // ("<bundle>:ipc"), made and ended with the process.
    std::shared_ptr<EventRunner> ipcRunner;
    // Set when the process is ended (EndProcess, the driver's kill): from
    // then on no callback of it starts and its abilities' requests fail.
    std::atomic<bool> ending{false};
    // Main thread only: the records whose ability object exists.
    std::vector<std::shared_ptr<AbilityRecord>> alive;
};

// Who asked for a start, and whether for a result.
struct StartOrigin {
    uint64_t requesterId = 0;  // its instance; 0: the driver
    std::shared_ptr<const AppExecFwk::ElementName> requester;  // empty: the driver
    int requestCode = -1;
    bool forResult = false;  // both pages, requestCode >= 0
};

// One instance of an ability. `ability` is touched on its process's main
// thread only; the rest under the device's mutex.
struct AbilityRecord {
    uint64_t id = 0;
    std::shared_ptr<AbilityInfo> info;
    std::shared_ptr<Process> process;
    std::shared_ptr<AbilityPlatformPart> part;
    std::shared_ptr<Ability> ability;
    std::shared_ptr<AAFwk::Want> want;  // the last start or new want
    int startId = 0;
    bool terminating = false;
    bool endRequested = false;  // a terminate or stop of it is queued
    int32_t missionId = -1;  // pages only
    // The requester of the latest start that reached it (empty: the driver);
    // written before that start's callbacks are posted, or on the main thread.
    std::shared_ptr<const AppExecFwk::ElementName> caller;
    // Every start by an ability with a request code of 0 or more that made or
    // reached this instance, one per (requester, request code), the latest
    // last: what TerminateAbility(requestCode) ends, and the result a page
    // owes (the latest for a result).
    std::vector<StartOrigin> startedBy;
    // Made for a data call (set before its start): no OnCommand, no OnActive.
    bool startedForData = false;

    // ---- page state (device_page_state.cpp), under the device's mutex.
    // The want of the start that made the instance (a restore starts with it).
    std::shared_ptr<AAFwk::Want> startWant;
    // The map of the page's last save while it stays in the background; for
    // a restored instance, the map OnRestoreAbilityState gets.
    std::shared_ptr<AppExecFwk::PacMap> savedState;
    // Kept on the page stack after its process ended: no instance, no part,
    // its process the ended one.
    bool retained = false;
};

// What a start still queued is counted by.
struct QueuedStart {
    std::pair<std::string, std::string> target;  // (bundle, ability)
    std::pair<uint64_t, int> coded{0, -1};  // (requester, request code); requester 0: no code
};

struct Request {
    enum Kind {
        START, STOP_SERVICE, TERMINATE, TERMINATE_NEWEST, MOVE_MISSION,
        BACK_PRESSED, UPDATE_CONFIGURATION, REMOVE_MISSION, CALL,
    } kind;
    std::shared_ptr<AAFwk::Want> want;
    uint64_t instanceId = 0;  // TERMINATE: the ability
    std::string bundleName;
    std::string abilityName;
    int32_t missionId = -1;   // MOVE_MISSION, REMOVE_MISSION
    StartOrigin origin{};     // START
    std::shared_ptr<const AppExecFwk::Configuration> configuration{};  // UPDATE_CONFIGURATION
    // CALL: the work of a device service, run on the manager thread; it
    // ends with Done().
    std::function<void()> work{};
    // START: told the start's result once it has been carried out (a want
    // agent's completion).
    std::function<void(ErrCode)> carriedOut{};
};

class ConnectionService;
class WantAgents;
class FormManager;
class SystemAbilities;

// The ability whose callback runs on the calling thread (a step on its
// process's main thread, a connection callback on its "<bundle>:ipc"
// runner), or null. Set for the length of the callback by the scope.
const AbilityRecord *CurrentRecord();
class CurrentRecordScope {
public:
    explicit CurrentRecordScope(const AbilityRecord *record);
    ~CurrentRecordScope();
    CurrentRecordScope(const CurrentRecordScope &) = delete;
    CurrentRecordScope &operator=(const CurrentRecordScope &) = delete;

private:
    const AbilityRecord *previous_;
};

// The start a START request stands for; no target for a home start.
std::optional<QueuedStart> QueuedStartOf(const Request &request);

// Opens the process's bundle library on its main thread (once; later calls
// give the first answer).
bool LoadBundleLibrary(Process &process);

class Device::Impl : public AbilityHost,
                     public AppExecFwk::AbilityManagerService,
                     public std::enable_shared_from_this<Impl> {
public:
    Impl();
    ~Impl() override;

    void Shutdown();

    ErrCode Install(const BundleManifest &manifest);
    std::vector<BundleManifest> GetInstalledBundles() const;
    bool IsInstalled(const std::string &bundleName) const;

    // Each checks the request, records it in the journal (before it is
    // queued, so the journal precedes the steps it causes), and queues it.
    // A requestCode >= 0 from a page to a page asks for a result.
    ErrCode RequestStart(const AbilityPlatformPart *caller, const AAFwk::Want &want, const std::string &arguments,
        int requestCode = -1, std::function<void(ErrCode)> carriedOut = nullptr);
    // The checks of a start: the target (`manifest`), the requester, the
    // target's visibility, the START_ABILITY switch, the kind.
    ErrCode CheckStart(const AbilityPlatformPart *caller, const AAFwk::Want &want, AbilityManifest &manifest) const;
    // ERR_PERMISSION_DENIED when an ability of another bundle asks for an
    // invisible ability; ERR_OK for the driver (null), an ability of the
    // target's own bundle, and every visible target. Every path that reaches
    // an ability (start, stop, connect, want-agent trigger, data call) asks.
    ErrCode VisibilityCheck(const AbilityPlatformPart *caller, const std::string &bundleName,
        const std::string &abilityName) const;
    ErrCode RequestStopService(const AbilityPlatformPart *caller, const AAFwk::Want &want);
    ErrCode RequestTerminate(const AbilityPlatformPart *caller, uint64_t instanceId, const std::string &arguments);
    ErrCode RequestTerminateNewest(const std::string &bundleName, const std::string &abilityName);
    ErrCode RequestMoveMission(const AbilityPlatformPart *caller, int32_t missionId);
    ErrCode RequestKill(const std::string &bundleName);

    bool WaitIdle(std::chrono::milliseconds timeout);
    std::vector<RunningAbility> GetRunningAbilities() const;
    std::vector<ProcessRecord> GetProcesses() const;
    std::vector<JournalEntry> GetJournal() const;
    std::vector<LifecycleStep> GetLifecycleSteps() const;
    void SetRefusal(Refusal refusal, bool refuse);
    bool IsRefused(Refusal refusal) const;
    void AddListener(const std::shared_ptr<DeviceListener> &listener);
    void RemoveListener(const std::shared_ptr<DeviceListener> &listener);

    ErrCode Journal(const AbilityPlatformPart *caller, const std::string &request, const std::string &arguments,
        ErrCode result);
    void Append(JournalEntry entry);
    // The bundle whose process's main thread is the calling thread, if any.
    std::string MainThreadBundle() const;

    // AbilityHost
    ErrCode StartAbility(const AbilityPlatformPart &caller, const AAFwk::Want &want, int requestCode) override;
    ErrCode StopAbility(const AbilityPlatformPart &caller, const AAFwk::Want &want) override;
    ErrCode TerminateAbility(const AbilityPlatformPart &caller) override;
    std::shared_ptr<AppExecFwk::ProcessInfo> GetProcessInfo(const AbilityPlatformPart &caller) override;
    void Record(const AbilityPlatformPart &caller, const std::string &request, const std::string &arguments) override;
    ErrCode MoveMissionToTop(const AbilityPlatformPart &caller, int32_t missionId) override;
    ErrCode ConnectAbility(const AbilityPlatformPart &caller, const AAFwk::Want &want,
        const sptr<AAFwk::IAbilityConnection> &conn) override;
    ErrCode DisconnectAbility(const AbilityPlatformPart &caller, const sptr<AAFwk::IAbilityConnection> &conn) override;
    ErrCode TerminateAbility(const AbilityPlatformPart &caller, int requestCode) override;
    bool TerminateAbilityResult(const AbilityPlatformPart &caller, int startId) override;
    ErrCode EndProcess(const AbilityPlatformPart &caller, int status) override;
    ErrCode StartAbilityWithSetting(const AbilityPlatformPart &caller, const AAFwk::Want &want) override;
    ErrCode TerminateAndRemoveMission(const AbilityPlatformPart &caller) override;
    bool IsFirstInMission(const AbilityPlatformPart &caller) override;
    sptr<AppExecFwk::IBundleMgr> GetBundleManager(const AbilityPlatformPart &caller) override;
    ErrCode CheckWantAgent(const AbilityPlatformPart &caller, const AppExecFwk::WantAgentStart &agent) override;
    ErrCode TriggerWantAgent(const AbilityPlatformPart &caller, const AppExecFwk::WantAgentStart &agent,
        std::function<void(ErrCode)> finished) override;
    bool AllowDataAbilityHelper(const AbilityPlatformPart &caller) override;
    ErrCode AcquireDataAbility(const AbilityPlatformPart &caller, const Uri &uri, const std::string &operation,
        std::shared_ptr<Ability> &target) override;
    // device_main_thread_calls.cpp
    ErrCode RunOnMainThread(const AbilityPlatformPart &owner, const std::function<void()> &task) override;
    // The form-host calls, to the form manager (device_forms.cpp).
    ErrCode AcquireForm(const AbilityPlatformPart &caller, int64_t formId, const AAFwk::Want &want,
        const std::shared_ptr<AppExecFwk::FormCallback> &callback) override;
    ErrCode DeleteForm(const AbilityPlatformPart &caller, int64_t formId) override;
    ErrCode ReleaseForm(const AbilityPlatformPart &caller, int64_t formId, bool isReleaseCache) override;
    ErrCode CastTempForm(const AbilityPlatformPart &caller, int64_t formId) override;

    // AbilityManagerService
    std::vector<AppExecFwk::RunningProcessInfo> GetAllRunningProcesses() override;
    AAFwk::StackInfo GetAllStackInfo() override;
    std::vector<AAFwk::AbilityMissionInfo> QueryRecentAbilityMissionInfo(int numMax, int flags) override;
    std::vector<AAFwk::AbilityMissionInfo> QueryRunningAbilityMissionInfo(int numMax) override;
    ErrCode ClearUpApplicationData(const std::string &bundleName) override;

    // ---- the core's own state and steps, shared by the device's services
    // (one source file each); nothing outside platform/device sees them.

    // One application mission: its id and its pages, top first.
    struct Mission {
        int32_t id = -1;
        std::vector<std::shared_ptr<AbilityRecord>> pages;
    };
    // Under mutex_. The home screen is in front until a page comes up, after
    // a home start, and once no page is left.
    bool HomeInFrontLocked() const { return homeInFront_ || pageStack_.empty(); }
    std::vector<Mission> MissionsLocked() const;
    std::vector<AAFwk::AbilityMissionInfo> MissionList(size_t numMax) const;
    // The page in front, or empty while the home screen is.
    std::shared_ptr<AbilityRecord> FrontPage() const;
    // Journal entry of an ability-manager client call; the caller is the
    // process whose main thread asks, if any.
    void JournalClientCall(const std::string &request, const std::string &arguments, ErrCode result);

    // Checks a start or stop target; fills `manifest`.
    ErrCode Resolve(const AAFwk::Want &want, AbilityManifest &manifest) const;
    void Enqueue(Request request);
    void BeginWork();
    void EndWork();

    // Manager thread.
    void Pump();
    void Done();
    // The start being carried out no longer counts as queued (mutex_ held).
    void StartCarriedOutLocked();
    void Handle(const Request &request);
    void HandleStart(const Request &request);
    // `carriedOut` (when set) is told the start's result: for a page once the
    // page it covers went to the background (or at once when none), for a
    // service after its OnCommand, ERR_NOT_RUNNING when the creation failed.
    void GoHome(std::function<void(ErrCode)> carriedOut = nullptr);
    void MoveMission(int32_t missionId);
    void StartPage(const std::shared_ptr<AbilityRecord> &existing, const std::shared_ptr<AAFwk::Want> &want,
        const std::string &bundleName, const std::string &abilityName, const StartOrigin &origin,
        std::function<void(ErrCode)> carriedOut = nullptr);
    void StartService(const std::shared_ptr<AAFwk::Want> &want, const std::string &bundleName,
        const std::string &abilityName, const StartOrigin &origin,
        std::function<void(ErrCode)> carriedOut = nullptr);
    // Ends the ability as a terminate request does, then runs `then` (by
    // default Done(), ending the request).
    void Terminate(const std::shared_ptr<AbilityRecord> &record, std::function<void()> then = nullptr);
    // A page joins the mission of the page `callerId`, or `missionId` when
    // given (a restore), or starts a new one.
    std::shared_ptr<AbilityRecord> NewRecord(const std::string &bundleName, const std::string &abilityName,
        const std::shared_ptr<AAFwk::Want> &want, uint64_t callerId = 0, int32_t missionId = -1);
    std::shared_ptr<AbilityRecord> TopPage() const;
    std::shared_ptr<AbilityRecord> FindRunning(const std::string &bundleName, const std::string &abilityName) const;
    // Under mutex_. For a terminate or stop of (bundle, ability): claims the
    // newest instance whose end nobody asked for (its id), or a start still
    // queued (0); ERR_NOT_RUNNING when there is neither.
    ErrCode ClaimEndLocked(const std::string &bundleName, const std::string &abilityName, uint64_t &instanceId);
    // Under mutex_: counts a start accepted (+1) or carried out (-1).
    void CountQueuedStartLocked(const QueuedStart &start, int delta);
    int StateOf(const std::shared_ptr<AbilityRecord> &record) const;
    std::shared_ptr<Process> ProcessFor(const std::string &bundleName);
    void Forget(const std::shared_ptr<AbilityRecord> &record);

    // Runs `step` on the record's main thread, then `then` on the manager.
    // `then` also runs when the step is dropped (its process ended).
    void RunOn(const std::shared_ptr<AbilityRecord> &record, std::function<void()> step,
        std::function<void()> then = nullptr);
    // Runs `task` on `runner` as device work (WaitIdle waits for it), then
    // `then` on the manager, also when the task is dropped.
    void PostWork(const std::shared_ptr<EventRunner> &runner, std::function<void()> task,
        std::function<void()> then = nullptr);

    // Main thread steps. A service started for a connection gets no
    // OnCommand (`command` false).
    bool CreateAndStart(const std::shared_ptr<AbilityRecord> &record, bool command = true);
    void StepInactive(const std::shared_ptr<AbilityRecord> &record);
    // `byStart`: a start brings the page forward, and its OnForeground gets
    // that start's want; otherwise an empty one.
    void StepActive(const std::shared_ptr<AbilityRecord> &record, bool fromBackground, bool byStart = false);
    void StepBackground(const std::shared_ptr<AbilityRecord> &record);
    void StepNewWant(const std::shared_ptr<AbilityRecord> &record);
    void StepCommand(const std::shared_ptr<AbilityRecord> &record);
    void StepStopAndDestroy(const std::shared_ptr<AbilityRecord> &record);
    void Step(const AbilityRecord &record, const std::string &callback);
    void Step(const AbilityRecord &record, const std::string &callback, int state);

    // ---- requests of abilities that are gone, start ids, ended processes

    // ERR_NOT_RUNNING for an ability after its OnStop or of an ending
    // process; ERR_OK for the driver (null) and every other ability.
    ErrCode CallerCheck(const AbilityPlatformPart *caller) const;
    // The record of a caller, if it still runs.
    std::shared_ptr<AbilityRecord> RecordOf(const AbilityPlatformPart &caller) const;
    // One more start id for the record (pages: OnNewWant; services:
    // OnCommand).
    int NextStartId(AbilityRecord &record);
    // Manager thread, when a start makes or reaches the record: keeps its
    // origin when an ability gave a request code of 0 or more.
    void NoteStart(const std::shared_ptr<AbilityRecord> &record, const StartOrigin &origin);
    // True once the record's process is ending: its callbacks stop.
    static bool Ending(const AbilityRecord &record) { return record.process->ending.load(); }
    // Under mutex_: claims the running records the caller started with that
    // request code whose end nobody asked for; their ids, newest first.
    std::vector<uint64_t> ClaimStartedWithLocked(uint64_t callerId, int requestCode);
    // Terminates those of the records still listed, one after the other.
    void TerminateEach(std::vector<uint64_t> instanceIds);
    // For a process just marked ending: refuses its abilities' requests,
    // drops its queued work and queues the rest of the ending on the manager.
    void EndProcessNow(const std::shared_ptr<Process> &process);
    void HandleEnded(const std::shared_ptr<Process> &process);
    // Main thread of an ended process: drops the ability ("Destroyed").
    void ReleaseEnded(const std::shared_ptr<AbilityRecord> &record);
    // Teardown of one process within the teardown wait; false when its main
    // thread stayed busy and the process was abandoned.
    bool TearDown(const std::shared_ptr<Process> &process);
    void WatchSleeps();
    void JournalSleep(const AppExecFwk::SleepClock::Sleep &sleep);
    // A record made for a data call: created and started; forgotten when
    // that fails.
    void StartForData(const std::shared_ptr<AbilityRecord> &record);

    // ---- callers, results, the back key and the end of a mission
    // (device_results.cpp)
    ErrCode RequestBackPressed();
    ErrCode RequestRemoveMission(const AbilityPlatformPart &caller);
    // Manager thread: the page in front gets OnBackPressed.
    void PressBack();
    // Manager thread: every page of the mission is terminated, top first.
    void RemoveMission(int32_t missionId);
    // Manager thread, when a page ends (terminated or killed): the requester
    // of its latest start for a result, when that one still runs and is not
    // the page itself; the debt is cleared either way.
    struct OwedResult {
        std::shared_ptr<AbilityRecord> requester;
        int requestCode = -1;
    };
    OwedResult TakeResult(const std::shared_ptr<AbilityRecord> &page);
    // Main thread of the requester.
    void StepResult(const OwedResult &result);
    // Manager thread: StepResult on the requester's main thread.
    void DeliverResult(const OwedResult &result);
    // Main thread: records the start's requester with the record and its
    // platform part; OnSetCaller for a page an ability asked for.
    void SetCaller(const std::shared_ptr<AbilityRecord> &record,
        const std::shared_ptr<const AppExecFwk::ElementName> &caller);
    void StepSetCaller(const std::shared_ptr<AbilityRecord> &record);

    // ---- saving and restoring page state, kept pages (device_page_state.cpp)
    // Main thread: a page that something comes over: OnSaveAbilityState with
    // a fresh map, the application's saved-state dispatch, OnBackground; the
    // map is kept with the page once it is in the background.
    void StepSaveAndBackground(const std::shared_ptr<AbilityRecord> &record);
    // Main thread, before the OnActive of a restored instance: its
    // OnRestoreAbilityState; false when its process ended meanwhile.
    bool StepRestore(const std::shared_ptr<AbilityRecord> &record);
    void ForgetSavedState(AbilityRecord &record);
    // Manager thread, when the record's process ended: true when the page
    // stays on the page stack as a kept record (in the background with a
    // saved map).
    bool KeepPage(const std::shared_ptr<AbilityRecord> &record);
    // Manager thread: the page comes to the front. A live one gets `before`,
    // then OnForeground (when in the background) and OnActive on its main
    // thread; a kept one is restored, and when that fails the page now on
    // top comes forward by the same rule (none: the home screen). Then
    // `then` on the manager thread.
    void BringForward(const std::shared_ptr<AbilityRecord> &page, std::function<void()> before,
        std::function<void()> then);
    void Restore(const std::shared_ptr<AbilityRecord> &kept, std::function<void()> then);
    // Under mutex_: claims the newest kept record of the ability (its id;
    // 0 when there is none).
    uint64_t ClaimKeptLocked(const std::string &bundleName, const std::string &abilityName);
    // Manager thread: the claimed kept record leaves the page stack.
    void RemoveKept(uint64_t instanceId);

    std::shared_ptr<EventRunner> manager_;

    mutable std::mutex mutex_;
    bool shuttingDown_ = false;
    std::map<std::string, BundleManifest> bundles_;
    std::map<std::string, std::shared_ptr<Process>> processes_;
    std::map<uint64_t, std::shared_ptr<AbilityRecord>> records_;
    std::vector<uint64_t> pageStack_;  // back is the top
    bool homeInFront_ = false;
    const int launcherPid_;
    int32_t nextMissionId_ = AAFwk::HOME_MISSION_ID + 1;
    uint64_t nextInstanceId_ = 1;
    std::map<Refusal, bool> refusals_;
    std::vector<std::shared_ptr<DeviceListener>> listeners_;
    // Starts accepted and not yet carried out, by (bundle, ability), and
    // those of an ability with a request code of 0 or more by (requester,
    // request code).
    std::map<std::pair<std::string, std::string>, int> queuedStarts_;
    std::map<std::pair<uint64_t, int>, int> queuedCodedStarts_;

    mutable std::mutex logMutex_;
    std::vector<JournalEntry> journal_;
    std::vector<LifecycleStep> steps_;

    std::mutex idleMutex_;
    std::condition_variable idle_;
    int pendingWork_ = 0;

    // Manager thread only.
    std::deque<Request> requests_;
    bool busy_ = false;
    std::optional<QueuedStart> currentStart_;  // counted as queued until it makes a record

    // Connections to services; the device's own callback runner.
    std::unique_ptr<ConnectionService> connections_;
    std::shared_ptr<EventRunner> systemIpc_;
    // Under mutex_: instances after their OnStop or of an ended process.
    std::set<uint64_t> endedInstances_;
    std::atomic<int64_t> teardownWaitMs_{10000};
    uint64_t sleepObserver_ = 0;

    // The device's own services.
    BundleInfoRecords bundleInfo_;
    ConfigurationUpdater configurationUpdater_;
    const std::unique_ptr<DataAbilities> data_ = std::make_unique<DataAbilities>(*this);
    const std::unique_ptr<WantAgents> wantAgents_;
    const std::shared_ptr<FileRoot> files_ = std::make_shared<FileRoot>();
    // The form manager: stops first at teardown.
    std::unique_ptr<FormManager> forms_;
    // The objects in the system-ability manager while the device runs.
    std::unique_ptr<SystemAbilities> systemAbilities_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_IMPL_H
