// CommonEventManager: the bundles' entry to the common-event service.
//
// PublishCommonEvent hands the event to every subscriber whose matching
// skills hold the event's action, and returns at once; false for an event
// without action or after the service has shut down.
//
// SubscribeCommonEvent starts deliveries to the subscriber; false for an
// empty pointer. Subscribing a subscriber that is subscribed already changes
// nothing (true).
//
// UnSubscribeCommonEvent ends them: queued deliveries are dropped, and a
// delivery in flight is waited for unless the call comes from that delivery.
// An empty pointer or a subscriber that is not subscribed is no error and
// changes nothing (false). See common_event_service.h for the threads.
#ifndef QOVA_COMMON_EVENT_MANAGER_H
#define QOVA_COMMON_EVENT_MANAGER_H

#include <memory>

#include "common_event_data.h"
#include "common_event_subscriber.h"

namespace QOVA {
namespace EventFwk {

class CommonEventManager {
public:
    static bool PublishCommonEvent(const CommonEventData &data);
    static bool SubscribeCommonEvent(const std::shared_ptr<CommonEventSubscriber> &subscriber);
    static bool UnSubscribeCommonEvent(const std::shared_ptr<CommonEventSubscriber> &subscriber);
};

}  // namespace EventFwk
}  // namespace QOVA

#endif  // QOVA_COMMON_EVENT_MANAGER_H
