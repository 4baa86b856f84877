// The lifecycle cases of the kit lifecycle classes (AbilityLifeCycleAbility,
// LifeCycleObserverAbility) as rows, for both kit bundles: a row starts the
// ability on a fresh device, sends one case and reads every report on the
// ability's event from then on; with `stop`, the driver then ends the
// ability and the reports of its end follow.
#ifndef KIT_LIFECYCLE_ROWS_TEST_H
#define KIT_LIFECYCLE_ROWS_TEST_H

#include <string>
#include <vector>

#include "kit_service_driver_test.h"

namespace QOVA {
namespace Platform {

struct LifecycleRow {
    const char *no;
    const char *command;
    std::vector<Report> reports;
    std::vector<Report> stop{};  // when not empty: the ability is ended and these follow
};

inline void ExpectLifecycleRows(const KitClass &kit, const std::vector<LifecycleRow> &rows,
    const KitSetup &setup = KitSetup())
{
    for (const LifecycleRow &row : rows) {
        SCOPED_TRACE(kit.ability + " No. " + row.no + " " + row.command);
        KitServiceScenario scenario(setup);
        scenario.Start(kit, row.no);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const uint64_t command = scenario.Command(kit, row.command);
        EXPECT_EQ(scenario.Reports(kit.response, command), row.reports);
        if (!row.stop.empty()) {
            const uint64_t mark = scenario.driver.LastSequence();
            scenario.End(kit);
            EXPECT_EQ(scenario.Reports(kit.response, mark), row.stop);
        }
    }
}

const Report GOT_LIFECYCLE = {1, "TestLifeCycleGetLifecycle"};
const Report ADDED = {1, "TestLifeCycleAddObserver"};
const Report DISPATCHED = {1, "TestLifeCycleDispatchLifecycle"};
const Report REMOVED = {1, "TestLifeCycleRemoveObserver"};
// By LifeCycle::Event value; UNDEFINED (6) names no callback.
const char *const EVENT_CALLBACKS[] = {"OnActive", "OnBackground", "OnForeground", "OnInactive", "OnStart", "OnStop",
    ""};

inline std::vector<Report> Times(int times, const Report &report)
{
    return std::vector<Report>(times, report);
}

// One lifecycle callback of a lifecycle class: its name, its report's code
// and the lifecycle state after it.
struct LifeStep {
    std::string callback;
    int code;
    int state;
};

// What a lifecycle class reports for `steps`: for each, `observers`
// observers hear its event, then come the callback's report and the state
// report, and with `application` the application callbacks' report (code
// `applicationCode`, or the step's code when negative).
inline std::vector<Report> Heard(const std::vector<LifeStep> &steps, int observers, bool application,
    int applicationCode = -1)
{
    std::vector<Report> reports;
    for (const LifeStep &step : steps) {
        for (int observer = 0; observer < observers; observer++) {
            const std::vector<Report> observed = Observed(step.callback);
            reports.insert(reports.end(), observed.begin(), observed.end());
        }
        reports.push_back({step.code, step.callback});
        reports.push_back(State(step.state));
        if (application) {
            reports.push_back({applicationCode >= 0 ? applicationCode : step.code, "OnAbility" + step.callback.substr(2)});
        }
    }
    return reports;
}

// LifeCycleObserverAbility's cases, the same in both bundles but for the
// lifecycle state the ability is in when the case runs (`state`) and what
// its end brings: `ended` with the Init observer, `endedWithOne` with one
// more observer added.
inline std::vector<LifecycleRow> ObserverCaseRows(int state, const std::vector<Report> &ended,
    const std::vector<Report> &endedWithOne)
{
    // The observer that Init added hears every dispatch first.
    const std::vector<Report> active = Observed("OnActive");
    std::vector<LifecycleRow> rows = {
        {"1", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"2", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"3", "LifeCycleGetLifecycle", {{state, "TestLifeCycleGetLifecycle"}}},
        {"4", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"5", "LifeCycleGetLifecycle", Join({active, {GOT_LIFECYCLE}})},
        {"6", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"7", "LifeCycleGetLifecycle", {}},
        {"1", "LifeCycleGetLifecycleState", {State(state)}},
        {"2", "LifeCycleGetLifecycleState", {State(1)}},
        {"3", "LifeCycleGetLifecycleState", {State(state)}},
        {"4", "LifeCycleGetLifecycleState", {State(1)}},
        {"5", "LifeCycleGetLifecycleState", Join({active, {State(1)}})},
        {"6", "LifeCycleGetLifecycleState", {State(1)}},
        {"7", "LifeCycleGetLifecycleState", {}},
        {"1", "LifeCycleAddObserver", {ADDED}, endedWithOne},
        {"4", "LifeCycleAddObserver", {ADDED}, ended},
        {"5", "LifeCycleAddObserver", {ADDED}, ended},
        {"1", "LifeCycleRemoveObserver", {REMOVED}, ended},
        {"2", "LifeCycleRemoveObserver", {REMOVED}},
        {"3", "LifeCycleRemoveObserver", {REMOVED}},
        {"4", "LifeCycleRemoveObserver", {REMOVED}},
        {"5", "LifeCycleRemoveObserver", {REMOVED}, ended},
        {"8", "LifeCycleDispatchLifecycle", Join({active, {DISPATCHED}})},
        {"9", "LifeCycleDispatchLifecycle", Join({Observed(""), {DISPATCHED}})},
    };
    const char *const numbers[] = {"1", "2", "3", "4", "5", "6", "7"};
    for (int index = 0; index < 7; index++) {
        const std::vector<Report> observed = Observed(EVENT_CALLBACKS[index]);
        rows.push_back({numbers[index], "LifeCycleDispatchLifecycle", Join({observed, observed, {DISPATCHED}})});
    }
    return rows;
}

}  // namespace Platform
}  // namespace QOVA

#endif  // KIT_LIFECYCLE_ROWS_TEST_H
