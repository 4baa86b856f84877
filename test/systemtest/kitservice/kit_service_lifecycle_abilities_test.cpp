// The kit service bundle's lifecycle abilities on the simulated device:
// AbilityLifeCycleAbility and LifeCycleObserverAbility, their lifecycle
// trails, their cases on the lifecycle object and its observers, and their
// start, stop, connect, disconnect and terminate cases.
#include <string>
#include <vector>

#include "kit_lifecycle_rows_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

// Drives two service abilities through their lifecycle and operation cases and compares what they
// report, in order. Tests that talk to the device directly build a new scenario, start the ability
// with a "No." that picks the sub-case, note an event sequence, act, wait for idle and read the
// reports after that sequence. The remaining tests fill tables of rows and hand them to shared
// runners. Every wait must come before the read, because reports arrive asynchronously and a late
// one would land in the next comparison.
const KitClass LIFE_CYCLE = {"AbilityLifeCycleAbility", "req_com_qova_ostrl_service_app_ability_life_cycle",
    "resp_com_qova_ostrl_service_app_ability_life_cycle"};
// One response event carries the ability's own reports, its observers' and its application
// callbacks', so expected lists for this class interleave all three. The code helps to tell them
// apart: a stop is (0, "OnStop") from an observer but (3, "OnStop") from the ability.
const KitClass OBSERVER = {"LifeCycleObserverAbility", "req_com_qova_ostrl_service_app_life_cycle_observer",
    "resp_com_qova_ostrl_service_app_life_cycle_observer"};

// Walks each ability through start, connect, disconnect and stop on one device, and matches the
// whole response event phase by phase, so an extra, missing or reordered report fails.
TEST(KitServiceLifecycleAbilitiesTest, LifecycleTrails)
{
    // Expected reports of one ability, split by the driver action that sets them off. Each list is
    // exact and ordered.
    struct Trail {
        const KitClass *kit;
        std::vector<Report> start;
        std::vector<Report> connect;
        std::vector<Report> disconnect;
        std::vector<Report> stop;
    };
    // The state after each callback shows when the platform moves it: 6 while Init runs, 4 from
    // OnStart on, unchanged by OnCommand, connect and disconnect, and 5 once OnStop is reported.
    const Trail trails[] = {
        {&LIFE_CYCLE, {{0, "Init"}, State(6), {2, "OnStart"}, State(4), {0, "OnCommand"}, State(4)},
            {{0, "OnConnect"}, State(4)}, {{1, "OnDisconnect"}, State(4)}, {{3, "OnStop"}, State(5)}},
        // The observer added by Init reports first, the application callbacks
        // after the callback's own reports.
        {&OBSERVER,
            Join({{State(6)}, Observed("OnStart"),
                {{2, "OnStart"}, State(4), {0, "OnAbilityStart"}, {0, "OnCommand"}, State(4)}}),
            {{0, "OnConnect"}, State(4)}, {{1, "OnDisconnect"}, State(4)},
            Join({Observed("OnStop"), {{3, "OnStop"}, State(5), {0, "OnAbilityStop"}}})},
    };
    for (const Trail &trail : trails) {
        SCOPED_TRACE(trail.kit->ability);
        KitServiceScenario scenario;
        scenario.Start(*trail.kit, "1");
        // A failed ASSERT inside Start only returns from Start, so the test has to look for the
        // failure itself before it goes on.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Sequence 0 takes in everything since the device was made, which is needed because Init
        // and OnStart report before the OnCommand that Start waits for.
        EXPECT_EQ(scenario.Reports(trail.kit->response, 0), trail.start);
        // Taken while the device is idle and before the next action, so that the earlier phase's
        // reports stay out of the next comparison.
        uint64_t mark = scenario.driver.LastSequence();
        // The ability is already running, so connecting adds no second OnStart to the trail.
        ASSERT_EQ(scenario.driver.ConnectAbility(SERVICE_BUNDLE, trail.kit->ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        EXPECT_EQ(scenario.Reports(trail.kit->response, mark), trail.connect);
        mark = scenario.driver.LastSequence();
        // The ability was also started, not just connected, so losing its connection does not stop
        // it; the OnStop belongs to the next phase.
        ASSERT_EQ(scenario.driver.DisconnectAbility(SERVICE_BUNDLE, trail.kit->ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        EXPECT_EQ(scenario.Reports(trail.kit->response, mark), trail.disconnect);
        mark = scenario.driver.LastSequence();
        ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, trail.kit->ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        EXPECT_EQ(scenario.Reports(trail.kit->response, mark), trail.stop);
    }
}

TEST(KitServiceLifecycleAbilitiesTest, AbilityLifeCycleAbilityCases)
{
    const std::vector<Report> stopped = {{3, "OnStop"}, State(5)};
    // With one observer left this is (0, "OnStop"), (0, "OnStateChanged"), (3, "OnStop"), then
    // state 5: the observer speaks before the ability.
    const std::vector<Report> observedStop = Join({Observed("OnStop"), stopped});
    // An empty result list means the "No." selects no sub-case and nothing is answered, as with 7
    // and 0 for LifeCycleGetLifecycle or 8 for LifeCycleGetLifecycleState. Where a further list
    // follows, it is the trail of the ability's stop after the case.
    std::vector<LifecycleRow> rows = {
        {"1", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"2", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"3", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"4", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"5", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"6", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"7", "LifeCycleGetLifecycle", {}},
        {"0", "LifeCycleGetLifecycle", {}},
        {"1", "LifeCycleGetLifecycleState", {State(4)}},
        {"2", "LifeCycleGetLifecycleState", Times(1024, State(4))},
        {"3", "LifeCycleGetLifecycleState", {State(4)}},
        {"4", "LifeCycleGetLifecycleState", {State(4)}},
        {"5", "LifeCycleGetLifecycleState", {State(0)}},
        {"6", "LifeCycleGetLifecycleState", {State(4)}},
        {"7", "LifeCycleGetLifecycleState", {State(4)}},
        {"8", "LifeCycleGetLifecycleState", {}},
        // Added observers stay and report the stop; removed ones do not.
        {"1", "LifeCycleAddObserver", {ADDED}, observedStop},
        {"2", "LifeCycleAddObserver", {ADDED}, observedStop},
        {"3", "LifeCycleAddObserver", {ADDED}, observedStop},
        {"4", "LifeCycleAddObserver", {ADDED}, stopped},
        {"5", "LifeCycleAddObserver", {ADDED}, stopped},
        {"6", "LifeCycleAddObserver", {}},
        {"1", "LifeCycleRemoveObserver", {REMOVED}, stopped},
        {"2", "LifeCycleRemoveObserver", {REMOVED}},
        {"3", "LifeCycleRemoveObserver", {REMOVED}},
        {"4", "LifeCycleRemoveObserver", {REMOVED}, stopped},
        {"5", "LifeCycleRemoveObserver", {REMOVED}},
        {"6", "LifeCycleRemoveObserver", {}},
        {"10", "LifeCycleDispatchLifecycle", {}},
    };
    // Every dispatching sub-case adds a new observer, which hears the event.
    const int events[] = {0, 1, 2, 3, 4, 5, 6, 0, 6};
    // Paired by index with the events above: "1" to "7" dispatch events 0 to 6, "8" dispatches 0
    // again and "9" dispatches 6 again. Both arrays and the loop bound must keep the same length.
    const char *const numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int index = 0; index < 9; index++) {
        // The observer's reports precede the case's own result, so the dispatch has reached the
        // observer before the case answers. For an event with an empty callback name, Observed
        // leaves just "OnStateChanged".
        rows.push_back({numbers[index], "LifeCycleDispatchLifecycle",
            Join({Observed(EVENT_CALLBACKS[events[index]]), {DISPATCHED}})});
    }
    ExpectLifecycleRows(LIFE_CYCLE, rows);
}

// The service ability is in state ON_START (4) when a case runs; its stop
// ends it.
TEST(KitServiceLifecycleAbilitiesTest, LifeCycleObserverAbilityCases)
{
    // The same stop as in the trails above: report (3, "OnStop") followed by state 5.
    const std::vector<LifeStep> stop = {{"OnStop", 3, 5}};
    ExpectLifecycleRows(OBSERVER, ObserverCaseRows(4, Heard(stop, 1, true, 0), Heard(stop, 2, true, 0)));
}

// One observer added 1024 times, or 1024 observers: each later event is
// heard 1024 times over.
TEST(KitServiceLifecycleAbilitiesTest, ObserversAddedInBulkHearEveryLaterEvent)
{
    for (const char *no : {"2", "3"}) {
        SCOPED_TRACE(no);
        KitServiceScenario scenario;
        scenario.Start(OBSERVER, no);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const uint64_t command = scenario.Command(OBSERVER, "LifeCycleAddObserver");
        // Adding is silent: even 1024 additions produce the single result, with no replay of
        // earlier events to the new observers.
        EXPECT_EQ(scenario.Reports(OBSERVER.response, command), std::vector<Report>{ADDED});
        ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, OBSERVER.ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        // The observer from Init, the 1024 additions and the ability's own report make 1026. The
        // prefix does not match "OnAbilityStop", so the application callback is not counted.
        EXPECT_EQ(scenario.Reports(OBSERVER.response, command, "OnStop").size(), 1u + 1024u + 1u);
        // One fewer than above, 1025, because the ability's own OnStop has no "OnStateChanged"
        // beside it.
        EXPECT_EQ(scenario.Reports(OBSERVER.response, command, "OnStateChanged").size(), 1u + 1024u);
    }
}

// With "No." 2 the observer posts a task before each report on the main
// thread; a dispatch from a case, on the delivery thread, has no event
// handler and posts nothing. The reports come either way.
TEST(KitServiceLifecycleAbilitiesTest, NumberTwoPostsFromTheMainThreadOnly)
{
    KitServiceScenario scenario;
    scenario.Start(OBSERVER, "2");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // The prefix drops "OnStateChanged", the state reports and "OnAbilityStart", leaving the
    // observer's report (code 0) ahead of the ability's (code 2).
    EXPECT_EQ(scenario.Reports(OBSERVER.response, 0, "OnStart"), (std::vector<Report>{{0, "OnStart"}, {2, "OnStart"}}));
    const uint64_t command = scenario.Command(OBSERVER, "LifeCycleDispatchLifecycle");
    const std::vector<Report> observed = Observed("OnBackground");
    // Two observers hear the dispatch: the one Init added and the one the case adds.
    EXPECT_EQ(scenario.Reports(OBSERVER.response, command), Join({observed, observed, {DISPATCHED}}));
    ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, OBSERVER.ability), ERR_OK);
    ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
    // Both observers are still attached at the stop, hence two reports with code 0 before the
    // ability's own. The dispatch also lies after this sequence, but its "OnBackground" reports
    // fail the prefix.
    EXPECT_EQ(scenario.Reports(OBSERVER.response, command, "OnStop"),
        (std::vector<Report>{{0, "OnStop"}, {0, "OnStop"}, {3, "OnStop"}}));
}

// Rows shared by both classes; the per-class columns are filled in by OperationCases. The bare {}
// is the sleeps column, so it also demands that no sleep was taken. TestStartAbility reports 1
// even for a refused start, so only the request text tells the outcomes apart. "TerminateAbility"
// No. 4 is not a plain Thrice: the first pass ends the ability and the other two find it not
// running.
const std::vector<OperationRow> LIFECYCLE_CLASS_ROWS = {
    {"1", "ConnectAbility", {{0, "TestConnectAbility"}}, {"ConnectAbility empty not-found"}},
    // The connection stays until the ability stops (below).
    {"2", "ConnectAbility", {{1, "TestConnectAbility"}}, {"ConnectAbility own ok"}, {}, {{2, "OnStart"}}},
    {"3", "ConnectAbility", {{0, "TestConnectAbility"}}, {"ConnectAbility peer not-found"}},
    {"4", "ConnectAbility", Thrice({0, "TestConnectAbility"}), Thrice({"ConnectAbility empty not-found"})},
    // The local pair meets the copy's empty want_: refused, nothing kept.
    {"5", "ConnectAbility", {{0, "TestConnectAbility"}}, {"ConnectAbility empty not-found"}},
    {"1", "DisconnectAbility", {{0, "TestDisconnectAbility"}}, REFUSED_CONNECT},
    {"2", "DisconnectAbility", {{1, "TestDisconnectAbility"}}, OWN_CONNECT, {}, TARGET_CONNECTED},
    {"3", "DisconnectAbility", {{0, "TestDisconnectAbility"}}, PEER_REFUSED_CONNECT},
    {"4", "DisconnectAbility", Thrice({0, "TestDisconnectAbility"}), Thrice(REFUSED_CONNECT)},
    {"5", "DisconnectAbility", {{0, "TestDisconnectAbility"}}, SUFFIXED_REFUSED_CONNECT},
    {"1", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility empty requestCode=0 not-found"}},
    {"2", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility own requestCode=0 ok"}, {}, TARGET_STARTED},
    {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer requestCode=0 not-found"}},
    {"4", "StartAbility", Thrice({1, "TestStartAbility"}), Thrice({"StartAbility empty requestCode=0 not-found"})},
    {"5", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility suffixed requestCode=0 not-found"}},
    {"2", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility own requestCode=0 ok", "TerminateAbility ok"},
        {}, TARGET_STARTED},
    {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility peer requestCode=0 not-found", "TerminateAbility ok"}},
    {"4", "TerminateAbility", Thrice({1, "TestTerminateAbility"}),
        {"TerminateAbility ok", "TerminateAbility not-running", "TerminateAbility not-running"}},
    {"5", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility suffixed requestCode=0 not-found", "TerminateAbility ok"}},
};

// Completes the shared rows for each class with the reports that depend on the class, then runs
// every row on its own device.
TEST(KitServiceLifecycleAbilitiesTest, OperationCases)
{
    for (const KitClass *kit : {&LIFE_CYCLE, &OBSERVER}) {
        // A copy, since the loop below edits rows and the observer's additions must not carry over
        // into another class's rows.
        std::vector<OperationRow> rows = LIFECYCLE_CLASS_ROWS;
        rows.insert(rows.end(), STOP_ROWS.begin(), STOP_ROWS.end());
        for (OperationRow &row : rows) {
            // Converted to std::string so that the text is compared and not two pointers.
            const bool terminates = std::string(row.command) == "TerminateAbility";
            // The terminating rows end with the ability's stop: its report (and
            // the observer's before it).
            if (terminates) {
                // State reports are left out although the ability sends them: ExpectRow fills this
                // column with data that begins with "On", and theirs begins with "Test".
                row.lifecycle = kit == &OBSERVER ? Join({Observed("OnStop"), {{3, "OnStop"}}})
                                                 : std::vector<Report>{{3, "OnStop"}};
            }
            // LifeCycleObserverAbility's application callbacks report the
            // target's transitions and its own stop.
            if (kit == &OBSERVER) {
                // OnCommand has no application callback here, so a started target, OnStart then
                // OnCommand, adds one report.
                for (const Report &target : row.target) {
                    if (target.data == "OnStart" || target.data == "OnStop") {
                        // Dropping the leading "On" turns "OnStart" into "OnAbilityStart" and
                        // "OnStop" into "OnAbilityStop".
                        row.callbacks.push_back({0, "OnAbility" + target.data.substr(2)});
                    }
                }
                if (terminates) {
                    // Appended last because order is compared: for "TerminateAbility" No. 2 the
                    // target's OnAbilityStart comes before the ability's own OnAbilityStop.
                    row.callbacks.push_back({0, "OnAbilityStop"});
                }
            }
        }
        // Without the second argument the peer is not installed, which is why the peer rows expect
        // "not-found".
        ExpectRows(*kit, rows);
    }
}

// A connection the case leaves open ends with the ability: the target stops.
TEST(KitServiceLifecycleAbilitiesTest, AConnectionLeftOpenEndsWithTheAbility)
{
    for (const KitClass *kit : {&LIFE_CYCLE, &OBSERVER}) {
        SCOPED_TRACE(kit->ability);
        KitServiceScenario scenario;
        scenario.Start(*kit, "2");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const uint64_t command = scenario.Command(*kit, "ConnectAbility");
        // Only OnStart so far: the device is idle and the target still runs, held by the open
        // connection.
        EXPECT_EQ(scenario.Reports(TARGET_EVENT, command), (std::vector<Report>{{2, "OnStart"}}));
        ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, kit->ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        // Read from the same sequence as before, so the list holds the earlier OnStart as well as
        // the OnStop that the ability's end brought.
        EXPECT_EQ(scenario.Reports(TARGET_EVENT, command), TARGET_CONNECTED);
    }
}

// Sends near misses and an unknown name, and checks that each is logged, goes unanswered and
// leaves the ability able to answer a real case.
TEST(KitServiceLifecycleAbilitiesTest, DataThatNamesNoCaseIsLoggedAndIgnored)
{
    for (const KitClass *kit : {&LIFE_CYCLE, &OBSERVER}) {
        KitServiceScenario scenario;
        scenario.Start(*kit, "1");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        PeloraDFX::LogCapture log;
        // A trailing space, a name these classes do not handle and a lower-case spelling: a name
        // must match whole and in case.
        for (const char *data : {"LifeCycleGetLifecycle ", "StopSelfAbility", "lifecyclegetlifecycle"}) {
            SCOPED_TRACE(kit->ability + " \"" + data + "\"");
            const uint64_t command = scenario.Command(*kit, data);
            EXPECT_EQ(scenario.Reports(kit->response, command), std::vector<Report>());
            // The log is not cleared between passes; the quoted data in the expected line keeps
            // one pass from matching another's entry.
            EXPECT_TRUE(log.HasPart(kit->ability + "EventSubscriber::OnReceiveEvent: CommonEventData error(" + data +
                ")"));
            // An ability that had died would also report nothing, so a valid case must still get
            // its one answer.
            const uint64_t probe = scenario.Command(*kit, "LifeCycleGetLifecycle");
            EXPECT_EQ(scenario.Reports(kit->response, probe), std::vector<Report>{GOT_LIFECYCLE});
        }
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
