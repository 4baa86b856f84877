// CommonEventSubscriber: the base of every subscriber. A subclass overrides
// OnReceiveEvent; the service calls it once per matching event, on the
// subscriber's own delivery thread, in publish order.
//
// The subscriber keeps a copy of the subscribe information it was built from.
// It is handed to the service in a shared pointer, which the service holds
// while the subscription lasts and while a delivery runs.
#ifndef QOVA_COMMON_EVENT_SUBSCRIBER_H
#define QOVA_COMMON_EVENT_SUBSCRIBER_H

#include "common_event_data.h"
#include "common_event_subscribe_info.h"

namespace QOVA {
namespace EventFwk {

class CommonEventSubscriber {
public:
    CommonEventSubscriber() = default;
    explicit CommonEventSubscriber(const CommonEventSubscribeInfo &subscribeInfo);
    virtual ~CommonEventSubscriber();

    virtual void OnReceiveEvent(const CommonEventData &data) = 0;

    const CommonEventSubscribeInfo &GetSubscribeInfo() const;

private:
    CommonEventSubscribeInfo subscribeInfo_;
};

}  // namespace EventFwk
}  // namespace QOVA

#endif  // QOVA_COMMON_EVENT_SUBSCRIBER_H
