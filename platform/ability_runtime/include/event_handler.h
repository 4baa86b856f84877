// Sends events to an EventRunner. A handler's events run on its runner's
// thread; while one runs, EventHandler::Current() on that thread returns the
// handler. Events whose handler is gone when they come due are dropped.
#ifndef QOVA_PLATFORM_EVENT_HANDLER_H
#define QOVA_PLATFORM_EVENT_HANDLER_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "event_queue.h"
#include "event_runner.h"
#include "inner_event.h"

namespace QOVA {
namespace AppExecFwk {

class EventHandler : public std::enable_shared_from_this<EventHandler> {
public:
    using Callback = InnerEvent::Callback;
    using Priority = EventQueue::Priority;

    explicit EventHandler(const std::shared_ptr<EventRunner> &runner = nullptr);
    virtual ~EventHandler();
    EventHandler(const EventHandler &) = delete;
    EventHandler &operator=(const EventHandler &) = delete;

    // The handler of the calling thread: the one whose event is running, else
    // the handler attached to the thread's runner with SetThreadHandler; empty
    // on threads that have none.
    static std::shared_ptr<EventHandler> Current();

    // Queues `event` (taking it over) after `delayTime` milliseconds. False,
    // with `event` left to the caller, when it is empty or the handler has no
    // running runner.
    bool SendEvent(InnerEvent::Pointer &event, int64_t delayTime = 0, Priority priority = Priority::LOW);
    bool SendEvent(InnerEvent::Pointer &&event, int64_t delayTime = 0, Priority priority = Priority::LOW);
    bool SendEvent(uint32_t innerEventId, int64_t param = 0, int64_t delayTime = 0);
    bool PostTask(const Callback &callback, int64_t delayTime = 0, Priority priority = Priority::LOW);
    bool PostTask(const Callback &callback, const std::string &name, int64_t delayTime = 0,
        Priority priority = Priority::LOW);

    const std::shared_ptr<EventRunner> &GetEventRunner() const { return runner_; }
    void SetEventRunner(const std::shared_ptr<EventRunner> &runner);

    // Makes `handler` the one Current() returns on `runner`'s thread outside
    // of any handler's event (the main thread's handler of a process).
    static void SetThreadHandler(const std::shared_ptr<EventRunner> &runner,
        const std::shared_ptr<EventHandler> &handler);

protected:
    // Called for id events (events without a task).
    virtual void ProcessEvent(const InnerEvent::Pointer &event);

private:
    void Distribute(InnerEvent::Pointer &event);

    std::shared_ptr<EventRunner> runner_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_EVENT_HANDLER_H
