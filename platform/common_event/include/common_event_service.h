// The common-event service of the device: one per process, behind
// CommonEventManager. This header is the platform's side of it (the device,
// the driver and tests); bundles use common_event_manager.h.
//
// Threads. Every subscription has a delivery thread of its own, started at
// subscription. A published event is queued, in publish order, on the thread
// of every matching subscriber (higher priority first, then in subscription
// order), and the publisher returns at once. A subscriber that sleeps in
// OnReceiveEvent holds back only its own later events.
//
// Unsubscribing drops the subscriber's queued events and waits for the
// delivery in flight, except when called from that delivery (then the thread
// ends once OnReceiveEvent returns) or when waiting would close a cycle of
// deliveries waiting for each other. The thread is joined by the call, or
// later by Reset, WaitIdle or shutdown.
//
// Taps see every published event, matched or not, on the publishing thread
// and before any subscriber receives it, one event at a time in sequence
// order. A tap must return quickly; it may publish and (un)subscribe.
//
// A subscription that cannot get its delivery thread (no thread or no memory
// left) fails: Subscribe returns false, logs an error line and tells the
// subscribe-failure taps, on the subscribing thread. An exception leaving
// OnReceiveEvent is logged and the subscriber goes on receiving; when even
// the log line fails, a fixed line goes to standard error instead.
//
// Shutdown at process exit drops every queue, waits a short while for
// deliveries in flight, joins the threads that ended and leaves the others
// detached; publishing and subscribing then fail.
#ifndef QOVA_COMMON_EVENT_SERVICE_H
#define QOVA_COMMON_EVENT_SERVICE_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common_event_data.h"
#include "common_event_subscriber.h"

namespace QOVA {
namespace EventFwk {

// A published event as the taps see it.
struct PublishedEvent {
    uint64_t sequence = 0;  // from 1 for the process, in publish order
    std::chrono::system_clock::time_point when;
    std::thread::id publisher;  // the publishing thread
    size_t receivers = 0;       // subscribers it was queued for
    CommonEventData data;
};

using EventTap = std::function<void(const PublishedEvent &)>;

// A subscription that failed, as the subscribe-failure taps see it.
struct SubscribeFailure {
    std::vector<std::string> events;  // the subscriber's matching skills
    int priority = 0;
    std::string reason;
};

using SubscribeFailureTap = std::function<void(const SubscribeFailure &)>;

class CommonEventService {
public:
    static CommonEventService &GetInstance();

    bool Publish(const CommonEventData &data);
    bool Subscribe(const std::shared_ptr<CommonEventSubscriber> &subscriber);
    bool Unsubscribe(const std::shared_ptr<CommonEventSubscriber> &subscriber);

    bool IsSubscribed(const std::shared_ptr<CommonEventSubscriber> &subscriber) const;
    size_t SubscriberCount() const;

    // Returns an id for RemoveTap (never 0). After RemoveTap returns, the tap
    // is not called again and no call of it is running on another thread.
    uint64_t AddTap(EventTap tap);
    // Its id comes from the same counter; RemoveTap removes it too. A tap
    // that throws is ignored.
    uint64_t AddSubscribeFailureTap(SubscribeFailureTap tap);
    void RemoveTap(uint64_t id);

    // Ends every subscription as Unsubscribe does and waits for every
    // delivery in flight (but one running on the calling thread). Taps stay.
    void Reset();

    // True when, within `timeout`, no event is queued and none is being
    // delivered (a delivery running on the calling thread is not counted).
    bool WaitIdle(std::chrono::milliseconds timeout);

    class Impl;

private:
    CommonEventService();
    ~CommonEventService() = delete;
    Impl *impl_;
};

}  // namespace EventFwk
}  // namespace QOVA

#endif  // QOVA_COMMON_EVENT_SERVICE_H
