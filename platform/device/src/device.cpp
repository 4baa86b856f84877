#include "device.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <dlfcn.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unistd.h>
#include <utility>

#include "ability.h"
#include "ability_loader.h"
#include "ability_manager.h"
#include "event_runner.h"
#include "plume.h"
#include "process_info.h"
#include "want.h"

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

namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "Device"};
constexpr int FIRST_PID = 1000;
// The home screen: no bundle of its own runs it.
constexpr const char *LAUNCHER_BUNDLE = "com.qova.launcher";
constexpr const char *LAUNCHER_ABILITY = "com.qova.launcher.MainAbility";
// How long teardown waits for a process's main thread to stop its abilities.
constexpr std::chrono::seconds TEARDOWN_WAIT(60);

std::atomic<int> g_nextPid{FIRST_PID};

// The token an ability receives in Init.
class AbilityToken : public IPCObjectStub {
public:
    explicit AbilityToken(uint64_t instanceId) : IPCObjectStub(u"qova.ability.token"), instanceId_(instanceId) {}
    uint64_t GetInstanceId() const { return instanceId_; }

private:
    uint64_t instanceId_;
};

std::string ElementOf(const AAFwk::Want &want)
{
    auto element = want.GetElement();
    return element.GetBundleName() + "/" + element.GetAbilityName();
}

// A want for the home screen: its element, or no bundle and a home entity.
bool IsHomeWant(const AAFwk::Want &want)
{
    auto element = want.GetElement();
    if (element.GetBundleName() == LAUNCHER_BUNDLE) {
        return element.GetAbilityName() == LAUNCHER_ABILITY;
    }
    return element.GetBundleName().empty() &&
        (want.HasEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM) || want.HasEntity(AAFwk::Want::ENTITY_HOME));
}

// True the first time a library file is asked for in this program.
bool FirstLoadOf(const std::string &path)
{
    static std::mutex mutex;
    static auto *loaded = new std::set<std::string>();
    std::lock_guard<std::mutex> lock(mutex);
    return loaded->insert(path).second;
}

// A copy of the file beside it, else in the temporary directory; "" when
// neither can be made.
std::string PrivateCopyOf(const std::string &path)
{
    auto slash = path.rfind('/');
    std::vector<std::string> dirs{slash == std::string::npos ? std::string(".") : path.substr(0, slash)};
    const char *tmp = getenv("TMPDIR");
    dirs.push_back(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp");
    int out = -1;
    std::string copy;
    for (const auto &dir : dirs) {
        std::string name = dir + "/.qova-process-XXXXXX.so";
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        out = mkstemps(buffer.data(), 3);
        if (out >= 0) {
            copy = buffer.data();
            break;
        }
    }
    if (out < 0) {
        return std::string();
    }
    int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = in >= 0;
    char chunk[1 << 16];
    while (ok) {
        ssize_t got = read(in, chunk, sizeof(chunk));
        if (got == 0) {
            break;
        }
        if (got < 0) {
            ok = errno == EINTR;
            continue;
        }
        for (ssize_t done = 0; ok && done < got;) {
            ssize_t put = write(out, chunk + done, static_cast<size_t>(got - done));
            if (put < 0) {
                ok = errno == EINTR;
            } else {
                done += put;
            }
        }
    }
    if (in >= 0) {
        close(in);
    }
    ok = close(out) == 0 && ok;
    if (!ok) {
        unlink(copy.c_str());
        return std::string();
    }
    return copy;
}

AAFwk::AbilityRecordInfo AbilityRecordOf(int32_t id, const std::string &bundleName, const std::string &abilityName,
    int state)
{
    AAFwk::AbilityRecordInfo info;
    info.id = id;
    info.elementUri = "/" + bundleName + "/" + abilityName;
    info.bundleName = bundleName;
    info.abilityName = abilityName;
    info.state = state;
    return info;
}
}  // namespace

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
};

struct Request {
    enum Kind { START, STOP_SERVICE, TERMINATE, TERMINATE_NEWEST, MOVE_MISSION } kind;
    std::shared_ptr<AAFwk::Want> want;
    uint64_t instanceId = 0;  // TERMINATE: the ability; START: the caller (0: the driver)
    std::string bundleName;
    std::string abilityName;
    int32_t missionId = -1;   // MOVE_MISSION
};

class Device::Impl : public AbilityHost,
                     public AppExecFwk::AbilityManagerService,
                     public std::enable_shared_from_this<Impl> {
public:
    Impl() : manager_(EventRunner::Create("ability_manager")), launcherPid_(g_nextPid++) {}
    ~Impl() override = default;

    void Shutdown();

    ErrCode Install(const BundleManifest &manifest);
    std::vector<BundleManifest> GetInstalledBundles() const;
    bool IsInstalled(const std::string &bundleName) const;

    // Each checks the request, records it in the journal (before it is
    // queued, so the journal precedes the steps it causes), and queues it.
    ErrCode RequestStart(const AbilityPlatformPart *caller, const AAFwk::Want &want, const std::string &arguments);
    ErrCode RequestStopService(const AbilityPlatformPart *caller, const AAFwk::Want &want);
    ErrCode RequestTerminate(const AbilityPlatformPart *caller, uint64_t instanceId, const std::string &arguments);
    ErrCode RequestTerminateNewest(const std::string &bundleName, const std::string &abilityName);
    ErrCode RequestMoveMission(const AbilityPlatformPart *caller, int32_t missionId);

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

    // AbilityManagerService
    std::vector<AppExecFwk::RunningProcessInfo> GetAllRunningProcesses() override;
    AAFwk::StackInfo GetAllStackInfo() override;
    std::vector<AAFwk::AbilityMissionInfo> QueryRecentAbilityMissionInfo(int numMax, int flags) override;
    std::vector<AAFwk::AbilityMissionInfo> QueryRunningAbilityMissionInfo(int numMax) override;
    ErrCode ClearUpApplicationData(const std::string &bundleName) override;

private:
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
    void GoHome();
    void MoveMission(int32_t missionId);
    void StartPage(const std::shared_ptr<AbilityRecord> &existing, const std::shared_ptr<AAFwk::Want> &want,
        const std::string &bundleName, const std::string &abilityName, uint64_t callerId);
    void StartService(const std::shared_ptr<AAFwk::Want> &want, const std::string &bundleName,
        const std::string &abilityName);
    void Terminate(const std::shared_ptr<AbilityRecord> &record);
    std::shared_ptr<AbilityRecord> NewRecord(const std::string &bundleName, const std::string &abilityName,
        const std::shared_ptr<AAFwk::Want> &want, uint64_t callerId = 0);
    std::shared_ptr<AbilityRecord> TopPage() const;
    std::shared_ptr<AbilityRecord> FindRunning(const std::string &bundleName, const std::string &abilityName) const;
    // Under mutex_. For a terminate or stop of (bundle, ability): claims the
    // newest instance whose end nobody asked for (its id), or a start still
    // queued (0); ERR_NOT_RUNNING when there is neither.
    ErrCode ClaimEndLocked(const std::string &bundleName, const std::string &abilityName, uint64_t &instanceId);
    int StateOf(const std::shared_ptr<AbilityRecord> &record) const;
    std::shared_ptr<Process> ProcessFor(const std::string &bundleName);
    void Forget(const std::shared_ptr<AbilityRecord> &record);

    // Runs `step` on the record's main thread, then `then` on the manager.
    void RunOn(const std::shared_ptr<AbilityRecord> &record, std::function<void()> step,
        std::function<void()> then = nullptr);

    // Main thread steps.
    bool LoadLibrary(Process &process);
    bool CreateAndStart(const std::shared_ptr<AbilityRecord> &record);
    void StepInactive(const std::shared_ptr<AbilityRecord> &record);
    // `byStart`: a start brings the page forward, and its OnForeground gets
    // that start's want; otherwise an empty one.
    void StepActive(const std::shared_ptr<AbilityRecord> &record, bool fromBackground, bool byStart = false);
    void StepBackground(const std::shared_ptr<AbilityRecord> &record);
    void StepNewWant(const std::shared_ptr<AbilityRecord> &record);
    void StepCommand(const std::shared_ptr<AbilityRecord> &record);
    void StepStopAndDestroy(const std::shared_ptr<AbilityRecord> &record);
    void Step(const AbilityRecord &record, const std::string &callback);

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
    // Starts accepted and not yet carried out, by (bundle, ability).
    std::map<std::pair<std::string, std::string>, int> queuedStarts_;

    mutable std::mutex logMutex_;
    std::vector<JournalEntry> journal_;
    std::vector<LifecycleStep> steps_;

    std::mutex idleMutex_;
    std::condition_variable idle_;
    int pendingWork_ = 0;

    // Manager thread only.
    std::deque<Request> requests_;
    bool busy_ = false;
    std::optional<std::pair<std::string, std::string>> currentStart_;  // counted in queuedStarts_
};

// ---- installation and queries

ErrCode Device::Impl::Install(const BundleManifest &manifest)
{
    if (manifest.bundleName.empty() || manifest.libraryPath.empty() || manifest.abilities.empty()) {
        return AppExecFwk::ERR_INVALID_PARAMETER;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (!bundles_.emplace(manifest.bundleName, manifest).second) {
        return AppExecFwk::ERR_INVALID_PARAMETER;
    }
    return ERR_OK;
}

std::vector<BundleManifest> Device::Impl::GetInstalledBundles() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<BundleManifest> result;
    for (const auto &entry : bundles_) {
        result.push_back(entry.second);
    }
    return result;
}

bool Device::Impl::IsInstalled(const std::string &bundleName) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return bundles_.count(bundleName) != 0;
}

std::vector<RunningAbility> Device::Impl::GetRunningAbilities() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RunningAbility> result;
    for (const auto &entry : records_) {
        const auto &record = *entry.second;
        RunningAbility running;
        running.instanceId = record.id;
        running.bundleName = record.info->bundleName;
        running.abilityName = record.info->name;
        running.type = record.info->type;
        running.state = record.part ? record.part->GetState() : AppExecFwk::ABILITY_STATE_INITIAL;
        running.pid = record.process->pid;
        auto it = std::find(pageStack_.rbegin(), pageStack_.rend(), record.id);
        running.stackIndex = it == pageStack_.rend() ? -1 : static_cast<int>(it - pageStack_.rbegin());
        running.missionId = record.missionId;
        result.push_back(running);
    }
    return result;
}

std::vector<ProcessRecord> Device::Impl::GetProcesses() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<ProcessRecord> result;
    for (const auto &entry : processes_) {
        result.push_back({entry.second->bundleName, entry.second->bundleName, entry.second->pid});
    }
    return result;
}

std::vector<JournalEntry> Device::Impl::GetJournal() const
{
    std::lock_guard<std::mutex> lock(logMutex_);
    return journal_;
}

std::vector<LifecycleStep> Device::Impl::GetLifecycleSteps() const
{
    std::lock_guard<std::mutex> lock(logMutex_);
    return steps_;
}

void Device::Impl::SetRefusal(Refusal refusal, bool refuse)
{
    std::lock_guard<std::mutex> lock(mutex_);
    refusals_[refusal] = refuse;
}

bool Device::Impl::IsRefused(Refusal refusal) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = refusals_.find(refusal);
    return it != refusals_.end() && it->second;
}

void Device::Impl::AddListener(const std::shared_ptr<DeviceListener> &listener)
{
    if (!listener) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.push_back(listener);
}

void Device::Impl::RemoveListener(const std::shared_ptr<DeviceListener> &listener)
{
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

// ---- the journal and the lifecycle steps

ErrCode Device::Impl::Journal(const AbilityPlatformPart *caller, const std::string &request,
    const std::string &arguments, ErrCode result)
{
    JournalEntry entry;
    entry.request = request;
    entry.arguments = arguments;
    entry.result = result;
    if (caller != nullptr) {
        auto info = caller->GetAbilityInfo();
        if (info) {
            entry.bundleName = info->bundleName;
            entry.abilityName = info->name;
        }
        entry.instanceId = caller->GetInstanceId();
    }
    Append(std::move(entry));
    return result;
}

void Device::Impl::Append(JournalEntry entry)
{
    entry.when = std::chrono::system_clock::now();
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        entry.sequence = journal_.size() + 1;
        journal_.push_back(entry);
    }
    std::vector<std::shared_ptr<DeviceListener>> listeners;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listeners = listeners_;
    }
    for (const auto &listener : listeners) {
        listener->OnJournalEntry(entry);
    }
}

void Device::Impl::Step(const AbilityRecord &record, const std::string &callback)
{
    LifecycleStep step;
    step.when = std::chrono::system_clock::now();
    step.bundleName = record.info->bundleName;
    step.abilityName = record.info->name;
    step.instanceId = record.id;
    step.pid = record.process->pid;
    step.callback = callback;
    step.state = record.ability ? record.ability->GetState() : AppExecFwk::ABILITY_STATE_INITIAL;
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        step.sequence = steps_.size() + 1;
        steps_.push_back(step);
    }
    PeloraDFX::Plume::Info(LABEL, "%{public}s/%{public}s#%{public}llu %{public}s state %{public}d",
        step.bundleName.c_str(), step.abilityName.c_str(), static_cast<unsigned long long>(step.instanceId),
        callback.c_str(), step.state);
    std::vector<std::shared_ptr<DeviceListener>> listeners;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        listeners = listeners_;
    }
    for (const auto &listener : listeners) {
        listener->OnLifecycleStep(step);
    }
}

// ---- requests

ErrCode Device::Impl::Resolve(const AAFwk::Want &want, AbilityManifest &manifest) const
{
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
    manifest = *ability;
    return ERR_OK;
}

void Device::Impl::BeginWork()
{
    std::lock_guard<std::mutex> lock(idleMutex_);
    ++pendingWork_;
}

void Device::Impl::EndWork()
{
    std::lock_guard<std::mutex> lock(idleMutex_);
    if (--pendingWork_ == 0) {
        idle_.notify_all();
    }
}

bool Device::Impl::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(idleMutex_);
    return idle_.wait_for(lock, timeout, [this] { return pendingWork_ == 0; });
}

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
        EndWork();
    }
}

ErrCode Device::Impl::RequestStart(const AbilityPlatformPart *caller, const AAFwk::Want &want,
    const std::string &arguments)
{
    AbilityManifest manifest;
    ErrCode result = ERR_OK;
    if (IsHomeWant(want)) {
        std::lock_guard<std::mutex> lock(mutex_);
        manifest.type = AbilityType::PAGE;
        result = shuttingDown_ ? AppExecFwk::ERR_REFUSED : ERR_OK;
    } else {
        result = Resolve(want, manifest);
    }
    if (result == ERR_OK && caller != nullptr && IsRefused(Refusal::START_ABILITY)) {
        result = AppExecFwk::ERR_REFUSED;
    }
    if (result == ERR_OK && manifest.type == AbilityType::DATA) {
        result = AppExecFwk::ERR_WRONG_ABILITY_TYPE;
    }
    if (result != ERR_OK) {
        PeloraDFX::Plume::Warn(LABEL, "start of %{public}s refused: %{public}d", ElementOf(want).c_str(), result);
        return Journal(caller, "StartAbility", arguments, result);
    }
    Journal(caller, "StartAbility", arguments, ERR_OK);
    if (!IsHomeWant(want)) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++queuedStarts_[{want.GetElement().GetBundleName(), want.GetElement().GetAbilityName()}];
    }
    uint64_t callerId = caller != nullptr ? caller->GetInstanceId() : 0;
    Enqueue(Request{Request::START, std::make_shared<AAFwk::Want>(want), callerId, {}, {}});
    return ERR_OK;
}

ErrCode Device::Impl::RequestStopService(const AbilityPlatformPart *caller, const AAFwk::Want &want)
{
    AbilityManifest manifest;
    ErrCode result = Resolve(want, manifest);
    if (result == ERR_OK && manifest.type != AbilityType::SERVICE) {
        result = AppExecFwk::ERR_WRONG_ABILITY_TYPE;
    }
    uint64_t instanceId = 0;
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        result = ClaimEndLocked(want.GetElement().GetBundleName(), want.GetElement().GetAbilityName(), instanceId);
    }
    Journal(caller, "StopAbility", want.ToUri(), result);
    if (result != ERR_OK) {
        return result;
    }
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
    ErrCode result = ERR_OK;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto record = records_.find(instanceId);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (record == records_.end() || record->second->endRequested) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        } else {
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
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto bundle = bundles_.find(bundleName);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (bundle == bundles_.end() || bundle->second.FindAbility(abilityName) == nullptr) {
            result = AppExecFwk::ERR_ABILITY_NOT_FOUND;
        } else {
            result = ClaimEndLocked(bundleName, abilityName, instanceId);
        }
    }
    Journal(nullptr, "TerminateAbility", bundleName + "/" + abilityName, result);
    if (result != ERR_OK) {
        return result;
    }
    if (instanceId != 0) {
        Enqueue(Request{Request::TERMINATE, nullptr, instanceId, {}, {}});
    } else {
        Enqueue(Request{Request::TERMINATE_NEWEST, nullptr, 0, bundleName, abilityName});
    }
    return ERR_OK;
}

ErrCode Device::Impl::ClaimEndLocked(const std::string &bundleName, const std::string &abilityName,
    uint64_t &instanceId)
{
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        AbilityRecord &record = *it->second;
        if (!record.terminating && !record.endRequested && record.info->bundleName == bundleName &&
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
    return RequestStart(&caller, want, want.ToUri() + " requestCode=" + std::to_string(requestCode));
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

ErrCode Device::Impl::RequestMoveMission(const AbilityPlatformPart *caller, int32_t missionId)
{
    ErrCode result = ERR_OK;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (missionId != AAFwk::HOME_MISSION_ID) {
            auto missions = MissionsLocked();
            bool found = std::any_of(missions.begin(), missions.end(),
                [missionId](const Mission &mission) { return mission.id == missionId; });
            result = found ? ERR_OK : AppExecFwk::ERR_INVALID_PARAMETER;
        }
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

// ---- the ability-manager client's queries

std::vector<Device::Impl::Mission> Device::Impl::MissionsLocked() const
{
    // Missions in the order of their top pages, front first.
    std::vector<Mission> missions;
    for (auto it = pageStack_.rbegin(); it != pageStack_.rend(); ++it) {
        const auto &record = records_.at(*it);
        auto mission = std::find_if(missions.begin(), missions.end(),
            [&record](const Mission &m) { return m.id == record->missionId; });
        if (mission == missions.end()) {
            missions.push_back(Mission{record->missionId, {}});
            mission = missions.end() - 1;
        }
        mission->pages.push_back(record);
    }
    return missions;
}

std::shared_ptr<AbilityRecord> Device::Impl::FrontPage() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return HomeInFrontLocked() ? nullptr : records_.at(pageStack_.back());
}

std::string Device::Impl::MainThreadBundle() const
{
    auto runner = EventRunner::Current();
    if (runner) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &process : processes_) {
            if (process.second->runner == runner) {
                return process.second->bundleName;
            }
        }
    }
    return std::string();
}

void Device::Impl::JournalClientCall(const std::string &request, const std::string &arguments, ErrCode result)
{
    JournalEntry entry;
    entry.request = request;
    entry.arguments = arguments;
    entry.result = result;
    entry.bundleName = MainThreadBundle();
    Append(std::move(entry));
}

std::vector<AppExecFwk::RunningProcessInfo> Device::Impl::GetAllRunningProcesses()
{
    using AppExecFwk::AppProcessState;
    std::vector<AppExecFwk::RunningProcessInfo> result;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const bool homeInFront = HomeInFrontLocked();
        result.push_back({LAUNCHER_BUNDLE, launcherPid_,
            homeInFront ? AppProcessState::APP_STATE_FOREGROUND : AppProcessState::APP_STATE_BACKGROUND});
        std::shared_ptr<Process> front = homeInFront ? nullptr : records_.at(pageStack_.back())->process;
        std::vector<std::shared_ptr<Process>> processes;
        for (const auto &entry : processes_) {
            processes.push_back(entry.second);
        }
        std::sort(processes.begin(), processes.end(), [](const auto &a, const auto &b) { return a->pid < b->pid; });
        for (const auto &process : processes) {
            AppExecFwk::RunningProcessInfo info{process->bundleName, process->pid, AppProcessState::APP_STATE_CREATE};
            bool hasPage = std::any_of(pageStack_.begin(), pageStack_.end(),
                [this, &process](uint64_t id) { return records_.at(id)->process == process; });
            if (process == front) {
                info.state = AppProcessState::APP_STATE_FOREGROUND;
            } else if (hasPage) {
                info.state = AppProcessState::APP_STATE_BACKGROUND;
            } else if (process->ready.load()) {
                info.state = AppProcessState::APP_STATE_READY;
            }
            result.push_back(info);
        }
    }
    JournalClientCall("GetAllRunningProcesses", std::string(), ERR_OK);
    return result;
}

AAFwk::StackInfo Device::Impl::GetAllStackInfo()
{
    AAFwk::StackInfo result;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        AAFwk::MissionStackInfo home;
        home.id = AAFwk::HOME_MISSION_STACK_ID;
        AAFwk::MissionRecordInfo homeMission;
        homeMission.id = AAFwk::HOME_MISSION_ID;
        homeMission.abilityRecordInfos.push_back(AbilityRecordOf(0, LAUNCHER_BUNDLE, LAUNCHER_ABILITY,
            HomeInFrontLocked() ? AppExecFwk::ABILITY_STATE_ACTIVE : AppExecFwk::ABILITY_STATE_BACKGROUND));
        home.missionRecords.push_back(homeMission);
        result.missionStackInfos.push_back(home);

        AAFwk::MissionStackInfo applications;
        applications.id = AAFwk::APPLICATION_MISSION_STACK_ID;
        for (const auto &mission : MissionsLocked()) {
            AAFwk::MissionRecordInfo record;
            record.id = mission.id;
            for (const auto &page : mission.pages) {
                record.abilityRecordInfos.push_back(AbilityRecordOf(static_cast<int32_t>(page->id),
                    page->info->bundleName, page->info->name,
                    page->part ? page->part->GetState() : AppExecFwk::ABILITY_STATE_INITIAL));
            }
            applications.missionRecords.push_back(record);
        }
        result.missionStackInfos.push_back(applications);
    }
    JournalClientCall("GetAllStackInfo", std::string(), ERR_OK);
    return result;
}

std::vector<AAFwk::AbilityMissionInfo> Device::Impl::MissionList(size_t numMax) const
{
    std::vector<AAFwk::AbilityMissionInfo> result;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &mission : MissionsLocked()) {
        if (result.size() >= numMax) {
            break;
        }
        AAFwk::AbilityMissionInfo info;
        info.id = mission.id;
        info.abilityCount = static_cast<int32_t>(mission.pages.size());
        const auto &base = *mission.pages.back()->info;
        const auto &top = *mission.pages.front()->info;
        info.baseAbility = AppExecFwk::ElementName("", base.bundleName, base.name);
        info.topAbility = AppExecFwk::ElementName("", top.bundleName, top.name);
        result.push_back(info);
    }
    return result;
}

std::vector<AAFwk::AbilityMissionInfo> Device::Impl::QueryRecentAbilityMissionInfo(int numMax, int flags)
{
    std::vector<AAFwk::AbilityMissionInfo> result;
    bool valid = flags == AAFwk::RECENT_ALL_MISSIONS || flags == AAFwk::RECENT_AVAILABLE_MISSIONS;
    if (valid && numMax > 0) {
        result = MissionList(static_cast<size_t>(numMax));
    }
    JournalClientCall("QueryRecentAbilityMissionInfo",
        "numMax=" + std::to_string(numMax) + " flags=" + std::to_string(flags),
        valid ? ERR_OK : AppExecFwk::ERR_INVALID_PARAMETER);
    return result;
}

std::vector<AAFwk::AbilityMissionInfo> Device::Impl::QueryRunningAbilityMissionInfo(int numMax)
{
    std::vector<AAFwk::AbilityMissionInfo> result;
    if (numMax > 0) {
        result = MissionList(static_cast<size_t>(numMax));
    }
    JournalClientCall("QueryRunningAbilityMissionInfo", "numMax=" + std::to_string(numMax), ERR_OK);
    return result;
}

ErrCode Device::Impl::ClearUpApplicationData(const std::string &bundleName)
{
    ErrCode result = ERR_OK;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (bundles_.count(bundleName) == 0) {
            result = AppExecFwk::ERR_ABILITY_NOT_FOUND;
        }
    }
    // The stand-in keeps no application data: the request is recorded and
    // every process keeps running.
    JournalClientCall("ClearUpApplicationData", bundleName, result);
    return result;
}

// ---- the ability-manager thread

void Device::Impl::Pump()
{
    if (busy_ || requests_.empty()) {
        return;
    }
    Request request = requests_.front();
    requests_.pop_front();
    busy_ = true;
    if (request.kind == Request::START && !IsHomeWant(*request.want)) {
        auto element = request.want->GetElement();
        currentStart_ = std::make_pair(element.GetBundleName(), element.GetAbilityName());
    }
    Handle(request);
}

void Device::Impl::StartCarriedOutLocked()
{
    if (!currentStart_) {
        return;
    }
    auto queued = queuedStarts_.find(*currentStart_);
    if (queued != queuedStarts_.end() && --queued->second == 0) {
        queuedStarts_.erase(queued);
    }
    currentStart_.reset();
}

void Device::Impl::Done()
{
    {
        // A start that made no new record (or failed) ends here.
        std::lock_guard<std::mutex> lock(mutex_);
        StartCarriedOutLocked();
    }
    busy_ = false;
    EndWork();
    Pump();
}

void Device::Impl::Handle(const Request &request)
{
    switch (request.kind) {
        case Request::START:
            HandleStart(request);
            return;
        case Request::STOP_SERVICE: {
            auto element = request.want->GetElement();
            auto record = FindRunning(element.GetBundleName(), element.GetAbilityName());
            if (!record) {
                Done();
                return;
            }
            Terminate(record);
            return;
        }
        case Request::TERMINATE: {
            std::shared_ptr<AbilityRecord> record;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                auto it = records_.find(request.instanceId);
                if (it != records_.end()) {
                    record = it->second;
                }
            }
            if (!record) {
                Done();
                return;
            }
            Terminate(record);
            return;
        }
        case Request::MOVE_MISSION:
            MoveMission(request.missionId);
            return;
        case Request::TERMINATE_NEWEST: {
            auto record = FindRunning(request.bundleName, request.abilityName);
            if (!record) {
                Done();
                return;
            }
            Terminate(record);
            return;
        }
    }
    Done();
}

std::shared_ptr<AbilityRecord> Device::Impl::TopPage() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (pageStack_.empty()) {
        return nullptr;
    }
    return records_.at(pageStack_.back());
}

std::shared_ptr<AbilityRecord> Device::Impl::FindRunning(const std::string &bundleName,
    const std::string &abilityName) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The newest instance: records are keyed by increasing instance number.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        const auto &record = it->second;
        if (!record->terminating && record->info->bundleName == bundleName && record->info->name == abilityName) {
            return record;
        }
    }
    return nullptr;
}

int Device::Impl::StateOf(const std::shared_ptr<AbilityRecord> &record) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return record->part ? record->part->GetState() : AppExecFwk::ABILITY_STATE_INITIAL;
}

std::shared_ptr<Process> Device::Impl::ProcessFor(const std::string &bundleName)
{
    // Processes are made on the manager thread only.
    auto process = std::make_shared<Process>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = processes_.find(bundleName);
        if (it != processes_.end()) {
            return it->second;
        }
        process->libraryPath = bundles_.at(bundleName).libraryPath;
    }
    process->bundleName = bundleName;
    process->pid = g_nextPid++;
    process->runner = EventRunner::Create(bundleName + ":main");
    process->handler = std::make_shared<AbilityHandler>(process->runner);
    process->application = std::make_shared<QOVAApplication>(bundleName);
    AppExecFwk::EventHandler::SetThreadHandler(process->runner, process->handler);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        processes_.emplace(bundleName, process);
    }
    PeloraDFX::Plume::Info(LABEL, "process %{public}s started, pid %{public}d", bundleName.c_str(), process->pid);
    return process;
}

std::shared_ptr<AbilityRecord> Device::Impl::NewRecord(const std::string &bundleName, const std::string &abilityName,
    const std::shared_ptr<AAFwk::Want> &want, uint64_t callerId)
{
    auto record = std::make_shared<AbilityRecord>();
    auto process = ProcessFor(bundleName);
    std::lock_guard<std::mutex> lock(mutex_);
    const BundleManifest &bundle = bundles_.at(bundleName);
    const AbilityManifest *manifest = bundle.FindAbility(abilityName);
    record->id = nextInstanceId_++;
    record->info = std::make_shared<AbilityInfo>();
    record->info->name = abilityName;
    record->info->bundleName = bundleName;
    record->info->process = bundleName;
    record->info->libraryPath = bundle.libraryPath;
    record->info->type = manifest->type;
    record->info->launchMode = manifest->launchMode;
    record->process = process;
    record->want = want;
    if (manifest->type == AbilityType::PAGE) {
        // A page started by a page joins its mission; any other starts one.
        auto caller = records_.find(callerId);
        bool joins = caller != records_.end() && caller->second->missionId > 0;
        record->missionId = joins ? caller->second->missionId : nextMissionId_++;
    }
    records_.emplace(record->id, record);
    // From now on the record stands for the start.
    StartCarriedOutLocked();
    return record;
}

void Device::Impl::Forget(const std::shared_ptr<AbilityRecord> &record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    records_.erase(record->id);
    pageStack_.erase(std::remove(pageStack_.begin(), pageStack_.end(), record->id), pageStack_.end());
}

void Device::Impl::RunOn(const std::shared_ptr<AbilityRecord> &record, std::function<void()> step,
    std::function<void()> then)
{
    BeginWork();
    std::weak_ptr<Impl> weak = weak_from_this();
    auto manager = manager_;
    bool posted = record->process->runner->PostTask([weak, manager, step, then] {
        step();
        if (then) {
            manager->PostTask([weak, then] {
                if (weak.lock()) {
                    then();
                }
            });
        }
        if (auto self = weak.lock()) {
            self->EndWork();
        }
    });
    if (!posted) {
        EndWork();
        if (then) {
            then();
        }
    }
}

void Device::Impl::HandleStart(const Request &request)
{
    auto element = request.want->GetElement();
    const std::string bundleName = element.GetBundleName();
    const std::string abilityName = element.GetAbilityName();
    if (IsHomeWant(*request.want)) {
        GoHome();
        return;
    }
    AbilityManifest manifest;
    if (Resolve(*request.want, manifest) != ERR_OK) {
        Done();
        return;
    }
    if (manifest.type == AbilityType::SERVICE) {
        StartService(request.want, bundleName, abilityName);
        return;
    }
    std::shared_ptr<AbilityRecord> existing;
    if (manifest.launchMode == LaunchMode::SINGLETON) {
        existing = FindRunning(bundleName, abilityName);
    } else if (manifest.launchMode == LaunchMode::SINGLETOP) {
        auto top = TopPage();
        if (top && !top->terminating && top->info->bundleName == bundleName && top->info->name == abilityName) {
            existing = top;
        }
    }
    StartPage(existing, request.want, bundleName, abilityName, request.instanceId);
}

void Device::Impl::GoHome()
{
    auto self = shared_from_this();
    auto front = FrontPage();
    if (!front) {
        Done();
        return;
    }
    // As a page start: the page in front goes inactive, the home screen
    // comes up, then the page goes to the background.
    RunOn(front, [self, front] {
        if (front->ability && front->ability->GetState() == AppExecFwk::ABILITY_STATE_ACTIVE) {
            self->StepInactive(front);
        }
    }, [self, front] {
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->homeInFront_ = true;
        }
        self->RunOn(front, [self, front] {
            if (front->ability && front->ability->GetState() != AppExecFwk::ABILITY_STATE_BACKGROUND) {
                self->StepBackground(front);
            }
        });
        self->Done();
    });
}

void Device::Impl::MoveMission(int32_t missionId)
{
    if (missionId == AAFwk::HOME_MISSION_ID) {
        GoHome();
        return;
    }
    auto self = shared_from_this();
    std::shared_ptr<AbilityRecord> front;
    std::shared_ptr<AbilityRecord> target;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        front = HomeInFrontLocked() ? nullptr : records_.at(pageStack_.back());
        // The mission's pages go on top, in their order.
        auto inMission = [this, missionId](uint64_t id) { return records_.at(id)->missionId == missionId; };
        auto first = std::stable_partition(pageStack_.begin(), pageStack_.end(),
            [&inMission](uint64_t id) { return !inMission(id); });
        if (first != pageStack_.end()) {
            target = records_.at(pageStack_.back());
            homeInFront_ = false;
        }
    }
    if (!target || target == front) {
        Done();
        return;
    }
    auto bringUp = [self, front, target] {
        self->RunOn(target, [self, target] {
            self->StepActive(target, target->ability &&
                target->ability->GetState() == AppExecFwk::ABILITY_STATE_BACKGROUND);
        }, [self, front] {
            if (front) {
                self->RunOn(front, [self, front] {
                    if (front->ability && front->ability->GetState() != AppExecFwk::ABILITY_STATE_BACKGROUND) {
                        self->StepBackground(front);
                    }
                });
            }
            self->Done();
        });
    };
    if (front) {
        RunOn(front, [self, front] {
            if (front->ability && front->ability->GetState() == AppExecFwk::ABILITY_STATE_ACTIVE) {
                self->StepInactive(front);
            }
        }, bringUp);
    } else {
        bringUp();
    }
}

void Device::Impl::StartPage(const std::shared_ptr<AbilityRecord> &existing, const std::shared_ptr<AAFwk::Want> &want,
    const std::string &bundleName, const std::string &abilityName, uint64_t callerId)
{
    auto self = shared_from_this();
    // The page in front; none while the home screen is.
    auto front = FrontPage();
    if (existing && existing == front) {
        RunOn(existing, [self, existing, want] {
            existing->want = want;
            self->StepNewWant(existing);
        }, [self] { self->Done(); });
        return;
    }
    // The page being left goes inactive first; it goes to the background
    // once the new top is active. The new top is on the stack (and in front)
    // from before its first callback.
    auto bringUp = [self, front, existing, want, bundleName, abilityName, callerId] {
        bool wasHome = false;
        auto place = [self, &wasHome](const std::shared_ptr<AbilityRecord> &record) {
            std::lock_guard<std::mutex> lock(self->mutex_);
            wasHome = self->HomeInFrontLocked();
            auto &stack = self->pageStack_;
            stack.erase(std::remove(stack.begin(), stack.end(), record->id), stack.end());
            stack.push_back(record->id);
            self->homeInFront_ = false;
        };
        auto finish = [self, front](const std::shared_ptr<AbilityRecord> &record, bool ok, bool wasHome) {
            if (ok) {
                if (front) {
                    self->RunOn(front, [self, front] { self->StepBackground(front); });
                }
            } else {
                self->Forget(record);
                {
                    std::lock_guard<std::mutex> lock(self->mutex_);
                    self->homeInFront_ = wasHome;
                }
                if (front) {
                    self->RunOn(front, [self, front] { self->StepActive(front, false); });
                }
            }
            self->Done();
        };
        if (existing) {
            place(existing);
            self->RunOn(existing, [self, existing, want] {
                existing->want = want;
                self->StepNewWant(existing);
                self->StepActive(existing, existing->ability &&
                    existing->ability->GetState() == AppExecFwk::ABILITY_STATE_BACKGROUND, true);
            }, [finish, existing, wasHome] { finish(existing, true, wasHome); });
            return;
        }
        auto record = self->NewRecord(bundleName, abilityName, want, callerId);
        place(record);
        auto ok = std::make_shared<bool>(false);
        self->RunOn(record, [self, record, ok] { *ok = self->CreateAndStart(record); },
            [finish, record, ok, wasHome] { finish(record, *ok, wasHome); });
    };
    if (front && StateOf(front) == AppExecFwk::ABILITY_STATE_ACTIVE) {
        RunOn(front, [self, front] { self->StepInactive(front); }, bringUp);
    } else {
        bringUp();
    }
}

void Device::Impl::StartService(const std::shared_ptr<AAFwk::Want> &want, const std::string &bundleName,
    const std::string &abilityName)
{
    auto self = shared_from_this();
    auto existing = FindRunning(bundleName, abilityName);
    if (existing) {
        RunOn(existing, [self, existing, want] {
            existing->want = want;
            self->StepCommand(existing);
        }, [self] { self->Done(); });
        return;
    }
    auto record = NewRecord(bundleName, abilityName, want);
    auto ok = std::make_shared<bool>(false);
    RunOn(record, [self, record, ok] { *ok = self->CreateAndStart(record); }, [self, record, ok] {
        if (!*ok) {
            self->Forget(record);
        }
        self->Done();
    });
}

void Device::Impl::Terminate(const std::shared_ptr<AbilityRecord> &record)
{
    auto self = shared_from_this();
    bool already;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        already = record->terminating;
        record->terminating = true;
    }
    if (already) {
        Done();
        return;
    }
    auto finish = [self, record] {
        self->RunOn(record, [self, record] { self->StepStopAndDestroy(record); });
        self->Forget(record);
        self->Done();
    };
    auto top = FrontPage();
    if (record->info->type != AbilityType::PAGE || record != top) {
        if (record->info->type == AbilityType::PAGE) {
            self->RunOn(record, [self, record] {
                if (record->ability && record->ability->GetState() != AppExecFwk::ABILITY_STATE_BACKGROUND) {
                    self->StepInactive(record);
                    self->StepBackground(record);
                }
            });
        }
        finish();
        return;
    }
    // The top page: it goes inactive, the page below it comes back, then it
    // goes to the background and stops.
    std::shared_ptr<AbilityRecord> below;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pageStack_.pop_back();
        if (!pageStack_.empty()) {
            below = records_.at(pageStack_.back());
        }
    }
    auto afterInactive = [self, record, below, finish] {
        auto background = [self, record, finish] {
            self->RunOn(record, [self, record] { self->StepBackground(record); });
            finish();
        };
        if (below) {
            self->RunOn(below, [self, below] {
                self->StepActive(below, below->ability &&
                    below->ability->GetState() == AppExecFwk::ABILITY_STATE_BACKGROUND);
            }, background);
        } else {
            background();
        }
    };
    RunOn(record, [self, record] {
        if (record->ability && record->ability->GetState() == AppExecFwk::ABILITY_STATE_ACTIVE) {
            self->StepInactive(record);
        }
    }, afterInactive);
}

// ---- main-thread steps

bool Device::Impl::LoadLibrary(Process &process)
{
    if (process.loadTried) {
        return process.loaded;
    }
    process.loadTried = true;
    AbilityLoader &loader = AbilityLoader::GetInstance();
    // Every simulated process gets the library with state of its own: the
    // first load of a file in this program opens it in place, later ones a
    // private copy, whose registrations replace the earlier ones.
    std::string path = process.libraryPath;
    std::string copy;
    if (!FirstLoadOf(path)) {
        copy = PrivateCopyOf(path);
        if (copy.empty()) {
            PeloraDFX::Plume::Warn(LABEL, "no private copy of %{public}s: its state is shared", path.c_str());
        } else {
            path = copy;
            loader.ForgetBundle(process.bundleName);
        }
    }
    loader.BeginBundle(process.bundleName);
    void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    loader.EndBundle();
    if (!copy.empty()) {
        // The mapping outlives the file.
        unlink(copy.c_str());
    }
    if (handle == nullptr) {
        const char *reason = dlerror();
        PeloraDFX::Plume::Error(LABEL, "cannot open %{public}s: %{public}s", process.libraryPath.c_str(),
            reason != nullptr ? reason : "unknown error");
        return false;
    }
    // Never closed: the bundle's code and its objects stay valid for the
    // life of the process.
    process.loaded = true;
    process.ready.store(true);
    return true;
}

bool Device::Impl::CreateAndStart(const std::shared_ptr<AbilityRecord> &record)
{
    Process &process = *record->process;
    if (!LoadLibrary(process)) {
        Step(*record, "LoadFailed");
        return false;
    }
    Ability *raw = AbilityLoader::GetInstance().Create(record->info->bundleName, record->info->name);
    if (raw == nullptr) {
        Step(*record, "CreateFailed");
        return false;
    }
    record->ability = std::shared_ptr<Ability>(raw);
    auto part = record->ability->GetPlatformPart();
    part->Attach(record->id, shared_from_this());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        record->part = part;
    }
    Step(*record, "Create");

    std::shared_ptr<AbilityHandler> handler = process.handler;
    sptr<IRemoteObject> token = new AbilityToken(record->id);
    record->ability->Init(record->info, process.application, handler, token);
    Step(*record, "Init");
    record->ability->OnStart(*record->want);
    process.application->OnAbilityStart(record->ability);
    Step(*record, "OnStart");
    if (record->info->type == AbilityType::SERVICE) {
        StepCommand(record);
    } else {
        record->ability->OnActive();
        process.application->OnAbilityActive(record->ability);
        Step(*record, "OnActive");
    }
    return true;
}

void Device::Impl::StepInactive(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability) {
        return;
    }
    record->ability->OnInactive();
    record->process->application->OnAbilityInactive(record->ability);
    Step(*record, "OnInactive");
}

void Device::Impl::StepActive(const std::shared_ptr<AbilityRecord> &record, bool fromBackground, bool byStart)
{
    if (!record->ability) {
        return;
    }
    if (fromBackground) {
        const AAFwk::Want none;
        record->ability->OnForeground(byStart ? *record->want : none);
        record->process->application->OnAbilityForeground(record->ability);
        Step(*record, "OnForeground");
    }
    record->ability->OnActive();
    record->process->application->OnAbilityActive(record->ability);
    Step(*record, "OnActive");
}

void Device::Impl::StepBackground(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability) {
        return;
    }
    record->ability->OnBackground();
    record->process->application->OnAbilityBackground(record->ability);
    Step(*record, "OnBackground");
}

void Device::Impl::StepNewWant(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability) {
        return;
    }
    record->ability->OnNewWant(*record->want);
    Step(*record, "OnNewWant");
}

void Device::Impl::StepCommand(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability) {
        return;
    }
    record->ability->OnCommand(*record->want, false, ++record->startId);
    Step(*record, "OnCommand");
}

void Device::Impl::StepStopAndDestroy(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability) {
        return;
    }
    record->ability->OnStop();
    record->process->application->OnAbilityStop(record->ability);
    Step(*record, "OnStop");
    if (record->ability.use_count() > 1) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s/%{public}s is still referenced after OnStop",
            record->info->bundleName.c_str(), record->info->name.c_str());
    }
    record->ability.reset();
    Step(*record, "Destroyed");
}

// ---- teardown

void Device::Impl::Shutdown()
{
    AppExecFwk::AbilityManager::GetInstance().Unbind(this);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shuttingDown_ = true;
    }
    manager_->Stop();
    std::map<std::string, std::shared_ptr<Process>> processes;
    std::map<uint64_t, std::shared_ptr<AbilityRecord>> records;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        processes = processes_;
        records = records_;
    }
    auto self = shared_from_this();
    auto all = std::make_shared<std::map<uint64_t, std::shared_ptr<AbilityRecord>>>(std::move(records));
    for (const auto &entry : processes) {
        const auto process = entry.second;
        process->runner->RunAndWait([self, all, process] {
            // Newest first.
            for (auto it = all->rbegin(); it != all->rend(); ++it) {
                if (it->second->process == process) {
                    self->StepStopAndDestroy(it->second);
                }
            }
        }, TEARDOWN_WAIT);
        process->runner->Stop();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
    pageStack_.clear();
    processes_.clear();
}

// ---- Device

Device::Device() : impl_(std::make_shared<Impl>())
{
    AppExecFwk::AbilityManager::GetInstance().Bind(impl_);
}

Device::~Device()
{
    impl_->Shutdown();
}

ErrCode Device::Install(const BundleManifest &manifest)
{
    return impl_->Install(manifest);
}

ErrCode Device::InstallFromFile(const std::string &path, std::string *error)
{
    BundleManifest manifest;
    std::string reason;
    if (!ReadBundleManifest(path, manifest, reason)) {
        if (error != nullptr) {
            *error = reason;
        }
        return AppExecFwk::ERR_INVALID_PARAMETER;
    }
    ErrCode result = impl_->Install(manifest);
    if (result != ERR_OK && error != nullptr) {
        *error = "bundle " + manifest.bundleName + " is installed already";
    }
    return result;
}

std::vector<BundleManifest> Device::GetInstalledBundles() const
{
    return impl_->GetInstalledBundles();
}

bool Device::IsInstalled(const std::string &bundleName) const
{
    return impl_->IsInstalled(bundleName);
}

ErrCode Device::StartAbility(const AAFwk::Want &want)
{
    return impl_->RequestStart(nullptr, want, want.ToUri());
}

ErrCode Device::StopService(const AAFwk::Want &want)
{
    return impl_->RequestStopService(nullptr, want);
}

ErrCode Device::TerminateInstance(uint64_t instanceId)
{
    return impl_->RequestTerminate(nullptr, instanceId, "#" + std::to_string(instanceId));
}

ErrCode Device::MoveMissionToTop(int32_t missionId)
{
    return impl_->RequestMoveMission(nullptr, missionId);
}

void Device::RecordRequest(const JournalEntry &entry)
{
    if (entry.bundleName.empty() && entry.abilityName.empty()) {
        JournalEntry fromHere = entry;
        fromHere.bundleName = impl_->MainThreadBundle();
        impl_->Append(std::move(fromHere));
        return;
    }
    impl_->Append(entry);
}

ErrCode Device::TerminateAbility(const std::string &bundleName, const std::string &abilityName)
{
    return impl_->RequestTerminateNewest(bundleName, abilityName);
}

bool Device::WaitIdle(std::chrono::milliseconds timeout)
{
    return impl_->WaitIdle(timeout);
}

std::vector<RunningAbility> Device::GetRunningAbilities() const
{
    return impl_->GetRunningAbilities();
}

std::vector<ProcessRecord> Device::GetProcesses() const
{
    return impl_->GetProcesses();
}

std::vector<JournalEntry> Device::GetJournal() const
{
    return impl_->GetJournal();
}

std::vector<LifecycleStep> Device::GetLifecycleSteps() const
{
    return impl_->GetLifecycleSteps();
}

void Device::SetRefusal(Refusal refusal, bool refuse)
{
    impl_->SetRefusal(refusal, refuse);
}

bool Device::IsRefused(Refusal refusal) const
{
    return impl_->IsRefused(refusal);
}

void Device::AddListener(const std::shared_ptr<DeviceListener> &listener)
{
    impl_->AddListener(listener);
}

void Device::RemoveListener(const std::shared_ptr<DeviceListener> &listener)
{
    impl_->RemoveListener(listener);
}

}  // namespace Platform
}  // namespace QOVA
