/*
 * Runs the Skills cases on command and reports the ability's lifecycle to the driver. A load-time
 * function registers the factory, OnStart subscribes a KitTestFourthEventSubscriber, and that
 * subscriber either routes a command to SkillsApiStByCode or terminates the ability. The case
 * table is generated from the FOURTH_ABILITY_CASES list, so list and table cannot drift apart. The
 * Compare methods give equality of two Skills objects, list by list, through one shared helper.
 */
#include "fourth_ability.h"

#include <new>
#include <set>

#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "kit_event_names.h"
#include "kit_terminating_subscriber.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {

// Runs when the binary is loaded, which puts the factory on record without an explicit call.
void RegisterAAFourthAbility() __attribute__((constructor));
void RegisterAAFourthAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("FourthAbility", []() -> Ability * {
        // Filling the case table in the constructor may throw bad_alloc even though the object's
        // own allocation is nothrow; both failures end in null.
        try {
            return new (std::nothrow) FourthAbility();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

namespace {

// One list's rule of equality: the same count, then the same value at every
// index.
bool SameList(const AAFwk::Skills &a, const AAFwk::Skills &b, int (AAFwk::Skills::*count)() const,
    std::string (AAFwk::Skills::*get)(int) const)
{
    // The member pointers let one loop serve seven different lists. The counts are compared first,
    // so an index below n is within both lists; order counts, so {x, y} and {y, x} differ at index
    // 0.
    const int n = (a.*count)();
    if ((b.*count)() != n) {
        return false;
    }
    for (int i = 0; i < n; i++) {
        if ((a.*get)(i) != (b.*get)(i)) {
            return false;
        }
    }
    return true;
}

}  // namespace

FourthAbility::FourthAbility()
{
// Token pasting forms the method name: a name Foo with k = 2 calls FooCase2. The verdict argument
// is not used in this expansion, and push_back makes the order of the list the order of the cases.
#define FOURTH_REGISTER_CASE(api, name, k, verdict) \
    mapStKitFunc_[api].push_back([this](int code) { name##Case##k(code); });
    FOURTH_ABILITY_CASES(FOURTH_REGISTER_CASE)
#undef FOURTH_REGISTER_CASE
}

FourthAbility::~FourthAbility() = default;

void FourthAbility::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("FourthAbility::onStart");
    Ability::OnStart(want);
    // Subscribed before the start is reported, so a driver that answers the report with a command
    // finds a listener.
    SubscribeEvent(APP_KIT_FOURTH_REQ_EVENTS);
    ReportLifecycle(LIFECYCLE_ON_START);
}

void FourthAbility::OnStop()
{
    APP_LOGI("FourthAbility::onStop");
    Ability::OnStop();
    // Ended before the stop is reported, since the subscriber still points at this ability.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    ReportLifecycle(LIFECYCLE_ON_STOP);
}

void FourthAbility::OnActive()
{
    APP_LOGI("FourthAbility::OnActive");
    Ability::OnActive();
    ReportLifecycle(LIFECYCLE_ON_ACTIVE);
}

void FourthAbility::OnInactive()
{
    APP_LOGI("FourthAbility::OnInactive");
    Ability::OnInactive();
    ReportLifecycle(LIFECYCLE_ON_INACTIVE);
}

void FourthAbility::OnBackground()
{
    APP_LOGI("FourthAbility::OnBackground");
    Ability::OnBackground();
    ReportLifecycle(LIFECYCLE_ON_BACKGROUND);
}

void FourthAbility::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("FourthAbility::OnForeground");
    Ability::OnForeground(want);
    ReportLifecycle(LIFECYCLE_ON_FOREGROUND);
}

void FourthAbility::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("FourthAbility::OnNewWant");
    Ability::OnNewWant(want);
    ReportLifecycle(LIFECYCLE_ON_NEW_WANT);
}

void FourthAbility::ReportLifecycle(const std::string &word)
{
    // The ability's name precedes the word, so the text tells who reports; the code is always 0.
    TestUtils::PublishEvent(APP_KIT_FOURTH_RESP_EVENT_NAME, 0, GetAbilityName() + word);
}

void FourthAbility::SubscribeEvent(const std::vector<std::string> &eventList)
{
    subscriber_ = std::make_shared<KitTestFourthEventSubscriber>(KitSubscribeInfo(eventList), this);
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

void FourthAbility::SkillsApiStByCode(int apiIndex, int caseIndex, int code)
{
    APP_LOGI("FourthAbility::SkillsApiStByCode");
    // An index pair without a case is only logged; no verdict is published from here.
    if (!RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code)) {
        APP_LOGI("SkillsApiStByCode error");
    }
}

bool FourthAbility::CompareEntity(const AAFwk::Skills &a, const AAFwk::Skills &b)
{
    return SameList(a, b, &AAFwk::Skills::CountEntities, &AAFwk::Skills::GetEntity);
}

bool FourthAbility::CompareAction(const AAFwk::Skills &a, const AAFwk::Skills &b)
{
    return SameList(a, b, &AAFwk::Skills::CountActions, &AAFwk::Skills::GetAction);
}

bool FourthAbility::CompareAuthority(const AAFwk::Skills &a, const AAFwk::Skills &b)
{
    return SameList(a, b, &AAFwk::Skills::CountAuthorities, &AAFwk::Skills::GetAuthority);
}

bool FourthAbility::CompareScheme(const AAFwk::Skills &a, const AAFwk::Skills &b)
{
    return SameList(a, b, &AAFwk::Skills::CountSchemes, &AAFwk::Skills::GetScheme);
}

bool FourthAbility::CompareSPath(const AAFwk::Skills &a, const AAFwk::Skills &b)
{
    return SameList(a, b, &AAFwk::Skills::CountPaths, &AAFwk::Skills::GetPath);
}

bool FourthAbility::CompareSsp(const AAFwk::Skills &a, const AAFwk::Skills &b)
{
    return SameList(a, b, &AAFwk::Skills::CountSchemeSpecificParts, &AAFwk::Skills::GetSchemeSpecificPart);
}

bool FourthAbility::CompareType(const AAFwk::Skills &a, const AAFwk::Skills &b)
{
    return SameList(a, b, &AAFwk::Skills::CountTypes, &AAFwk::Skills::GetType);
}

// Looks at the keys alone: two parameter maps with equal keys and different values count as equal.
bool FourthAbility::CompareWantParams(const AAFwk::Skills &a, const AAFwk::Skills &b)
{
    const std::set<std::string> keysA = a.GetWantParams().KeySet();
    const std::set<std::string> keysB = b.GetWantParams().KeySet();
    return keysA.size() == keysB.size() && keysA == keysB;
}

bool FourthAbility::CompareSkills(const AAFwk::Skills &a, const AAFwk::Skills &b)
{
    // Stops at the first list that differs, so the later comparisons run only while the earlier
    // ones agree.
    return CompareEntity(a, b) && CompareAction(a, b) && CompareAuthority(a, b) && CompareScheme(a, b) &&
           CompareSPath(a, b) && CompareSsp(a, b) && CompareType(a, b) && CompareWantParams(a, b);
}

KitTestFourthEventSubscriber::KitTestFourthEventSubscriber(
    const EventFwk::CommonEventSubscribeInfo &sp, FourthAbility *ability)
    : CommonEventSubscriber(sp)
{
    mapTestFunc_ = {
        {"SkillsApi", [this](int apiIndex, int caseIndex, int code) { SkillsApiStByCode(apiIndex, caseIndex, code); }},
    };
    fourthAbility_ = ability;
}

KitTestFourthEventSubscriber::~KitTestFourthEventSubscriber() = default;

void KitTestFourthEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    // The macro receives the handler table and the terminating method by name, so both must be
    // reachable from this scope.
    KIT_TERMINATING_RECEIVE(data, APP_KIT_FOURTH_REQ_EVENT_NAME, mapTestFunc_, KitTerminateAbility);
}

void KitTestFourthEventSubscriber::SkillsApiStByCode(int apiIndex, int caseIndex, int code)
{
    // Without an ability the command is dropped silently.
    if (fourthAbility_ != nullptr) {
        fourthAbility_->SkillsApiStByCode(apiIndex, caseIndex, code);
    }
}

void KitTestFourthEventSubscriber::KitTerminateAbility()
{
    if (fourthAbility_ != nullptr) {
        fourthAbility_->TerminateAbility();
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
