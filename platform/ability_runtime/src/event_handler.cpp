/*
 * Sends events and tasks to an EventRunner and handles them on the runner's thread. Every send and
 * post ends in the first SendEvent, which queues a closure; when that comes due it calls
 * Distribute, which runs the event's task or hands the event to ProcessEvent. A handler must be
 * owned by a shared pointer before it can send. Two thread-local references let code ask which
 * handler it is running under.
 */
#include "event_handler.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
// The handler whose event runs on this thread, and the thread's own handler.
thread_local std::weak_ptr<EventHandler> t_runningHandler;
thread_local std::weak_ptr<EventHandler> t_threadHandler;
}

EventHandler::EventHandler(const std::shared_ptr<EventRunner> &runner) : runner_(runner) {}

EventHandler::~EventHandler() = default;

// The handler whose event is being distributed wins over the one set for the thread. Null when
// neither is alive.
std::shared_ptr<EventHandler> EventHandler::Current()
{
    if (auto running = t_runningHandler.lock()) {
        return running;
    }
    return t_threadHandler.lock();
}

void EventHandler::SetEventRunner(const std::shared_ptr<EventRunner> &runner)
{
    // Affects later sends only: events already queued stay with the old runner.
    runner_ = runner;
}

void EventHandler::SetThreadHandler(const std::shared_ptr<EventRunner> &runner,
    const std::shared_ptr<EventHandler> &handler)
{
    if (!runner) {
        return;
    }
    std::weak_ptr<EventHandler> weak = handler;
    // The variable is thread-local, so it has to be set on the runner's own thread. The result is
    // not looked at: if the wait times out, the assignment may still happen later.
    runner->RunAndWait([weak] { t_threadHandler = weak; }, std::chrono::seconds(60));
}

bool EventHandler::SendEvent(InnerEvent::Pointer &event, int64_t delayTime, Priority priority)
{
    if (!event || !runner_) {
        return false;
    }
    std::weak_ptr<EventHandler> weak = weak_from_this();
    if (weak.expired()) {
        // Not held by a shared pointer: nothing could keep it alive.
        return false;
    }
    // The queued task owns the event; the handler is held weakly, so an
    // event for a handler that is gone is dropped when it comes due.
    auto holder = std::make_shared<InnerEvent::Pointer>(std::move(event));
    // The shared holder lets a copyable closure carry the move-only event, and lets this method
    // get the event back if the runner refuses the closure.
    bool queued = runner_->PostTask([weak, holder] {
            auto handler = weak.lock();
            if (handler && *holder) {
                handler->Distribute(*holder);
            }
        }, delayTime, priority);
    if (!queued) {
        // A refused event returns to the caller, who may send it again. After a successful send
        // the caller's pointer is empty.
        event = std::move(*holder);
    }
    return queued;
}

bool EventHandler::SendEvent(InnerEvent::Pointer &&event, int64_t delayTime, Priority priority)
{
    // Here the caller gives the event up for good: if sending fails, it is deleted with this
    // local.
    InnerEvent::Pointer local = std::move(event);
    return SendEvent(local, delayTime, priority);
}

bool EventHandler::SendEvent(uint32_t innerEventId, int64_t param, int64_t delayTime)
{
    auto event = InnerEvent::Get(innerEventId, param);
    return SendEvent(event, delayTime, Priority::LOW);
}

bool EventHandler::PostTask(const Callback &callback, int64_t delayTime, Priority priority)
{
    return PostTask(callback, std::string(), delayTime, priority);
}

bool EventHandler::PostTask(const Callback &callback, const std::string &name, int64_t delayTime, Priority priority)
{
    if (!callback) {
        return false;
    }
    auto event = InnerEvent::Get(callback, name);
    return SendEvent(event, delayTime, priority);
}

void EventHandler::Distribute(InnerEvent::Pointer &event)
{
    // Kept and put back afterwards, so a Distribute called from inside another leaves the outer
    // handler current.
    std::weak_ptr<EventHandler> previous = t_runningHandler;
    t_runningHandler = weak_from_this();
    if (event->HasTask()) {
        event->GetTaskCallback()();
    } else {
        ProcessEvent(event);
    }
    t_runningHandler = previous;
}

// The base ignores events that carry no task; a derived handler overrides this to act on them.
void EventHandler::ProcessEvent(const InnerEvent::Pointer &) {}

}  // namespace AppExecFwk
}  // namespace QOVA
