// The lifecycle cases of the kit service and kit page lifecycle abilities
// (AbilityLifeCycleAbility, LifeCycleObserverAbility) as data, and the
// reporting observers and application callbacks they and
// LifecycleCallbacksAbility use.
//
// A case (KitLifecycleCase) lists its numbered sub-cases. A sub-case runs
// its `before` steps once, then its `each` steps `times` times, on the
// lifecycle of the object the case runs on (the subscriber's copy, whose
// lifecycle is the registered ability's), then reports (1, data) or
// (lifecycle state, data), or nothing. A new observer is a new shared object
// of the ability's observer class; an observer a sub-case adds and does not
// remove stays with the lifecycle and reports every later transition. The
// results of AddObserver, RemoveObserver and DispatchLifecycle are not
// looked at; a dispatch passes the event value alone.
//
// KitLifecycleAbility is the layer of the frame that holds the five case
// functions of a class, each running the sub-case that the class's sequence
// number selects from the class's table.
#ifndef TALVERN_KIT_LIFECYCLE_CASES_H
#define TALVERN_KIT_LIFECYCLE_CASES_H

#include <memory>
#include <string>

#include "ability.h"
#include "ability_lifecycle_callbacks.h"
#include "ilifecycle_observer.h"
#include "kit_operation_cases.h"
#include "lifecycle.h"
#include "pac_map.h"

namespace QOVA {
namespace AppExecFwk {

enum class KitLifeStep {
    END,
    GET_LIFECYCLE,    // one more GetLifecycle(), its result released at once
    NEW_OBSERVER,     // the sub-case's observer: a new one
    ADD_OBSERVER,     // AddObserver with the sub-case's observer
    REMOVE_OBSERVER,  // RemoveObserver with it
    ADD_EMPTY,        // AddObserver with an empty pointer
    REMOVE_EMPTY,     // RemoveObserver with an empty pointer
    DISPATCH,         // DispatchLifecycle with the sub-case's event value
    PUBLISH_STATE,    // report (lifecycle state, data)
};

enum class KitLifeReport {
    NONE,
    ONE,    // (1, data)
    STATE,  // (lifecycle state, data)
};

inline constexpr int KIT_LIFE_STEPS = 3;
inline constexpr int KIT_LIFE_SUB_CASES = 9;

struct KitLifeSubCase {
    int number = 0;  // 0: no sub-case
    KitLifeStep before[KIT_LIFE_STEPS] = {};
    int times = 0;
    KitLifeStep each[KIT_LIFE_STEPS] = {};
    KitLifeReport report = KitLifeReport::ONE;
    int event = 0;  // what DISPATCH dispatches
};

struct KitLifecycleCase {
    const char *reportData;  // the case function's name
    KitLifeSubCase subCases[KIT_LIFE_SUB_CASES];
};

inline constexpr KitLifeStep GET = KitLifeStep::GET_LIFECYCLE;
inline constexpr KitLifeStep NEW = KitLifeStep::NEW_OBSERVER;
inline constexpr KitLifeStep ADD = KitLifeStep::ADD_OBSERVER;
inline constexpr KitLifeStep REMOVE = KitLifeStep::REMOVE_OBSERVER;
inline constexpr KitLifeStep ADD_EMPTY = KitLifeStep::ADD_EMPTY;
inline constexpr KitLifeStep REMOVE_EMPTY = KitLifeStep::REMOVE_EMPTY;
inline constexpr KitLifeStep DISPATCH = KitLifeStep::DISPATCH;
inline constexpr KitLifeStep PUBLISH_STATE = KitLifeStep::PUBLISH_STATE;

// A sub-case that adds a new observer and dispatches `event`, or (without
// `addsObserver`) only dispatches: TestLifeCycleDispatchLifecycle.
constexpr KitLifeSubCase KitDispatchSubCase(int number, int event, bool addsObserver = true)
{
    return addsObserver ? KitLifeSubCase{number, {NEW, ADD, DISPATCH}, 0, {}, KitLifeReport::ONE, event}
                        : KitLifeSubCase{number, {DISPATCH}, 0, {}, KitLifeReport::ONE, event};
}

// Runs sub-case n of `kase` when first <= n <= last, on `ability` (a kit
// ability with Publish); a number the case does not list does nothing.
template <typename ObserverT, typename AbilityT>
void RunLifecycleSubCase(AbilityT &ability, const KitLifecycleCase &kase, int n, int first = 1,
    int last = KIT_LIFE_SUB_CASES)
{
    if (n < first || n > last || n < 1) {
        return;
    }
    const KitLifeSubCase *subCase = nullptr;
    for (const KitLifeSubCase &candidate : kase.subCases) {
        if (candidate.number == n) {
            subCase = &candidate;
        }
    }
    std::shared_ptr<LifeCycle> lifecycle = ability.GetLifecycle();
    if (subCase == nullptr || lifecycle == nullptr) {
        return;
    }
    std::shared_ptr<ILifecycleObserver> observer;
    const std::shared_ptr<ILifecycleObserver> none;
    auto run = [&](const KitLifeStep (&steps)[KIT_LIFE_STEPS]) {
        for (KitLifeStep step : steps) {
            switch (step) {
                case KitLifeStep::END:
                    return;
                case KitLifeStep::GET_LIFECYCLE:
                    ability.GetLifecycle();
                    break;
                case KitLifeStep::NEW_OBSERVER:
                    observer = std::make_shared<ObserverT>();
                    break;
                case KitLifeStep::ADD_OBSERVER:
                    lifecycle->AddObserver(observer);
                    break;
                case KitLifeStep::REMOVE_OBSERVER:
                    lifecycle->RemoveObserver(observer);
                    break;
                case KitLifeStep::ADD_EMPTY:
                    lifecycle->AddObserver(none);
                    break;
                case KitLifeStep::REMOVE_EMPTY:
                    lifecycle->RemoveObserver(none);
                    break;
                case KitLifeStep::DISPATCH:
                    lifecycle->DispatchLifecycle(static_cast<LifeCycle::Event>(subCase->event));
                    break;
                case KitLifeStep::PUBLISH_STATE:
                    ability.Publish(static_cast<int>(lifecycle->GetLifecycleState()), kase.reportData);
                    break;
            }
        }
    };
    run(subCase->before);
    for (int time = 0; time < subCase->times; time++) {
        run(subCase->each);
    }
    // The case's own reference goes before the report.
    observer.reset();
    if (subCase->report == KitLifeReport::ONE) {
        ability.Publish(1, kase.reportData);
    } else if (subCase->report == KitLifeReport::STATE) {
        ability.Publish(static_cast<int>(lifecycle->GetLifecycleState()), kase.reportData);
    }
}

// The five lifecycle cases of one class.
struct KitLifecycleTable {
    const KitLifecycleCase *getLifecycle;
    const KitLifecycleCase *getLifecycleState;
    const KitLifecycleCase *addObserver;
    const KitLifecycleCase *dispatchLifecycle;
    const KitLifecycleCase *removeObserver;
};

template <typename Derived, typename BaseT, typename SubscriberT, typename CallbackT, typename ObserverT>
class KitLifecycleAbility : public KitOperationAbility<Derived, BaseT, SubscriberT, CallbackT> {
public:
    // Case names "LifeCycleGetLifecycle", "LifeCycleGetLifecycleState",
    // "LifeCycleAddObserver", "LifeCycleDispatchLifecycle",
    // "LifeCycleRemoveObserver".
    void TestLifeCycleGetLifecycle() { Run(*lifecycleCases_->getLifecycle); }
    void TestLifeCycleGetLifecycleState() { Run(*lifecycleCases_->getLifecycleState); }
    void TestLifeCycleAddObserver() { Run(*lifecycleCases_->addObserver); }
    // Sub-cases 1 to 4, and 5 to 9.
    void TestLifeCycleDispatchLifecycleOne() { Run(*lifecycleCases_->dispatchLifecycle, 1, 4); }
    void TestLifeCycleDispatchLifecycleTwo() { Run(*lifecycleCases_->dispatchLifecycle, 5, KIT_LIFE_SUB_CASES); }
    void TestLifeCycleDispatchLifecycle()
    {
        TestLifeCycleDispatchLifecycleOne();
        TestLifeCycleDispatchLifecycleTwo();
    }
    void TestLifeCycleRemoveObserver() { Run(*lifecycleCases_->removeObserver); }

protected:
    KitLifecycleAbility(const KitReportRules &rules, const KitOperationTable &operations,
        const KitLifecycleTable &lifecycleCases)
        : KitOperationAbility<Derived, BaseT, SubscriberT, CallbackT>(rules, operations, KitRoute::CONTEXT),
          lifecycleCases_(&lifecycleCases)
    {
    }

private:
    void Run(const KitLifecycleCase &kase, int first = 1, int last = KIT_LIFE_SUB_CASES)
    {
        RunLifecycleSubCase<ObserverT>(*this, kase, this->SubCase(kase.reportData), first, last);
    }

    const KitLifecycleTable *lifecycleCases_;
};

// A subscriber's case map for a lifecycle class: the five operation cases,
// the five lifecycle cases, then `more`.
template <typename AbilityT>
std::vector<typename KitCaseSubscriber<AbilityT>::Case> KitLifecycleCaseMap(
    std::initializer_list<typename KitCaseSubscriber<AbilityT>::Case> more = {})
{
    std::vector<typename KitCaseSubscriber<AbilityT>::Case> cases = KitOperationCaseMap<AbilityT>({
        {"LifeCycleGetLifecycle", &AbilityT::TestLifeCycleGetLifecycle},
        {"LifeCycleGetLifecycleState", &AbilityT::TestLifeCycleGetLifecycleState},
        {"LifeCycleAddObserver", &AbilityT::TestLifeCycleAddObserver},
        {"LifeCycleDispatchLifecycle", &AbilityT::TestLifeCycleDispatchLifecycle},
        {"LifeCycleRemoveObserver", &AbilityT::TestLifeCycleRemoveObserver},
    });
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

// An observer that reports each of its callbacks as (0, name) on one
// event, both OnStateChanged as "OnStateChanged"; the Want and the event
// given are not looked at. BeforeReport runs first.
class KitReportingObserver : public ILifecycleObserver {
public:
    void OnActive() override { Report("OnActive"); }
    void OnBackground() override { Report("OnBackground"); }
    void OnForeground(const AAFwk::Want &) override { Report("OnForeground"); }
    void OnInactive() override { Report("OnInactive"); }
    void OnStart(const AAFwk::Want &) override { Report("OnStart"); }
    void OnStop() override { Report("OnStop"); }
    void OnStateChanged(LifeCycle::Event, const AAFwk::Want &) override { Report("OnStateChanged"); }
    void OnStateChanged(LifeCycle::Event) override { Report("OnStateChanged"); }

protected:
    // `event` lives as long as the library.
    explicit KitReportingObserver(const std::string &event) : event_(event) {}
    virtual void BeforeReport() {}

private:
    void Report(const char *callback)
    {
        BeforeReport();
        TestUtils::PublishEvent(event_, 0, callback);
    }

    const std::string &event_;
};

// Application callbacks that hand each ability transition to Report with
// its name ("OnAbilityStart" ...), and a saved state to SaveState.
class KitReportingLifecycleCallbacks : public AbilityLifecycleCallbacks {
public:
    void OnAbilityStart(const std::shared_ptr<Ability> &ability) override { Report(ability, "OnAbilityStart"); }
    void OnAbilityInactive(const std::shared_ptr<Ability> &ability) override { Report(ability, "OnAbilityInactive"); }
    void OnAbilityBackground(const std::shared_ptr<Ability> &ability) override
    {
        Report(ability, "OnAbilityBackground");
    }
    void OnAbilityForeground(const std::shared_ptr<Ability> &ability) override
    {
        Report(ability, "OnAbilityForeground");
    }
    void OnAbilityActive(const std::shared_ptr<Ability> &ability) override { Report(ability, "OnAbilityActive"); }
    void OnAbilityStop(const std::shared_ptr<Ability> &ability) override { Report(ability, "OnAbilityStop"); }
    void OnAbilitySaveState(const PacMap &) override { SaveState(); }

protected:
    virtual void Report(const std::shared_ptr<Ability> &ability, const char *callback) = 0;
    virtual void SaveState() = 0;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_LIFECYCLE_CASES_H
