/*
 * Runs a second test ability, whose cases exercise Want, and publishes lifecycle steps and
 * verdicts under one response event name. The constructor fills mapStKitFunc_ through AddCases,
 * which wraps member functions as callables bound to this object. After OnStart has subscribed, a
 * request passes from SecondEventSubscriber through its handler for the key "Want" to TestWant,
 * which hands the table and both indexes to RunKitCase. Because lifecycle reports and verdicts
 * share an event name, a listener must tell them apart by their data, such as "OnStart" against
 * "1" or "0". OnStop removes the subscription.
 */
#include "second_ability.h"

#include <new>

#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "kit_event_names.h"
#include "second_ability_cases.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {

// Runs at load time through the constructor attribute, so nothing has to call it. The string
// passed to RegisterAbility is the key for this factory, so renaming the class alone does not
// change the name it is registered under.
void RegisterAASecondAbility() __attribute__((constructor));
void RegisterAASecondAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("SecondAbility", []() -> Ability * {
        try {
            // A failed allocation of the object gives nullptr through nothrow, while a failed
            // allocation inside the constructor, which builds the whole case table, arrives as
            // bad_alloc and is turned into nullptr by the catch.
            return new (std::nothrow) SecondAbility();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

namespace SecondCases {

// Publishes a verdict in the form a requester expects: the bool is promoted to int, so true
// becomes "1" and false becomes "0". The caller must pass on the code it was given, as that is
// what ties the answer to its request. The named namespace gives it external linkage, so case code
// in other translation units can call it.
void Report(int code, bool verdict)
{
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, code, std::to_string(verdict));
}

std::string LongText(char letter)
{
    constexpr size_t LONG_TEXT_LENGTH = 65534;
    // The count comes first and the character second. Swapped arguments would still compile, but
    // the letter would become the length: 'a' would give 97 characters instead of 65534.
    return std::string(LONG_TEXT_LENGTH, letter);
}

}  // namespace SecondCases

SecondAbility::SecondAbility()
{
    // Both calls must happen before the first request, since TestWant only reads the table they
    // fill. AddCases assigns a whole row, so an index used twice keeps only the row added last.
    AddWantCases();
    AddParamCases();
}

SecondAbility::~SecondAbility() = default;

// Builds the row for one API index out of pointers to member functions, so that the lists below
// can name methods without a lambda for each. The order of the list becomes the order of the row,
// and an empty list gives an empty row.
void SecondAbility::AddCases(int apiIndex, std::initializer_list<CaseMember> cases)
{
    std::vector<std::function<void(int)>> row;
    row.reserve(cases.size());
    for (CaseMember member : cases) {
        // member is captured by value because the loop variable is gone by the time the case runs.
        // Capturing this ties the callable to this object, so a copy of the table in another
        // ability would still run the cases on this one.
        row.emplace_back([this, member](int code) { (this->*member)(code); });
    }
    // Assignment replaces a row that already exists under this index; it does not append to it.
    // All cases of an API therefore have to be passed in one call.
    mapStKitFunc_[apiIndex] = std::move(row);
}

// The numbers are the API indexes that requests use, so they must stay stable: add a new API under
// a free number instead of renumbering. Within each row the cases stand in the order of their
// numbers, so position 0 holds Case1 and position 2 holds Case3. A new case belongs at the end of
// its row, because inserting it earlier would shift the cases behind it.
void SecondAbility::AddWantCases()
{
    AddCases(0, {&SecondAbility::WantCopyCase1});
    AddCases(1, {&SecondAbility::WantAssignCase1});
    AddCases(2, {&SecondAbility::WantAddEntityCase1, &SecondAbility::WantAddEntityCase2,
        &SecondAbility::WantAddEntityCase3});
    AddCases(3, {&SecondAbility::WantAddFlagsCase1, &SecondAbility::WantAddFlagsCase2,
        &SecondAbility::WantAddFlagsCase3});
    AddCases(4, {&SecondAbility::WantClearWantCase1, &SecondAbility::WantClearWantCase2});
    AddCases(5, {&SecondAbility::WantCountEntitiesCase1, &SecondAbility::WantCountEntitiesCase2});
    AddCases(6, {&SecondAbility::WantFormatMimeTypeCase1, &SecondAbility::WantFormatMimeTypeCase2,
        &SecondAbility::WantFormatMimeTypeCase3, &SecondAbility::WantFormatMimeTypeCase4});
    AddCases(7, {&SecondAbility::WantFormatTypeCase1, &SecondAbility::WantFormatTypeCase2,
        &SecondAbility::WantFormatTypeCase3, &SecondAbility::WantFormatTypeCase4});
    AddCases(8, {&SecondAbility::WantFormatUriCase1, &SecondAbility::WantFormatUriCase2,
        &SecondAbility::WantFormatUriCase3, &SecondAbility::WantFormatUriCase4});
    AddCases(9, {&SecondAbility::WantFormatUriAndTypeCase1, &SecondAbility::WantFormatUriAndTypeCase2,
        &SecondAbility::WantFormatUriAndTypeCase3, &SecondAbility::WantFormatUriAndTypeCase4});
    AddCases(10, {&SecondAbility::WantGetActionCase1, &SecondAbility::WantGetActionCase2,
        &SecondAbility::WantGetActionCase3});
    AddCases(11, {&SecondAbility::WantGetBundleCase1, &SecondAbility::WantGetBundleCase2,
        &SecondAbility::WantGetBundleCase3});
    AddCases(12, {&SecondAbility::WantGetEntitiesCase1, &SecondAbility::WantGetEntitiesCase2,
        &SecondAbility::WantGetEntitiesCase3});
    AddCases(13, {&SecondAbility::WantGetElementCase1, &SecondAbility::WantGetElementCase2,
        &SecondAbility::WantGetElementCase3});
    AddCases(14, {&SecondAbility::WantGetUriCase1, &SecondAbility::WantGetUriCase2, &SecondAbility::WantGetUriCase3});
    AddCases(15, {&SecondAbility::WantGetUriStringCase1, &SecondAbility::WantGetUriStringCase2,
        &SecondAbility::WantGetUriStringCase3, &SecondAbility::WantGetUriStringCase4});
    AddCases(16, {&SecondAbility::WantGetFlagsCase1, &SecondAbility::WantGetFlagsCase2,
        &SecondAbility::WantGetFlagsCase3});
    AddCases(17, {&SecondAbility::WantGetSchemeCase1, &SecondAbility::WantGetSchemeCase2,
        &SecondAbility::WantGetSchemeCase3, &SecondAbility::WantGetSchemeCase4});
    AddCases(18, {&SecondAbility::WantGetTypeCase1, &SecondAbility::WantGetTypeCase2,
        &SecondAbility::WantGetTypeCase3});
    AddCases(19, {&SecondAbility::WantHasEntityCase1, &SecondAbility::WantHasEntityCase2,
        &SecondAbility::WantHasEntityCase3, &SecondAbility::WantHasEntityCase4});
    AddCases(20, {&SecondAbility::WantMakeMainAbilityCase1, &SecondAbility::WantMakeMainAbilityCase2});
    // The longest row of this method, with 24 cases at positions 0 to 23.
    AddCases(21, {&SecondAbility::WantMarshallingCase1, &SecondAbility::WantMarshallingCase2,
        &SecondAbility::WantMarshallingCase3, &SecondAbility::WantMarshallingCase4,
        &SecondAbility::WantMarshallingCase5, &SecondAbility::WantMarshallingCase6,
        &SecondAbility::WantMarshallingCase7, &SecondAbility::WantMarshallingCase8,
        &SecondAbility::WantMarshallingCase9, &SecondAbility::WantMarshallingCase10,
        &SecondAbility::WantMarshallingCase11, &SecondAbility::WantMarshallingCase12,
        &SecondAbility::WantMarshallingCase13, &SecondAbility::WantMarshallingCase14,
        &SecondAbility::WantMarshallingCase15, &SecondAbility::WantMarshallingCase16,
        &SecondAbility::WantMarshallingCase17, &SecondAbility::WantMarshallingCase18,
        &SecondAbility::WantMarshallingCase19, &SecondAbility::WantMarshallingCase20,
        &SecondAbility::WantMarshallingCase21, &SecondAbility::WantMarshallingCase22,
        &SecondAbility::WantMarshallingCase23, &SecondAbility::WantMarshallingCase24});
    AddCases(22, {&SecondAbility::WantParseUriCase1, &SecondAbility::WantParseUriCase2,
        &SecondAbility::WantParseUriCase3, &SecondAbility::WantParseUriCase4, &SecondAbility::WantParseUriCase5,
        &SecondAbility::WantParseUriCase6, &SecondAbility::WantParseUriCase7, &SecondAbility::WantParseUriCase8,
        &SecondAbility::WantParseUriCase9, &SecondAbility::WantParseUriCase10, &SecondAbility::WantParseUriCase11,
        &SecondAbility::WantParseUriCase12, &SecondAbility::WantParseUriCase13, &SecondAbility::WantParseUriCase14,
        &SecondAbility::WantParseUriCase15, &SecondAbility::WantParseUriCase16, &SecondAbility::WantParseUriCase17,
        &SecondAbility::WantParseUriCase18, &SecondAbility::WantParseUriCase19, &SecondAbility::WantParseUriCase20,
        &SecondAbility::WantParseUriCase21, &SecondAbility::WantParseUriCase22, &SecondAbility::WantParseUriCase23});
    AddCases(23, {&SecondAbility::WantRemoveEntityCase1, &SecondAbility::WantRemoveEntityCase2,
        &SecondAbility::WantRemoveEntityCase3, &SecondAbility::WantRemoveEntityCase4,
        &SecondAbility::WantRemoveEntityCase5});
    AddCases(24, {&SecondAbility::WantRemoveFlagsCase1, &SecondAbility::WantRemoveFlagsCase2,
        &SecondAbility::WantRemoveFlagsCase3, &SecondAbility::WantRemoveFlagsCase4,
        &SecondAbility::WantRemoveFlagsCase5});
    AddCases(25, {&SecondAbility::WantSetActionCase1, &SecondAbility::WantSetActionCase2,
        &SecondAbility::WantSetActionCase3, &SecondAbility::WantSetActionCase4, &SecondAbility::WantSetActionCase5});
    AddCases(26, {&SecondAbility::WantSetBundleCase1, &SecondAbility::WantSetBundleCase2,
        &SecondAbility::WantSetBundleCase3, &SecondAbility::WantSetBundleCase4, &SecondAbility::WantSetBundleCase5});
    AddCases(27, {&SecondAbility::WantSetElementCase1, &SecondAbility::WantSetElementCase2,
        &SecondAbility::WantSetElementCase3});
    AddCases(28, {&SecondAbility::WantSetElementNameStringStringCase1,
        &SecondAbility::WantSetElementNameStringStringCase2, &SecondAbility::WantSetElementNameStringStringCase3,
        &SecondAbility::WantSetElementNameStringStringCase4, &SecondAbility::WantSetElementNameStringStringCase5});
    // These cases differ from those of row 28 by one more String in the name, so check the count
    // when editing either row; a mix-up would compile, as all the members have the same type.
    AddCases(29, {&SecondAbility::WantSetElementNameStringStringStringCase1,
        &SecondAbility::WantSetElementNameStringStringStringCase2,
        &SecondAbility::WantSetElementNameStringStringStringCase3,
        &SecondAbility::WantSetElementNameStringStringStringCase4,
        &SecondAbility::WantSetElementNameStringStringStringCase5});
    AddCases(30, {&SecondAbility::WantSetFlagsCase1, &SecondAbility::WantSetFlagsCase2,
        &SecondAbility::WantSetFlagsCase3, &SecondAbility::WantSetFlagsCase4, &SecondAbility::WantSetFlagsCase5,
        &SecondAbility::WantSetFlagsCase6, &SecondAbility::WantSetFlagsCase7, &SecondAbility::WantSetFlagsCase8,
        &SecondAbility::WantSetFlagsCase9, &SecondAbility::WantSetFlagsCase10, &SecondAbility::WantSetFlagsCase11});
    AddCases(31, {&SecondAbility::WantSetTypeCase1, &SecondAbility::WantSetTypeCase2,
        &SecondAbility::WantSetTypeCase3, &SecondAbility::WantSetTypeCase4});
    AddCases(32, {&SecondAbility::WantSetUriCase1, &SecondAbility::WantSetUriCase2, &SecondAbility::WantSetUriCase3,
        &SecondAbility::WantSetUriCase4});
    AddCases(33, {&SecondAbility::WantSetUriAndTypeCase1, &SecondAbility::WantSetUriAndTypeCase2,
        &SecondAbility::WantSetUriAndTypeCase3, &SecondAbility::WantSetUriAndTypeCase4});
    AddCases(34, {&SecondAbility::WantToUriCase1, &SecondAbility::WantToUriCase2, &SecondAbility::WantToUriCase3,
        &SecondAbility::WantToUriCase4, &SecondAbility::WantToUriCase5, &SecondAbility::WantToUriCase6,
        &SecondAbility::WantToUriCase7, &SecondAbility::WantToUriCase8, &SecondAbility::WantToUriCase9,
        &SecondAbility::WantToUriCase10, &SecondAbility::WantToUriCase11, &SecondAbility::WantToUriCase12,
        &SecondAbility::WantToUriCase13, &SecondAbility::WantToUriCase14, &SecondAbility::WantToUriCase15,
        &SecondAbility::WantToUriCase16, &SecondAbility::WantToUriCase17, &SecondAbility::WantToUriCase18,
        &SecondAbility::WantToUriCase19, &SecondAbility::WantToUriCase20, &SecondAbility::WantToUriCase21,
        &SecondAbility::WantToUriCase22, &SecondAbility::WantToUriCase23});
    // The keys step from 34 to 36, so this method adds no row under 35. Keep 36 as it is, because
    // closing the gap would move these cases away from the index that requests use for them.
    AddCases(36, {&SecondAbility::WantWantParseUriCase1, &SecondAbility::WantWantParseUriCase2,
        &SecondAbility::WantWantParseUriCase3});
}

void SecondAbility::Init(const std::shared_ptr<AbilityInfo> &abilityInfo,
    const std::shared_ptr<QOVAApplication> &application, std::shared_ptr<AbilityHandler> &handler,
    const sptr<IRemoteObject> &token)
{
    APP_LOGI("SecondAbility::Init");
    Ability::Init(abilityInfo, application, handler, token);
    // Unlike MainAbility, this ability also reports Init. Subscribing happens only in OnStart, so
    // a listener should take "OnStart", not "Init", as the sign that requests can be sent.
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "Init");
}

void SecondAbility::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("SecondAbility::onStart");
    // Must come before the event below is published: a listener may answer "OnStart" with a
    // request at once, and that request would be lost if the subscriber were not yet registered.
    SubscribeEvent();
    Ability::OnStart(want);
    // GetState is called after the base class has handled the step, so the code of the event is
    // the state after the transition, not before it. The other lifecycle methods keep the same
    // order.
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "OnStart");
}

void SecondAbility::OnStop()
{
    APP_LOGI("SecondAbility::onStop");
    Ability::OnStop();
    // Ends the delivery of requests to an object that refers back to this ability by plain
    // pointer. It uses the subscriber stored by SubscribeEvent, so OnStart must have run before.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "OnStop");
}

void SecondAbility::OnActive()
{
    APP_LOGI("SecondAbility::OnActive");
    Ability::OnActive();
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "OnActive");
}

void SecondAbility::OnInactive()
{
    APP_LOGI("SecondAbility::OnInactive");
    Ability::OnInactive();
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "OnInactive");
}

void SecondAbility::OnBackground()
{
    APP_LOGI("SecondAbility::OnBackground");
    Ability::OnBackground();
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "OnBackground");
}

void SecondAbility::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("SecondAbility::OnForeground");
    Ability::OnForeground(want);
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "OnForeground");
}

void SecondAbility::OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData)
{
    APP_LOGI("SecondAbility::OnAbilityResult");
    Ability::OnAbilityResult(requestCode, resultCode, resultData);
    // Reports just the state and the name of the callback. The request code, result code and want
    // are not part of the event, so a listener cannot check them here as it can in part with
    // MainAbility, which sends the want as a URI.
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "OnAbilityResult");
}

void SecondAbility::OnBackPressed()
{
    APP_LOGI("SecondAbility::OnBackPressed");
    Ability::OnBackPressed();
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "OnBackPressed");
}

void SecondAbility::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("SecondAbility::OnNewWant");
    Ability::OnNewWant(want);
    // The new want itself is not reported, only that the callback ran and the state at that time.
    TestUtils::PublishEvent(APP_KIT_SECOND_RESP_EVENT_NAME, GetState(), "OnNewWant");
}

void SecondAbility::SubscribeEvent()
{
    EventFwk::MatchingSkills matchingSkills;
    matchingSkills.AddEvent(APP_KIT_SECOND_REQ_EVENT_NAME);
    EventFwk::CommonEventSubscribeInfo subscribeInfo(matchingSkills);
    // The event filter and priority have to be set before the next line, which passes the finished
    // subscribeInfo on to the subscriber's base class.
    subscribeInfo.SetPriority(1);
    // Stored in a member and not in a local, so that OnStop can name the same subscriber when it
    // unsubscribes.
    subscriber_ = std::make_shared<SecondEventSubscriber>(subscribeInfo, this);
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

void SecondAbility::TestWant(int apiIndex, int caseIndex, int code)
{
    APP_LOGI("SecondAbility::TestWant");
    RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code);
}

// Compares action, flags, type, entities and element, and stops at the first difference.
// Parameters are left out on purpose of the name: two wants that differ only in a parameter
// compare equal, while flags of 1 against 3 make the result false. The URI is not compared either,
// so a case that depends on it or on parameters has to check them itself.
bool SecondAbility::CompareWantNoParams(const AAFwk::Want &first, const AAFwk::Want &second)
{
    return first.GetAction() == second.GetAction() && first.GetFlags() == second.GetFlags() &&
        first.GetType() == second.GetType() && first.GetEntities() == second.GetEntities() &&
        first.GetElement() == second.GetElement();
}

SecondEventSubscriber::SecondEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, SecondAbility *ability)
    : CommonEventSubscriber(sp)
{
    // The lambda captures this and reads owner_ only when it is called, so it may be stored before
    // owner_ is set below. It must not run until the constructor has finished, which holds because
    // SubscribeEvent registers the subscriber only after building it.
    handlers_ = {
        {"Want", [this](int apiIndex, int caseIndex, int code) { owner_->TestWant(apiIndex, caseIndex, code); }},
    };
    owner_ = ability;
}

SecondEventSubscriber::~SecondEventSubscriber() = default;

void SecondEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    const std::string action = data.GetWant().GetAction();
    APP_LOGI("SecondEventSubscriber::OnReceiveEvent:event=%{public}s", action.c_str());
    APP_LOGI("SecondEventSubscriber::OnReceiveEvent:data=%{public}s", data.GetData().c_str());
    // The code is not interpreted here; it is passed through to the case, which publishes its
    // answer under it.
    APP_LOGI("SecondEventSubscriber::OnReceiveEvent:code=%{public}d", data.GetCode());
    // A known key with an index that is no int is ignored, as a command of
    // too few parts is; only an unknown key is logged.
    KitCommand command = ParsePlainCommand(action, APP_KIT_SECOND_REQ_EVENT_NAME, data.GetData(), handlers_);
    // The handler runs inside this callback, so a case reports before OnReceiveEvent returns if it
    // works synchronously. Commands that are neither run nor logged get no answer event, so a
    // requester waiting for one needs its own timeout.
    if (command.kind == KitCommand::Kind::RUN) {
        (*command.handler)(command.apiIndex, command.caseIndex, data.GetCode());
    } else if (command.kind == KitCommand::Kind::REJECTED && !command.badIndex) {
        APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
