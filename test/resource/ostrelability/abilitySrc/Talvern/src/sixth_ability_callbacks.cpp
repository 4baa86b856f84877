/*
 * Provides the callback objects that the application calls on lifecycle, configuration and memory
 * events. The counting classes only raise a counter in callbackCount_, which a case reads after
 * dispatching and compares with the calls it expects. The reporting class keeps no count and
 * publishes the ability's name with a word for the event.
 */
#include "sixth_ability_callbacks.h"

#include "app_log_wrapper.h"
#include "kit_event_names.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
// The name of the ability an event is about; "" for none.
std::string NameOf(const std::shared_ptr<Ability> &ability)
{
    return ability != nullptr ? ability->GetAbilityName() : std::string();
}

void ReportLifecycleCallback(const std::string &data)
{
    // A separate event name keeps these reports apart from the case verdicts and from the
    // ability's own lifecycle words.
    TestUtils::PublishEvent(APP_KIT_SIXTH_LIFECYCLE_CALLBACK, 0, data);
}
}  // namespace

// The ability parameter has no name because only the number of calls matters. classWord_ supplies
// the class name in the log, so one body can serve several classes.
#define COUNTING_LIFECYCLE(operation, counter)                                                      \
    void KitTestCountingLifecycleCallbacks::operation(const std::shared_ptr<Ability> &)            \
    {                                                                                              \
        APP_LOGI("%{public}s::" #operation, classWord_);                                           \
        callbackCount_.counter();                                                                  \
    }
// Each operation must be paired with the counter that CountOf reads for that event, or the
// matching case reports a failure.
COUNTING_LIFECYCLE(OnAbilityStart, SetOnAbilityStartCount)
COUNTING_LIFECYCLE(OnAbilityInactive, SetOnAbilityInactiveCount)
COUNTING_LIFECYCLE(OnAbilityBackground, SetOnAbilityBackgroundCount)
COUNTING_LIFECYCLE(OnAbilityForeground, SetOnAbilityForegroundCount)
COUNTING_LIFECYCLE(OnAbilityActive, SetOnAbilityActiveCount)
COUNTING_LIFECYCLE(OnAbilityStop, SetOnAbilityStopCount)
#undef COUNTING_LIFECYCLE

void KitTestCountingLifecycleCallbacks::OnAbilitySaveState(const PacMap &)
{
    // Written out by hand because this callback receives a PacMap instead of an ability, which the
    // macro's signature does not allow.
    APP_LOGI("%{public}s::OnAbilitySaveState", classWord_);
    callbackCount_.SetOnAbilitySaveStateCount();
}

// NameOf comes first and returns a std::string, so the plus sign joins text even where the word is
// a plain literal.
#define REPORTING_LIFECYCLE(operation, word)                                                        \
    void KitTestThirdLifecycleCallbacks::operation(const std::shared_ptr<Ability> &ability)        \
    {                                                                                              \
        APP_LOGI("KitTestThirdLifecycleCallbacks::" #operation);                                   \
        ReportLifecycleCallback(NameOf(ability) + (word));                                         \
    }
REPORTING_LIFECYCLE(OnAbilityStart, OBSERVER_ON_ABILITY_START)
REPORTING_LIFECYCLE(OnAbilityInactive, OBSERVER_ON_ABILITY_INACTIVE)
REPORTING_LIFECYCLE(OnAbilityBackground, OBSERVER_ON_ABILITY_BACKGROUND)
REPORTING_LIFECYCLE(OnAbilityForeground, OBSERVER_ON_ABILITY_FOREGROUND)
REPORTING_LIFECYCLE(OnAbilityActive, OBSERVER_ON_ABILITY_ACTIVE)
REPORTING_LIFECYCLE(OnAbilityStop, OBSERVER_ON_ABILITY_STOP)
#undef REPORTING_LIFECYCLE

void KitTestThirdLifecycleCallbacks::OnAbilitySaveState(const PacMap &)
{
    APP_LOGI("KitTestThirdLifecycleCallbacks::OnAbilitySaveState");
    // No ability comes with this event, so the word is sent without a name.
    ReportLifecycleCallback(OBSERVER_ON_ABILITY_SAVE_STATE);
}

void KitTestCountingElementsCallback::OnConfigurationUpdated(const std::shared_ptr<Ability> &, const Configuration &)
{
    APP_LOGI("%{public}s::OnConfigurationUpdated", classWord_);
    callbackCount_.SetOnConfigurationCount();
}

void KitTestCountingElementsCallback::OnMemoryLevel(int)
{
    APP_LOGI("%{public}s::OnMemoryLevel", classWord_);
    // The level itself is dropped, so a case can check that the call arrived but not which value
    // it carried.
    callbackCount_.SetOnMemoryLevelCount();
}

}  // namespace AppExecFwk
}  // namespace QOVA
