/*
 * Registers a page at load time, publishes its start and activation trail, and takes commands
 * through common events. OnStart sets up the subscription; a received event goes through the
 * subscriber's handlerMap_ to Action, then through the page's actionMap_ to a member function. The
 * two maps share the command word, so a new command needs an entry in both. Lifecycle words gather
 * in callbackSequence_ until OnActive publishes and empties it.
 */
#include "merrowsecond.h"

#include "app_log_wrapper.h"
#include "page_registration.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAMerrowSecond() __attribute__((constructor));
void RegisterAAMerrowSecond()
{
    RegisterPage<MerrowSecond>("MerrowSecond");
}

MerrowSecondSubscriber::MerrowSecondSubscriber(const EventFwk::CommonEventSubscribeInfo &sp)
    : EventFwk::CommonEventSubscriber(sp)
{
    // The handler reads secondAbility_ only when an event arrives, so the pointer must be set by
    // then.
    handlerMap_ = {
        {"Terminate", [this](std::string action, int code) { secondAbility_->Action(action, code); }},
    };
}

void MerrowSecondSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    if (DispatchMerrowCommand(data, Merrow_Event_Requ_B, handlerMap_) == MerrowDispatch::UNKNOWN) {
        APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
    }
}

MerrowSecond::MerrowSecond()
{
    actionMap_ = {
        {"Terminate", [this](int code) { TerminateThis(code); }},
    };
}

MerrowSecond::~MerrowSecond()
{
    // Unsubscribing happens here and not in OnStop, so a stopped page stays subscribed until it is
    // destroyed.
    UnsubscribeMerrow(subscriber_);
}

void MerrowSecond::OnStart(const AAFwk::Want &want)
{
    SubscribeEvent();
    APP_LOGI("MerrowSecond::onStart");
    Ability::OnStart(want);
    callbackSequence_ += "OnStart";
}

void MerrowSecond::OnStop()
{
    APP_LOGI("MerrowSecond::onStop");
    Ability::OnStop();
}

void MerrowSecond::OnActive()
{
    APP_LOGI("MerrowSecond::OnActive");
    Ability::OnActive();
    callbackSequence_ += "OnActive";
    // An activation after OnStart reports "OnStartOnActive"; a later one without a new start
    // reports just "OnActive", because the sequence is emptied below.
    TestUtils::PublishEvent(Merrow_Event_Resp_B, OnActiveCode, callbackSequence_);
    callbackSequence_ = "";
}

void MerrowSecond::OnInactive()
{
    APP_LOGI("MerrowSecond::OnInactive");
    Ability::OnInactive();
}

void MerrowSecond::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("MerrowSecond::OnForeground");
    Ability::OnForeground(want);
}

void MerrowSecond::OnBackground()
{
    APP_LOGI("MerrowSecond::OnBackground");
    Ability::OnBackground();
}

void MerrowSecond::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("MerrowSecond::OnNewWant");
    Ability::OnNewWant(want);
}

void MerrowSecond::OnRestoreAbilityState(const PacMap &inState)
{
    APP_LOGI("MerrowSecond::OnRestoreAbilityState");
    Ability::OnRestoreAbilityState(inState);
}

void MerrowSecond::OnSaveAbilityState(PacMap &outState)
{
    APP_LOGI("MerrowSecond::OnSaveAbilityState");
    Ability::OnSaveAbilityState(outState);
}

void MerrowSecond::SubscribeEvent()
{
    // The member pointer and this let the helper link the subscriber back to this page.
    SubscribeMerrow(Merrow_Event_Requ_B, subscriber_, &MerrowSecondSubscriber::secondAbility_, this);
}

void MerrowSecond::Action(const std::string &action, int code)
{
    RunMerrowAction(actionMap_, action, code);
}

void MerrowSecond::TerminateThis(int)
{
    StartMerrowSecond(*this);
}

}  // namespace AppExecFwk
}  // namespace QOVA
