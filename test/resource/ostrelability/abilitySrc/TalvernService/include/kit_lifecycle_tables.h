// The lifecycle-case tables that both kit bundles share: all five of
// LifeCycleObserverAbility (the same in both bundles), the two of
// AbilityLifeCycleAbility that the bundles share, and the shapes of the
// GetLifecycle and DispatchLifecycle cases. A table row is {number,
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

// TestLifeCycleGetLifecycle: the classes differ in how often sub-case 2
// calls GetLifecycle and in what sub-case 3 reports.
constexpr KitLifecycleCase KitGetLifecycleCase(int timesTwo, KitLifeReport reportThree)
{
    return {"TestLifeCycleGetLifecycle", {
        {1, {GET}, 0, {}, ONE},
        {2, {}, timesTwo, {GET}, ONE},
        {3, {GET}, 0, {}, reportThree},
        {4, {ADD_EMPTY}, 0, {}, ONE},
        {5, {DISPATCH}, 0, {}, ONE, 0},
        {6, {REMOVE_EMPTY}, 0, {}, ONE},
    }};
}

// TestLifeCycleDispatchLifecycle: sub-case n dispatches events[n - 1], after
// adding a new observer; without `eightAndNineAdd`, sub-cases 8 and 9 add none.
constexpr KitLifecycleCase KitDispatchLifecycleCase(const int (&events)[KIT_LIFE_SUB_CASES], bool eightAndNineAdd)
{
    KitLifecycleCase kase = {"TestLifeCycleDispatchLifecycle", {}};
    for (int index = 0; index < KIT_LIFE_SUB_CASES; index++) {
        kase.subCases[index] = KitDispatchSubCase(index + 1, events[index], index < 7 || eightAndNineAdd);
    }
    return kase;
}

// The event values that sub-cases 1 to 9 dispatch, in the service bundle's
// classes and in the page LifeCycleObserverAbility.
inline constexpr int KIT_DISPATCHED_EVENTS[KIT_LIFE_SUB_CASES] = {0, 1, 2, 3, 4, 5, 6, 0, 6};

// LifeCycleObserverAbility, both bundles; the page AbilityLifeCycleAbility
// shares its GetLifecycleState.
inline constexpr KitLifecycleCase KIT_OBSERVER_GET_LIFECYCLE_CASE = KitGetLifecycleCase(100, STATE);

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
inline constexpr KitLifecycleCase KIT_OBSERVER_DISPATCH_LIFECYCLE_CASE =
    KitDispatchLifecycleCase(KIT_DISPATCHED_EVENTS, false);

inline constexpr KitLifecycleTable KIT_OBSERVER_LIFECYCLE_CASES = {&KIT_OBSERVER_GET_LIFECYCLE_CASE,
    &KIT_OBSERVER_GET_LIFECYCLE_STATE_CASE, &KIT_OBSERVER_ADD_OBSERVER_CASE, &KIT_OBSERVER_DISPATCH_LIFECYCLE_CASE,
    &KIT_REMOVE_OBSERVER_CASE};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_LIFECYCLE_TABLES_H
