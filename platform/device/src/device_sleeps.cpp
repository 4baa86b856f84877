// The journal's "Sleep" entries, and which ability a thread is acting for.
#include "device_impl.h"

namespace QOVA {
namespace Platform {

namespace {
thread_local const AbilityRecord *t_currentRecord = nullptr;
}  // namespace

const AbilityRecord *CurrentRecord()
{
    return t_currentRecord;
}

CurrentRecordScope::CurrentRecordScope(const AbilityRecord *record) : previous_(t_currentRecord)
{
    t_currentRecord = record;
}

CurrentRecordScope::~CurrentRecordScope()
{
    t_currentRecord = previous_;
}

void Device::Impl::WatchSleeps()
{
    std::weak_ptr<Impl> weak = weak_from_this();
    sleepObserver_ = AppExecFwk::SleepClock::AddObserver([weak](const AppExecFwk::SleepClock::Sleep &sleep) {
        if (auto self = weak.lock()) {
            self->JournalSleep(sleep);
        }
    });
}

void Device::Impl::JournalSleep(const AppExecFwk::SleepClock::Sleep &sleep)
{
    JournalEntry entry;
    entry.request = "Sleep";
    entry.arguments = "ms=" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(sleep.length).count());
    // The requester: the ability whose callback runs here; on another thread
    // of a process (a task it posted) the process's bundle; else none.
    if (const AbilityRecord *record = CurrentRecord()) {
        entry.bundleName = record->info->bundleName;
        entry.abilityName = record->info->name;
        entry.instanceId = record->id;
    } else if (auto runner = EventRunner::Current()) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &process : processes_) {
            if (process.second->runner == runner || process.second->ipcRunner == runner) {
                entry.bundleName = process.second->bundleName;
            }
        }
    }
    Append(std::move(entry));
}

}  // namespace Platform
}  // namespace QOVA
