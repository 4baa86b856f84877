/*
 * Carries out the device's queued requests one at a time, moving abilities through their lifecycle
 * callbacks, and tears the device down. Pump takes a request, Handle routes it, and each path must
 * end in one Done, which frees the manager for the next. Ability callbacks run as steps on the
 * runner of the ability's process, posted by RunOn, and the continuation comes back to the
 * manager's runner, so one request is a chain of hops between threads. Records, processes and the
 * page stack are shared between them under mutex_.
 */
#include <algorithm>

#include "device_connections.h"
#include "device_forms.h"
#include "device_impl.h"
#include "device_system_abilities.h"
#include "want.h"

namespace QOVA {
namespace Platform {

namespace {
// The token an ability receives in Init.
class AbilityToken : public IPCObjectStub {
public:
    // Carries the instance number, so that whoever holds the token can name the record it was made
    // for.
    explicit AbilityToken(uint64_t instanceId) : IPCObjectStub(u"qova.ability.token"), instanceId_(instanceId) {}
    uint64_t GetInstanceId() const { return instanceId_; }

private:
    uint64_t instanceId_;
};

// The end of one piece of device work: once its task ran, or was dropped
// with its runner's queue, the continuation goes to the manager and the
// work ends.
class WorkDone {
public:
    // Takes over a piece of work that PostWork has already counted with BeginWork; the destructor
    // gives it back.
    WorkDone(std::weak_ptr<Device::Impl> device, std::shared_ptr<EventRunner> manager, std::function<void()> then)
        : device_(std::move(device)), manager_(std::move(manager)), then_(std::move(then))
    {
    }
    ~WorkDone()
    {
        auto device = device_.lock();
        if (then_) {
            // The continuation is device work until it has run, so that the
            // device is not idle in between.
            if (device) {
                // Traced for one task with a continuation: PostWork counts 1, this makes 2, the
                // EndWork at the end of the destructor leaves 1, and the one after `then` leaves
                // 0.
                device->BeginWork();
            }
            std::weak_ptr<Device::Impl> weak = device_;
            std::function<void()> then = std::move(then_);
            bool posted = manager_->PostTask([weak, then] {
                // If the device is gone by now the continuation is dropped, and there is no count
                // left to settle.
                if (auto self = weak.lock()) {
                    then();
                    self->EndWork();
                }
            });
            // The manager refused the continuation, so its share of the count is given back here;
            // otherwise the device would never become idle.
            if (!posted && device) {
                device->EndWork();
            }
        }
        if (device) {
            device->EndWork();
        }
    }
    WorkDone(const WorkDone &) = delete;
    WorkDone &operator=(const WorkDone &) = delete;

private:
    std::weak_ptr<Device::Impl> device_;
    std::shared_ptr<EventRunner> manager_;
    std::function<void()> then_;
};
}  // namespace

// ---- the ability-manager thread

void Device::Impl::Pump()
{
    // One request at a time: busy_ stays set across all thread hops of a request, and the call
    // from Done picks up what was queued meanwhile.
    if (busy_ || requests_.empty()) {
        return;
    }
    Request request = requests_.front();
    requests_.pop_front();
    busy_ = true;
    // Remembered until a record represents the start or Done is reached, whichever comes first.
    currentStart_ = QueuedStartOf(request);
    Handle(request);
}

void Device::Impl::StartCarriedOutLocked()
{
    // Called with mutex_ held, from NewRecord and again from Done. The reset below makes the
    // second call do nothing, so a start is not uncounted twice.
    if (!currentStart_) {
        return;
    }
    CountQueuedStartLocked(*currentStart_, -1);
    currentStart_.reset();
}

void Device::Impl::CountQueuedStartLocked(const QueuedStart &start, int delta)
{
    // Adds `delta` and drops entries that reach zero, so the maps hold pending starts only. A
    // count of 2 with -1 stays as 1; a count of 1 with -1 becomes 0 and is erased.
    auto count = [delta](auto &counts, const auto &key) {
        if ((counts[key] += delta) <= 0) {
            counts.erase(key);
        }
    };
    count(queuedStarts_, start.target);
    // Code 0 marks a start without a code, which is counted by target alone.
    if (start.coded.first != 0) {
        count(queuedCodedStarts_, start.coded);
    }
}

void Device::Impl::Done()
{
    {
        // A start that made no new record (or failed) ends here.
        std::lock_guard<std::mutex> lock(mutex_);
        StartCarriedOutLocked();
    }
    // Must be cleared before Pump, which returns at once while it is set. The lock above is
    // released first because Pump may go straight into a handler that takes mutex_ itself.
    busy_ = false;
    EndWork();
    Pump();
}

void Device::Impl::Handle(const Request &request)
{
    // Each case either calls Done itself or hands the request to a function that will, possibly
    // after several hops. A path that did neither would stall the queue.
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
                // Looked up by instance number, so a newer instance of the same ability is not
                // ended by mistake. The record may have gone while the request waited, which
                // counts as done.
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
        case Request::CALL:
            // The work itself must call Done, at once or later; Handle does not do it for this
            // kind.
            request.work();
            return;
    }
    Done();
}

std::shared_ptr<AbilityRecord> Device::Impl::TopPage() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Looks at the stack alone and ignores the home screen, so the page returned need not be the
    // one in front.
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
        // An instance on its way out is passed over, so a start that arrives during its ending
        // makes a new one instead of reusing it.
        if (!record->terminating && !record->process->ending.load() && record->info->bundleName == bundleName &&
            record->info->name == abilityName) {
            return record;
        }
    }
    return nullptr;
}

int Device::Impl::StateOf(const std::shared_ptr<AbilityRecord> &record) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The part is set by CreateAndStart; a record whose ability has not been created yet reads as
    // initial.
    return record->part ? record->part->GetState() : AppExecFwk::ABILITY_STATE_INITIAL;
}

std::shared_ptr<Process> Device::Impl::ProcessFor(const std::string &bundleName)
{
    // Processes are made on the manager thread only.
    auto process = std::make_shared<Process>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = processes_.find(bundleName);
        if (it != processes_.end() && !it->second->ending.load()) {
            // A live process is reused, so the abilities of a bundle share one process; the new
            // object made above is dropped.
            return it->second;
        }
        process->libraryPath = bundles_.at(bundleName).libraryPath;
    }
    process->bundleName = bundleName;
    process->pid = NextPid();
    process->runner = EventRunner::Create(bundleName + ":main");
    process->handler = std::make_shared<AbilityHandler>(process->runner);
    process->application = std::make_shared<QOVAApplication>(bundleName);
    process->ipcRunner = EventRunner::Create(bundleName + ":ipc");
    // Set up before the process is listed below, so whoever finds it in processes_ sees it
    // complete.
    AppExecFwk::EventHandler::SetThreadHandler(process->runner, process->handler);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An ended process may still be listed until its ending is done.
        processes_[bundleName] = process;
    }
    PeloraDFX::Plume::Info(DEVICE_LABEL, "process %{public}s started, pid %{public}d", bundleName.c_str(), process->pid);
    return process;
}

std::shared_ptr<AbilityRecord> Device::Impl::NewRecord(const std::string &bundleName, const std::string &abilityName,
    const std::shared_ptr<AAFwk::Want> &want, uint64_t callerId, int32_t missionId)
{
    auto record = std::make_shared<AbilityRecord>();
    // Called before mutex_ is taken, because ProcessFor locks the same mutex itself.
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
    // Keeps the want the instance was created with; `want` is replaced whenever a later start
    // reuses the instance.
    record->startWant = want;
    if (manifest->type == AbilityType::PAGE) {
        // The creating start is a page's start id 1.
        record->startId = 1;
        // A page started by a page joins its mission; any other starts one.
        auto caller = records_.find(callerId);
        bool joins = caller != records_.end() && caller->second->missionId > 0;
        // An explicit mission wins, then the caller's, then a new number. With a caller in mission
        // 3, missionId 5 gives 5 and missionId 0 gives 3; without such a caller 0 takes the next
        // number, and the counter moves only in that case.
        record->missionId = missionId > 0 ? missionId : joins ? caller->second->missionId : nextMissionId_++;
    }
    records_.emplace(record->id, record);
    // From now on the record stands for the start being carried out (a
    // data call's instance is made beside it and stands for none).
    if (currentStart_ && currentStart_->target == std::make_pair(bundleName, abilityName)) {
        StartCarriedOutLocked();
    }
    return record;
}

void Device::Impl::Forget(const std::shared_ptr<AbilityRecord> &record)
{
    // Called outside the lock. The erasures below take the id off both the map and the stack
    // together, so that no stack entry is left without a record; an id that is already off the
    // stack does no harm.
    data_->Ended(record->id);
    std::lock_guard<std::mutex> lock(mutex_);
    records_.erase(record->id);
    pageStack_.erase(std::remove(pageStack_.begin(), pageStack_.end(), record->id), pageStack_.end());
}

void Device::Impl::RunOn(const std::shared_ptr<AbilityRecord> &record, std::function<void()> step,
    std::function<void()> then)
{
    // Returns at once. `step` runs on the process's runner with the record set as the current one,
    // and `then` follows on the manager's runner. The closure holds the record, so it outlives a
    // Forget in the meantime.
    PostWork(record->process->runner, [record, step] {
        CurrentRecordScope scope(record.get());
        step();
    }, std::move(then));
}

void Device::Impl::PostWork(const std::shared_ptr<EventRunner> &runner, std::function<void()> task,
    std::function<void()> then)
{
    BeginWork();
    // The continuation hangs on the last copy of `done` being destroyed, not on the task being
    // run. A chain of steps therefore goes on even when the process's runner has stopped, and the
    // request still reaches its Done.
    auto done = std::make_shared<WorkDone>(weak_from_this(), manager_, std::move(then));
    // Refused (the runner stopped): the task and `done` go at once.
    runner->PostTask([task, done] { task(); });
}

void Device::Impl::HandleStart(const Request &request)
{
    auto element = request.want->GetElement();
    const std::string bundleName = element.GetBundleName();
    const std::string abilityName = element.GetAbilityName();
    if (IsHomeWant(*request.want)) {
        GoHome(request.carriedOut);
        return;
    }
    AbilityManifest manifest;
    // Resolved when the request's turn comes, so that requests ahead of it, such as an uninstall,
    // have already taken effect.
    if (Resolve(*request.want, manifest) != ERR_OK) {
        if (request.carriedOut) {
            request.carriedOut(AppExecFwk::ERR_NOT_RUNNING);
        }
        Done();
        return;
    }
    if (manifest.type == AbilityType::SERVICE) {
        StartService(request.want, bundleName, abilityName, request.origin, request.carriedOut);
        return;
    }
    std::shared_ptr<AbilityRecord> existing;
    // With pages A and B on the stack, B on top, starting A reuses the existing A if it is
    // SINGLETON but makes a second A if it is SINGLETOP. Other launch modes make a new instance
    // each time.
    if (manifest.launchMode == LaunchMode::SINGLETON) {
        existing = FindRunning(bundleName, abilityName);
    } else if (manifest.launchMode == LaunchMode::SINGLETOP) {
        // TopPage rather than FrontPage: the top page is reused even while the home screen covers
        // it.
        auto top = TopPage();
        if (top && !top->terminating && !Ending(*top) && top->info->bundleName == bundleName &&
            top->info->name == abilityName) {
            existing = top;
        }
    }
    StartPage(existing, request.want, bundleName, abilityName, request.origin, request.carriedOut);
}

void Device::Impl::GoHome(std::function<void(ErrCode)> carriedOut)
{
    auto self = shared_from_this();
    auto front = FrontPage();
    if (!front) {
        if (carriedOut) {
            carriedOut(ERR_OK);
        }
        Done();
        return;
    }
    // As a page start: the page in front goes inactive, the home screen
    // comes up, then the page goes to the background.
    RunOn(front, [self, front] {
        // Tested on the process's own thread, right before the callback, because the state may
        // have changed since the step was posted.
        if (front->ability && front->ability->GetState() == AppExecFwk::ABILITY_STATE_ACTIVE) {
            self->StepInactive(front);
        }
    }, [self, front, carriedOut] {
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            // Only the flag changes. The page keeps its place on the stack, so it is still the top
            // page when the user comes back.
            self->homeInFront_ = true;
        }
        self->RunOn(front, [self, front] {
            if (front->ability && front->ability->GetState() != AppExecFwk::ABILITY_STATE_BACKGROUND) {
                self->StepSaveAndBackground(front);
            }
        }, [carriedOut] {
            if (carriedOut) {
                carriedOut(ERR_OK);
            }
        });
        // Does not wait for the page to reach the background. That step is already queued, and
        // `carriedOut` is called when it ends.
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
        // Read before homeInFront_ is cleared below; with the home screen in front there is no
        // page to send away.
        front = HomeInFrontLocked() ? nullptr : records_.at(pageStack_.back());
        // The mission's pages go on top, in their order.
        auto inMission = [this, missionId](uint64_t id) { return records_.at(id)->missionId == missionId; };
        // For pages 1, 2 and 3, where 1 and 3 belong to the mission, the stack becomes 2, 1, 3.
        // `first` then points at 1 and the target is 3, the new top.
        auto first = std::stable_partition(pageStack_.begin(), pageStack_.end(),
            [&inMission](uint64_t id) { return !inMission(id); });
        // For a mission without pages `first` is the end: the order stays as it was and the home
        // screen stays in front.
        if (first != pageStack_.end()) {
            target = records_.at(pageStack_.back());
            homeInFront_ = false;
        }
    }
    // When the mission's top page is already in front, regrouping the stack was enough and no
    // callback is due.
    if (!target || target == front) {
        Done();
        return;
    }
    // Runs on the manager's runner, either directly or as the continuation of the step that made
    // the front page inactive.
    auto bringUp = [self, front, target] {
        self->BringForward(target, nullptr, [self, front] {
            // Unless a failed restore brought it back to the front.
            if (front && self->FrontPage() != front) {
                self->RunOn(front, [self, front] {
                    if (front->ability && front->ability->GetState() != AppExecFwk::ABILITY_STATE_BACKGROUND) {
                        self->StepSaveAndBackground(front);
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
    const std::string &bundleName, const std::string &abilityName, const StartOrigin &origin,
    std::function<void(ErrCode)> carriedOut)
{
    auto self = shared_from_this();
    auto report = [carriedOut](ErrCode result) {
        if (carriedOut) {
            carriedOut(result);
        }
    };
    // The page in front; none while the home screen is.
    auto front = FrontPage();
    const auto caller = origin.requester;
    if (existing) {
        // Noted on the manager's thread, before any step of the page is posted.
        NoteStart(existing, origin);
    }
    // The page is already in front, so the stack does not change and no other page is paused; it
    // just receives the new want.
    if (existing && existing == front) {
        RunOn(existing, [self, existing, want, caller] {
            existing->want = want;
            self->SetCaller(existing, caller);
            self->StepSetCaller(existing);
            self->StepNewWant(existing);
        }, [self, existing, report] {
            report(Ending(*existing) ? AppExecFwk::ERR_NOT_RUNNING : ERR_OK);
            self->Done();
        });
        return;
    }
    // The page being left goes inactive first; it goes to the background
    // once the new top is active. The new top is on the stack (and in front)
    // from before its first callback.
    auto bringUp = [self, front, existing, want, bundleName, abilityName, origin, report] {
        bool wasHome = false;
        // Writes `wasHome` by reference, so it may be called only inside this closure. The
        // continuations below copy the variable after `place` has set it.
        auto place = [self, &wasHome](const std::shared_ptr<AbilityRecord> &record) {
            std::lock_guard<std::mutex> lock(self->mutex_);
            wasHome = self->HomeInFrontLocked();
            auto &stack = self->pageStack_;
            // Removing the id first moves an existing page to the top instead of listing it twice;
            // for a new record there is nothing to remove.
            stack.erase(std::remove(stack.begin(), stack.end(), record->id), stack.end());
            stack.push_back(record->id);
            self->homeInFront_ = false;
        };
        // Ends the request in one of three ways: the process died, the page is up, or the start
        // failed and is undone. Each reports a result and calls Done once.
        auto finish = [self, front, report](const std::shared_ptr<AbilityRecord> &record, bool ok, bool wasHome) {
            if (!ok && Ending(*record)) {
                // Its process ended meanwhile: the ending takes it off the stack.
                report(AppExecFwk::ERR_NOT_RUNNING);
                self->Done();
                return;
            }
            if (ok) {
                if (front) {
                    // Success is reported only after the page being left has saved its state and
                    // gone to the background, while Done below already lets the next request
                    // begin.
                    self->RunOn(front, [self, front] { self->StepSaveAndBackground(front); },
                        [report] { report(ERR_OK); });
                } else {
                    report(ERR_OK);
                }
            } else {
                report(AppExecFwk::ERR_NOT_RUNNING);
                self->Forget(record);
                {
                    std::lock_guard<std::mutex> lock(self->mutex_);
                    // Undoes what `place` did: Forget takes the page off the stack and the earlier
                    // home flag is put back.
                    self->homeInFront_ = wasHome;
                }
                if (front) {
                    // The old page had gone no further than inactive, so it is made active again
                    // without OnForeground.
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
                // OnForeground is due only if the page had really reached the background. The last
                // argument passes the new want to it instead of an empty one.
                self->StepActive(existing, existing->ability &&
                    existing->ability->GetState() == AppExecFwk::ABILITY_STATE_BACKGROUND, true);
            }, [finish, existing, wasHome] { finish(existing, true, wasHome); });
            return;
        }
        auto record = self->NewRecord(bundleName, abilityName, want, origin.requesterId);
        record->caller = origin.requester;
        self->NoteStart(record, origin);
        place(record);
        // Written on the process's thread and read by the continuation on the manager's, so it
        // must outlive this closure. It stays false if the step never runs.
        auto ok = std::make_shared<bool>(false);
        self->RunOn(record, [self, record, ok] { *ok = self->CreateAndStart(record); },
            [finish, record, ok, wasHome] { finish(record, *ok, wasHome); });
    };
    // A page that is not active has no OnInactive due, so the new page is brought up directly.
    if (front && StateOf(front) == AppExecFwk::ABILITY_STATE_ACTIVE) {
        RunOn(front, [self, front] { self->StepInactive(front); }, bringUp);
    } else {
        bringUp();
    }
}

void Device::Impl::StartService(const std::shared_ptr<AAFwk::Want> &want, const std::string &bundleName,
    const std::string &abilityName, const StartOrigin &origin, std::function<void(ErrCode)> carriedOut)
{
    auto self = shared_from_this();
    auto existing = FindRunning(bundleName, abilityName);
    auto ok = std::make_shared<bool>(false);
    // Reports before Done, so the caller has its answer before the next request is taken up.
    auto finish = [self, ok, carriedOut] {
        if (carriedOut) {
            carriedOut(*ok ? ERR_OK : AppExecFwk::ERR_NOT_RUNNING);
        }
        self->Done();
    };
    // A service has one running instance: a further start only gives it another OnCommand with the
    // new want.
    if (existing) {
        NoteStart(existing, origin);
        connections_->ServiceStarted(*existing);
        RunOn(existing, [self, existing, want, caller = origin.requester, ok] {
            existing->want = want;
            self->SetCaller(existing, caller);
            self->StepCommand(existing);
            *ok = existing->ability && !Ending(*existing);
        }, finish);
        return;
    }
    auto record = NewRecord(bundleName, abilityName, want);
    record->caller = origin.requester;
    NoteStart(record, origin);
    RunOn(record, [self, record, ok] { *ok = self->CreateAndStart(record); }, [self, record, ok, finish] {
        // After a plain failure the record is removed here. If the process is ending, its records
        // are left to that ending.
        if (!*ok && !Ending(*record)) {
            self->Forget(record);
        }
        finish();
    });
}

// Ends one instance. `then` runs once on each path; without one given, it completes the current
// request.
void Device::Impl::Terminate(const std::shared_ptr<AbilityRecord> &record, std::function<void()> then)
{
    auto self = shared_from_this();
    if (!then) {
        then = [self] { self->Done(); };
    }
    bool already;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An ability of an ending process ends with it (its step "Killed").
        already = record->terminating || Ending(*record);
        // Set under the same lock as the test, so the first call does the work and a repeated one
        // goes straight to `then`.
        record->terminating = true;
    }
    if (already) {
        then();
        return;
    }
    // The result the page owes: delivered before its requester comes forward
    // (below), otherwise once the page has stopped.
    auto owed = std::make_shared<OwedResult>(TakeResult(record));
    auto finish = [self, record, owed, then] {
        // Its connections end before its OnStop.
        self->connections_->AbilityEnded(record);
        std::function<void()> afterStop;
        // With a result still to hand over, `then` waits until the instance has stopped and the
        // result is delivered. Otherwise it runs right after the stop step is posted.
        if (owed->requester) {
            afterStop = [self, owed, then] {
                self->DeliverResult(*owed);
                then();
            };
        }
        self->RunOn(record, [self, record] { self->StepStopAndDestroy(record); }, afterStop);
        // The record leaves the map while its stop step may still be waiting; the step's closure
        // keeps it alive until OnStop has run.
        self->Forget(record);
        if (!afterStop) {
            then();
        }
    };
    auto top = FrontPage();
    if (record->info->type != AbilityType::PAGE || record != top) {
        if (record->info->type == AbilityType::PAGE) {
            // A page that is not in front changes nothing for the others, so both callbacks run in
            // one step before the stop.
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
        // The record is the front page and thus the last entry. It is taken off before the page
        // below is chosen; the erase in Forget later finds nothing.
        pageStack_.pop_back();
        if (!pageStack_.empty()) {
            below = records_.at(pageStack_.back());
        }
    }
    OwedResult early;
    // A result meant for the page below goes along when that page is brought forward. Clearing the
    // requester keeps `finish` from delivering it a second time.
    if (below && owed->requester == below) {
        early = *owed;
        owed->requester.reset();
    }
    auto afterInactive = [self, record, below, finish, early] {
        // The page goes to the background and stops only after the one below has come forward, so
        // the screen is not left without a page in between.
        auto background = [self, record, finish] {
            self->RunOn(record, [self, record] { self->StepBackground(record); });
            finish();
        };
        if (below) {
            self->BringForward(below, [self, early] { self->StepResult(early); }, background);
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

bool Device::Impl::CreateAndStart(const std::shared_ptr<AbilityRecord> &record, bool command)
{
    // Runs on the process's main thread and takes an instance from construction to its first
    // resting state. False means that it did not get there; the caller then removes the record
    // unless the process is ending.
    Process &process = *record->process;
    // After each callback: its process may have ended meanwhile (K2).
    if (Ending(*record)) {
        return false;
    }
    if (!LoadBundleLibrary(process)) {
        Step(*record, "LoadFailed");
        return false;
    }
    Ability *raw = AbilityLoader::GetInstance().Create(record->info->bundleName, record->info->name);
    if (raw == nullptr) {
        Step(*record, "CreateFailed");
        return false;
    }
    // The record takes ownership of the new object, whose other users get it through the record.
    record->ability = std::shared_ptr<Ability>(raw);
    // Keeps the record reachable from its process until StepStopAndDestroy takes it out, even
    // after Forget has removed it from the map.
    process.alive.push_back(record);
    auto part = record->ability->GetPlatformPart();
    part->Attach(record->id, shared_from_this());
    part->SetCaller(record->caller);
    {
        // Locked because StateOf reads the part from other threads; from here on it reports the
        // ability's real state.
        std::lock_guard<std::mutex> lock(mutex_);
        record->part = part;
    }
    Step(*record, "Create");

    std::shared_ptr<AbilityHandler> handler = process.handler;
    sptr<IRemoteObject> token = new AbilityToken(record->id);
    record->ability->Init(record->info, process.application, handler, token);
    if (Ending(*record)) {
        return false;
    }
    Step(*record, "Init");
    StepSetCaller(record);
    if (Ending(*record)) {
        return false;
    }
    record->ability->OnStart(*record->want);
    if (Ending(*record)) {
        return false;
    }
    process.application->OnAbilityStart(record->ability);
    Step(*record, "OnStart");
    data_->Started(*record);
    // A data ability, or one started just for a data call, rests after OnStart: no command and no
    // activation.
    if (record->info->type == AbilityType::DATA || record->startedForData) {
        return true;
    }
    if (record->info->type == AbilityType::SERVICE) {
        if (command) {
            StepCommand(record);
        }
    } else {
        // The saved state is given back between OnStart and OnActive, so the page is complete
        // before it becomes active.
        if (!StepRestore(record)) {
            return false;
        }
        record->ability->OnActive();
        if (Ending(*record)) {
            return false;
        }
        process.application->OnAbilityActive(record->ability);
        Step(*record, "OnActive");
        // Dropped only now: had the process ended during the callbacks above, the saved state
        // would still be kept.
        ForgetSavedState(*record);
    }
    return !Ending(*record);
}

void Device::Impl::StepInactive(const std::shared_ptr<AbilityRecord> &record)
{
    // The steps share this pattern: nothing is done without an ability or in an ending process,
    // and the check is repeated after the callback, which may itself have led to the ending. In
    // that case neither the application nor the step log hears of it.
    if (!record->ability || Ending(*record)) {
        return;
    }
    record->ability->OnInactive();
    if (Ending(*record)) {
        return;
    }
    record->process->application->OnAbilityInactive(record->ability);
    Step(*record, "OnInactive");
}

void Device::Impl::StepActive(const std::shared_ptr<AbilityRecord> &record, bool fromBackground, bool byStart)
{
    if (!record->ability || Ending(*record)) {
        return;
    }
    // Back in front alive: its saved state is no longer kept.
    ForgetSavedState(*record);
    if (fromBackground) {
        const AAFwk::Want none;
        // A page that returns without having been started gets an empty want, so it cannot mistake
        // an old one for a new request.
        record->ability->OnForeground(byStart ? *record->want : none);
        if (Ending(*record)) {
            return;
        }
        record->process->application->OnAbilityForeground(record->ability);
        Step(*record, "OnForeground");
    }
    record->ability->OnActive();
    if (Ending(*record)) {
        return;
    }
    record->process->application->OnAbilityActive(record->ability);
    Step(*record, "OnActive");
}

// Changes the state only. Callers that must keep the page's state use StepSaveAndBackground;
// Terminate uses this one because the page is about to be destroyed.
void Device::Impl::StepBackground(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability || Ending(*record)) {
        return;
    }
    record->ability->OnBackground();
    if (Ending(*record)) {
        return;
    }
    record->process->application->OnAbilityBackground(record->ability);
    Step(*record, "OnBackground");
}

void Device::Impl::StepNewWant(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability || Ending(*record)) {
        return;
    }
    // The start id advances before the callback, so code inside OnNewWant already sees the number
    // of this start.
    NextStartId(*record);
    record->ability->OnNewWant(*record->want);
    if (Ending(*record)) {
        return;
    }
    Step(*record, "OnNewWant");
}

void Device::Impl::StepCommand(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability || Ending(*record)) {
        return;
    }
    // Each command gets its own start id, also when the same instance is started again.
    record->ability->OnCommand(*record->want, false, NextStartId(*record));
    if (Ending(*record)) {
        return;
    }
    Step(*record, "OnCommand");
}

void Device::Impl::StepStopAndDestroy(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability) {
        return;
    }
    // An ending process gets no OnStop here; the instance is only released.
    if (Ending(*record)) {
        ReleaseEnded(record);
        return;
    }
    data_->Ended(record->id);
    record->ability->OnStop();
    {
        // Its requests are refused from now on.
        std::lock_guard<std::mutex> lock(mutex_);
        // Entered after OnStop has returned, so requests the ability makes inside that callback
        // are not yet refused on this ground.
        endedInstances_.insert(record->id);
    }
    if (Ending(*record)) {
        // Released by the ending of its process.
        return;
    }
    record->process->application->OnAbilityStop(record->ability);
    Step(*record, "OnStop");
    // One reference is expected here, the record's own, as the process's list holds records and
    // not abilities. Any further one keeps the object alive past the reset below.
    if (record->ability.use_count() > 1) {
        PeloraDFX::Plume::Warn(DEVICE_LABEL, "%{public}s/%{public}s is still referenced after OnStop",
            record->info->bundleName.c_str(), record->info->name.c_str());
    }
    // Runs the ability's destructor on its own main thread, unless someone else still holds a
    // reference, and before the "Destroyed" step is noted.
    record->ability.reset();
    auto &alive = record->process->alive;
    alive.erase(std::remove(alive.begin(), alive.end(), record), alive.end());
    Step(*record, "Destroyed");
}

// ---- teardown

void Device::Impl::Shutdown()
{
    // Nothing reaches the device's system abilities, and no form work or
    // callback comes, after this.
    systemAbilities_->Unregister();
    // Comes before the manager and the processes are stopped, so that form work does not meet a
    // half-dismantled device.
    forms_->Shutdown();
    AppExecFwk::AbilityManager::GetInstance().Unbind(this);
    AppExecFwk::SleepClock::RemoveObserver(sleepObserver_);
    AppExecFwk::DeviceEnvironment::Unbind(files_.get());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set while the manager still runs, so the refusal of new work is in force before its
        // queue is dropped.
        shuttingDown_ = true;
    }
    data_->Close();
    // Processes are made on the manager's thread only, so once it has stopped the list copied
    // below can gain no further entry.
    manager_->Stop();
    std::map<std::string, std::shared_ptr<Process>> processes;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A copy, so that TearDown runs without mutex_ held and callbacks still finishing in a
        // process can take it.
        processes = processes_;
    }
    for (const auto &entry : processes) {
        TearDown(entry.second);
    }
    systemIpc_->Stop();
    // Connections end silently: no OnDisconnect, no done-callback.
    connections_->Shutdown();
    // After the processes have been torn down, since their abilities may use the device's files
    // until then.
    files_->Discard();
    std::lock_guard<std::mutex> lock(mutex_);
    // Cleared last and under the lock, when the runners that work on these records have been told
    // to stop.
    records_.clear();
    pageStack_.clear();
    processes_.clear();
    // An abandoned process may still finish a callback: nothing reaches the
    // listeners any more.
    listeners_.clear();
}
}  // namespace Platform
}  // namespace QOVA
