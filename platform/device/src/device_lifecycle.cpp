#include <algorithm>

#include "device_impl.h"
#include "want.h"

namespace QOVA {
namespace Platform {

namespace {
// How long teardown waits for a process's main thread to stop its abilities.
constexpr std::chrono::seconds TEARDOWN_WAIT(60);

// The token an ability receives in Init.
class AbilityToken : public IPCObjectStub {
public:
    explicit AbilityToken(uint64_t instanceId) : IPCObjectStub(u"qova.ability.token"), instanceId_(instanceId) {}
    uint64_t GetInstanceId() const { return instanceId_; }

private:
    uint64_t instanceId_;
};
}  // namespace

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
        case Request::BACK_PRESSED:
            PressBack();
            return;
        case Request::UPDATE_CONFIGURATION:
            configurationUpdater_.CarryOut(request);
            return;
        case Request::REMOVE_MISSION:
            RemoveMission(request.missionId);
            return;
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
    process->pid = NextPid();
    process->runner = EventRunner::Create(bundleName + ":main");
    process->handler = std::make_shared<AbilityHandler>(process->runner);
    process->application = std::make_shared<QOVAApplication>(bundleName);
    AppExecFwk::EventHandler::SetThreadHandler(process->runner, process->handler);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        processes_.emplace(bundleName, process);
    }
    PeloraDFX::Plume::Info(DEVICE_LABEL, "process %{public}s started, pid %{public}d", bundleName.c_str(), process->pid);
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
    bundleInfo_.Fill(*record->info);
    record->process = process;
    record->want = want;
    if (manifest->type == AbilityType::PAGE) {
        // A page started by a page joins its mission; any other starts one.
        auto caller = records_.find(callerId);
        bool joins = caller != records_.end() && caller->second->missionId > 0;
        record->missionId = joins ? caller->second->missionId : nextMissionId_++;
    }
    records_.emplace(record->id, record);
    // From now on the record stands for the start being carried out (a
    // data call's instance is made beside it and stands for none).
    if (currentStart_ && *currentStart_ == std::make_pair(bundleName, abilityName)) {
        StartCarriedOutLocked();
    }
    return record;
}

void Device::Impl::Forget(const std::shared_ptr<AbilityRecord> &record)
{
    data_->Ended(record->id);
    std::lock_guard<std::mutex> lock(mutex_);
    records_.erase(record->id);
    pageStack_.erase(std::remove(pageStack_.begin(), pageStack_.end(), record->id), pageStack_.end());
}

void Device::Impl::RunOn(const std::shared_ptr<AbilityRecord> &record, std::function<void()> step,
    std::function<void()> then)
{
    RunOnProcess(record->process, std::move(step), std::move(then));
}

void Device::Impl::RunOnProcess(const std::shared_ptr<Process> &process, std::function<void()> step,
    std::function<void()> then)
{
    BeginWork();
    std::weak_ptr<Impl> weak = weak_from_this();
    auto manager = manager_;
    bool posted = process->runner->PostTask([weak, manager, step, then] {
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
        StartService(request.want, bundleName, abilityName, request.origin);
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
    StartPage(existing, request.want, bundleName, abilityName, request.instanceId, request.origin);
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
    const std::string &bundleName, const std::string &abilityName, uint64_t callerId, const StartOrigin &origin)
{
    auto self = shared_from_this();
    // The page in front; none while the home screen is.
    auto front = FrontPage();
    const auto caller = origin.requester;
    if (existing) {
        OweResult(existing, callerId, origin);
    }
    if (existing && existing == front) {
        RunOn(existing, [self, existing, want, caller] {
            existing->want = want;
            self->SetCaller(existing, caller);
            self->StepSetCaller(existing);
            self->StepNewWant(existing);
        }, [self] { self->Done(); });
        return;
    }
    // The page being left goes inactive first; it goes to the background
    // once the new top is active. The new top is on the stack (and in front)
    // from before its first callback.
    auto bringUp = [self, front, existing, want, bundleName, abilityName, callerId, origin] {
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
            self->RunOn(existing, [self, existing, want, caller = origin.requester] {
                existing->want = want;
                self->SetCaller(existing, caller);
                self->StepSetCaller(existing);
                self->StepNewWant(existing);
                self->StepActive(existing, existing->ability &&
                    existing->ability->GetState() == AppExecFwk::ABILITY_STATE_BACKGROUND, true);
            }, [finish, existing, wasHome] { finish(existing, true, wasHome); });
            return;
        }
        auto record = self->NewRecord(bundleName, abilityName, want, callerId);
        record->caller = origin.requester;
        self->OweResult(record, callerId, origin);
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
    const std::string &abilityName, const StartOrigin &origin)
{
    auto self = shared_from_this();
    auto existing = FindRunning(bundleName, abilityName);
    if (existing) {
        RunOn(existing, [self, existing, want, caller = origin.requester] {
            existing->want = want;
            self->SetCaller(existing, caller);
            self->StepCommand(existing);
        }, [self] { self->Done(); });
        return;
    }
    auto record = NewRecord(bundleName, abilityName, want);
    record->caller = origin.requester;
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
    // The result the page owes: delivered before its requester comes forward
    // (below), otherwise once the page has stopped.
    auto owed = std::make_shared<OwedResult>(TakeResult(record));
    auto finish = [self, record, owed] {
        std::function<void()> then;
        if (owed->requester) {
            then = [self, owed] {
                self->RunOn(owed->requester, [self, owed] { self->StepResult(*owed); });
                self->Done();
            };
        }
        self->RunOn(record, [self, record] { self->StepStopAndDestroy(record); }, then);
        self->Forget(record);
        if (!then) {
            self->Done();
        }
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
    OwedResult early;
    if (below && owed->requester == below) {
        early = *owed;
        owed->requester.reset();
    }
    auto afterInactive = [self, record, below, finish, early] {
        auto background = [self, record, finish] {
            self->RunOn(record, [self, record] { self->StepBackground(record); });
            finish();
        };
        if (below) {
            self->RunOn(below, [self, below, early] {
                self->StepResult(early);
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

bool Device::Impl::CreateAndStart(const std::shared_ptr<AbilityRecord> &record)
{
    Process &process = *record->process;
    if (!LoadBundleLibrary(process)) {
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
    part->SetCaller(record->caller);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        record->part = part;
    }
    Step(*record, "Create");

    std::shared_ptr<AbilityHandler> handler = process.handler;
    sptr<IRemoteObject> token = new AbilityToken(record->id);
    record->ability->Init(record->info, process.application, handler, token);
    Step(*record, "Init");
    StepSetCaller(record);
    record->ability->OnStart(*record->want);
    process.application->OnAbilityStart(record->ability);
    Step(*record, "OnStart");
    data_->Started(*record);
    if (record->info->type == AbilityType::DATA || record->startedForData) {
        return true;
    }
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
    data_->Ended(record->id);
    record->ability->OnStop();
    record->process->application->OnAbilityStop(record->ability);
    Step(*record, "OnStop");
    if (record->ability.use_count() > 1) {
        PeloraDFX::Plume::Warn(DEVICE_LABEL, "%{public}s/%{public}s is still referenced after OnStop",
            record->info->bundleName.c_str(), record->info->name.c_str());
    }
    record->ability.reset();
    Step(*record, "Destroyed");
}

// ---- teardown

void Device::Impl::Shutdown()
{
    AppExecFwk::AbilityManager::GetInstance().Unbind(this);
    AppExecFwk::DeviceEnvironment::Unbind(files_.get());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        shuttingDown_ = true;
    }
    data_->Close();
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
    files_->Discard();
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
    pageStack_.clear();
    processes_.clear();
}
}  // namespace Platform
}  // namespace QOVA
