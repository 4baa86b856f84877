// The simulated device: installed bundles, one simulated process per bundle
// and the ability-manager service that drives the abilities' lifecycles and
// answers AbilityManager::GetInstance() (the home screen, the mission stacks;
// see docs/platform.md).
//
// Installing records a bundle; its library is opened (dlopen, RTLD_NOW |
// RTLD_LOCAL, never closed) when its process first starts. Installing also
// files the URIs of its data abilities; a data call reaches them on the
// calling thread (data_ability_helper.h). Each process has
// its own main thread (an EventRunner with an AbilityHandler), a pid and an
// application object. Every lifecycle callback of an ability runs on its
// process's main thread.
//
// Requests, from the driver or from abilities, are recorded in the journal,
// checked, queued on the ability-manager thread, and return at once; a
// request never re-enters a callback. Connections to services (their
// callbacks run on the connecting process's "<bundle>:ipc" runner, the
// driver's on "system:ipc"), ending a process and the teardown wait follow
// docs/platform.md ("Connections", "Ending a process", "Sleeps"). Results: ERR_OK when the request was
// accepted, else an error of ability_errors.h (unknown bundle or ability,
// wrong kind, refused). The orders the device follows are written in
// docs/platform.md.
//
// Thread safety: every member may be called from any thread. Listeners are
// called on the thread where the step happens (a process's main thread for
// lifecycle steps, the requesting thread for journal entries), without a lock
// of the device held; they must return quickly and may call the getters.
#ifndef QOVA_PLATFORM_DEVICE_H
#define QOVA_PLATFORM_DEVICE_H

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ability_errors.h"
#include "ability_info.h"
#include "ability_state.h"
#include "bundle_manifest.h"
#include "utility/reference_counting.h"

namespace QOVA {
namespace AAFwk {
class IAbilityConnection;
class Want;
}
namespace AppExecFwk {
class Configuration;
}
namespace Platform {

// One request made of the platform.
struct JournalEntry {
    uint64_t sequence = 0;  // from 1, in the order recorded
    std::chrono::system_clock::time_point when;
    std::string request;    // "StartAbility", "TerminateAbility", ...
    std::string arguments;  // the want's text form, or the request's own
    // The requesting ability; both empty for the driver.
    std::string bundleName;
    std::string abilityName;
    uint64_t instanceId = 0;
    ErrCode result = ERR_OK;
};

// One lifecycle step the device made an ability take, recorded after the
// callback returned. Callbacks: "Create" (the factory ran), "CreateFailed"
// (no factory, or it returned null), "Init", "OnStart", "OnActive",
// "OnInactive", "OnForeground", "OnBackground", "OnNewWant", "OnCommand",
// "OnStop", "Destroyed"; "LoadFailed" when the library does not open;
// "OnConnect", "OnDisconnect" (services); "Killed" (its process was ended: no
// callback, the state it had). Also "OnSetCaller", "OnAbilityResult",
// "OnBackPressed", "OnConfigurationUpdated", "OnSaveAbilityState" (before
// the OnBackground of a page something comes over) and
// "OnRestoreAbilityState" (a kept page made again).
struct LifecycleStep {
    uint64_t sequence = 0;
    std::chrono::system_clock::time_point when;
    std::string bundleName;
    std::string abilityName;
    uint64_t instanceId = 0;
    int pid = 0;
    std::string callback;
    int state = 0;  // GetState() after the callback
};

struct ProcessRecord {
    std::string processName;  // the bundle name
    std::string bundleName;
    int pid = 0;
};

struct RunningAbility {
    uint64_t instanceId = 0;
    std::string bundleName;
    std::string abilityName;
    AppExecFwk::AbilityType type = AppExecFwk::AbilityType::PAGE;
    int state = 0;
    int pid = 0;
    int stackIndex = -1;  // pages: 0 is the top of the page stack; services: -1
    int missionId = -1;   // pages: their mission (mission_info.h); services: -1
    // A page kept on the page stack after its process ended, to be restored
    // when it comes to the front: no instance (state 0, pid 0).
    bool retained = false;
};

// One record of the form manager (docs/platform.md, "Forms").
struct FormRecordInfo {
    int64_t formId = 0;
    // The provider's form.
    std::string bundleName;
    std::string abilityName;
    std::string moduleName;
    std::string formName;
    int dimension = 0;
    bool temporary = false;
    std::vector<std::string> hosts;  // owner bundles, in name order
    std::string data;                // the provider's text; empty until it answered
};

// Where a case branches on the platform refusing, the device refuses while
// the switch is on.
enum class Refusal {
    PROCESS_INFO,        // GetProcessInfo returns an empty pointer
    START_ABILITY,       // StartAbility from an ability fails with ERR_REFUSED
    DATA_ABILITY_HELPER, // no data-ability helper
    WANT_AGENT,          // want agents refused
    FORM_REQUEST,        // form requests denied
    CONNECT_ABILITY,     // ConnectAbility from an ability refused
    SHARED_BLOCK,        // result sets made without a shared block
};

// The lower-case hyphenated name of a switch ("process-info", ...), and the
// switch of such a name (false for any other text).
std::string RefusalName(Refusal refusal);
bool RefusalByName(const std::string &name, Refusal &refusal);

class DeviceListener {
public:
    virtual ~DeviceListener() = default;
    virtual void OnLifecycleStep(const LifecycleStep &) {}
    virtual void OnJournalEntry(const JournalEntry &) {}
};

class Device {
public:
    Device();
    // Stops every ability (OnStop, then destruction, on its main thread) and
    // every process. A process whose main thread is still busy after the
    // teardown wait is abandoned (a warning names it); the destructor returns.
    ~Device();
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    // ERR_INVALID_PARAMETER for a manifest without bundle name, library or
    // abilities, or a bundle name installed already.
    ErrCode Install(const BundleManifest &manifest);
    // Reads the manifest file and installs it; `error` gets the reason.
    ErrCode InstallFromFile(const std::string &path, std::string *error = nullptr);
    std::vector<BundleManifest> GetInstalledBundles() const;
    bool IsInstalled(const std::string &bundleName) const;

    // The driver's requests, queued like an ability's. StartAbility starts
    // the page or service the want's element names (a page goes on top of
    // the stack); StopService stops a running service; TerminateAbility ends
    // the newest running instance of the ability, or, when none runs, removes
    // the newest kept page of it (RunningAbility::retained).
    ErrCode StartAbility(const AAFwk::Want &want);
    ErrCode StopService(const AAFwk::Want &want);
    ErrCode TerminateAbility(const std::string &bundleName, const std::string &abilityName);
    // Ends one running instance (RunningAbility::instanceId).
    ErrCode TerminateInstance(uint64_t instanceId);
    // Brings a mission (RunningAbility::missionId; 0: the home screen) to the
    // front, as an ability's MoveMissionToTop does.
    ErrCode MoveMissionToTop(int32_t missionId);

    // The driver's connections: as an ability's, with an empty requester;
    // the callbacks run on "system:ipc". DisconnectAbility gives
    // ERR_NOT_RUNNING when `conn` has no live connection.
    ErrCode ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &conn);
    ErrCode DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &conn);
    // Ends the bundle's process as its own EndProcess would: ERR_REFUSED for
    // the home screen, ERR_ABILITY_NOT_FOUND for a bundle not installed,
    // ERR_NOT_RUNNING when it has no process.
    ErrCode KillProcess(const std::string &bundleName);
    // How long teardown waits for each process's OnStop steps before it
    // abandons the process (default 10 s).
    void SetTeardownWait(std::chrono::milliseconds wait);
    // The back key: the page in front gets OnBackPressed (journaled
    // "BackPressed"); ERR_NOT_RUNNING while the home screen is in front.
    ErrCode PressBack();
    // Every running ability, then each process's application, is told of
    // the configuration (journaled "UpdateConfiguration" with the items).
    ErrCode UpdateConfiguration(const AppExecFwk::Configuration &configuration);

    // True when every queued request and lifecycle step has been carried out
    // within `timeout`.
    bool WaitIdle(std::chrono::milliseconds timeout);

    std::vector<RunningAbility> GetRunningAbilities() const;
    std::vector<ProcessRecord> GetProcesses() const;
    std::vector<JournalEntry> GetJournal() const;
    std::vector<LifecycleStep> GetLifecycleSteps() const;
    // Adds a request that another platform service carried out (a publish,
    // a subscription) to the journal; `sequence` and `when` are filled in,
    // and so is the requester, when the entry names none and the calling
    // thread is a process's main thread (bundle name only).
    void RecordRequest(const JournalEntry &entry);

    void SetRefusal(Refusal refusal, bool refuse);
    bool IsRefused(Refusal refusal) const;

    void AddListener(const std::shared_ptr<DeviceListener> &listener);
    void RemoveListener(const std::shared_ptr<DeviceListener> &listener);

    // Data calls: how long a call waits for its target to start (default
    // 10 s); a call that waits longer fails with ERR_NOT_RUNNING.
    void SetCallDeadline(std::chrono::milliseconds deadline);
    // The call deadline also bounds how long a platform service waits for a
    // callback it runs on an ability's main thread (a form provider's).
    std::chrono::milliseconds GetCallDeadline() const;

    // Device files (device_files.h): under a root of the device's own, made
    // fresh for it and removed at its end, unless $QOVA_DEVICE_ROOT names
    // one. PutFile writes `content` as given, making the directories above
    // it; false for a path the rule refuses or a write that fails. RemoveFile
    // is false for a refused path or a missing file.
    // ---- forms: the driver's update of a form (the provider's OnUpdate,
    // then every callback's OnUpdate; ERR_FORM_NOT_EXIST for no such form)
    // and the records.
    ErrCode UpdateForm(int64_t formId);
    std::vector<FormRecordInfo> GetForms() const;

    bool PutFile(const std::string &devicePath, const std::string &content);
    bool RemoveFile(const std::string &devicePath);
    std::string GetFileRoot() const;

    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_H
