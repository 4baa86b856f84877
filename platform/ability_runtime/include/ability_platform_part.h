// The platform part of an ability: what the runtime knows of one ability
// object and the way back to the device. An Ability holds it behind a shared
// handle, so a copy of the ability object acts for the registered ability.
//
// This header is the runtime's and the device's; bundles do not use it.
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_ABILITY_PLATFORM_PART_H
#define QOVA_PLATFORM_ABILITY_PLATFORM_PART_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ability_errors.h"
#include "ability_info.h"
#include "ability_state.h"
#include "bundle_mgr_interface.h"
#include "iremote_object.h"

namespace QOVA {
class Uri;
namespace AAFwk {
class IAbilityConnection;
class Want;
}
namespace AppExecFwk {

class Ability;
class AbilityHandler;
class FormCallback;
class AbilityPackage;
class ElementName;
class LifeCycle;
class ProcessInfo;
class QOVAApplication;
class AbilityPlatformPart;

// What a want agent asks of the device: the start of its first want on
// behalf of the ability that made it.
struct WantAgentStart {
    uint64_t creatorId = 0;                   // the creator's instance
    std::shared_ptr<const AAFwk::Want> want;  // empty: the agent has no want
    int operationType = 0;                    // 1 an ability, 3 a service
    int requestCode = 0;
    int flags = 0;
    int triggerCode = 0;                      // the trigger's code (TriggerInfo)
};

// What the device offers the abilities it runs. Every request is recorded in
// the device's journal, then queued; the call returns at once and never
// re-enters a callback.
class AbilityHost {
public:
    virtual ~AbilityHost() = default;
    virtual ErrCode StartAbility(const AbilityPlatformPart &caller, const AAFwk::Want &want, int requestCode) = 0;
    virtual ErrCode StopAbility(const AbilityPlatformPart &caller, const AAFwk::Want &want) = 0;
    virtual ErrCode TerminateAbility(const AbilityPlatformPart &caller) = 0;
    // Empty when the device refuses.
    virtual std::shared_ptr<ProcessInfo> GetProcessInfo(const AbilityPlatformPart &caller) = 0;
    // Brings a mission to the front; the base refuses.
    virtual ErrCode MoveMissionToTop(const AbilityPlatformPart &caller, int32_t missionId);
    // Data abilities. AllowDataAbilityHelper: whether `caller` may have a
    // data-ability helper (journaled). AcquireDataAbility: the data ability
    // (or service) `uri` names for one call of `operation`, started first
    // when it is not running, in `target`; journaled before the call runs.
    // The base refuses (false, ERR_REFUSED).
    virtual bool AllowDataAbilityHelper(const AbilityPlatformPart &caller);
    virtual ErrCode AcquireDataAbility(const AbilityPlatformPart &caller, const Uri &uri,
        const std::string &operation, std::shared_ptr<Ability> &target);
    // Records a request the runtime answers itself.
    virtual void Record(const AbilityPlatformPart &caller, const std::string &request,
        const std::string &arguments) = 0;

    // Connections, terminating by request code or start id, and ending the
    // caller's process; the base refuses (ERR_REFUSED, false).
    virtual ErrCode ConnectAbility(const AbilityPlatformPart &caller, const AAFwk::Want &want,
        const sptr<AAFwk::IAbilityConnection> &conn);
    virtual ErrCode DisconnectAbility(const AbilityPlatformPart &caller, const sptr<AAFwk::IAbilityConnection> &conn);
    virtual ErrCode TerminateAbility(const AbilityPlatformPart &caller, int requestCode);
    virtual bool TerminateAbilityResult(const AbilityPlatformPart &caller, int startId);
    virtual ErrCode EndProcess(const AbilityPlatformPart &caller, int status);

    // ---- starts with a setting, the mission's end, mission queries and the
    // bundle manager; the base refuses (empty, false).
    // As StartAbility(caller, want, -1), journaled with " setting".
    virtual ErrCode StartAbilityWithSetting(const AbilityPlatformPart &caller, const AAFwk::Want &want);
    virtual ErrCode TerminateAndRemoveMission(const AbilityPlatformPart &caller);
    virtual bool IsFirstInMission(const AbilityPlatformPart &caller);
    virtual sptr<IBundleMgr> GetBundleManager(const AbilityPlatformPart &caller);

    // ---- calls into an ability from the platform's other services (a form
    // provider's callbacks). Runs `task` on the main thread of `owner`'s
    // process as a callback of that ability: at once when called on that
    // thread, else queued there with the caller waiting at most the device's
    // call deadline. ERR_NOT_RUNNING, with `task` not run, when the ability
    // is past its OnStop or its process is ending, or when the deadline
    // passes first; a task already running then runs to its end, so `task`
    // keeps what it writes in state of its own. The base refuses.
    virtual ErrCode RunOnMainThread(const AbilityPlatformPart &owner, const std::function<void()> &task);

    // ---- the form-host calls (form_errors.h); decided at once, the
    // callbacks come later on the caller's main thread. The base refuses.
    virtual ErrCode AcquireForm(const AbilityPlatformPart &caller, int64_t formId, const AAFwk::Want &want,
        const std::shared_ptr<FormCallback> &callback);
    virtual ErrCode DeleteForm(const AbilityPlatformPart &caller, int64_t formId);
    virtual ErrCode ReleaseForm(const AbilityPlatformPart &caller, int64_t formId, bool isReleaseCache);
    virtual ErrCode CastTempForm(const AbilityPlatformPart &caller, int64_t formId);

    // ---- want agents (want_agent_helper.h); the base refuses (ERR_REFUSED).
    // Checks and journals the making of an agent ("GetWantAgent"): ERR_OK
    // when one may be made, else the reason there is none.
    virtual ErrCode CheckWantAgent(const AbilityPlatformPart &caller, const WantAgentStart &agent);
    // Asks for the agent's start on behalf of its creator, journaled
    // "TriggerWantAgent": ERR_OK when the start was accepted, else the reason
    // (nothing starts). Once the start has been carried out, `finished` (when
    // set) runs with its result on the creator's process runner
    // "<bundle>:ipc"; when that process ends first it is released uncalled.
    virtual ErrCode TriggerWantAgent(const AbilityPlatformPart &caller, const WantAgentStart &agent,
        std::function<void(ErrCode)> finished);
};

class AbilityPlatformPart {
public:
    AbilityPlatformPart();
    ~AbilityPlatformPart();
    AbilityPlatformPart(const AbilityPlatformPart &) = delete;
    AbilityPlatformPart &operator=(const AbilityPlatformPart &) = delete;

    // Set by the device before Init: its instance number (0 for an object the
    // platform did not create) and the host.
    void Attach(uint64_t instanceId, const std::shared_ptr<AbilityHost> &host);
    uint64_t GetInstanceId() const { return instanceId_.load(); }
    std::shared_ptr<AbilityHost> GetHost() const;

    // Filled by Ability::Init.
    void SetInitArguments(const std::shared_ptr<AbilityInfo> &info, const std::shared_ptr<QOVAApplication> &application,
        const std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token);
    std::shared_ptr<AbilityInfo> GetAbilityInfo() const;
    std::shared_ptr<QOVAApplication> GetApplication() const;
    std::shared_ptr<AbilityHandler> GetHandler() const;
    sptr<IRemoteObject> GetToken() const;
    // Made by SetInitArguments from the ability information.
    std::shared_ptr<AbilityPackage> GetAbilityPackage() const;

    int GetState() const { return state_.load(); }
    void SetState(int state) { state_.store(state); }
    const std::shared_ptr<LifeCycle> &GetLifecycle() const { return lifecycle_; }

    std::shared_ptr<AAFwk::Want> GetWant() const;
    void SetWant(const AAFwk::Want &want);

    // "bundle/ability" of the ability, or "" before Init.
    std::string Describe() const;

    // The requester of the latest start that reached the ability, set by the
    // device before the callback of that start; empty for the driver.
    void SetCaller(const std::shared_ptr<const ElementName> &caller);
    std::shared_ptr<const ElementName> GetCaller() const;
    // -1 until set.
    int GetColorMode() const { return colorMode_.load(); }
    void SetColorMode(int mode) { colorMode_.store(mode); }

private:
    std::atomic<uint64_t> instanceId_{0};
    std::atomic<int> state_{ABILITY_STATE_INITIAL};
    const std::shared_ptr<LifeCycle> lifecycle_;
    mutable std::mutex mutex_;
    std::weak_ptr<AbilityHost> host_;
    std::shared_ptr<AbilityInfo> info_;
    std::shared_ptr<QOVAApplication> application_;
    std::shared_ptr<AbilityHandler> handler_;
    sptr<IRemoteObject> token_;
    std::shared_ptr<AbilityPackage> package_;
    std::shared_ptr<AAFwk::Want> want_;
    std::shared_ptr<const ElementName> caller_;
    std::atomic<int> colorMode_{-1};
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_PLATFORM_PART_H
