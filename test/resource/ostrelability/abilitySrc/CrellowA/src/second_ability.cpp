/*
 * Registers and runs append A's service, whose one case asks the platform to end it by start id.
 * Service callbacks go to the base class first and are reported on the lifecycle event afterwards,
 * so a report means that the base callback has returned. The case verdict travels separately, on
 * the response event.
 */
#include "second_ability.h"

#include "ability_loader.h"
#include "append_event_names.h"
#include "kit_register.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAASecondAbility() __attribute__((constructor));
void RegisterAASecondAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("SecondAbility", NewKitAbility<SecondAbility>);
}

namespace {
constexpr int TERMINATED_START_ID = 1;
}  // namespace

SecondAbility::SecondAbility()
    : KitPlainAbility({"SecondAbility", "SecondEventSubscriber", APPEND_SECOND_REQ_EVENT_NAME,
          APPEND_SECOND_LIFECYCLE_EVENT, 200})
{
    // Only "Ability_7_0" has an entry, the same interface number that the main page uses for this
    // case.
    mapStKitFunc_ = {
        {7, {[this](int code) { TerminateAbilityResultCase1(code); }}},
    };
}

void SecondAbility::TerminateAbilityResultCase1(int code)
{
    // The request comes before the report, since its return value is the verdict.
    bool result = TerminateAbilityResult(TERMINATED_START_ID);
    TestUtils::PublishEvent(APPEND_SECOND_RESP_EVENT_NAME, code, std::to_string(result));
}

void SecondAbility::OnCommand(const AAFwk::Want &want, bool restart, int startId)
{
    APP_LOGI("SecondAbility::OnCommand");
    Ability::OnCommand(want, restart, startId);
    ReportLifecycle("OnActive");
}

sptr<IRemoteObject> SecondAbility::OnConnect(const AAFwk::Want &want)
{
    APP_LOGI("SecondAbility::OnConnect");
    // The base's remote object is kept across the report and returned unchanged to the platform.
    sptr<IRemoteObject> remote = Ability::OnConnect(want);
    ReportLifecycle("OnActive");
    return remote;
}

void SecondAbility::OnDisconnect(const AAFwk::Want &want)
{
    APP_LOGI("SecondAbility::OnDisconnect");
    Ability::OnDisconnect(want);
    ReportLifecycle("OnDisconnect");
}

}  // namespace AppExecFwk
}  // namespace QOVA
