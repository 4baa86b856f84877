// The application-callback cases of SixthAbility: registering and
// unregistering callback objects, and the application's dispatch to them.
#include "app_log_wrapper.h"
#include "configuration.h"
#include "pac_map.h"
#include "sixth_ability.h"
#include "sixth_ability_callbacks.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
// Repeat count for the stress cases. Registering this often must yield 1000 calls from one
// dispatch; unregistering this often must leave none.
constexpr int MANY_TIMES = 1000;
// The counting callbacks ignore the level, so the verdict does not depend on this number.
constexpr int MEMORY_LEVEL = 1;

// Picks the counter that belongs to an event, which lets one helper check all of them. A new event
// needs a branch here as well as in Dispatch.
int CountOf(const CallbackCount &count, SixthAbility::LifecycleEvent event)
{
    switch (event) {
        case SixthAbility::LifecycleEvent::START:
            return count.GetOnAbilityStartCount();
        case SixthAbility::LifecycleEvent::INACTIVE:
            return count.GetOnAbilityInactiveCount();
        case SixthAbility::LifecycleEvent::BACKGROUND:
            return count.GetOnAbilityBackgroundCount();
        case SixthAbility::LifecycleEvent::FOREGROUND:
            return count.GetOnAbilityForegroundCount();
        case SixthAbility::LifecycleEvent::ACTIVE:
            return count.GetOnAbilityActiveCount();
        case SixthAbility::LifecycleEvent::STOP:
            return count.GetOnAbilityStopCount();
        case SixthAbility::LifecycleEvent::SAVE_STATE:
            return count.GetOnAbilitySaveStateCount();
    }
    // Reached only when no branch matched. Expected counts are zero or more, so -1 makes the
    // comparison fail instead of passing by chance.
    return -1;
}

int CountOf(const CallbackCount &count, SixthAbility::ElementsEvent event)
{
    // Whatever is not CONFIGURATION counts as a memory event, the same split that Dispatch makes.
    return event == SixthAbility::ElementsEvent::CONFIGURATION ? count.GetOnConfigurationCount()
                                                                : count.GetOnMemoryLevelCount();
}
}  // namespace

// Logs the case's own name.
#define LOG_CASE() APP_LOGI("SixthAbility::%{public}s", __func__)

// Hands over the same object on each pass, so a count above one tests duplicate registration. A
// count of zero or less does nothing, and without an application nothing is registered.
void SixthAbility::Register(const std::shared_ptr<AbilityLifecycleCallbacks> &callback, int times)
{
    for (int i = 0; i < times; i++) {
        auto app = GetApplication();
        if (app != nullptr) {
            app->RegisterAbilityLifecycleCallbacks(callback);
        }
    }
}

// Serves both as the operation under test in the unregister cases and as the cleanup after the
// register cases.
void SixthAbility::Unregister(const std::shared_ptr<AbilityLifecycleCallbacks> &callback, int times)
{
    for (int i = 0; i < times; i++) {
        auto app = GetApplication();
        if (app != nullptr) {
            app->UnregisterAbilityLifecycleCallbacks(callback);
        }
    }
}

// The pointer type of the callback selects this overload, so the cases read alike for both kinds
// of callback.
void SixthAbility::Register(const std::shared_ptr<ElementsCallback> &callback, int times)
{
    for (int i = 0; i < times; i++) {
        auto app = GetApplication();
        if (app != nullptr) {
            app->RegisterElementsCallbacks(callback);
        }
    }
}

// Repeats the removal with the same object; passes after the first ask for something already taken
// off.
void SixthAbility::Unregister(const std::shared_ptr<ElementsCallback> &callback, int times)
{
    for (int i = 0; i < times; i++) {
        auto app = GetApplication();
        if (app != nullptr) {
            app->UnregisterElementsCallbacks(callback);
        }
    }
}

// Calls the application's own notification methods instead of moving a real ability through its
// states. The cases read their counters as soon as this returns, so they rely on the callbacks
// having run within the call.
void SixthAbility::Dispatch(LifecycleEvent event)
{
    auto app = GetApplication();
    if (app == nullptr) {
        return;
    }
    // Handled ahead of the switch because this event takes a PacMap and needs no ability object.
    if (event == LifecycleEvent::SAVE_STATE) {
        PacMap outState;
        app->DispatchAbilitySavedState(outState);
        return;
    }
    // The event is about a new plain ability, not about this one. The counting callbacks ignore
    // the argument, so its content has no effect on a verdict.
    auto ability = std::make_shared<Ability>();
    switch (event) {
        case LifecycleEvent::START:
            app->OnAbilityStart(ability);
            break;
        case LifecycleEvent::INACTIVE:
            app->OnAbilityInactive(ability);
            break;
        case LifecycleEvent::BACKGROUND:
            app->OnAbilityBackground(ability);
            break;
        case LifecycleEvent::FOREGROUND:
            app->OnAbilityForeground(ability);
            break;
        case LifecycleEvent::ACTIVE:
            app->OnAbilityActive(ability);
            break;
        case LifecycleEvent::STOP:
            app->OnAbilityStop(ability);
            break;
        // Dealt with by the early return above; the label keeps the switch complete over the
        // events.
        case LifecycleEvent::SAVE_STATE:
            break;
    }
}

void SixthAbility::Dispatch(ElementsEvent event)
{
    auto app = GetApplication();
    if (app == nullptr) {
        return;
    }
    if (event == ElementsEvent::CONFIGURATION) {
        // A default configuration is enough, since only the arrival of the call is counted.
        Configuration config;
        app->OnConfigurationUpdated(config);
    } else {
        app->OnMemoryLevel(MEMORY_LEVEL);
    }
}

// Checks that one event reaches a callback once per registration. With START and 1000
// registrations, a single Dispatch must bring the start counter to exactly 1000, so merged
// duplicates would fail the case.
void SixthAbility::RegisterCase(int code, LifecycleEvent event, int registrations)
{
    // A new object for each case keeps counts from earlier cases out of the verdict.
    auto first = std::make_shared<KitTestFirstLifecycleCallbacks>();
    Register(first, registrations);
    Dispatch(event);
    Publish(code, CountOf(first->GetCallbackCount(), event) == registrations);
    // Comes after the count has been read, and keeps the callback from lingering into later cases.
    Unregister(first);
}

// Same sequence as the lifecycle overload, but with the callbacks for configuration and memory
// events.
void SixthAbility::RegisterCase(int code, ElementsEvent event, int registrations)
{
    auto first = std::make_shared<KitTestFirstElementsCallback>();
    Register(first, registrations);
    Dispatch(event);
    Publish(code, CountOf(first->GetCallbackCount(), event) == registrations);
    Unregister(first);
}

// Registers, removes and then dispatches, in that order: the event must come last, because a count
// of zero proves something only if the removal was already done. The number of removals may exceed
// the registrations, which tests that surplus calls are tolerated.
void SixthAbility::UnregisterCase(int code, LifecycleEvent event, int unregistrations)
{
    auto first = std::make_shared<KitTestFirstLifecycleCallbacks>();
    Register(first);
    Unregister(first, unregistrations);
    Dispatch(event);
    Publish(code, CountOf(first->GetCallbackCount(), event) == 0);
}

void SixthAbility::UnregisterCase(int code, ElementsEvent event, int unregistrations)
{
    auto first = std::make_shared<KitTestFirstElementsCallback>();
    Register(first);
    Unregister(first, unregistrations);
    Dispatch(event);
    // Only the counter for the dispatched event is looked at; the other one is not part of the
    // verdict.
    Publish(code, CountOf(first->GetCallbackCount(), event) == 0);
}

// Cases 1 to 6 differ only in the event they send. Separate case numbers let a failure point to a
// single callback method.
void SixthAbility::SkillRegisterAbilityLifecycleCallbacksCase1(int code)
{
    LOG_CASE();
    RegisterCase(code, LifecycleEvent::START);
}

void SixthAbility::SkillRegisterAbilityLifecycleCallbacksCase2(int code)
{
    LOG_CASE();
    RegisterCase(code, LifecycleEvent::INACTIVE);
}

void SixthAbility::SkillRegisterAbilityLifecycleCallbacksCase3(int code)
{
    LOG_CASE();
    RegisterCase(code, LifecycleEvent::BACKGROUND);
}

void SixthAbility::SkillRegisterAbilityLifecycleCallbacksCase4(int code)
{
    LOG_CASE();
    RegisterCase(code, LifecycleEvent::FOREGROUND);
}

void SixthAbility::SkillRegisterAbilityLifecycleCallbacksCase5(int code)
{
    LOG_CASE();
    RegisterCase(code, LifecycleEvent::ACTIVE);
}

void SixthAbility::SkillRegisterAbilityLifecycleCallbacksCase6(int code)
{
    LOG_CASE();
    RegisterCase(code, LifecycleEvent::STOP);
}

void SixthAbility::SkillRegisterAbilityLifecycleCallbacksCase7(int code)
{
    LOG_CASE();
    // One callback registered 1000 times must be called 1000 times for one start event.
    RegisterCase(code, LifecycleEvent::START, MANY_TIMES);
}

// Two callbacks of different classes are registered together, and one start event must reach both
// exactly once. This would fail if the second registration replaced the first.
void SixthAbility::SkillRegisterAbilityLifecycleCallbacksCase8(int code)
{
    LOG_CASE();
    auto first = std::make_shared<KitTestFirstLifecycleCallbacks>();
    auto second = std::make_shared<KitTestSecondLifecycleCallbacks>();
    Register(first);
    Register(second);
    Dispatch(LifecycleEvent::START);
    Publish(code, first->GetCallbackCount().GetOnAbilityStartCount() == 1 &&
                      second->GetCallbackCount().GetOnAbilityStartCount() == 1);
    // Both are taken off, since the helper that normally cleans up is not used here.
    Unregister(first);
    Unregister(second);
}

// Cases 1 to 6 mirror the register cases event by event, this time expecting silence after the
// removal.
void SixthAbility::SkillUnregisterAbilityLifecycleCallbacksCase1(int code)
{
    LOG_CASE();
    UnregisterCase(code, LifecycleEvent::START);
}

void SixthAbility::SkillUnregisterAbilityLifecycleCallbacksCase2(int code)
{
    LOG_CASE();
    UnregisterCase(code, LifecycleEvent::INACTIVE);
}

void SixthAbility::SkillUnregisterAbilityLifecycleCallbacksCase3(int code)
{
    LOG_CASE();
    UnregisterCase(code, LifecycleEvent::BACKGROUND);
}

void SixthAbility::SkillUnregisterAbilityLifecycleCallbacksCase4(int code)
{
    LOG_CASE();
    UnregisterCase(code, LifecycleEvent::FOREGROUND);
}

void SixthAbility::SkillUnregisterAbilityLifecycleCallbacksCase5(int code)
{
    LOG_CASE();
    UnregisterCase(code, LifecycleEvent::ACTIVE);
}

void SixthAbility::SkillUnregisterAbilityLifecycleCallbacksCase6(int code)
{
    LOG_CASE();
    UnregisterCase(code, LifecycleEvent::STOP);
}

void SixthAbility::SkillUnregisterAbilityLifecycleCallbacksCase7(int code)
{
    LOG_CASE();
    // The registration count stays at its default while the removal is repeated 1000 times, so
    // nearly all of these calls find nothing left to remove.
    UnregisterCase(code, LifecycleEvent::START, MANY_TIMES);
}

void SixthAbility::SkillUnregisterAbilityLifecycleCallbacksCase8(int code)
{
    LOG_CASE();
    auto first = std::make_shared<KitTestFirstLifecycleCallbacks>();
    auto second = std::make_shared<KitTestSecondLifecycleCallbacks>();
    Register(first);
    Register(second);
    // Both removals precede the dispatch. The two zero counts then show that taking off one
    // callback does not leave the other behind.
    Unregister(first);
    Unregister(second);
    Dispatch(LifecycleEvent::START);
    Publish(code, first->GetCallbackCount().GetOnAbilityStartCount() == 0 &&
                      second->GetCallbackCount().GetOnAbilityStartCount() == 0);
}

void SixthAbility::SkillDispatchAbilitySavedStateCase1(int code)
{
    LOG_CASE();
    // The shared helper also fits saved state, because Dispatch and CountOf each have a branch for
    // it.
    RegisterCase(code, LifecycleEvent::SAVE_STATE);
}

void SixthAbility::SkillDispatchAbilitySavedStateCase2(int code)
{
    LOG_CASE();
    // Expects 1000 save-state calls from one dispatch, the same rule as for start events.
    RegisterCase(code, LifecycleEvent::SAVE_STATE, MANY_TIMES);
}

void SixthAbility::SkillRegisterElementsCallbacksCase1(int code)
{
    LOG_CASE();
    // Passes when the configuration counter matches; the memory counter is left to the next case.
    RegisterCase(code, ElementsEvent::CONFIGURATION);
}

void SixthAbility::SkillRegisterElementsCallbacksCase2(int code)
{
    LOG_CASE();
    RegisterCase(code, ElementsEvent::MEMORY_LEVEL);
}

void SixthAbility::SkillRegisterElementsCallbacksCase3(int code)
{
    LOG_CASE();
    // Repeated registration is checked with the configuration event only.
    RegisterCase(code, ElementsEvent::CONFIGURATION, MANY_TIMES);
}

void SixthAbility::SkillRegisterElementsCallbacksCase4(int code)
{
    LOG_CASE();
    auto second = std::make_shared<KitTestSecondElementsCallback>();
    auto first = std::make_shared<KitTestFirstElementsCallback>();
    // The second class is registered ahead of the first. The verdict asks only that each was
    // called once, not in which order.
    Register(second);
    Register(first);
    Dispatch(ElementsEvent::MEMORY_LEVEL);
    Publish(code, first->GetCallbackCount().GetOnMemoryLevelCount() == 1 &&
                      second->GetCallbackCount().GetOnMemoryLevelCount() == 1);
    Unregister(second);
    Unregister(first);
}

// A callback that was removed must not hear a configuration change.
void SixthAbility::SkillUnregisterElementsCallbacksCase1(int code)
{
    LOG_CASE();
    UnregisterCase(code, ElementsEvent::CONFIGURATION);
}

void SixthAbility::SkillUnregisterElementsCallbacksCase2(int code)
{
    LOG_CASE();
    UnregisterCase(code, ElementsEvent::MEMORY_LEVEL);
}

void SixthAbility::SkillUnregisterElementsCallbacksCase3(int code)
{
    LOG_CASE();
    // Surplus removals of an elements callback must leave it unregistered, with a count of zero.
    UnregisterCase(code, ElementsEvent::CONFIGURATION, MANY_TIMES);
}

void SixthAbility::SkillUnregisterElementsCallbacksCase4(int code)
{
    LOG_CASE();
    auto second = std::make_shared<KitTestSecondElementsCallback>();
    auto first = std::make_shared<KitTestFirstElementsCallback>();
    Register(second);
    Register(first);
    Unregister(second);
    Unregister(first);
    // Sent after both removals, so any count above zero means that a callback is still registered.
    Dispatch(ElementsEvent::MEMORY_LEVEL);
    Publish(code, first->GetCallbackCount().GetOnMemoryLevelCount() == 0 &&
                      second->GetCallbackCount().GetOnMemoryLevelCount() == 0);
}

#undef LOG_CASE

}  // namespace AppExecFwk
}  // namespace QOVA
