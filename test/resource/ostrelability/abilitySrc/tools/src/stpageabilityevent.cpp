/*
 * Links an ability to common events in both directions: control events come in and become calls on
 * the ability, and reports go out through the static PublishEvent. SubscribeEvent builds a
 * subscriber that refers weakly to the ability and its connection, so a subscription keeps neither
 * alive. When an event arrives, OnReceiveEvent finds it by name in a table and runs the paired
 * function, provided the event's data equals the ability's name. The helper also holds
 * per-callback counters and accumulated strings, which change each time they are read.
 */
#include "stpageabilityevent.h"

#include "app_log_wrapper.h"
#include "common_event_manager.h"
#include "matching_skills.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

constexpr int SUBSCRIBE_PRIORITY = 1;

using ControlAction = void (*)(Ability &ability, const WeakPtr<AAFwk::IAbilityConnection> &stub, int code);

// Ignores the code; the unused parameters are there to fit the ControlAction signature that the
// table needs.
void TerminateItself(Ability &ability, const WeakPtr<AAFwk::IAbilityConnection> &, int)
{
    ability.TerminateAbility();
}

void DisconnectStub(Ability &ability, const WeakPtr<AAFwk::IAbilityConnection> &stub, int)
{
    // The promoted pointer holds the connection for the length of the call; it is null when no
    // stub was given or the last owner has let go.
    sptr<AAFwk::IAbilityConnection> connection = stub.promote();
    if (connection == nullptr) {
        APP_LOGI("GetMyProcessMemoryInfo:stub_ is nullptr");
        return;
    }
    ability.DisconnectAbility(connection);
}

void TerminateByRequestCode(Ability &ability, const WeakPtr<AAFwk::IAbilityConnection> &, int code)
{
    ability.TerminateAbility(code);
}

// The event's code travels through as the start id, so the sender decides which start is meant.
void TerminateByStartId(Ability &ability, const WeakPtr<AAFwk::IAbilityConnection> &, int code)
{
    ability.TerminateAbilityResult(code);
}

// The control events and what each does to the ability its data names. An
// event without an action is accepted and does nothing; its data is not
// compared.
struct ControlEvent {
    // Compared whole, so "requ_page_ability_terminate" does not catch the two longer names that
    // begin with it.
    const char *name;
    ControlAction action;
};
constexpr ControlEvent CONTROL_EVENTS[] = {
    {"requ_page_ability_terminate", TerminateItself},
    {"requ_get_process_memory_info", nullptr},
    {"requ_disconnect_service", DisconnectStub},
    {"requ_page_ability_terminate_caller", TerminateByRequestCode},
    {"requ_page_ability_terminate_result", TerminateByStartId},
};

}  // namespace

STPageAbilityEventSubscriber::STPageAbilityEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp,
    const std::shared_ptr<Ability> &ability, const sptr<AAFwk::IAbilityConnection> &stub)
    : CommonEventSubscriber(sp), ability_(ability)
{
    // Without a stub, stub_ stays empty and a disconnect request ends in DisconnectStub's null
    // branch.
    if (stub != nullptr) {
        stub_ = WeakPtr<AAFwk::IAbilityConnection>(stub);
    }
}

STPageAbilityEventSubscriber::~STPageAbilityEventSubscriber() = default;

void STPageAbilityEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    APP_LOGI("STPageAbilityEventSubscriber::OnReceiveEvent:event=%{public}s", data.GetWant().GetAction().c_str());
    APP_LOGI("STPageAbilityEventSubscriber::OnReceiveEvent:data=%{public}s", data.GetData().c_str());
    APP_LOGI("STPageAbilityEventSubscriber::OnReceiveEvent:code=%{public}d", data.GetCode());
    const std::string action = data.GetWant().GetAction();
    // Locking keeps the ability alive until this method returns, even while an action is
    // terminating it.
    std::shared_ptr<Ability> ability = ability_.lock();
    if (ability == nullptr) {
        APP_LOGI("STPageAbilityEventSubscriber:ability_ is nullptr");
        return;
    }
    for (const ControlEvent &event : CONTROL_EVENTS) {
        if (action != event.name) {
            continue;
        }
        // For example, "requ_page_ability_terminate_caller" with code 5 and this ability's name as
        // data calls TerminateAbility(5); with another name, nothing is called.
        if (event.action != nullptr && data.GetData() == ability->GetAbilityName()) {
            event.action(*ability, stub_, data.GetCode());
        }
        return;
    }
}

bool STPageAbilityEventSubscriber::PublishEvent(const std::string &eventName, const int &code,
    const std::string &data)
{
    return STPageAbilityEvent::PublishEvent(eventName, code, data);
}

std::string STPageAbilityEventSubscriber::RunningProcessInfoToString(std::vector<RunningProcessInfo> &)
{
    return std::string();
}

STPageAbilityEvent::STPageAbilityEvent(const std::string &eventDate) : eventDate_(eventDate) {}

bool STPageAbilityEvent::PublishEvent(const std::string &eventName, const int &code, const std::string &data)
{
    AAFwk::Want want;
    want.SetAction(eventName);
    EventFwk::CommonEventData commonData;
    commonData.SetWant(want);
    commonData.SetCode(code);
    commonData.SetData(data);
    return EventFwk::CommonEventManager::PublishCommonEvent(commonData);
}

void STPageAbilityEvent::SubscribeEvent(std::vector<std::string> eventList, const std::shared_ptr<Ability> &ability,
    const sptr<AAFwk::IAbilityConnection> &stub)
{
    EventFwk::MatchingSkills matchingSkills;
    for (const auto &event : eventList) {
        matchingSkills.AddEvent(event);
    }
    EventFwk::CommonEventSubscribeInfo subscribeInfo(matchingSkills);
    subscribeInfo.SetPriority(SUBSCRIBE_PRIORITY);
    // Kept as a member because UnsubscribeEvent must hand the manager the same subscriber object.
    subscriber_ = std::make_shared<STPageAbilityEventSubscriber>(subscribeInfo, ability, stub);
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

void STPageAbilityEvent::UnsubscribeEvent()
{
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
}

// Reading counts: a counter at 2 becomes 3 and 3 is returned, so call this and its siblings once
// per callback, when reporting it.
int STPageAbilityEvent::GetOnStartCount()
{
    return ++onStartCount_;
}

int STPageAbilityEvent::GetOnStopCount()
{
    return ++onStopCount_;
}

int STPageAbilityEvent::GetOnActiveCount()
{
    return ++onActiveCount_;
}

int STPageAbilityEvent::GetOnInactiveCount()
{
    return ++onInactiveCount_;
}

int STPageAbilityEvent::GetOnBackgroundCount()
{
    return ++onBackgroundCount_;
}

int STPageAbilityEvent::GetOnForegroundCount()
{
    return ++onForegroundCount_;
}

int STPageAbilityEvent::GetOnNewWantCount()
{
    return ++onNewWantCount_;
}

int STPageAbilityEvent::GetOnCommandCount()
{
    return ++onCommandCount_;
}

int STPageAbilityEvent::GetOnConnectCount()
{
    return ++onConnectCount_;
}

int STPageAbilityEvent::GetOnDisconnectCount()
{
    return ++onDisconnectCount_;
}

// Appends to what earlier calls left: "a" and then "b" return "a" and then "ab" on a path that
// began empty.
std::string STPageAbilityEvent::GetCallBackPath(const std::string &callBack)
{
    callBackPath_ += callBack;
    return callBackPath_;
}

std::string STPageAbilityEvent::GetAbilityStatus(const std::string &status)
{
    abilityStatus_ += status;
    return abilityStatus_;
}

// Unlike the two methods above, leaves the stored text unchanged, so repeated calls do not build
// up.
std::string STPageAbilityEvent::GetEventDate(const std::string &text)
{
    return eventDate_ + text;
}

}  // namespace AppExecFwk
}  // namespace QOVA
