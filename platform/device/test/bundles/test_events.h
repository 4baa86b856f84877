// The test abilities' common events. Each ability subscribes, from OnStart
// to OnStop, to "devicetest_request_<ability>" and "devicetest_broadcast",
// and publishes its reports on "devicetest_report" (code: its state; data:
// "<bundle word>:<ability>:<what>").
//
// Commands (the request's data): "ping" reports "pong"; "hold" reports
// "holding", blocks the delivery until some ability of the bundle receives
// "release", then reports "held"; "unsubscribe" unsubscribes from inside the
// delivery and reports "unsubscribed"; "terminate" terminates the ability;
// "home" starts the home screen and reports "home <result>"; "move <id>"
// moves mission <id> to the top and reports "moved <result>"; the
// connection commands of test_connection.h.
#ifndef QOVA_DEVICE_TEST_EVENTS_H
#define QOVA_DEVICE_TEST_EVENTS_H

#include <memory>
#include <string>

#include "common_event_manager.h"
#include "common_event_subscriber.h"

namespace QOVA {
namespace AppExecFwk {

class TestPage;

constexpr const char *TEST_REPORT_EVENT = "devicetest_report";
constexpr const char *TEST_BROADCAST_EVENT = "devicetest_broadcast";
constexpr const char *TEST_REQUEST_PREFIX = "devicetest_request_";

class TestSubscriber : public EventFwk::CommonEventSubscriber {
public:
    // `page` is not owned: the page unsubscribes in OnStop, before it goes.
    TestSubscriber(const EventFwk::CommonEventSubscribeInfo &info, TestPage *page);
    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;
    TestPage *Page() const { return page_; }

private:
    TestPage *page_;
};

void PublishReport(int code, const std::string &data);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_DEVICE_TEST_EVENTS_H
