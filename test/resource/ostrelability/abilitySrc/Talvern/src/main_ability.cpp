/*
 * Runs a test ability that reports its lifecycle and answers test requests, both through common
 * events. Loading the binary registers a factory for it under the name MainAbility. OnStart
 * subscribes a FirstEventSubscriber, which parses a request into a handler key, an API index and a
 * case index, and calls back TestAbility. That selects a case from mapStKitFunc_, and the case
 * publishes its verdict under the code that came with the request. The cases act on the live
 * ability and share its stored want, so one case can change what a later one finds.
 */
#include "main_ability.h"

#include <new>

#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "kit_event_names.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {

// The constructor attribute makes this run while the binary is being loaded, with no explicit
// call, so the name is known to the loader before ordinary code asks for it. It stands on a
// separate declaration because GCC does not accept an attribute after the declarator of a
// definition.
void RegisterAAMainAbility() __attribute__((constructor));
void RegisterAAMainAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("MainAbility", []() -> Ability * {
        try {
            // nothrow covers only the storage of the object and yields nullptr when that fails.
            // The constructor also builds a map, whose allocations can still throw bad_alloc, so
            // the catch is needed to turn that failure into nullptr too.
            return new (std::nothrow) MainAbility();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

namespace {
const std::string BASE_ACTION = "action";

// The action of the ability's want; false when there is none.
bool WantActionIs(const std::shared_ptr<AAFwk::Want> &want, const std::string &action)
{
    // The null test must come first, since the short circuit keeps GetAction from being called
    // through an empty pointer.
    return want != nullptr && want->GetAction() == action;
}
// Shared by GetWantCase3 and SetWantCase2: a count of 3 gives the suffixes 0 to 2, so the last
// action is "action2".
constexpr int CASE_COUNT_OF_WANT_ACTIONS = 3;
}  // namespace

MainAbility::MainAbility()
{
    // Outer keys are API indexes and each row holds the cases of that API in order; 157 has three,
    // for example. Requests address cases by these numbers, so reordering a row or changing a key
    // changes which test a request runs. The lambdas capture this, so the table is only valid for
    // the object that built it.
    mapStKitFunc_ = {
        {154, {[this](int code) { GetAbilityNameCase1(code); }}},
        {155, {[this](int code) { GetAbilityPackageCase1(code); }}},
        {157,
            {[this](int code) { GetWantCase1(code); }, [this](int code) { GetWantCase2(code); },
                [this](int code) { GetWantCase3(code); }}},
        {158, {[this](int code) { GetWindowCase1(code); }}},
        {159, {[this](int code) { DumpCase1(code); }}},
        {171, {[this](int code) { SetWantCase1(code); }, [this](int code) { SetWantCase2(code); }}},
    };
}

MainAbility::~MainAbility() = default;

void MainAbility::Init(const std::shared_ptr<AbilityInfo> &abilityInfo,
    const std::shared_ptr<QOVAApplication> &application, std::shared_ptr<AbilityHandler> &handler,
    const sptr<IRemoteObject> &token)
{
    APP_LOGI("MainAbility::Init");
    Ability::Init(abilityInfo, application, handler, token);
}

void MainAbility::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("MainAbility::onStart");
    // Subscribing comes before the event below is published, so a listener that reacts to
    // "onStart" with a request finds the subscriber in place.
    SubscribeEvent();
    Ability::OnStart(want);
    // The state is read after the base class call, so the event carries the state which that call
    // left behind. The text starts with a small letter here, unlike the other lifecycle events,
    // and a listener has to match it exactly.
    TestUtils::PublishEvent(APP_KIT_FIRST_LIFECYCLE, GetState(), "onStart");
}

void MainAbility::OnStop()
{
    APP_LOGI("MainAbility::OnStop");
    Ability::OnStop();
    // The subscriber calls back through a plain pointer to this ability, so the subscription must
    // end before the ability is destroyed.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    TestUtils::PublishEvent(APP_KIT_FIRST_LIFECYCLE, GetState(), "OnStop");
}

void MainAbility::OnActive()
{
    APP_LOGI("MainAbility::OnActive");
    Ability::OnActive();
    TestUtils::PublishEvent(APP_KIT_FIRST_LIFECYCLE, GetState(), "OnActive");
}

void MainAbility::OnInactive()
{
    APP_LOGI("MainAbility::OnInactive");
    Ability::OnInactive();
    TestUtils::PublishEvent(APP_KIT_FIRST_LIFECYCLE, GetState(), "OnInactive");
}

void MainAbility::OnBackground()
{
    APP_LOGI("MainAbility::OnBackground");
    Ability::OnBackground();
    TestUtils::PublishEvent(APP_KIT_FIRST_LIFECYCLE, GetState(), "OnBackground");
}

void MainAbility::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("MainAbility::OnForeground");
    Ability::OnForeground(want);
    TestUtils::PublishEvent(APP_KIT_FIRST_LIFECYCLE, GetState(), "OnForeground");
}

void MainAbility::OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData)
{
    APP_LOGI("MainAbility::OnAbilityResult");
    Ability::OnAbilityResult(requestCode, resultCode, resultData);
    // Only the want is reported, in its URI form; the request and result codes go to the base
    // class but not into the event, whose code is fixed at 0.
    TestUtils::PublishEvent(APP_KIT_FIRST_ON_ABILITY_RESULT, 0, resultData.ToUri());
}

void MainAbility::OnBackPressed()
{
    APP_LOGI("MainAbility::OnBackPressed");
    Ability::OnBackPressed();
    TestUtils::PublishEvent(APP_KIT_FIRST_ON_BACK_PRESSED, 0, "");
}

void MainAbility::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("MainAbility::OnNewWant");
    Ability::OnNewWant(want);
    TestUtils::PublishEvent(APP_KIT_FIRST_ON_NEW_WANT, 0, want.ToUri());
}

void MainAbility::SubscribeEvent()
{
    std::vector<std::string> eventList = {APP_KIT_FIRST_REQ_EVENT_NAME};
    EventFwk::MatchingSkills matchingSkills;
    for (const auto &event : eventList) {
        matchingSkills.AddEvent(event);
    }
    EventFwk::CommonEventSubscribeInfo subscribeInfo(matchingSkills);
    subscribeInfo.SetPriority(1);
    // The member keeps the subscriber so that OnStop can unsubscribe the same object.
    subscriber_ = std::make_shared<FirstEventSubscriber>(subscribeInfo, this);
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

void MainAbility::TestAbility(int apiIndex, int caseIndex, int code)
{
    APP_LOGI("MainAbility::TestAbility");
    RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code);
}

void MainAbility::GetAbilityNameCase1(int code)
{
    bool result = GetAbilityName() == "MainAbility";
    // to_string promotes the bool to int, so the verdict travels as "1" or "0", not as "true" or
    // "false". The code is echoed unchanged, which lets the requester match answer to request.
    TestUtils::PublishEvent(APP_KIT_FIRST_RESP_EVENT_NAME, code, std::to_string(result));
}

void MainAbility::GetAbilityPackageCase1(int code)
{
    bool result = GetAbilityPackage() != nullptr;
    TestUtils::PublishEvent(APP_KIT_FIRST_RESP_EVENT_NAME, code, std::to_string(result));
}

void MainAbility::GetWantCase1(int code)
{
    // Passes only while the ability holds no want. The cases that call SetWant on the same ability
    // affect this, so run it before them.
    bool result = GetWant() == nullptr;
    TestUtils::PublishEvent(APP_KIT_FIRST_RESP_EVENT_NAME, code, std::to_string(result));
}

void MainAbility::GetWantCase2(int code)
{
    AAFwk::Want want;
    want.SetAction(BASE_ACTION);
    SetWant(want);
    bool result = WantActionIs(GetWant(), BASE_ACTION);
    TestUtils::PublishEvent(APP_KIT_FIRST_RESP_EVENT_NAME, code, std::to_string(result));
}

void MainAbility::GetWantCase3(int code)
{
    bool result = true;
    for (int i = 0; i < CASE_COUNT_OF_WANT_ACTIONS; i++) {
        AAFwk::Want want;
        std::string action = BASE_ACTION + std::to_string(i);
        want.SetAction(action);
        SetWant(want);
        // After a mismatch the later wants are still set but no longer checked, so a later match
        // cannot hide the failure.
        if (result) {
            result = WantActionIs(GetWant(), action);
        }
    }
    TestUtils::PublishEvent(APP_KIT_FIRST_RESP_EVENT_NAME, code, std::to_string(result));
}

void MainAbility::GetWindowCase1(int code)
{
    APP_LOGI("MainAbility::GetWindowCase1");
    TestUtils::PublishEvent(APP_KIT_FIRST_RESP_EVENT_NAME, code, std::to_string(true));
}

void MainAbility::DumpCase1(int code)
{
    APP_LOGI("MainAbility::DumpCase1");
    std::string extra;
    Dump(extra);
    // The verdict is fixed, so this answer tells only that Dump returned.
    TestUtils::PublishEvent(APP_KIT_FIRST_RESP_EVENT_NAME, code, std::to_string(true));
}

void MainAbility::SetWantCase1(int code)
{
    AAFwk::Want want;
    SetWant(want);
    bool result = WantActionIs(GetWant(), "");
    TestUtils::PublishEvent(APP_KIT_FIRST_RESP_EVENT_NAME, code, std::to_string(result));
}

void MainAbility::SetWantCase2(int code)
{
    for (int i = 0; i < CASE_COUNT_OF_WANT_ACTIONS; i++) {
        AAFwk::Want want;
        want.SetAction(BASE_ACTION + std::to_string(i));
        SetWant(want);
    }
    // Only the last want is checked: with three rounds the index is 3 - 1 = 2, so a stored
    // "action2" shows that each SetWant replaced the one before.
    bool result = WantActionIs(GetWant(), BASE_ACTION + std::to_string(CASE_COUNT_OF_WANT_ACTIONS - 1));
    TestUtils::PublishEvent(APP_KIT_FIRST_RESP_EVENT_NAME, code, std::to_string(result));
}

FirstEventSubscriber::FirstEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, MainAbility *ability)
    : CommonEventSubscriber(sp), mainAbility_(ability)
{
    mapTestFunc_ = {
        {"Ability", [this](int apiIndex, int caseIndex, int code) {
             mainAbility_->TestAbility(apiIndex, caseIndex, code);
         }},
    };
}

FirstEventSubscriber::~FirstEventSubscriber() = default;

void FirstEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    const std::string action = data.GetWant().GetAction();
    APP_LOGI("FirstEventSubscriber::OnReceiveEvent:event=%{public}s", action.c_str());
    APP_LOGI("FirstEventSubscriber::OnReceiveEvent:data=%{public}s", data.GetData().c_str());
    APP_LOGI("FirstEventSubscriber::OnReceiveEvent:code=%{public}d", data.GetCode());
    KitCommand command = ParsePlainCommand(action, APP_KIT_FIRST_REQ_EVENT_NAME, data.GetData(), mapTestFunc_);
    // Any other kind than RUN or REJECTED is dropped without a log line or an answer.
    if (command.kind == KitCommand::Kind::RUN) {
        (*command.handler)(command.apiIndex, command.caseIndex, data.GetCode());
    } else if (command.kind == KitCommand::Kind::REJECTED) {
        APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
