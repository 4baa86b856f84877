/*
 * Answers test requests about process information records and publishes the ability's lifecycle
 * steps as common events. OnStart creates a subscriber that holds a pointer back to the ability; a
 * received event is looked up by interface name, then by interface and case index, until one case
 * method runs and publishes its verdict. Verdicts and lifecycle words share one response event.
 * The want given at start, on return to the foreground or as a new want is kept in chain_, which
 * OnActive follows.
 */
#include "third_ability.h"

#include <new>

#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "kit_event_names.h"
#include "kit_terminating_subscriber.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {

// Runs at load time through the constructor attribute, so the loader can create the ability by
// name later on.
void RegisterAAThirdAbility() __attribute__((constructor));
void RegisterAAThirdAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("ThirdAbility", []() -> Ability * {
        try {
            // A null from nothrow new and an exception from the constructor's map allocation are
            // two different failures; the caller sees null for both.
            return new (std::nothrow) ThirdAbility();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

namespace {
// The interface indices of the case table.
enum ProcessInfoApi {
    // Keys of the case table and the apiIndex values used in requests, so both sides must agree on
    // them.
    PROCESS_INFO_GET_PID = 273,
    PROCESS_INFO_GET_PROCESS_NAME = 274,
    PROCESS_INFO_MARSHALLING = 275,
    PROCESS_INFO_UNMARSHALLING = 276,
    PROCESS_INFO_PROCESS_INFO = 277,
    PROCESS_INFO_PROCESS_INFO_STRING_INT = 278,
};
}  // namespace

#define KIT_CASE(name) [this](int code) { name(code); }

ThirdAbility::ThirdAbility()
{
    // Position in a row decides the case number. ProcessInfoDefaultCase fills four places, among
    // them the second in the pid and name rows; removing it there would shift the cases behind it
    // to other numbers.
    mapStKitFunc_ = {
        {PROCESS_INFO_GET_PID,
            {KIT_CASE(ProcessInfoGetPidCase1), KIT_CASE(ProcessInfoDefaultCase), KIT_CASE(ProcessInfoGetPidCase3),
                KIT_CASE(ProcessInfoGetPidCase4)}},
        {PROCESS_INFO_GET_PROCESS_NAME,
            {KIT_CASE(ProcessInfoGetProcessNameCase1), KIT_CASE(ProcessInfoDefaultCase),
                KIT_CASE(ProcessInfoGetProcessNameCase3), KIT_CASE(ProcessInfoGetProcessNameCase4)}},
        {PROCESS_INFO_MARSHALLING,
            {KIT_CASE(ProcessInfoMarshallingCase1), KIT_CASE(ProcessInfoMarshallingCase2),
                KIT_CASE(ProcessInfoMarshallingCase3), KIT_CASE(ProcessInfoMarshallingCase4),
                KIT_CASE(ProcessInfoMarshallingCase5), KIT_CASE(ProcessInfoMarshallingCase6)}},
        {PROCESS_INFO_UNMARSHALLING,
            {KIT_CASE(ProcessInfoUnmarshallingCase1), KIT_CASE(ProcessInfoUnmarshallingCase2),
                KIT_CASE(ProcessInfoUnmarshallingCase3), KIT_CASE(ProcessInfoUnmarshallingCase4),
                KIT_CASE(ProcessInfoUnmarshallingCase5), KIT_CASE(ProcessInfoUnmarshallingCase6),
                KIT_CASE(ProcessInfoUnmarshallingCase7), KIT_CASE(ProcessInfoUnmarshallingCase8),
                KIT_CASE(ProcessInfoUnmarshallingCase9)}},
        {PROCESS_INFO_PROCESS_INFO, {KIT_CASE(ProcessInfoDefaultCase), KIT_CASE(ProcessInfoDefaultCase)}},
        {PROCESS_INFO_PROCESS_INFO_STRING_INT,
            {KIT_CASE(ProcessInfoProcessInfoStringintCase1), KIT_CASE(ProcessInfoProcessInfoStringintCase2),
                KIT_CASE(ProcessInfoProcessInfoStringintCase3), KIT_CASE(ProcessInfoProcessInfoStringintCase4),
                KIT_CASE(ProcessInfoProcessInfoStringintCase5), KIT_CASE(ProcessInfoProcessInfoStringintCase6)}},
    };
}

#undef KIT_CASE

ThirdAbility::~ThirdAbility() = default;

void ThirdAbility::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("ThirdAbility::onStart");
    // Read before the base class runs, so chain_ is filled well before OnActive uses it.
    GetWantInfo(want);
    Ability::OnStart(want);
    // Made ready before the start word is published, since that word may prompt a listener to send
    // its first request.
    SubscribeEvent(APP_KIT_THIRD_REQ_EVENTS);
    ReportLifecycle(LIFECYCLE_ON_START);
}

void ThirdAbility::OnStop()
{
    APP_LOGI("ThirdAbility::onStop");
    Ability::OnStop();
    // Ends the subscription created in OnStart; it has to be the same subscriber object.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    ReportLifecycle(LIFECYCLE_ON_STOP);
}

void ThirdAbility::OnActive()
{
    APP_LOGI("ThirdAbility::OnActive");
    Ability::OnActive();
    // Passes the ability itself to the chain, after the base class has finished activating and
    // before the active word is reported.
    chain_.Follow(*this);
    ReportLifecycle(LIFECYCLE_ON_ACTIVE);
}

void ThirdAbility::OnInactive()
{
    APP_LOGI("ThirdAbility::OnInactive");
    Ability::OnInactive();
    ReportLifecycle(LIFECYCLE_ON_INACTIVE);
}

void ThirdAbility::OnBackground()
{
    APP_LOGI("ThirdAbility::OnBackground");
    Ability::OnBackground();
    ReportLifecycle(LIFECYCLE_ON_BACKGROUND);
}

void ThirdAbility::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("ThirdAbility::OnForeground");
    // Returning to the foreground brings a want as well, and it is stored so that the next
    // activation follows the newest one.
    GetWantInfo(want);
    Ability::OnForeground(want);
    ReportLifecycle(LIFECYCLE_ON_FOREGROUND);
}

void ThirdAbility::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("ThirdAbility::OnNewWant");
    // Updates chain_ for an ability that is already running and will not go through OnStart again.
    GetWantInfo(want);
    Ability::OnNewWant(want);
    ReportLifecycle(LIFECYCLE_ON_NEW_WANT);
}

void ThirdAbility::ReportLifecycle(const std::string &word)
{
    // The data is the ability's name with the word directly behind it, sent under code 0 because
    // no request is being answered.
    TestUtils::PublishEvent(APP_KIT_THIRD_RESP_EVENT_NAME, 0, GetAbilityName() + word);
}

void ThirdAbility::Publish(int code, bool verdict)
{
    // A pass is sent as "1" and a failure as "0", since to_string sees the bool as an int. The
    // code is the one received with the request.
    TestUtils::PublishEvent(APP_KIT_THIRD_RESP_EVENT_NAME, code, std::to_string(verdict));
}

void ThirdAbility::GetWantInfo(const AAFwk::Want &want)
{
    chain_.GetWantInfo(want);
}

std::string ThirdAbility::Split(std::string &list, std::string separator)
{
    return KitStartChain::Split(list, separator);
}

void ThirdAbility::Clear()
{
    chain_.Clear();
}

void ThirdAbility::SubscribeEvent(const std::vector<std::string> &eventList)
{
    // The ability goes in through the constructor, so the subscriber is complete before the first
    // event can reach it. A further call would overwrite the handle that OnStop needs.
    subscriber_ = std::make_shared<KitTestThirdEventSubscriber>(KitSubscribeInfo(eventList), this);
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

void ThirdAbility::ProcessInfoStByCode(int apiIndex, int caseIndex, int code)
{
    APP_LOGI("ThirdAbility::ProcessInfoStByCode");
    // If RunKitCase returns false, the request ends with a log line and no verdict is published
    // here.
    if (!RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code)) {
        APP_LOGI("ProcessInfoStByCode error");
    }
}

KitTestThirdEventSubscriber::KitTestThirdEventSubscriber(
    const EventFwk::CommonEventSubscribeInfo &sp, ThirdAbility *ability)
    : CommonEventSubscriber(sp)
{
    // The key is the interface name used in requests. The lambda captures the subscriber, so this
    // table belongs to this one object.
    mapTestFunc_ = {
        {"ProcessInfoApi",
            [this](int apiIndex, int caseIndex, int code) { ProcessInfoStByCode(apiIndex, caseIndex, code); }},
    };
    // Kept as a bare pointer to the ability passed in; the methods below test it for null before
    // use.
    thirdAbility_ = ability;
}

KitTestThirdEventSubscriber::~KitTestThirdEventSubscriber() = default;

void KitTestThirdEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    // Hands over the request event's name, the table and the method that ends the ability, so this
    // class adds no parsing of its own.
    KIT_TERMINATING_RECEIVE(data, APP_KIT_THIRD_REQ_EVENT_NAME, mapTestFunc_, KitTerminateAbility);
}

void KitTestThirdEventSubscriber::ProcessInfoStByCode(int apiIndex, int caseIndex, int code)
{
    if (thirdAbility_ != nullptr) {
        thirdAbility_->ProcessInfoStByCode(apiIndex, caseIndex, code);
    }
}

void KitTestThirdEventSubscriber::KitTerminateAbility()
{
    // Termination is asked of the ability, and without one the call does nothing.
    if (thirdAbility_ != nullptr) {
        thirdAbility_->TerminateAbility();
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
