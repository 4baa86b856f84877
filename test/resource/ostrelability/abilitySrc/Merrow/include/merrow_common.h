// What both pages of the ability-state bundle share: their event names, the
// saved-state key, and the three steps that are the same for both.
//
// Commands: a command event's whole data is the key of the subscriber's
// handler map (exact and case-sensitive); its code is passed on unchanged
// and changes no outcome. An event of another action is ignored without a
// log; data without a handler is logged by the subscriber at information
// level as "OnReceiveEvent: CommonEventData error(<data>)" and has no other
// effect.
//
// Reports go through TestUtils::PublishEvent; every result of the platform
// (subscribe, unsubscribe, publish, start) is ignored.
//
// Every source file that includes this header builds its own copy of the
// constants (namespace-scope const objects have internal linkage), after
// that file's registration function has run.
#ifndef MERROW_MERROW_COMMON_H
#define MERROW_MERROW_COMMON_H

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "ability.h"
#include "common_event_data.h"
#include "common_event_manager.h"
#include "common_event_subscribe_info.h"
#include "matching_skills.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

const std::string Merrow_Event_Requ_A = "requ_com_qova_ostrl_MerrowA";
const std::string Merrow_Event_Resp_A = "resp_com_qova_ostrl_MerrowA";
const std::string Merrow_State_Key = "int_data_1";
const std::string Merrow_Event_Requ_B = "requ_com_qova_ostrl_MerrowB";
const std::string Merrow_Event_Resp_B = "resp_com_qova_ostrl_MerrowB";
const int OnActiveCode = 1;

const std::string Merrow_Bundle = "com.qova.ostrl.Merrow";
const std::string Merrow_Second_Ability = "MerrowSecond";

using MerrowHandlerMap = std::unordered_map<std::string, std::function<void(std::string, int)>>;
using MerrowActionMap = std::unordered_map<std::string, std::function<void(int)>>;

enum class MerrowDispatch { IGNORED, HANDLED, UNKNOWN };

// A subscriber's event handling: an event of `requestEvent` whose data has a
// handler runs it with a copy of the data and the event's code (HANDLED);
// UNKNOWN when the data has none (the subscriber logs it), IGNORED for an
// event of another action.
inline MerrowDispatch DispatchMerrowCommand(
    const EventFwk::CommonEventData &data, const std::string &requestEvent, const MerrowHandlerMap &handlers)
{
    if (data.GetWant().GetAction() != requestEvent) {
        return MerrowDispatch::IGNORED;
    }
    auto handler = handlers.find(data.GetData());
    if (handler == handlers.end()) {
        return MerrowDispatch::UNKNOWN;
    }
    handler->second(data.GetData(), data.GetCode());
    return MerrowDispatch::HANDLED;
}

// Subscribes a new subscriber of `Subscriber` to `requestEvent` with
// priority 1, held by `subscriber`, its back pointer (`back`) set to
// `ability` before the subscription.
template <class Subscriber, class Page>
void SubscribeMerrow(const std::string &requestEvent, std::shared_ptr<Subscriber> &subscriber,
    Page *Subscriber::*back, Page *ability)
{
    EventFwk::MatchingSkills matchingSkills;
    matchingSkills.AddEvent(requestEvent);
    EventFwk::CommonEventSubscribeInfo subscribeInfo(matchingSkills);
    subscribeInfo.SetPriority(1);
    subscriber = std::make_shared<Subscriber>(subscribeInfo);
    (*subscriber).*back = ability;
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber);
}

// Ends the subscription, when there is one.
template <class Subscriber>
void UnsubscribeMerrow(const std::shared_ptr<Subscriber> &subscriber)
{
    if (subscriber != nullptr) {
        EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber);
    }
}

// Starts MerrowSecond of this bundle from `ability`; the outcome is ignored.
inline void StartMerrowSecond(Ability &ability)
{
    AAFwk::Want want;
    want.SetElementName(Merrow_Bundle, Merrow_Second_Ability);
    ability.StartAbility(want);
}

// Looks `key` up in the action map and runs its entry with `code`.
inline void RunMerrowAction(const MerrowActionMap &actions, const std::string &key, int code)
{
    auto action = actions.find(key);
    if (action != actions.end()) {
        action->second(code);
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // MERROW_MERROW_COMMON_H
