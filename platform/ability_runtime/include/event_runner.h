// A thread with an event queue. Every simulated process's main thread is an
// EventRunner; the device's ability-manager service runs on one too.
//
// Thread safety: every member may be called from any thread. Stop() from the
// runner's own thread only marks it stopped; the thread ends after the
// current event. Events still queued when the runner stops are dropped (their
// callables are destroyed on the stopping thread). StopWithoutWaiting() does
// the same from any thread and leaves a thread still busy with an event to
// end on its own (detached).
#ifndef QOVA_PLATFORM_EVENT_RUNNER_H
#define QOVA_PLATFORM_EVENT_RUNNER_H

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>

#include "event_queue.h"

namespace QOVA {
namespace AppExecFwk {

class EventRunner : public std::enable_shared_from_this<EventRunner> {
public:
    using Task = std::function<void()>;

    // Creates a runner; with `start` its thread runs at once.
    static std::shared_ptr<EventRunner> Create(const std::string &name = std::string(), bool start = true);
    // The runner whose thread is calling, or empty.
    static std::shared_ptr<EventRunner> Current();

    ~EventRunner();
    EventRunner(const EventRunner &) = delete;
    EventRunner &operator=(const EventRunner &) = delete;

    // Starts the thread; false when it already ran.
    bool Run();
    // Stops the thread and, unless called from it, waits for it to end.
    void Stop();
    // Stops the thread without waiting: the event in progress runs to its
    // end, then the thread ends by itself.
    void StopWithoutWaiting();
    // Drops every queued event (destroyed on the calling thread); the runner
    // goes on with events sent later. Returns how many were dropped.
    size_t DropQueued();
    bool IsRunning() const;
    bool IsCurrentRunnerThread() const;
    const std::string &GetName() const { return name_; }

    // Queues `task` to run after `delayMs`; false when the runner is stopped.
    bool PostTask(Task task, int64_t delayMs = 0, EventQueue::Priority priority = EventQueue::Priority::LOW);
    // Runs `task` on the runner and waits for it, or runs it at once when
    // called on the runner's own thread. False when it did not run within
    // `timeout` or the runner is stopped.
    bool RunAndWait(Task task, std::chrono::milliseconds timeout);

private:
    // The queue lives apart from the runner so that the thread can outlive a
    // runner released on its own thread.
    struct Queue {
        using Key = std::tuple<std::chrono::steady_clock::time_point, int, uint64_t>;
        std::mutex mutex;
        std::condition_variable wake;
        std::map<Key, Task> tasks;
        uint64_t nextSequence = 0;
        bool started = false;
        bool stopped = false;
        std::thread::id threadId;
    };

    explicit EventRunner(const std::string &name);
    static void Loop(const std::shared_ptr<Queue> &queue);
    // Takes the queued events out (and marks the runner stopped when
    // `stop`); destroys them on the calling thread and returns their number.
    size_t TakeQueued(bool stop);

    const std::string name_;
    std::shared_ptr<Queue> queue_;
    std::mutex threadMutex_;
    std::thread thread_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_EVENT_RUNNER_H
