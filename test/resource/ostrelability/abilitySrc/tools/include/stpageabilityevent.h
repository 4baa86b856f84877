// The page-ability event helper, held by value in every lifecycle test page
// of the page-lifecycle, visibility and diagnostics bundles.
//
// STPageAbilityEvent counts the ten lifecycle callbacks of its ability (each
// count operation is a pre-increment: the first call gives 1; counters are
// never reset), accumulates the callback path and the state texts, publishes
// reports (PublishEvent: the platform's result, nothing logged) and
// subscribes its ability to the control events.
//
// STPageAbilityEventSubscriber handles the control events for one ability:
// after logging the action, data and code it promotes its weak reference to
// the ability (gone: "STPageAbilityEventSubscriber:ability_ is nullptr") and,
// when the data is exactly the ability's name, acts:
//   "requ_page_ability_terminate"        Ability::TerminateAbility()
//   "requ_get_process_memory_info"       nothing (subscribed, no effect, the
//                                        data is not even compared)
//   "requ_disconnect_service"            DisconnectAbility with the connection
//                                        callback given at subscription, when
//                                        it still lives; otherwise the log
//                                        line "GetMyProcessMemoryInfo:stub_ is
//                                        nullptr" and nothing else
//   "requ_page_ability_terminate_caller" TerminateAbility(code)
//   "requ_page_ability_terminate_result" TerminateAbilityResult(code)
// It publishes nothing; the driver sees the effect in the ability's reports.
// It keeps the ability and the connection callback only weakly, so it never
// keeps either alive, and it may outlive both.
//
// Threads: the counters and texts belong to the ability's lifecycle
// callbacks (its main thread); OnReceiveEvent runs on the subscriber's
// delivery thread and reaches the ability only through platform requests.
// No locks.
//
// Every source file that includes this header builds its own copy of the
// constants below (namespace-scope const objects have internal linkage),
// after that file's registration function has run.
#ifndef OSTREL_TOOLS_STPAGEABILITYEVENT_H
#define OSTREL_TOOLS_STPAGEABILITYEVENT_H

#include <memory>
#include <string>
#include <vector>

#include "ability.h"
#include "common_event_data.h"
#include "common_event_subscribe_info.h"
#include "common_event_subscriber.h"
#include "running_process_info.h"

namespace QOVA {
namespace AppExecFwk {

// Report events.
const std::string EVENT_RESP_PAGE_ABILITY = "resp_st_page_ability_callback";
const std::string EVENT_RESP_PROCESS_MEMORY_INFO = "resp_st_process_memory_info";
const std::string EVENT_RESP_PAGE_ABILITY_PID = "resp_st_page_ability_pid_callback";
// Report words, appended to the ability's name.
const std::string PAGE_ABILITY_INIT = ":Init";
const std::string PAGE_ABILITY_ON_START = ":OnStart";
const std::string PAGE_ABILITY_ON_STOP = ":OnStop";
const std::string PAGE_ABILITY_ON_ACTIVE = ":OnActive";
const std::string PAGE_ABILITY_ON_INACTIVE = ":OnInactive";
const std::string PAGE_ABILITY_ON_BACKGROUND = ":OnBackground";
const std::string PAGE_ABILITY_ON_FOREGROUND = ":OnForeground";
const std::string PAGE_ABILITY_ON_NEW_WANT = ":OnNewWant";
const std::string PAGE_ABILITY_ON_COMMAND = ":OnCommand";
const std::string PAGE_ABILITY_ON_CONNECT = ":OnConnect";
const std::string PAGE_ABILITY_ON_DISCONNECT = ":OnDisconnect";
const std::string DATA_ABILITY_INSERT = ":Insert";
const std::string DATA_ABILITY_DELETE = ":Delete";
const std::string DATA_ABILITY_UPDATE = ":Update";
const std::string DATA_ABILITY_QUERY = ":Query";
const std::string DATA_ABILITY_GET_FILE_TYPES = ":GetFileTypes";
const std::string DATA_ABILITY_OPEN_FILE = ":OpenFile";
const std::string WANT_AGENT_GET_FAIL = ":GetWantAgentFail";
const std::string WANT_AGENT_TRIGGER_SUCCESS = ":TriggerWantAgentSuccess";
// The control events, in the order every user subscribes them.
const std::vector<std::string> PAGE_ABILITY_CONTROL_EVENTS = {
    "requ_page_ability_terminate",
    "requ_get_process_memory_info",
    "requ_disconnect_service",
    "requ_page_ability_terminate_caller",
    "requ_page_ability_terminate_result",
};

class STPageAbilityEventSubscriber : public EventFwk::CommonEventSubscriber {
public:
    // Keeps `ability` and `stub` (may be empty) weakly.
    STPageAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp,
        const std::shared_ptr<Ability> &ability, const sptr<AAFwk::IAbilityConnection> &stub);
    ~STPageAbilityEventSubscriber() override;

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;

    static bool PublishEvent(const std::string &eventName, const int &code, const std::string &data);
    // Always "".
    std::string RunningProcessInfoToString(std::vector<RunningProcessInfo> &runningProcessInfo);

private:
    std::weak_ptr<Ability> ability_;
    WeakPtr<AAFwk::IAbilityConnection> stub_;
};

class STPageAbilityEvent {
public:
    STPageAbilityEvent() = default;
    // `eventDate` prefixes what GetEventDate returns.
    explicit STPageAbilityEvent(const std::string &eventDate);
    // Releases the subscriber without unsubscribing it.
    ~STPageAbilityEvent() = default;

    // One common event whose want's action is `eventName`, with the code and
    // the data unchanged; the platform's result.
    static bool PublishEvent(const std::string &eventName, const int &code, const std::string &data);

    // Subscribes a new subscriber for `ability` to every name of
    // `eventList`, priority 1. A subscriber made earlier is released, not
    // unsubscribed. Results are ignored.
    void SubscribeEvent(std::vector<std::string> eventList, const std::shared_ptr<Ability> &ability,
        const sptr<AAFwk::IAbilityConnection> &stub = nullptr);
    // Ends the subscription made last; nothing before the first.
    void UnsubscribeEvent();

    int GetOnStartCount();
    int GetOnStopCount();
    int GetOnActiveCount();
    int GetOnInactiveCount();
    int GetOnBackgroundCount();
    int GetOnForegroundCount();
    int GetOnNewWantCount();
    int GetOnCommandCount();
    int GetOnConnectCount();
    int GetOnDisconnectCount();

    // Appends and returns the whole accumulated text.
    std::string GetCallBackPath(const std::string &callBack);
    std::string GetAbilityStatus(const std::string &status);
    // The constructor's prefix followed by `text`.
    std::string GetEventDate(const std::string &text);

private:
    std::shared_ptr<STPageAbilityEventSubscriber> subscriber_;
    int onStartCount_ = 0;
    int onStopCount_ = 0;
    int onActiveCount_ = 0;
    int onInactiveCount_ = 0;
    int onBackgroundCount_ = 0;
    int onForegroundCount_ = 0;
    int onNewWantCount_ = 0;
    int onCommandCount_ = 0;
    int onConnectCount_ = 0;
    int onDisconnectCount_ = 0;
    std::string eventDate_;
    std::string callBackPath_;
    std::string abilityStatus_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_TOOLS_STPAGEABILITYEVENT_H
