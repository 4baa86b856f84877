// What the terminating command subscribers share: the subscription to their
// request events and the handling of one received command.
#ifndef TALVERN_KIT_TERMINATING_SUBSCRIBER_H
#define TALVERN_KIT_TERMINATING_SUBSCRIBER_H

#include <string>
#include <vector>

#include "app_log_wrapper.h"
#include "common_event_manager.h"
#include "kit_command.h"

namespace QOVA {
namespace AppExecFwk {

// The subscribe information for `eventList`, priority 1.
inline EventFwk::CommonEventSubscribeInfo KitSubscribeInfo(const std::vector<std::string> &eventList)
{
    EventFwk::MatchingSkills matchingSkills;
    for (const auto &event : eventList) {
        matchingSkills.AddEvent(event);
    }
    EventFwk::CommonEventSubscribeInfo subscribeInfo(matchingSkills);
    subscribeInfo.SetPriority(1);
    return subscribeInfo;
}

}  // namespace AppExecFwk
}  // namespace QOVA

// The body of a terminating subscriber's OnReceiveEvent: the three receipt
// lines, then the command run through `handlers`, `terminate()` called, or
// the error line. A macro so that the lines carry the subscriber's own
// source file and function.
#define KIT_TERMINATING_RECEIVE(data, requestEvent, handlers, terminate)                                     \
    do {                                                                                                    \
        const std::string kitAction = (data).GetWant().GetAction();                                         \
        APP_LOGI("KitTestEventSubscriber::OnReceiveEvent:event=%{public}s", kitAction.c_str());             \
        APP_LOGI("KitTestEventSubscriber::OnReceiveEvent:data=%{public}s", (data).GetData().c_str());       \
        APP_LOGI("KitTestEventSubscriber::OnReceiveEvent:code=%{public}d", (data).GetCode());               \
        ::QOVA::AppExecFwk::KitCommand kitCommand =                                                         \
            ::QOVA::AppExecFwk::ParseTerminatingCommand(kitAction, requestEvent, (data).GetData(), handlers); \
        if (kitCommand.kind == ::QOVA::AppExecFwk::KitCommand::Kind::RUN) {                                  \
            (*kitCommand.handler)(kitCommand.apiIndex, kitCommand.caseIndex, (data).GetCode());             \
        } else if (kitCommand.kind == ::QOVA::AppExecFwk::KitCommand::Kind::TERMINATE) {                     \
            terminate();                                                                                    \
        } else if (kitCommand.kind == ::QOVA::AppExecFwk::KitCommand::Kind::REJECTED) {                      \
            APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", (data).GetData().c_str());        \
        }                                                                                                   \
    } while (0)

#endif  // TALVERN_KIT_TERMINATING_SUBSCRIBER_H
