/*
 * Answers test requests about the application's callback registration and publishes the ability's
 * own lifecycle steps as common events. After OnStart has subscribed, a received event goes
 * through the subscriber's name table to ApplicationStByCode, and from there through mapStKitFunc_
 * to one case method. That method ends in Publish, which uses the same response event as
 * ReportLifecycle, so a listener separates the two by code and data. Alongside this, chain_ takes
 * in the want that started the ability and is followed once the ability is active.
 */
#include "sixth_ability.h"

#include <new>

#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "kit_event_names.h"
#include "kit_terminating_subscriber.h"
#include "sixth_ability_callbacks.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {

// The constructor attribute runs this while the binary is being loaded, so the factory is known
// under its name without a call from elsewhere.
void RegisterAASixthAbility() __attribute__((constructor));
void RegisterAASixthAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("SixthAbility", []() -> Ability * {
        try {
            // The nothrow form covers only the memory of the object itself. The constructor fills
            // a map and can still throw bad_alloc, which is why the catch is needed too; both
            // failures end as a null result.
            return new (std::nothrow) SixthAbility();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

namespace {
// The interface indices of the case table.
enum ApplicationApi {
    // These numbers arrive in requests as apiIndex and serve as keys of mapStKitFunc_, so a
    // changed value must also be changed by whoever sends the requests. They need not be
    // consecutive.
    REGISTER_ABILITY_LIFECYCLE_CALLBACKS = 256,
    UNREGISTER_ABILITY_LIFECYCLE_CALLBACKS = 257,
    DISPATCH_ABILITY_SAVED_STATE = 258,
    REGISTER_ELEMENTS_CALLBACKS = 263,
    UNREGISTER_ELEMENTS_CALLBACKS = 264,
};
}  // namespace

// The lambda captures this, so a table entry may only be called while this ability exists, and the
// table must not be copied into another one.
#define KIT_CASE(name) [this](int code) { name(code); }

SixthAbility::SixthAbility()
{
    // The outer key is the interface index. Within a row the case is picked by position, so new
    // cases belong at the end: inserting one in the middle would renumber those after it.
    mapStKitFunc_ = {
        {REGISTER_ABILITY_LIFECYCLE_CALLBACKS,
            {KIT_CASE(SkillRegisterAbilityLifecycleCallbacksCase1), KIT_CASE(SkillRegisterAbilityLifecycleCallbacksCase2),
                KIT_CASE(SkillRegisterAbilityLifecycleCallbacksCase3),
                KIT_CASE(SkillRegisterAbilityLifecycleCallbacksCase4),
                KIT_CASE(SkillRegisterAbilityLifecycleCallbacksCase5),
                KIT_CASE(SkillRegisterAbilityLifecycleCallbacksCase6),
                KIT_CASE(SkillRegisterAbilityLifecycleCallbacksCase7),
                KIT_CASE(SkillRegisterAbilityLifecycleCallbacksCase8)}},
        {UNREGISTER_ABILITY_LIFECYCLE_CALLBACKS,
            {KIT_CASE(SkillUnregisterAbilityLifecycleCallbacksCase1),
                KIT_CASE(SkillUnregisterAbilityLifecycleCallbacksCase2),
                KIT_CASE(SkillUnregisterAbilityLifecycleCallbacksCase3),
                KIT_CASE(SkillUnregisterAbilityLifecycleCallbacksCase4),
                KIT_CASE(SkillUnregisterAbilityLifecycleCallbacksCase5),
                KIT_CASE(SkillUnregisterAbilityLifecycleCallbacksCase6),
                KIT_CASE(SkillUnregisterAbilityLifecycleCallbacksCase7),
                KIT_CASE(SkillUnregisterAbilityLifecycleCallbacksCase8)}},
        {DISPATCH_ABILITY_SAVED_STATE,
            {KIT_CASE(SkillDispatchAbilitySavedStateCase1), KIT_CASE(SkillDispatchAbilitySavedStateCase2)}},
        {REGISTER_ELEMENTS_CALLBACKS,
            {KIT_CASE(SkillRegisterElementsCallbacksCase1), KIT_CASE(SkillRegisterElementsCallbacksCase2),
                KIT_CASE(SkillRegisterElementsCallbacksCase3), KIT_CASE(SkillRegisterElementsCallbacksCase4)}},
        {UNREGISTER_ELEMENTS_CALLBACKS,
            {KIT_CASE(SkillUnregisterElementsCallbacksCase1), KIT_CASE(SkillUnregisterElementsCallbacksCase2),
                KIT_CASE(SkillUnregisterElementsCallbacksCase3), KIT_CASE(SkillUnregisterElementsCallbacksCase4)}},
    };
}

#undef KIT_CASE

SixthAbility::~SixthAbility() = default;

void SixthAbility::Init(const std::shared_ptr<AbilityInfo> &abilityInfo,
    const std::shared_ptr<QOVAApplication> &application, std::shared_ptr<AbilityHandler> &handler,
    const sptr<IRemoteObject> &token)
{
    APP_LOGI("SixthAbility::Init");
    // The base class is handed the application here, so GetApplication is asked only afterwards.
    Ability::Init(abilityInfo, application, handler, token);
    // Stays registered for the life of the process.
    auto reporter = std::make_shared<KitTestThirdLifecycleCallbacks>();
    auto app = GetApplication();
    if (app != nullptr) {
        // Besides real lifecycle changes, this callback hears the events that the cases dispatch
        // by hand. It publishes under its own event name, which keeps them off the response event.
        app->RegisterAbilityLifecycleCallbacks(reporter);
    }
}

void SixthAbility::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("SixthAbility::onStart");
    // Stored now because OnActive will follow the chain later without having a want of its own.
    GetWantInfo(want);
    Ability::OnStart(want);
    // Subscribing comes before the start report, so a listener that reacts to the report with a
    // request finds the subscription already made.
    SubscribeEvent(APP_KIT_SIXTH_REQ_EVENTS);
    ReportLifecycle(LIFECYCLE_ON_START);
}

void SixthAbility::OnStop()
{
    APP_LOGI("SixthAbility::onStop");
    Ability::OnStop();
    // Needs the very object that SubscribeEvent stored, so subscriber_ must not be replaced
    // between start and stop.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    ReportLifecycle(LIFECYCLE_ON_STOP);
}

void SixthAbility::OnActive()
{
    APP_LOGI("SixthAbility::OnActive");
    Ability::OnActive();
    // Follow runs before the report, so the active word goes out only after the call has returned.
    chain_.Follow(*this);
    ReportLifecycle(LIFECYCLE_ON_ACTIVE);
}

void SixthAbility::OnInactive()
{
    APP_LOGI("SixthAbility::OnInactive");
    Ability::OnInactive();
    ReportLifecycle(LIFECYCLE_ON_INACTIVE);
}

void SixthAbility::OnBackground()
{
    APP_LOGI("SixthAbility::OnBackground");
    Ability::OnBackground();
    ReportLifecycle(LIFECYCLE_ON_BACKGROUND);
}

void SixthAbility::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("SixthAbility::OnForeground");
    // The want goes to the base class alone; chain_ is refreshed by OnStart and OnNewWant.
    Ability::OnForeground(want);
    ReportLifecycle(LIFECYCLE_ON_FOREGROUND);
}

void SixthAbility::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("SixthAbility::OnNewWant");
    // Gives chain_ the later want, so that the next OnActive works from it.
    GetWantInfo(want);
    Ability::OnNewWant(want);
    ReportLifecycle(LIFECYCLE_ON_NEW_WANT);
}

void SixthAbility::ReportLifecycle(const std::string &word)
{
    // Code 0 marks a lifecycle report. The name and the word are joined without a separator, so a
    // listener must compare the whole string.
    TestUtils::PublishEvent(APP_KIT_SIXTH_RESP_EVENT_NAME, 0, GetAbilityName() + word);
}

void SixthAbility::Publish(int code, bool verdict)
{
    // The bool is promoted to int, so the data is "1" for a pass and "0" for a failure. The
    // request's code is sent back unchanged to let the requester match the answer.
    TestUtils::PublishEvent(APP_KIT_SIXTH_RESP_EVENT_NAME, code, std::to_string(verdict));
}

void SixthAbility::GetWantInfo(const AAFwk::Want &want)
{
    chain_.GetWantInfo(want);
}

std::string SixthAbility::Split(std::string &list, std::string separator)
{
    return KitStartChain::Split(list, separator);
}

void SixthAbility::Clear()
{
    chain_.Clear();
}

void SixthAbility::SubscribeEvent(const std::vector<std::string> &eventList)
{
    subscriber_ = std::make_shared<KitTestSixEventSubscriber>(KitSubscribeInfo(eventList));
    // Set before subscribing, because an event may come in as soon as the subscription exists, and
    // without an ability the subscriber drops the request.
    subscriber_->SetAbility(this);
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

void SixthAbility::ApplicationStByCode(int apiIndex, int caseIndex, int code)
{
    APP_LOGI("SixthAbility::ApplicationStByCode");
    // On a false result only the log tells of it: nothing is published from here, so a requester
    // should not wait for an answer without a time limit.
    if (!RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code)) {
        APP_LOGI("ApplicationStByCode error");
    }
}

KitTestSixEventSubscriber::KitTestSixEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp)
    : CommonEventSubscriber(sp)
{
    mapTestFunc_ = {
        {"QOVAApplicationApi",
            [this](int apiIndex, int caseIndex, int code) { ApplicationStByCode(apiIndex, caseIndex, code); }},
    };
}

KitTestSixEventSubscriber::~KitTestSixEventSubscriber() = default;

void KitTestSixEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    KIT_TERMINATING_RECEIVE(data, APP_KIT_SIXTH_REQ_EVENT_NAME, mapTestFunc_, KitTerminateAbility);
}

void KitTestSixEventSubscriber::ApplicationStByCode(int apiIndex, int caseIndex, int code)
{
    // Without an ability the request is ignored and no case runs.
    if (sixthAbility_ != nullptr) {
        sixthAbility_->ApplicationStByCode(apiIndex, caseIndex, code);
    }
}

void KitTestSixEventSubscriber::KitTerminateAbility()
{
    if (sixthAbility_ != nullptr) {
        sixthAbility_->TerminateAbility();
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
