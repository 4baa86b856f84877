// A timer service with one loop thread.
//
// Register a callback with an interval in milliseconds, once or repeating, and
// get a timer id back; callbacks run on the loop thread, one after the other,
// without the timer's lock, and may register or unregister timers (their own
// included). Repeating timers of one interval share one timer descriptor and
// run in registration order; each one-shot timer has its own descriptor.
//
// Once Unregister returns, the timer's callback is not running and never runs
// again: a call from another thread waits for the callback in flight, so what
// the callback uses may be freed right after. Called from inside the timer's
// own callback, Unregister returns at once (the callback then ends by itself).
// A callback must not wait for a thread that is unregistering its timer.
// Timers may be registered before Setup; they fire once the loop runs.
//
// Ids come from one counter for the whole process and are never
// TIMER_ERR_INVALID_VALUE, never 0xFFFFFFFF and never an id still registered
// with the same timer. After Shutdown, expiries still delivered skip their
// callbacks. Destroying a timer whose loop still runs stops the loop and lets
// the thread end on its own; no callback runs once the destructor is done.
#ifndef QOVA_UTILITY_TIMER_H
#define QOVA_UTILITY_TIMER_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace QOVA {
namespace Utils {

class EventReactor;

// Register's answer when the timer descriptor could not be armed.
constexpr uint32_t TIMER_ERR_INVALID_VALUE = 0x1000B;

class Timer {
public:
    using TimerCallback = std::function<void()>;
    using TimerListCallback = std::function<void(int)>;

    // `timeoutMs` bounds each poll of the loop; -1 waits for the next expiry.
    explicit Timer(const std::string& name, int timeoutMs = 1000);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    virtual ~Timer();

    // Starts the loop thread and waits until its loop is ready; 0 on success.
    virtual uint32_t Setup();
    // Stops the loop; joins the loop thread when `useJoin`, else detaches it.
    virtual void Shutdown(bool useJoin = true);

    uint32_t Register(const TimerCallback& callback, uint32_t intervalMs, bool once = false);
    void Unregister(uint32_t timerId);

protected:
    virtual uint32_t DoRegister(const TimerListCallback& callback, uint32_t intervalMs, bool once, int& timerFd);
    virtual void DoUnregister(uint32_t intervalMs);

private:
    struct TimerEntry {
        uint32_t entryId;
        uint32_t intervalMs;
        TimerCallback callback;
        bool oneShot;
        int fd;
    };
    using TimerEntryPtr = std::shared_ptr<TimerEntry>;
    using TimerEntryList = std::list<TimerEntryPtr>;
    // Lets expiries reach the timer only while it lives.
    struct CallbackGate {
        std::recursive_mutex mutex;
        Timer* owner;
    };

    static void MainLoop(std::shared_ptr<EventReactor> reactor, std::string name, int timeoutMs,
        std::function<void()> ready);
    void OnTimer(int timerFd);
    void DoTimerListCallback(const TimerListCallback& callback, int timerFd);
    int GetTimerFd(uint32_t intervalMs);  // caller holds registryMutex_
    uint32_t GetValidId(uint32_t timerId) const;
    void EraseUnusedTimerId(uint32_t intervalMs, const std::vector<uint32_t>& unusedIds);

    std::map<uint32_t, TimerEntryList> entriesByInterval_;
    std::map<uint32_t, TimerEntryPtr> entriesById_;
    std::string timerName_;
    int loopTimeoutMs_;
    std::thread loopThread_;
    std::shared_ptr<EventReactor> reactor_;  // shared with the loop thread
    std::map<int, uint32_t> intervalByFd_;
    std::mutex registryMutex_;
    std::shared_ptr<CallbackGate> gate_;
    // The entry whose callback runs now, on `callbackThread_`; under
    // registryMutex_. `callbackDone_` is signalled when it returns.
    const TimerEntry* runningEntry_ = nullptr;
    std::thread::id callbackThread_;
    std::condition_variable callbackDone_;
};

}  // namespace Utils
}  // namespace QOVA

#endif  // QOVA_UTILITY_TIMER_H
