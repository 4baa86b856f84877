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
// connection commands of test_connection.h. Commands joined by "; " run one
// after the other in the same delivery.
//
// Starts, callers and the context (test_page_commands.cpp): "start B A",
// "start-for-result B A CODE", "start-setting B A" start the element and
// report "started <result>"; "start-context B A" starts it through
// GetContext() and reports the same; "stop B A" reports "stopped <1|0>";
// "insert URI" inserts an empty bucket through a data-ability helper of
// GetContext() and reports "inserted <answer>" (-2: no helper);
// "busy-main [N]" holds the main thread in N (default 1) sleeps of 1 s
// through the clock, reporting "main busy" first; the want-agent commands of
// test_want_agents.h; "start-all B1 A1 B2 A2 ..." starts them in one
// StartAbilities and reports "started all"; "remove-mission" ends the
// page's mission; "caller" reports "caller <uri> bundle=<bundle>";
// "first" reports "first true|false"; "colour N" sets the colour mode
// through a copy and reports "colour <before> <after>"; "getters" reports
// "get <Getter>=<value>" for each context getter ("(none)": empty pointer).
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
    // One command.
    void Run(const std::string &command);

    TestPage *page_;
};

void PublishReport(int code, const std::string &data);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_DEVICE_TEST_EVENTS_H
