// Ending a simulated process (EndProcess of one of its abilities, the
// driver's kill) and the teardown that cannot hang.
#include <algorithm>

#include "device_connections.h"
#include "device_forms.h"
#include "device_impl.h"

namespace QOVA {
namespace Platform {

namespace {
// Abandoned processes and their records: their main threads may still run
// a callback on them, so they live as long as the program.
std::vector<std::shared_ptr<void>> &Abandoned()
{
    static auto *abandoned = new std::vector<std::shared_ptr<void>>();
    return *abandoned;
}

std::mutex &AbandonedMutex()
{
    static auto *mutex = new std::mutex();
    return *mutex;
}

// Main thread: the records whose ability still exists, newest first.
std::vector<std::shared_ptr<AbilityRecord>> NewestFirst(const Process &process)
{
    auto alive = process.alive;
    std::sort(alive.begin(), alive.end(), [](const auto &a, const auto &b) { return a->id > b->id; });
    return alive;
}
}  // namespace

// ---- requests

ErrCode Device::Impl::RequestKill(const std::string &bundleName)
{
    ErrCode result = ERR_OK;
    std::shared_ptr<Process> process;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = processes_.find(bundleName);
        if (shuttingDown_ || bundleName == LAUNCHER_BUNDLE) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (bundles_.count(bundleName) == 0) {
            result = AppExecFwk::ERR_ABILITY_NOT_FOUND;
        } else if (it == processes_.end() || it->second->ending.exchange(true)) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        } else {
            process = it->second;
        }
    }
    Journal(nullptr, "KillProcess", bundleName, result);
    if (result == ERR_OK) {
        EndProcessNow(process);
    }
    return result;
}

ErrCode Device::Impl::EndProcess(const AbilityPlatformPart &caller, int status)
{
    ErrCode result = CallerCheck(&caller);
    std::shared_ptr<Process> process;
    if (result == ERR_OK) {
        auto record = RecordOf(caller);
        auto info = caller.GetAbilityInfo();
        std::lock_guard<std::mutex> lock(mutex_);
        if (record) {
            process = record->process;
        } else if (info) {
            // During its OnStop the record is no longer listed.
            auto it = processes_.find(info->bundleName);
            process = it != processes_.end() ? it->second : nullptr;
        }
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (!process || process->ending.exchange(true)) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        }
    }
    Journal(&caller, "EndProcess", "status=" + std::to_string(status), result);
    if (result == ERR_OK) {
        EndProcessNow(process);
    }
    return result;
}

void Device::Impl::EndProcessNow(const std::shared_ptr<Process> &process)
{
    std::vector<uint64_t> ended;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &entry : records_) {
            if (entry.second->process == process) {
                endedInstances_.insert(entry.first);
                ended.push_back(entry.first);
            }
        }
    }
    // Data calls into it fail from now on; its form callbacks are dropped.
    for (uint64_t id : ended) {
        data_->Ended(id);
    }
    forms_->ProcessEnded(process);
    PeloraDFX::Plume::Info(DEVICE_LABEL, "process %{public}s (pid %{public}d) ends", process->bundleName.c_str(),
        process->pid);
    // No queued callback of the process starts any more; a callback in
    // progress runs to its end.
    process->runner->DropQueued();
    process->ipcRunner->DropQueued();
    std::weak_ptr<Impl> weak = weak_from_this();
    Request request{Request::CALL, nullptr, 0, {}, {}};
    request.work = [weak, process] {
        if (auto self = weak.lock()) {
            self->HandleEnded(process);
        }
    };
    Enqueue(request);
}

// ---- the ability-manager thread

void Device::Impl::HandleEnded(const std::shared_ptr<Process> &process)
{
    std::vector<std::shared_ptr<AbilityRecord>> records;
    std::vector<OwedResult> results;
    std::shared_ptr<AbilityRecord> front = FrontPage();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
            if (it->second->process == process) {
                records.push_back(it->second);
            }
        }
    }
    for (const auto &record : records) {
        std::shared_ptr<AbilityPlatformPart> part;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            part = record->part;
        }
        if (part) {
            Step(*record, "Killed", part->GetState());
        }
        connections_->AbilityEnded(record);
        // A page started for a result owes it still, to a requester that runs.
        auto owed = TakeResult(record);
        if (owed.requester) {
            results.push_back(owed);
        }
        // Services and data abilities are forgotten; pages leave the page
        // stack, except those kept for restoring.
        if (!KeepPage(record)) {
            Forget(record);
        }
    }
    std::shared_ptr<AbilityRecord> top;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = processes_.find(process->bundleName);
        if (it != processes_.end() && it->second == process) {
            processes_.erase(it);
        }
        bool frontLeft = front && front->process == process;
        if (frontLeft && !HomeInFrontLocked()) {
            top = records_.at(pageStack_.back());
        }
    }
    // The abilities go on their main thread once the callback in progress
    // has returned; then the process's runners end.
    auto self = shared_from_this();
    PostWork(process->runner, [self, process] {
        for (const auto &record : NewestFirst(*process)) {
            self->ReleaseEnded(record);
        }
        process->ipcRunner->StopWithoutWaiting();
        process->runner->StopWithoutWaiting();
    });
    // A result to the page now coming forward comes before its OnForeground;
    // the others after the "Killed" steps.
    std::vector<OwedResult> early;
    for (const auto &result : results) {
        if (top && result.requester == top) {
            early.push_back(result);
        } else {
            DeliverResult(result);
        }
    }
    if (!top) {
        Done();
        return;
    }
    BringForward(top, [self, early] {
        for (const auto &result : early) {
            self->StepResult(result);
        }
    }, [self] { self->Done(); });
}

// ---- main threads

void Device::Impl::ReleaseEnded(const std::shared_ptr<AbilityRecord> &record)
{
    auto &alive = record->process->alive;
    alive.erase(std::remove(alive.begin(), alive.end(), record), alive.end());
    if (!record->ability) {
        return;
    }
    record->ability.reset();
    Step(*record, "Destroyed");
}

// ---- teardown

bool Device::Impl::TearDown(const std::shared_ptr<Process> &process)
{
    const std::chrono::milliseconds wait(teardownWaitMs_.load());
    auto self = shared_from_this();
    auto abandoned = std::make_shared<std::atomic<bool>>(false);
    // Steps still queued (a start the manager handed over before it stopped)
    // go now: the teardown task runs ahead of them, and one that ran after
    // it would leave an ability that never gets OnStop.
    process->runner->DropQueued();
    bool done = process->runner->RunAndWait([self, process, abandoned] {
        for (const auto &record : NewestFirst(*process)) {
            if (abandoned->load()) {
                return;
            }
            CurrentRecordScope scope(record.get());
            self->StepStopAndDestroy(record);
        }
    }, wait);
    if (done) {
        process->runner->Stop();
        // A connection callback still running gets the same wait.
        if (process->ipcRunner->RunAndWait([] {}, wait)) {
            process->ipcRunner->Stop();
        } else {
            PeloraDFX::Plume::Warn(DEVICE_LABEL, "%{public}s:ipc still busy at teardown: left running",
                process->bundleName.c_str());
            process->ipcRunner->StopWithoutWaiting();
        }
        return true;
    }
    abandoned->store(true);
    std::string names;
    std::vector<std::shared_ptr<AbilityRecord>> kept;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &entry : records_) {
            if (entry.second->process == process) {
                names += (names.empty() ? "" : ", ") + entry.second->info->name;
                kept.push_back(entry.second);
            }
        }
    }
    PeloraDFX::Plume::Warn(DEVICE_LABEL,
        "process %{public}s (pid %{public}d) still busy after %{public}lld ms at teardown: abandoned with "
        "%{public}s",
        process->bundleName.c_str(), process->pid, static_cast<long long>(wait.count()),
        names.empty() ? "no abilities" : names.c_str());
    process->runner->StopWithoutWaiting();
    process->ipcRunner->StopWithoutWaiting();
    std::lock_guard<std::mutex> lock(AbandonedMutex());
    Abandoned().push_back(process);
    Abandoned().insert(Abandoned().end(), kept.begin(), kept.end());
    return false;
}

}  // namespace Platform
}  // namespace QOVA
