// One unit of work for an event handler: either a task (a callable with a
// name) or an event id with a parameter that the handler's ProcessEvent reads.
//
// Events travel as InnerEvent::Pointer, a unique pointer; SendEvent takes the
// pointer over when it queues the event.
#ifndef QOVA_PLATFORM_INNER_EVENT_H
#define QOVA_PLATFORM_INNER_EVENT_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace QOVA {
namespace AppExecFwk {

class InnerEvent {
public:
    using Callback = std::function<void()>;
    using Pointer = std::unique_ptr<InnerEvent, void (*)(InnerEvent *)>;

    // A task event; `name` may be empty.
    static Pointer Get(const Callback &callback, const std::string &name = std::string());
    // An id event for EventHandler::ProcessEvent.
    static Pointer Get(uint32_t innerEventId = 0, int64_t param = 0);

    uint32_t GetInnerEventId() const { return innerEventId_; }
    int64_t GetParam() const { return param_; }
    const std::string &GetTaskName() const { return taskName_; }
    const Callback &GetTaskCallback() const { return taskCallback_; }
    bool HasTask() const { return static_cast<bool>(taskCallback_); }

private:
    InnerEvent() = default;
    static void Release(InnerEvent *event);

    uint32_t innerEventId_ = 0;
    int64_t param_ = 0;
    std::string taskName_;
    Callback taskCallback_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_INNER_EVENT_H
