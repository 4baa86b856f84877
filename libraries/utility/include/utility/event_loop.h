// A single-threaded event loop over epoll, and timer descriptors on it.
//
// EventDemultiplexer owns the epoll descriptor and maps each watched
// descriptor to its EventHandler (not owned). EventHandler holds one
// descriptor, the events wanted on it (EVENT_READ, EVENT_WRITE) and a callback
// per delivered event. EventReactor runs the polling loop on one thread and
// owns the TimerEventHandlers it schedules; each is a monotonic timerfd that
// calls its callback with the descriptor at every expiry.
//
// Result codes: 0 success, EVENT_LOOP_EPOLL_CREATE_FAILED,
// EVENT_LOOP_OPERATION_FAILED, EVENT_LOOP_MISSING_OBJECT. Failures are logged.
//
// Threads: RunLoop and all callbacks run on the loop thread. StopLoop,
// ScheduleTimer, CancelTimer and the handler updates may come from any
// thread. A timer cancelled while the current poll is delivering to it is
// released after that poll, so a delivery never reaches a freed handler.
#ifndef QOVA_UTILITY_EVENT_LOOP_H
#define QOVA_UTILITY_EVENT_LOOP_H

#include <sys/epoll.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <unordered_map>
#include <mutex>
#include <utility>
#include <vector>

namespace QOVA {
namespace Utils {

constexpr uint32_t EVENT_NONE = 0;
constexpr uint32_t EVENT_READ = 1;
constexpr uint32_t EVENT_WRITE = 2;
constexpr uint32_t EVENT_CLOSE = 4;
constexpr uint32_t EVENT_ERROR = 8;

constexpr uint32_t EVENT_LOOP_OK = 0;
constexpr uint32_t EVENT_LOOP_EPOLL_CREATE_FAILED = 0x10009;
constexpr uint32_t EVENT_LOOP_OPERATION_FAILED = 0x1000B;
constexpr uint32_t EVENT_LOOP_MISSING_OBJECT = 0x10016;

class EventReactor;

class EventHandler {
public:
    using Callback = std::function<void()>;

    EventHandler(int fd, EventReactor* reactor);
    EventHandler(const EventHandler&) = delete;
    EventHandler& operator=(const EventHandler&) = delete;
    ~EventHandler();

    int GetHandle() const { return watchedFd_; }
    uint32_t Events() const { return wantedEvents_; }
    EventReactor* GetOwnerReactor() const { return ownerReactor_; }

    // Each changes the wanted events and registers the change with the
    // reactor; the result is the registration's.
    uint32_t EnableRead();
    uint32_t EnableWrite();
    uint32_t DisableWrite();
    uint32_t DisableAll();
    uint32_t Update();

    // Calls the callbacks of the set bits: close, error, read, write.
    void HandleEvents(uint32_t events);

    void SetOnRead(const Callback& callback) { onRead_ = callback; }
    void SetOnWrite(const Callback& callback) { onWrite_ = callback; }
    void SetOnClose(const Callback& callback) { onClose_ = callback; }
    void SetOnError(const Callback& callback) { onError_ = callback; }

private:
    int watchedFd_;
    uint32_t wantedEvents_;
    EventReactor* ownerReactor_;
    Callback onRead_;
    Callback onWrite_;
    Callback onClose_;
    Callback onError_;
};

class EventDemultiplexer {
public:
    EventDemultiplexer();
    EventDemultiplexer(const EventDemultiplexer&) = delete;
    EventDemultiplexer& operator=(const EventDemultiplexer&) = delete;
    virtual ~EventDemultiplexer();

    uint32_t StartUp();
    void CleanUp();

    // Adds, modifies or removes the handler's descriptor by its wanted events.
    uint32_t UpdateEventHandler(EventHandler* handler);
    uint32_t RemoveEventHandler(EventHandler* handler);

    // One wait of at most `timeout` ms (-1 blocks) and its delivery.
    void Polling(int timeout);

    static uint32_t Reactor2Epoll(uint32_t events);
    static uint32_t Epoll2Reactor(uint32_t events);

    // The poll in progress is delivering to this handler.
    bool IsDelivering(const EventHandler* handler);

private:
    struct Delivery {
        EventHandler* handler;
        uint64_t token;
        uint32_t events;
    };

    uint32_t Update(int operation, EventHandler* handler);
    // Whether the registration behind `token` is still there.
    bool IsWatched(uint64_t token);

    int epollFd_;
    int eventCapacity_;
    std::recursive_mutex handlersMutex_;
    std::map<int, EventHandler*> handlers_;
    // Each registration of a descriptor gets a token of its own, which its
    // epoll record carries, so that a record read before a handler was
    // removed (and perhaps freed, its address reused) is recognised as stale
    // without touching the handler.
    uint64_t nextToken_;
    std::unordered_map<int, uint64_t> tokenByFd_;
    std::unordered_map<uint64_t, EventHandler*> handlerByToken_;
    std::vector<Delivery> delivering_;  // guarded by handlersMutex_
    // Used by the polling thread only, kept between polls.
    std::vector<struct epoll_event> pollBuffer_;
    std::vector<Delivery> deliveries_;
};

class TimerEventHandler {
public:
    using ExpiryCallback = std::function<void(int)>;

    TimerEventHandler(EventReactor* reactor, uint32_t intervalMs, bool once);
    TimerEventHandler(const TimerEventHandler&) = delete;
    TimerEventHandler& operator=(const TimerEventHandler&) = delete;
    ~TimerEventHandler();

    // Arms the timer (first expiry one interval from now) and watches it.
    uint32_t Initialize();
    EventHandler* GetEventHandler() const { return fdHandler_; }
    // Stops watching; the descriptor stays armed until it is closed.
    void Uninitialize();
    // The read callback: takes the expiry count and calls the callback.
    void TimeOut();

    void SetExpiryCallback(const ExpiryCallback& callback) { expiryCallback_ = callback; }
    int GetHandle() const { return timerFd_; }

private:
    bool oneShot_;
    int timerFd_;
    uint32_t intervalMs_;
    EventReactor* ownerReactor_;
    EventHandler* fdHandler_;  // owned
    ExpiryCallback expiryCallback_;
};

class EventReactor {
public:
    using TimerCallback = std::function<void(int)>;

    EventReactor();
    EventReactor(const EventReactor&) = delete;
    EventReactor& operator=(const EventReactor&) = delete;
    virtual ~EventReactor();

    uint32_t StartUp();
    // Stops watching every timer; the timers stay scheduled.
    void CleanUp();
    // Polls until StopLoop; returns at once when the reactor is not started.
    void RunLoop(int timeout) const;
    // The loop notices after its current poll returns.
    void StopLoop();
    bool IsLoopStopped() const { return loopStopped_; }

    uint32_t UpdateEventHandler(EventHandler* handler);
    void RemoveEventHandler(EventHandler* handler);

    // Creates, arms and watches a timer; its descriptor goes to `timerFd`.
    uint32_t ScheduleTimer(const TimerCallback& callback, uint32_t intervalMs, int& timerFd, bool once);
    void CancelTimer(int timerFd);

private:
    void ReleaseCancelledTimers() const;

    std::atomic<bool> loopStopped_;
    EventDemultiplexer* demultiplexer_;  // owned
    mutable std::recursive_mutex timersMutex_;
    std::list<std::shared_ptr<TimerEventHandler>> timerHandlers_;
    // Index of timerHandlers_ by descriptor.
    std::unordered_map<int, std::list<std::shared_ptr<TimerEventHandler>>::iterator> timersByFd_;
    // Cancelled timers, kept until the loop is between polls.
    mutable std::list<std::shared_ptr<TimerEventHandler>> cancelledTimers_;
};

}  // namespace Utils
}  // namespace QOVA

#endif  // QOVA_UTILITY_EVENT_LOOP_H
