// The lifecycle-case tables that both kit bundles share: all five of
// LifeCycleObserverAbility (the same in both bundles) and the two of
// AbilityLifeCycleAbility that the bundles share. A table row is {number,
// steps once, times, steps each time, report[, event]}; see
// kit_lifecycle_cases.h.
#ifndef TALVERN_KIT_LIFECYCLE_TABLES_H
#define TALVERN_KIT_LIFECYCLE_TABLES_H

#include "kit_lifecycle_cases.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr KitLifeReport ONE = KitLifeReport::ONE;
inline constexpr KitLifeReport STATE = KitLifeReport::STATE;

// Both classes, both bundles.
inline constexpr KitLifecycleCase KIT_REMOVE_OBSERVER_CASE = {"TestLifeCycleRemoveObserver", {
    {1, {NEW, REMOVE}, 0, {}, ONE},
    {2, {NEW}, 1024, {REMOVE}, ONE},
    {3, {}, 1024, {NEW, REMOVE}, ONE},
    {4, {}, 1024, {NEW, ADD, REMOVE}, ONE},
    {5, {}, 1024, {REMOVE_EMPTY}, ONE},
}};

// AbilityLifeCycleAbility, both bundles.
inline constexpr KitLifecycleCase KIT_LIFE_CYCLE_ADD_OBSERVER_CASE = {"TestLifeCycleAddObserver", {
    {1, {NEW, ADD}, 0, {}, ONE},
    {2, {NEW, ADD}, 0, {}, ONE},
    {3, {NEW, ADD}, 0, {}, ONE},
    {4, {NEW, ADD, REMOVE}, 0, {}, ONE},
    {5, {}, 1024, {ADD_EMPTY, REMOVE_EMPTY}, ONE},
}};

// LifeCycleObserverAbility, both bundles; the page AbilityLifeCycleAbility
// shares its GetLifecycleState.
inline constexpr KitLifecycleCase KIT_OBSERVER_GET_LIFECYCLE_CASE = {"TestLifeCycleGetLifecycle", {
    {1, {GET}, 0, {}, ONE},
    {2, {}, 100, {GET}, ONE},
    {3, {GET}, 0, {}, STATE},
    {4, {ADD_EMPTY}, 0, {}, ONE},
    {5, {DISPATCH}, 0, {}, ONE, 0},
    {6, {REMOVE_EMPTY}, 0, {}, ONE},
}};

inline constexpr KitLifecycleCase KIT_OBSERVER_GET_LIFECYCLE_STATE_CASE = {"TestLifeCycleGetLifecycleState", {
    {1, {}, 0, {}, STATE},
    {2, {}, 1024, {GET}, ONE},
    {3, {}, 0, {}, STATE},
    {4, {ADD_EMPTY}, 0, {}, ONE},
    {5, {DISPATCH}, 0, {}, ONE, 0},
    {6, {REMOVE_EMPTY}, 0, {}, ONE},
}};

inline constexpr KitLifecycleCase KIT_OBSERVER_ADD_OBSERVER_CASE = {"TestLifeCycleAddObserver", {
    {1, {NEW, ADD}, 0, {}, ONE},
    {2, {NEW}, 1024, {ADD}, ONE},
    {3, {}, 1024, {NEW, ADD}, ONE},
    {4, {}, 1024, {NEW, ADD, REMOVE}, ONE},
    {5, {}, 1024, {ADD_EMPTY, REMOVE_EMPTY}, ONE},
}};

// Sub-cases 8 and 9 add no observer.
inline constexpr KitLifecycleCase KIT_OBSERVER_DISPATCH_LIFECYCLE_CASE = {"TestLifeCycleDispatchLifecycle", {
    KitDispatchSubCase(1, 0), KitDispatchSubCase(2, 1), KitDispatchSubCase(3, 2), KitDispatchSubCase(4, 3),
    KitDispatchSubCase(5, 4), KitDispatchSubCase(6, 5), KitDispatchSubCase(7, 6), KitDispatchSubCase(8, 0, false),
    KitDispatchSubCase(9, 6, false),
}};

inline constexpr KitLifecycleTable KIT_OBSERVER_LIFECYCLE_CASES = {&KIT_OBSERVER_GET_LIFECYCLE_CASE,
    &KIT_OBSERVER_GET_LIFECYCLE_STATE_CASE, &KIT_OBSERVER_ADD_OBSERVER_CASE, &KIT_OBSERVER_DISPATCH_LIFECYCLE_CASE,
    &KIT_REMOVE_OBSERVER_CASE};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_LIFECYCLE_TABLES_H
