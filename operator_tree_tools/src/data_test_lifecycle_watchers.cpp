/*
 * Turns lifecycle notifications into log lines and common events, so that a listener elsewhere can
 * follow an ability's states. Two classes do this side by side: one takes callbacks that name an
 * ability and passes most of them through a name filter, the other takes observer calls and
 * reports them unfiltered. Both publish the same event name with the state word as data, and
 * differ only in the code they add to the runner's code. They change no state of their own, and
 * the result of publishing is not looked at.
 */
#include "app_log_wrapper.h"
#include "data_test_kit_data_ability.h"
#include "data_test_runner.h"

namespace QOVA {
namespace AppExecFwk {

namespace {
const std::string REPORT_EVENT = "event_data_ability_callback";
// The offsets keep the two sources apart under one event name: with a runner code of 250,
// callbacks report as 251 and the observer as 252, while 250 itself stays with the runner's
// results.
constexpr int CALLBACKS_CODE_OFFSET = 1;
constexpr int OBSERVER_CODE_OFFSET = 2;
}  // namespace

KitDataLifecycleCallbacks::KitDataLifecycleCallbacks(Ability *ability, const KitDataAbilityProfile &profile)
    : ability_(ability), profile_(profile)
{
}

KitDataLifecycleCallbacks::~KitDataLifecycleCallbacks() = default;

// Publishes only when the notified ability has the same name as the one held here; a null on
// either side drops the report. The match is by name, not by object. Callers log before they come
// here, so the log also shows notifications that are filtered out.
void KitDataLifecycleCallbacks::ReportFor(const std::shared_ptr<Ability> &ability, const std::string &word) const
{
    if (ability == nullptr || ability_ == nullptr || ability->GetAbilityName() != ability_->GetAbilityName()) {
        return;
    }
    PublishDataTestEvent(REPORT_EVENT, profile_.data.runner.code + CALLBACKS_CODE_OFFSET, word);
}

void KitDataLifecycleCallbacks::OnAbilityStart(const std::shared_ptr<Ability> &ability)
{
    APP_LOGI("%{public}s  OnAbilityStart", profile_.callbacksName);
    ReportFor(ability, "OnStart");
}

void KitDataLifecycleCallbacks::OnAbilityInactive(const std::shared_ptr<Ability> &ability)
{
    APP_LOGI("%{public}s  OnAbilityInactive", profile_.callbacksName);
    ReportFor(ability, "OnInactive");
}

void KitDataLifecycleCallbacks::OnAbilityBackground(const std::shared_ptr<Ability> &ability)
{
    APP_LOGI("%{public}s  OnAbilityBackground", profile_.callbacksName);
    ReportFor(ability, "OnBackground");
}

void KitDataLifecycleCallbacks::OnAbilityForeground(const std::shared_ptr<Ability> &ability)
{
    APP_LOGI("%{public}s  OnAbilityForeground", profile_.callbacksName);
    ReportFor(ability, "OnForeground");
}

void KitDataLifecycleCallbacks::OnAbilityActive(const std::shared_ptr<Ability> &ability)
{
    APP_LOGI("%{public}s  OnAbilityActive", profile_.callbacksName);
    ReportFor(ability, "OnActive");
}

void KitDataLifecycleCallbacks::OnAbilityStop(const std::shared_ptr<Ability> &ability)
{
    APP_LOGI("%{public}s  OnAbilityStop", profile_.callbacksName);
    ReportFor(ability, "OnStop");
}

// This callback brings no ability to compare, so it publishes directly instead of going through
// ReportFor.
void KitDataLifecycleCallbacks::OnAbilitySaveState(const PacMap &)
{
    APP_LOGI("%{public}s  OnAbilitySaveState", profile_.callbacksName);
    PublishDataTestEvent(REPORT_EVENT, profile_.data.runner.code + CALLBACKS_CODE_OFFSET, "OnSaveState");
}

KitDataLifecycleObserver::KitDataLifecycleObserver(Ability *ability, const KitDataAbilityProfile &profile)
    : ability_(ability), profile_(profile)
{
}

KitDataLifecycleObserver::~KitDataLifecycleObserver() = default;

void KitDataLifecycleObserver::Report(const std::string &word) const
{
    PublishDataTestEvent(REPORT_EVENT, profile_.data.runner.code + OBSERVER_CODE_OFFSET, word);
}

void KitDataLifecycleObserver::OnActive()
{
    APP_LOGI("%{public}s  OnActive", profile_.observerName);
    Report("OnActive");
}

void KitDataLifecycleObserver::OnBackground()
{
    APP_LOGI("%{public}s  OnBackground", profile_.observerName);
    Report("OnBackground");
}

void KitDataLifecycleObserver::OnForeground(const AAFwk::Want &)
{
    APP_LOGI("%{public}s  OnForeground", profile_.observerName);
    Report("OnForeground");
}

void KitDataLifecycleObserver::OnInactive()
{
    APP_LOGI("%{public}s  OnInactive", profile_.observerName);
    Report("OnInactive");
}

void KitDataLifecycleObserver::OnStart(const AAFwk::Want &)
{
    APP_LOGI("%{public}s  OnStart", profile_.observerName);
    Report("OnStart");
}

void KitDataLifecycleObserver::OnStop()
{
    APP_LOGI("%{public}s  OnStop", profile_.observerName);
    Report("OnStop");
}

void KitDataLifecycleObserver::OnStateChanged(LifeCycle::Event, const AAFwk::Want &)
{
    APP_LOGI("%{public}s  OnStateChanged", profile_.observerName);
    Report("OnStateChanged");
}

// Both overloads send the same word, so a listener cannot tell which of them ran, nor which state
// was entered.
void KitDataLifecycleObserver::OnStateChanged(LifeCycle::Event)
{
    APP_LOGI("%{public}s  OnStateChanged", profile_.observerName);
    Report("OnStateChanged");
}

}  // namespace AppExecFwk
}  // namespace QOVA
