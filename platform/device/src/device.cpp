/*
 * Holds the device's books and its public front. Device mostly forwards to Impl, which keeps
 * bundles, refusal switches, listeners and records under mutex_, and the journal and lifecycle
 * steps under logMutex_. Append and Step number an entry, store it, then hand it to a copy of the
 * listener list after releasing the locks they took. Building a Device binds a shared Impl to the
 * ability manager and its files to the device environment; destroying it shuts that Impl down.
 */
#include "device.h"

#include <algorithm>

#include "device_connections.h"
#include "device_forms.h"
#include "device_impl.h"
#include "device_system_abilities.h"
#include "device_want_agents.h"
#include "process_info.h"
#include "want.h"

namespace QOVA {
namespace Platform {

namespace {
constexpr int FIRST_PID = 1000;
// Shared by all devices in the process, so two of them do not hand out the same pid.
std::atomic<int> g_nextPid{FIRST_PID};

// Every refusal switch by its command-line name; a new switch adds a row.
struct RefusalNameRow {
    Refusal refusal;
    const char *name;
};
// Read in both directions; a switch without a row has an empty name and cannot be found by one.
constexpr RefusalNameRow REFUSAL_NAMES[] = {
    {Refusal::PROCESS_INFO, "process-info"},
    {Refusal::START_ABILITY, "start-ability"},
    {Refusal::DATA_ABILITY_HELPER, "data-ability-helper"},
    {Refusal::WANT_AGENT, "want-agent"},
    {Refusal::FORM_REQUEST, "form-request"},
    {Refusal::CONNECT_ABILITY, "connect-ability"},
    {Refusal::SHARED_BLOCK, "shared-block"},
};
}  // namespace

std::string RefusalName(Refusal refusal)
{
    for (const auto &row : REFUSAL_NAMES) {
        if (row.refusal == refusal) {
            return row.name;
        }
    }
    return std::string();
}

// Compares exactly, case included, so Want-Agent finds nothing; refusal is left untouched when the
// result is false.
bool RefusalByName(const std::string &name, Refusal &refusal)
{
    for (const auto &row : REFUSAL_NAMES) {
        if (name == row.name) {
            refusal = row.refusal;
            return true;
        }
    }
    return false;
}

int NextPid()
{
    // The atomic post-increment returns the old value, so the first call gives 1000 and the next
    // 1001, with no duplicates between threads.
    return g_nextPid++;
}

std::string ElementOf(const AAFwk::Want &want)
{
    auto element = want.GetElement();
    return element.GetBundleName() + "/" + element.GetAbilityName();
}

bool IsHomeWant(const AAFwk::Want &want)
{
    auto element = want.GetElement();
    // Naming the launcher bundle settles it: another ability there is no home want, even with a
    // home entity. Otherwise only a want without a bundle can qualify, by its entity.
    if (element.GetBundleName() == LAUNCHER_BUNDLE) {
        return element.GetAbilityName() == LAUNCHER_ABILITY;
    }
    return element.GetBundleName().empty() &&
        (want.HasEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM) || want.HasEntity(AAFwk::Want::ENTITY_HOME));
}

// The parts receive *this while Impl is still being built, and weak_from_this() yields nothing
// until make_shared is done. Work that needs a shared Impl therefore waits for the constructor of
// Device.
Device::Impl::Impl()
    : manager_(EventRunner::Create("ability_manager")),
      launcherPid_(NextPid()),
      connections_(std::make_unique<ConnectionService>(*this)),
      systemIpc_(EventRunner::Create("system:ipc")),
      configurationUpdater_(*this),
      wantAgents_(std::make_unique<WantAgents>(*this)),
      forms_(std::make_unique<FormManager>(*this)),
      systemAbilities_(std::make_unique<SystemAbilities>())
{
}

Device::Impl::~Impl() = default;

// ---- installation and queries

ErrCode Device::Impl::Install(const BundleManifest &manifest)
{
    if (manifest.bundleName.empty() || manifest.libraryPath.empty() || manifest.abilities.empty()) {
        return AppExecFwk::ERR_INVALID_PARAMETER;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // emplace leaves an installed bundle of that name as it is, so a second install fails instead
    // of replacing the first.
    if (!bundles_.emplace(manifest.bundleName, manifest).second) {
        return AppExecFwk::ERR_INVALID_PARAMETER;
    }
    // If a URI is refused, AddUris has added nothing and the erase below takes the bundle out
    // again; mutex_ hides the brief entry from queries, so an install is whole or absent.
    if (data_->AddUris(manifest) != ERR_OK) {
        bundles_.erase(manifest.bundleName);
        return AppExecFwk::ERR_INVALID_PARAMETER;
    }
    bundleInfo_.Add(manifest);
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
        // A retained record reports pid 0, and its process pointer is not touched.
        running.pid = record.retained ? 0 : record.process->pid;
        running.retained = record.retained;
        // Searched from the top of the stack: with ids 4, 7, 9 and 9 on top, 9 gets index 0, 4
        // gets 2, and an id not on the stack gets -1.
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
    // A switch that was not set yet has no entry and counts as not refused.
    auto it = refusals_.find(refusal);
    return it != refusals_.end() && it->second;
}

void Device::Impl::AddListener(const std::shared_ptr<DeviceListener> &listener)
{
    if (!listener) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A listener added twice is told twice; RemoveListener drops both copies.
    listeners_.push_back(listener);
}

void Device::Impl::RemoveListener(const std::shared_ptr<DeviceListener> &listener)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A notification that copied the list earlier can still reach the listener after this returns.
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
    // Without a caller the names and the instance id keep their defaults.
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

// Must be called without mutex_ held, since it locks that itself and std::mutex is not recursive.
// The same goes for Journal and Step.
void Device::Impl::Append(JournalEntry entry)
{
    entry.when = std::chrono::system_clock::now();
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        // Numbered under the lock that guards the push, so entry n sits at index n - 1. The time
        // is taken before the lock, so with two threads the times may run against the numbers.
        entry.sequence = journal_.size() + 1;
        journal_.push_back(entry);
    }
    // Listeners are called from a copy, after both locks are released, so one may add or remove
    // listeners or read the journal from its callback without blocking on this function.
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
    // With no ability object yet, the step reports the initial state.
    Step(record, callback, record.ability ? record.ability->GetState() : AppExecFwk::ABILITY_STATE_INITIAL);
}

void Device::Impl::Step(const AbilityRecord &record, const std::string &callback, int state)
{
    LifecycleStep step;
    step.when = std::chrono::system_clock::now();
    step.bundleName = record.info->bundleName;
    step.abilityName = record.info->name;
    step.instanceId = record.id;
    // Needs record.info and record.process set, whereas record.ability may still be null.
    step.pid = record.process->pid;
    step.callback = callback;
    step.state = state;
    {
        std::lock_guard<std::mutex> lock(logMutex_);
        step.sequence = steps_.size() + 1;
        steps_.push_back(step);
    }
    PeloraDFX::Plume::Info(DEVICE_LABEL, "%{public}s/%{public}s#%{public}llu %{public}s state %{public}d",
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

// ---- Device

Device::Device() : impl_(std::make_shared<Impl>())
{
    AppExecFwk::AbilityManager::GetInstance().Bind(impl_);
    impl_->systemAbilities_->Register(impl_);
    impl_->WatchSleeps();
    // Weak, so the switch does not prolong Impl's life; once Impl is gone it answers false,
    // meaning not refused.
    std::weak_ptr<Impl> weak = impl_;
    impl_->files_->SetSharedBlockSwitch([weak] {
        auto impl = weak.lock();
        return impl && impl->IsRefused(Refusal::SHARED_BLOCK);
    });
    AppExecFwk::DeviceEnvironment::Bind(impl_->files_);
}

Device::~Device()
{
    // Explicit, because Bind and Register were handed the shared_ptr too, so dropping impl_ here
    // need not destroy Impl.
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
    // Install gives one code for several causes, so the text goes by whether the bundle is
    // present: a URI refusal has erased it again. On success error is left untouched.
    if (result != ERR_OK && error != nullptr) {
        *error = "bundle " + manifest.bundleName + (impl_->IsInstalled(manifest.bundleName)
            ? " is installed already"
            : ": a page with a URI, an empty URI or a URI another ability has");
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
    // A null caller, here and in the requests below, means that no ability is asking.
    return impl_->RequestStart(nullptr, want, want.ToUri());
}

ErrCode Device::StopService(const AAFwk::Want &want)
{
    return impl_->RequestStopService(nullptr, want);
}

ErrCode Device::TerminateInstance(uint64_t instanceId)
{
    // The id goes along as text too, so instance 7 is written #7.
    return impl_->RequestTerminate(nullptr, instanceId, "#" + std::to_string(instanceId));
}

ErrCode Device::MoveMissionToTop(int32_t missionId)
{
    return impl_->RequestMoveMission(nullptr, missionId);
}

ErrCode Device::ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &conn)
{
    return impl_->connections_->Connect(nullptr, want, conn);
}

ErrCode Device::DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &conn)
{
    return impl_->connections_->Disconnect(nullptr, conn);
}

ErrCode Device::KillProcess(const std::string &bundleName)
{
    return impl_->RequestKill(bundleName);
}

void Device::SetTeardownWait(std::chrono::milliseconds wait)
{
    impl_->teardownWaitMs_.store(wait.count());
}

void Device::RecordRequest(const JournalEntry &entry)
{
    // An entry with either name is kept as it is. One with neither gets the bundle from
    // MainThreadBundle(), on a copy since entry is const; Append sets time and number in both
    // cases.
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

ErrCode Device::PressBack()
{
    return impl_->RequestBackPressed();
}

ErrCode Device::UpdateConfiguration(const AppExecFwk::Configuration &configuration)
{
    return impl_->configurationUpdater_.Request(configuration);
}

void Device::SetCallDeadline(std::chrono::milliseconds deadline)
{
    // Reach reads the deadline once on entry, so calls already waiting keep the old one.
    impl_->data_->SetCallDeadline(deadline);
}

ErrCode Device::UpdateForm(int64_t formId)
{
    return impl_->forms_->Update(formId);
}

std::vector<FormRecordInfo> Device::GetForms() const
{
    return impl_->forms_->GetForms();
}

std::chrono::milliseconds Device::GetCallDeadline() const
{
    // Gives 10000 ms until SetCallDeadline changes it.
    return impl_->data_->CallDeadline();
}

bool Device::PutFile(const std::string &devicePath, const std::string &content)
{
    return impl_->files_->Put(devicePath, content);
}

bool Device::RemoveFile(const std::string &devicePath)
{
    return impl_->files_->Remove(devicePath);
}

std::string Device::GetFileRoot() const
{
    return impl_->files_->GetFileRoot();
}

}  // namespace Platform
}  // namespace QOVA
