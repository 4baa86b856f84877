/*
 * Calls registered callbacks after an interval, once or repeatedly, from a loop thread that runs
 * an EventReactor. Setup starts the thread; Register schedules a descriptor with the reactor and
 * records an entry by id and by interval. An expiry passes through the CallbackGate to OnTimer,
 * which runs the entries belonging to that descriptor. registryMutex_ guards the tables but is not
 * held during callbacks, so these may register and unregister timers.
 */
#include "utility/timer.h"

#include <sys/prctl.h>

#include <algorithm>
#include <future>

#include "utility/event_loop.h"
#include "utility_log.h"

namespace QOVA {
namespace Utils {

namespace {
constexpr uint32_t MAX_TIMER_ID = 0xFFFFFFFF;
constexpr uint32_t FIRST_TIMER_ID = 1;

// Shared by every timer of the process.
std::atomic<uint32_t> g_nextTimerId(FIRST_TIMER_ID);
}  // namespace

Timer::Timer(const std::string& name, int timeoutMs)
    : timerName_(name), loopTimeoutMs_(timeoutMs), reactor_(std::make_shared<EventReactor>()),
      gate_(std::make_shared<CallbackGate>())
{
    gate_->owner = this;
}

Timer::~Timer()
{
    if (loopThread_.joinable()) {
        // The thread keeps the reactor alive and ends after its current poll.
        reactor_->StopLoop();
        loopThread_.detach();
    }
    // Waits for a callback in progress on another thread. Later expiries find no owner and do
    // nothing.
    std::lock_guard<std::recursive_mutex> lock(gate_->mutex);
    gate_->owner = nullptr;
}

// Works on copies and a shared reactor, not on the Timer, so a detached thread can finish after
// the Timer is gone. `ready` is called even when StartUp fails, because Setup would otherwise wait
// forever.
void Timer::MainLoop(std::shared_ptr<EventReactor> reactor, std::string name, int timeoutMs,
    std::function<void()> ready)
{
    prctl(PR_SET_NAME, name.c_str(), 0, 0, 0);
    uint32_t result = reactor->StartUp();
    ready();
    if (result == EVENT_LOOP_OK) {
        reactor->RunLoop(timeoutMs);
    }
    reactor->CleanUp();
}

uint32_t Timer::Setup()
{
    if (loopThread_.joinable()) {
        UTILS_LOGE("timer loop thread is running already");
        return TIMER_ERR_INVALID_VALUE;
    }
    // Shutdown tells the loop to stop through the reactor, so the loop must
    // have started the reactor before Setup returns.
    auto started = std::make_shared<std::promise<void>>();
    std::future<void> ready = started->get_future();
    // Linux thread names hold 15 characters plus the terminator. The promise is shared because
    // std::function needs a copyable callable, and because set_value may still be returning when
    // Setup ends.
    loopThread_ = std::thread(MainLoop, reactor_, timerName_.substr(0, 15), loopTimeoutMs_,
        [started] { started->set_value(); });
    ready.wait();
    return 0;
}

void Timer::Shutdown(bool useJoin)
{
    if (reactor_->IsLoopStopped()) {
        UTILS_LOGD("timer has been stopped already");
        return;
    }
    reactor_->StopLoop();
    // A timeout of -1 lets the poll wait without limit. With no timer registered there is no
    // expiry to end it, so the thread is detached even if the caller asked for a join.
    if (loopTimeoutMs_ == -1) {
        std::lock_guard<std::mutex> lock(registryMutex_);
        if (entriesByInterval_.empty()) {
            UTILS_LOGI("no event for epoll wait, use detach to shutdown");
            if (loopThread_.joinable()) {
                loopThread_.detach();
            }
            return;
        }
    }
    if (!loopThread_.joinable()) {
        return;
    }
    // A callback may call Shutdown on the loop thread, which cannot join itself.
    if (useJoin && loopThread_.get_id() != std::this_thread::get_id()) {
        loopThread_.join();
    } else {
        loopThread_.detach();
    }
}

// Keeps the error value and the largest number from being used as ids. After 0xFFFFFFFE has been
// handed out the counter stands at 0xFFFFFFFF, which becomes 1 here.
uint32_t Timer::GetValidId(uint32_t timerId) const
{
    if (timerId == TIMER_ERR_INVALID_VALUE) {
        return TIMER_ERR_INVALID_VALUE + 1;
    }
    if (timerId == MAX_TIMER_ID) {
        return FIRST_TIMER_ID;
    }
    return timerId;
}

// Finds the descriptor that repeating timers of this interval share; one-shot entries are passed
// over because each has its own. The caller must hold registryMutex_.
int Timer::GetTimerFd(uint32_t intervalMs)
{
    auto found = entriesByInterval_.find(intervalMs);
    if (found == entriesByInterval_.end()) {
        return -1;
    }
    for (const TimerEntryPtr& entry : found->second) {
        if (!entry->oneShot) {
            return entry->fd;
        }
    }
    return -1;
}

uint32_t Timer::Register(const TimerCallback& callback, uint32_t intervalMs, bool once)
{
    // Held until the entry is recorded: OnTimer takes the same lock, so an early expiry cannot
    // look for an entry that is not there yet.
    std::lock_guard<std::mutex> lock(registryMutex_);
    int timerFd = once ? -1 : GetTimerFd(intervalMs);
    if (timerFd == -1) {
        uint32_t result = DoRegister([this](int fd) { OnTimer(fd); }, intervalMs, once, timerFd);
        if (result != 0) {
            UTILS_LOGE("do register interval timer %{public}d failed, return %{public}u", static_cast<int>(intervalMs),
                result);
            return TIMER_ERR_INVALID_VALUE;
        }
    }

    g_nextTimerId = GetValidId(g_nextTimerId);
    // After a wrap, low ids may still belong to live timers, so those are skipped.
    while (entriesById_.count(g_nextTimerId) != 0) {
        g_nextTimerId = GetValidId(g_nextTimerId + 1);
    }
    uint32_t timerId = g_nextTimerId++;

    auto entry = std::make_shared<TimerEntry>(TimerEntry{timerId, intervalMs, callback, once, timerFd});
    entriesByInterval_[intervalMs].push_back(entry);
    entriesById_[timerId] = entry;
    UTILS_LOGD("register timer %{public}u with %{public}u ms interval.", timerId, intervalMs);
    return timerId;
}

void Timer::Unregister(uint32_t timerId)
{
    std::unique_lock<std::mutex> lock(registryMutex_);
    auto byId = entriesById_.find(timerId);
    if (byId == entriesById_.end()) {
        UTILS_LOGD("timer %{public}u does not exist", timerId);
        return;
    }
    TimerEntryPtr removed = byId->second;
    uint32_t intervalMs = removed->intervalMs;
    UTILS_LOGD("deregister timer %{public}u with %{public}u ms interval", timerId, intervalMs);

    TimerEntryList& entries = entriesByInterval_[intervalMs];
    auto found = std::find_if(entries.begin(), entries.end(),
        [timerId](const TimerEntryPtr& entry) { return entry->entryId == timerId; });
    if (found != entries.end()) {
        UTILS_LOGD("erase timer %{public}u.", timerId);
        // Only a one-shot descriptor can be cancelled at once; a repeating one may still serve
        // other entries and is cancelled when the interval's list is empty.
        if ((*found)->oneShot) {
            reactor_->CancelTimer((*found)->fd);
            intervalByFd_.erase((*found)->fd);
        }
        entries.erase(found);
    }
    if (entries.empty()) {
        UTILS_LOGD("deregister timer interval: %{public}u.", intervalMs);
        entriesByInterval_.erase(intervalMs);
        DoUnregister(intervalMs);
    }
    // Removed before the wait below, so OnTimer's check cannot start this callback again. A
    // callback that unregisters a timer must not wait, since it would be waiting for itself.
    entriesById_.erase(byId);
    // `removed` keeps the entry's address from being reused while waiting.
    if (std::this_thread::get_id() != callbackThread_) {
        callbackDone_.wait(lock, [this, &removed] { return runningEntry_ != removed.get(); });
    }
}

uint32_t Timer::DoRegister(const TimerListCallback& callback, uint32_t intervalMs, bool once, int& timerFd)
{
    std::shared_ptr<CallbackGate> gate = gate_;
    // The lambda shares ownership of the gate, so the gate outlives the Timer if the reactor still
    // holds the lambda. The lock is kept during the callback, which is what the destructor waits
    // on.
    auto onExpiry = [gate, callback](int fd) {
        std::lock_guard<std::recursive_mutex> lock(gate->mutex);
        if (gate->owner != nullptr) {
            gate->owner->DoTimerListCallback(callback, fd);
        }
    };
    uint32_t result = reactor_->ScheduleTimer(onExpiry, intervalMs, timerFd, once);
    // A negative descriptor is a failure even if the reactor reports success, and gets an error
    // code of its own.
    if (result != EVENT_LOOP_OK || timerFd < 0) {
        UTILS_LOGE("ScheduleTimer failed!ret:%{public}d, timerFd:%{public}d", static_cast<int>(result), timerFd);
        return result != EVENT_LOOP_OK ? result : EVENT_LOOP_OPERATION_FAILED;
    }
    intervalByFd_[timerFd] = intervalMs;
    return 0;
}

void Timer::DoUnregister(uint32_t intervalMs)
{
    for (const auto& record : intervalByFd_) {
        if (record.second == intervalMs) {
            reactor_->CancelTimer(record.first);
        }
    }
}

void Timer::DoTimerListCallback(const TimerListCallback& callback, int timerFd)
{
    callback(timerFd);
}

void Timer::OnTimer(int timerFd)
{
    uint32_t intervalMs;
    TimerEntryList entries;
    {
        std::lock_guard<std::mutex> lock(registryMutex_);
        auto record = intervalByFd_.find(timerFd);
        if (record == intervalByFd_.end()) {
            return;
        }
        intervalMs = record->second;
        auto found = entriesByInterval_.find(intervalMs);
        if (found == entriesByInterval_.end()) {
            return;
        }
        // Copying the list lets the callbacks run without the lock and change the original; the
        // shared pointers keep the entries alive meanwhile.
        entries = found->second;
    }
    std::vector<uint32_t> finished;
    for (const TimerEntryPtr& entry : entries) {
        // One-shot timers with the same interval are in this list too, but they wait for their own
        // descriptors.
        if (entry->fd != timerFd) {
            continue;
        }
        {
            // An entry unregistered since the copy was taken (by an earlier
            // callback or another thread) is skipped.
            std::lock_guard<std::mutex> lock(registryMutex_);
            auto current = entriesById_.find(entry->entryId);
            if (current == entriesById_.end() || current->second != entry) {
                continue;
            }
            runningEntry_ = entry.get();
            callbackThread_ = std::this_thread::get_id();
        }
        if (!reactor_->IsLoopStopped()) {
            entry->callback();
        }
        {
            std::lock_guard<std::mutex> lock(registryMutex_);
            runningEntry_ = nullptr;
        }
        callbackDone_.notify_all();
        if (entry->oneShot) {
            // Collected now and erased after the loop; an entry that its own callback has
            // unregistered is simply not found then.
            finished.push_back(entry->entryId);
        }
    }
    if (!finished.empty()) {
        EraseUnusedTimerId(intervalMs, finished);
    }
}

void Timer::EraseUnusedTimerId(uint32_t intervalMs, const std::vector<uint32_t>& unusedIds)
{
    std::lock_guard<std::mutex> lock(registryMutex_);
    auto found = entriesByInterval_.find(intervalMs);
    if (found == entriesByInterval_.end()) {
        return;
    }
    TimerEntryList& entries = found->second;
    for (auto it = entries.begin(); it != entries.end();) {
        const TimerEntryPtr& entry = *it;
        if (std::find(unusedIds.begin(), unusedIds.end(), entry->entryId) == unusedIds.end()) {
            ++it;
            continue;
        }
        reactor_->CancelTimer(entry->fd);
        intervalByFd_.erase(entry->fd);
        entriesById_.erase(entry->entryId);
        it = entries.erase(it);
        if (entries.empty()) {
            entriesByInterval_.erase(found);
            DoUnregister(intervalMs);
            // `entries` referred to the list just erased from the map, so neither it nor the
            // iterator may be used again.
            break;
        }
    }
}

}  // namespace Utils
}  // namespace QOVA
