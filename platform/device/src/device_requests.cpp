/*
 * Takes the requests of abilities and of the device's own side, decides at once whether each is
 * accepted, and leaves the carrying out to the ability-manager thread. A request is checked on the
 * calling thread, written to the journal with its result and, if accepted, handed to Enqueue,
 * which counts it as pending work and posts it to the manager's queue. Records, bundles and queued
 * starts are shared under mutex_, the pending count under idleMutex_. An end is claimed by setting
 * endRequested in the same locked section that finds the record, so one instance is not ended
 * twice.
 */
#include <algorithm>

#include "device_connections.h"
#include "device_impl.h"

#include "process_info.h"
#include "want.h"

namespace QOVA {
namespace Platform {

// ---- requests

ErrCode Device::Impl::Resolve(const AAFwk::Want &want, AbilityManifest &manifest) const
{
    // Fills manifest only on success; on an error the caller's object stays as it was. Takes
    // mutex_ itself, so it must not be called with that lock held.
    auto element = want.GetElement();
    std::lock_guard<std::mutex> lock(mutex_);
    if (shuttingDown_) {
        return AppExecFwk::ERR_REFUSED;
    }
    auto bundle = bundles_.find(element.GetBundleName());
    if (bundle == bundles_.end()) {
        return AppExecFwk::ERR_ABILITY_NOT_FOUND;
    }
    const AbilityManifest *ability = bundle->second.FindAbility(element.GetAbilityName());
    if (ability == nullptr) {
        return AppExecFwk::ERR_ABILITY_NOT_FOUND;
    }
    // Copied while the lock is held: the pointer leads into bundles_, and callers read the
    // manifest after the lock is gone.
    manifest = *ability;
    return ERR_OK;
}

// Takes one count for a request. Code that pushes onto requests_ without Enqueue, as RemoveMission
// does, must call this itself for each request it pushes.
void Device::Impl::BeginWork()
{
    std::lock_guard<std::mutex> lock(idleMutex_);
    ++pendingWork_;
}

// Gives one count back. The change and the notification happen under idleMutex_, so a thread in
// WaitIdle cannot miss the moment between testing the count and going to sleep.
void Device::Impl::EndWork()
{
    std::lock_guard<std::mutex> lock(idleMutex_);
    if (--pendingWork_ == 0) {
        idle_.notify_all();
    }
}

// True as soon as no work is pending, at once if there is none; false if the timeout passes with
// work left. The predicate also covers spurious wake-ups.
bool Device::Impl::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(idleMutex_);
    return idle_.wait_for(lock, timeout, [this] { return pendingWork_ == 0; });
}

// The count is taken on the calling thread before the task is posted, so a WaitIdle right after an
// accepted request already waits for it. The task holds only a weak pointer: a queued request does
// not keep the device alive.
void Device::Impl::Enqueue(Request request)
{
    BeginWork();
    std::weak_ptr<Impl> weak = weak_from_this();
    if (!manager_->PostTask([weak, request] {
            if (auto self = weak.lock()) {
                self->requests_.push_back(request);
                self->Pump();
            }
        })) {
        // The task was not taken, so nothing will ever finish this request; without giving the
        // count back WaitIdle could only time out.
        EndWork();
    }
}

// The first check that fails decides the error, so the order here is visible to callers and in the
// journal. Resolve and CallerCheck each lock mutex_, which is not recursive; that is why the lock
// for the home case ends with its block.
ErrCode Device::Impl::CheckStart(const AbilityPlatformPart *caller, const AAFwk::Want &want,
    AbilityManifest &manifest) const
{
    ErrCode result = ERR_OK;
    const bool home = IsHomeWant(want);
    if (home) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A home want names no ability to resolve: only the type is filled in, and the rest of the
        // manifest must not be relied on.
        manifest.type = AbilityType::PAGE;
        result = shuttingDown_ ? AppExecFwk::ERR_REFUSED : ERR_OK;
    } else {
        result = Resolve(want, manifest);
    }
    if (result == ERR_OK) {
        result = CallerCheck(caller);
    }
    if (result == ERR_OK && !home) {
        result = VisibilityCheck(caller, want.GetElement().GetBundleName(), want.GetElement().GetAbilityName());
    }
    // The set refusal applies to starts made by an ability; a start from the device's own side
    // (null caller) passes it.
    if (result == ERR_OK && caller != nullptr && IsRefused(Refusal::START_ABILITY)) {
        result = AppExecFwk::ERR_REFUSED;
    }
    if (result == ERR_OK && manifest.type == AbilityType::DATA) {
        result = AppExecFwk::ERR_WRONG_ABILITY_TYPE;
    }
    return result;
}

// ERR_OK means the start was accepted and queued, not that the ability runs. carriedOut travels
// with the request and is not called here when the start is refused.
ErrCode Device::Impl::RequestStart(const AbilityPlatformPart *caller, const AAFwk::Want &want,
    const std::string &arguments, int requestCode, std::function<void(ErrCode)> carriedOut)
{
    AbilityManifest manifest;
    ErrCode result = CheckStart(caller, want, manifest);
    if (result != ERR_OK) {
        PeloraDFX::Plume::Warn(DEVICE_LABEL, "start of %{public}s refused: %{public}d", ElementOf(want).c_str(), result);
        return Journal(caller, "StartAbility", arguments, result);
    }
    StartOrigin origin;
    if (caller != nullptr) {
        origin.requesterId = caller->GetInstanceId();
        auto info = caller->GetAbilityInfo();
        if (info) {
            origin.requester = std::make_shared<const AppExecFwk::ElementName>("", info->bundleName, info->name);
        }
        origin.requestCode = requestCode;
        // A result is owed only from one page to another, for a code of 0 or more. A service
        // starting a page with code 5 keeps the code in its origin but gets forResult false. Home
        // has to be excluded by name, since CheckStart gives it the type PAGE as well.
        origin.forResult = requestCode >= 0 && info && info->type == AbilityType::PAGE &&
            manifest.type == AbilityType::PAGE && !IsHomeWant(want);
    }
    Journal(caller, "StartAbility", arguments + (origin.forResult ? " forResult" : ""), ERR_OK);
    Request request{Request::START, std::make_shared<AAFwk::Want>(want), 0, {}, {}};
    request.origin = origin;
    request.carriedOut = std::move(carriedOut);
    // Counted before Enqueue: a stop or terminate that arrives while the start still waits finds
    // it in queuedStarts_ and is accepted. Counted afterwards, the manager thread might already
    // have taken the start.
    if (auto queued = QueuedStartOf(request)) {
        std::lock_guard<std::mutex> lock(mutex_);
        CountQueuedStartLocked(*queued, 1);
    }
    Enqueue(request);
    return ERR_OK;
}

ErrCode Device::Impl::RequestStopService(const AbilityPlatformPart *caller, const AAFwk::Want &want)
{
    AbilityManifest manifest;
    ErrCode result = Resolve(want, manifest);
    if (result == ERR_OK && manifest.type != AbilityType::SERVICE) {
        result = AppExecFwk::ERR_WRONG_ABILITY_TYPE;
    }
    if (result == ERR_OK) {
        result = CallerCheck(caller);
    }
    if (result == ERR_OK) {
        result = VisibilityCheck(caller, want.GetElement().GetBundleName(), want.GetElement().GetAbilityName());
    }
    // Claimed only once nothing else refuses the request.
    uint64_t instanceId = 0;
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        result = ClaimEndLocked(want.GetElement().GetBundleName(), want.GetElement().GetAbilityName(), instanceId);
    }
    Journal(caller, "StopAbility", want.ToUri(), result);
    if (result != ERR_OK) {
        return result;
    }
    // An id of 0 together with ERR_OK means that only a queued start matched. There is no instance
    // to name yet, so the want goes along in place of an id.
    if (instanceId != 0) {
        Enqueue(Request{Request::TERMINATE, nullptr, instanceId, {}, {}});
    } else {
        Enqueue(Request{Request::STOP_SERVICE, std::make_shared<AAFwk::Want>(want), 0, {}, {}});
    }
    return ERR_OK;
}

ErrCode Device::Impl::RequestTerminate(const AbilityPlatformPart *caller, uint64_t instanceId,
    const std::string &arguments)
{
    ErrCode result = CallerCheck(caller);
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto record = records_.find(instanceId);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (record == records_.end() || record->second->endRequested || Ending(*record->second)) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        } else {
            // Set under the same lock as the lookup, so of two threads ending one instance the
            // second gets ERR_NOT_RUNNING. From here on KeepPage does not keep the page if its
            // process ends.
            record->second->endRequested = true;
        }
    }
    Journal(caller, "TerminateAbility", arguments, result);
    if (result != ERR_OK) {
        return result;
    }
    Enqueue(Request{Request::TERMINATE, nullptr, instanceId, {}, {}});
    return ERR_OK;
}

ErrCode Device::Impl::RequestTerminateNewest(const std::string &bundleName, const std::string &abilityName)
{
    ErrCode result = ERR_OK;
    uint64_t instanceId = 0;
    uint64_t keptId = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto bundle = bundles_.find(bundleName);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (bundle == bundles_.end() || bundle->second.FindAbility(abilityName) == nullptr) {
            result = AppExecFwk::ERR_ABILITY_NOT_FOUND;
        } else {
            // Tried in this order: a running instance, a start still queued, then a kept page. A
            // queued start already gives ERR_OK with id 0, so the kept pages are not touched in
            // that case.
            result = ClaimEndLocked(bundleName, abilityName, instanceId);
            if (result != ERR_OK) {
                // No instance runs: the newest kept page of the ability leaves.
                keptId = ClaimKeptLocked(bundleName, abilityName);
                result = keptId != 0 ? ERR_OK : result;
            }
        }
    }
    Journal(nullptr, "TerminateAbility", bundleName + "/" + abilityName, result);
    if (result != ERR_OK) {
        return result;
    }
    if (keptId != 0) {
        std::weak_ptr<Impl> weak = weak_from_this();
        Request request{Request::CALL, nullptr, 0, {}, {}};
        // The kept record may be gone by the time this runs, for instance removed with its
        // mission. RemoveKept therefore looks the id up again and calls Done either way.
        request.work = [weak, keptId] {
            if (auto self = weak.lock()) {
                self->RemoveKept(keptId);
            }
        };
        Enqueue(request);
    } else if (instanceId != 0) {
        Enqueue(Request{Request::TERMINATE, nullptr, instanceId, {}, {}});
    } else {
        // Only a queued start matched, so the names are sent instead of an id.
        Enqueue(Request{Request::TERMINATE_NEWEST, nullptr, 0, bundleName, abilityName});
    }
    return ERR_OK;
}

// The kind is tested first because other requests can carry a null want. Home starts give nullopt
// and are not counted. The target pair is the key that ClaimEndLocked looks up, and coded is
// filled only for a requester with a code of 0 or more.
std::optional<QueuedStart> QueuedStartOf(const Request &request)
{
    if (request.kind != Request::START || IsHomeWant(*request.want)) {
        return std::nullopt;
    }
    QueuedStart start;
    const auto element = request.want->GetElement();
    start.target = {element.GetBundleName(), element.GetAbilityName()};
    if (request.origin.requesterId != 0 && request.origin.requestCode >= 0) {
        start.coded = {request.origin.requesterId, request.origin.requestCode};
    }
    return start;
}

ErrCode Device::Impl::ClaimEndLocked(const std::string &bundleName, const std::string &abilityName,
    uint64_t &instanceId)
{
    // The caller holds mutex_. Walks from the highest id down and marks the first match: with
    // instances 4 and 9 of one ability, the first call claims 9, the next 4, and a third gets
    // ERR_NOT_RUNNING unless a start is queued.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        AbilityRecord &record = *it->second;
        if (!record.terminating && !record.endRequested && !Ending(record) && record.info->bundleName == bundleName &&
            record.info->name == abilityName) {
            record.endRequested = true;
            instanceId = record.id;
            return ERR_OK;
        }
    }
    instanceId = 0;
    return queuedStarts_.count({bundleName, abilityName}) != 0 ? ERR_OK : AppExecFwk::ERR_NOT_RUNNING;
}

ErrCode Device::Impl::StartAbility(const AbilityPlatformPart &caller, const AAFwk::Want &want, int requestCode)
{
    // The one-argument start passes -1: no request code to journal.
    std::string arguments = want.ToUri();
    if (requestCode >= 0) {
        arguments += " requestCode=" + std::to_string(requestCode);
    }
    return RequestStart(&caller, want, arguments, requestCode);
}

ErrCode Device::Impl::StopAbility(const AbilityPlatformPart &caller, const AAFwk::Want &want)
{
    return RequestStopService(&caller, want);
}

ErrCode Device::Impl::TerminateAbility(const AbilityPlatformPart &caller)
{
    return RequestTerminate(&caller, caller.GetInstanceId(), std::string());
}

std::shared_ptr<AppExecFwk::ProcessInfo> Device::Impl::GetProcessInfo(const AbilityPlatformPart &caller)
{
    // Stays null both when the refusal is set and when the caller has no record; the journal shows
    // ERR_REFUSED for either.
    std::shared_ptr<AppExecFwk::ProcessInfo> info;
    if (!IsRefused(Refusal::PROCESS_INFO)) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto record = records_.find(caller.GetInstanceId());
        if (record != records_.end()) {
            const Process &process = *record->second->process;
            info = std::make_shared<AppExecFwk::ProcessInfo>(process.bundleName, process.pid);
        }
    }
    Journal(&caller, "GetProcessInfo", std::string(), info ? ERR_OK : AppExecFwk::ERR_REFUSED);
    return info;
}

void Device::Impl::Record(const AbilityPlatformPart &caller, const std::string &request, const std::string &arguments)
{
    Journal(&caller, request, arguments, ERR_OK);
}

ErrCode Device::Impl::MoveMissionToTop(const AbilityPlatformPart &caller, int32_t missionId)
{
    return RequestMoveMission(&caller, missionId);
}

ErrCode Device::Impl::ConnectAbility(const AbilityPlatformPart &caller, const AAFwk::Want &want,
    const sptr<AAFwk::IAbilityConnection> &conn)
{
    return connections_->Connect(&caller, want, conn);
}

ErrCode Device::Impl::DisconnectAbility(const AbilityPlatformPart &caller, const sptr<AAFwk::IAbilityConnection> &conn)
{
    return connections_->Disconnect(&caller, conn);
}

ErrCode Device::Impl::RequestMoveMission(const AbilityPlatformPart *caller, int32_t missionId)
{
    ErrCode result = ERR_OK;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shuttingDown_) {
            // The home mission is accepted without a lookup; another id must belong to a current
            // mission.
            result = AppExecFwk::ERR_REFUSED;
        } else if (missionId != AAFwk::HOME_MISSION_ID) {
            auto missions = MissionsLocked();
            bool found = std::any_of(missions.begin(), missions.end(),
                [missionId](const Mission &mission) { return mission.id == missionId; });
            result = found ? ERR_OK : AppExecFwk::ERR_INVALID_PARAMETER;
        }
    }
    if (result == ERR_OK) {
        result = CallerCheck(caller);
    }
    Journal(caller, "MoveMissionToTop", "missionId=" + std::to_string(missionId), result);
    if (result != ERR_OK) {
        return result;
    }
    Request request{Request::MOVE_MISSION, nullptr, 0, {}, {}};
    request.missionId = missionId;
    Enqueue(request);
    return ERR_OK;
}

// ---- requests of abilities that are gone, and start ids

ErrCode Device::Impl::CallerCheck(const AbilityPlatformPart *caller) const
{
    // A null caller is the device's own side and passes. An ability is refused once its instance
    // has ended, or as soon as its process is ending even though its record is still there. An id
    // found in neither place passes.
    if (caller == nullptr) {
        return ERR_OK;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const uint64_t id = caller->GetInstanceId();
    if (endedInstances_.count(id) != 0) {
        return AppExecFwk::ERR_NOT_RUNNING;
    }
    auto record = records_.find(id);
    if (record != records_.end() && record->second->process->ending.load()) {
        return AppExecFwk::ERR_NOT_RUNNING;
    }
    return ERR_OK;
}

// The shared pointer keeps the record usable after it leaves records_; null if the caller has
// none.
std::shared_ptr<AbilityRecord> Device::Impl::RecordOf(const AbilityPlatformPart &caller) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto record = records_.find(caller.GetInstanceId());
    return record != records_.end() ? record->second : nullptr;
}

int Device::Impl::NextStartId(AbilityRecord &record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return ++record.startId;
}

void Device::Impl::NoteStart(const std::shared_ptr<AbilityRecord> &record, const StartOrigin &origin)
{
    // The order of startedBy matters, since TakeResult lets the last entry win. With entries (7,
    // 1) and (7, 2), a new start from 7 with code 1 leaves (7, 2), (7, 1).
    if (origin.requesterId == 0 || origin.requestCode < 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto &starts = record->startedBy;
    // One entry per (requester, request code): the latest start moves it last.
    starts.erase(std::remove_if(starts.begin(), starts.end(), [&origin](const StartOrigin &start) {
        return start.requesterId == origin.requesterId && start.requestCode == origin.requestCode;
    }), starts.end());
    starts.push_back(origin);
}

}  // namespace Platform
}  // namespace QOVA
