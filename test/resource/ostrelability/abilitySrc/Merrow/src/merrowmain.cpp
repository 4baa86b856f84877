/*
 * Records which lifecycle callbacks a page receives and publishes the record at three points,
 * while commands from outside make it start the next page, stall or end its process. A command
 * passes from the subscriber through its handler map to a method of the page; "StartNextAbility"
 * goes through a second map inside the page. Saving writes a marker that restoring compares, and
 * two atomic flags decide whether either step first sleeps.
 */
#include "merrowmain.h"

#include <chrono>

#include "app_log_wrapper.h"
#include "page_registration.h"
#include "sleep_clock.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAMerrowMain() __attribute__((constructor));
void RegisterAAMerrowMain()
{
    RegisterPage<MerrowMain>("MerrowMain");
}

namespace {

constexpr int ACTIVE_CODE = 1;
constexpr int BACKGROUND_CODE = 2;
constexpr int STOP_CODE = 3;
constexpr int NOT_EQUAL_CODE = 4;
constexpr int STATE_MARKER = 12345;
constexpr int BLOCK_SECONDS = 12;

}  // namespace

MerrowMainSubscriber::MerrowMainSubscriber(const EventFwk::CommonEventSubscribeInfo &sp)
    : EventFwk::CommonEventSubscriber(sp)
{
    // The handlers read mainAbility_ when they run, not when they are built. It is still null here
    // and is set by SubscribeMerrow before the first event can arrive.
    handlerMap_ = {
        {"StartNextAbility", [this](std::string action, int code) { mainAbility_->Action(action, code); }},
        {"DoCrash", [this](std::string action, int code) { mainAbility_->DoCrash(action, code); }},
        {"BlockAndStart", [this](std::string action, int code) { mainAbility_->BlockAndStart(action, code); }},
    };
}

void MerrowMainSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    if (DispatchMerrowCommand(data, Merrow_Event_Requ_A, handlerMap_) == MerrowDispatch::UNKNOWN) {
        APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
    }
}

MerrowMain::MerrowMain()
{
    actionMap_ = {
        {"StartNextAbility", [this](int code) { StartNextAbility(code); }},
    };
}

MerrowMain::~MerrowMain()
{
    // Also covers a page that was never started, since the helper skips a null subscriber.
    UnsubscribeMerrow(subscriber_);
}

void MerrowMain::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("MerrowMain::onStart");
    SubscribeEvent();
    // Written on every start, so a start without the parameter disarms a block left from an
    // earlier one.
    blockOnRestore_.store(want.HasParameter("StartType1"));
    blockOnSave_.store(false);
    Ability::OnStart(want);
    callbackSequence_ += "OnStart";
}

void MerrowMain::OnStop()
{
    APP_LOGI("MerrowMain::onStop");
    Ability::OnStop();
    // Comes before the final publish, so the page has already stopped taking commands when
    // "OnStop" is announced.
    UnsubscribeMerrow(subscriber_);
    callbackSequence_ += "OnStop";
    Publish(STOP_CODE);
}

void MerrowMain::OnActive()
{
    APP_LOGI("MerrowMain::OnActive");
    Ability::OnActive();
    callbackSequence_ += "OnActive";
    Publish(ACTIVE_CODE);
}

void MerrowMain::OnInactive()
{
    APP_LOGI("MerrowMain::OnInactive");
    Ability::OnInactive();
    callbackSequence_ += "OnInactive";
}

void MerrowMain::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("MerrowMain::OnForeground");
    Ability::OnForeground(want);
    callbackSequence_ += "OnForeground";
}

void MerrowMain::OnBackground()
{
    APP_LOGI("MerrowMain::OnBackground");
    Ability::OnBackground();
    callbackSequence_ += "OnBackground";
    Publish(BACKGROUND_CODE);
}

void MerrowMain::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("MerrowMain::OnNewWant");
    Ability::OnNewWant(want);
    callbackSequence_ += "OnNewWant";
}

void MerrowMain::OnRestoreAbilityState(const PacMap &inState)
{
    APP_LOGI("MerrowMain::OnRestoreAbilityState");
    // Sleeps before the base call and the marker check, so a blocked restore delays both, along
    // with any "NotEqual" report.
    OnBlockProcess(blockOnRestore_);
    Ability::OnRestoreAbilityState(inState);
    PacMap restored = inState;
    // The default 0 differs from 12345, so a missing key takes the same branch as a wrong value.
    const int value = restored.GetIntValue(Merrow_State_Key, 0);
    if (value == STATE_MARKER) {
        APP_LOGI("MerrowMain::restore equal %{public}d", value);
    } else {
        TestUtils::PublishEvent(Merrow_Event_Resp_A, NOT_EQUAL_CODE, "NotEqual");
        APP_LOGI("MerrowMain::restore not equal %{public}d", value);
    }
    callbackSequence_ += "OnRestoreAbilityState";
}

void MerrowMain::OnSaveAbilityState(PacMap &outState)
{
    APP_LOGI("MerrowMain::OnSaveAbilityState");
    OnBlockProcess(blockOnSave_);
    outState.PutIntValue(Merrow_State_Key, STATE_MARKER);
    Ability::OnSaveAbilityState(outState);
    callbackSequence_ += "OnSaveAbilityState";
}

void MerrowMain::SubscribeEvent()
{
    SubscribeMerrow(Merrow_Event_Requ_A, subscriber_, &MerrowMainSubscriber::mainAbility_, this);
}

void MerrowMain::OnBlockProcess(std::atomic<bool> &flag)
{
    if (!flag.load()) {
        return;
    }
    for (int left = BLOCK_SECONDS - 1; left >= 0; left--) {
        APP_LOGI("MerrowMain::OnBlockProcess time left %{public}d", left);
        SleepClock::SleepFor(std::chrono::seconds(1));
    }
    // Cleared only after the last sleep, so the flag reads as set throughout the wait.
    flag.store(false);
}

void MerrowMain::Action(const std::string &action, int code)
{
    APP_LOGI("MerrowMain::Action Called");
    // The map holds only "StartNextAbility"; another key would do nothing and leave no further
    // trace.
    RunMerrowAction(actionMap_, action, code);
}

void MerrowMain::DoCrash(const std::string &, int)
{
    APP_LOGI("MerrowMain::DoCrash Called");
    // The simulated process ends alone; the program and the driver run on.
    EndProcess(1);
}

void MerrowMain::StartNextAbility(int)
{
    StartMerrowSecond(*this);
}

void MerrowMain::BlockAndStart(const std::string &, int code)
{
    // Armed before the start, so that a save brought on by the second page coming to the front
    // already finds the flag set.
    blockOnSave_.store(true);
    StartNextAbility(code);
}

void MerrowMain::Publish(int code)
{
    // Names are joined without a separator. If only OnInactive and OnBackground follow the last
    // publish, the data is "OnInactiveOnBackground" with code 2.
    TestUtils::PublishEvent(Merrow_Event_Resp_A, code, callbackSequence_);
    callbackSequence_ = "";
}

}  // namespace AppExecFwk
}  // namespace QOVA
