// Priorities of queued events. Among events that are due, a lower value runs
// first; events of the same priority run in the order they were sent.
#ifndef QOVA_PLATFORM_EVENT_QUEUE_H
#define QOVA_PLATFORM_EVENT_QUEUE_H

namespace QOVA {
namespace AppExecFwk {

class EventQueue {
public:
    enum class Priority : int {
        IMMEDIATE = 0,
        HIGH = 1,
        LOW = 2,
        IDLE = 3,
    };
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_EVENT_QUEUE_H
