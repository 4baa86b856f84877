/*
 * Builds the two kinds of event, one with a callback and a name, the other with an id and a
 * parameter, each owned by a Pointer that deletes it through Release.
 */
#include "inner_event.h"

#include <new>

namespace QOVA {
namespace AppExecFwk {

void InnerEvent::Release(InnerEvent *event)
{
    delete event;
}

InnerEvent::Pointer InnerEvent::Get(const Callback &callback, const std::string &name)
{
    // Running out of memory gives an empty Pointer instead of an exception; SendEvent refuses such
    // an event.
    Pointer event(new (std::nothrow) InnerEvent(), Release);
    if (event) {
        event->taskCallback_ = callback;
        event->taskName_ = name;
    }
    return event;
}

InnerEvent::Pointer InnerEvent::Get(uint32_t innerEventId, int64_t param)
{
    Pointer event(new (std::nothrow) InnerEvent(), Release);
    if (event) {
        event->innerEventId_ = innerEventId;
        event->param_ = param;
    }
    return event;
}

}  // namespace AppExecFwk
}  // namespace QOVA
