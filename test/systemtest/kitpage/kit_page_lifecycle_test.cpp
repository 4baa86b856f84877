// The kit page abilities' lifecycle on the simulated device: the reports of
// each class as the driver starts a page, sends it behind the home screen,
// brings its mission back and presses the back key; the application
// callbacks; the lifecycle classes' cases on the lifecycle object and its
// observers; and command data that names no case.
#include <string>
#include <vector>

#include "kit_lifecycle_rows_test.h"
#include "kit_page_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

// The page's callbacks, with GetState() after each and the lifecycle state.
const std::vector<LifeStep> START_STEPS = {{"OnStart", 1, 4}, {"OnActive", 2, 0}};
const std::vector<LifeStep> HOME_STEPS = {{"OnInactive", 1, 3}, {"OnBackground", 3, 1}};
const std::vector<LifeStep> BACK_STEPS = {{"OnForeground", 1, 2}, {"OnActive", 2, 0}};
const std::vector<LifeStep> END_STEPS = {{"OnInactive", 1, 3}, {"OnBackground", 3, 1}, {"OnStop", 0, 5}};

// What one class reports on its event (and its application callbacks on
// theirs) at each driver step.
struct Trail {
    const KitClass *kit;
    const char *no;
    std::vector<Report> start;
    std::vector<Report> home;   // the home screen comes up over the page
    std::vector<Report> top;    // its mission is moved to the top
    std::vector<Report> back;   // the back key: the page ends
    std::vector<Report> callbacks[4]{};  // the application callbacks' reports on their own event
};

// The back key reaches the page, which forwards it to the platform: no
// report, the page ends. A page sent behind the home screen saves its
// state: LifecycleCallbacksAbility's application callbacks report it,
// LifeCycleObserverAbility's do not.
TEST(KitPageLifecycleTest, DriverSteps)
{
    const std::vector<Report> lcaStart = {{2, "OnStart"}, {0, "OnActive"}};
    const std::vector<Report> lcaHome = {{2, "OnInactive"}, {1, "OnBackground"}};
    const std::vector<Report> lcaTop = {{2, "OnForeground"}, {0, "OnActive"}};
    const std::vector<Report> lcaCallbacks[4] = {
        {{0, "OnAbilityStart"}, {0, "OnAbilityActive"}},
        {{0, "OnAbilityInactive"}, {0, "OnAbilitySaveState"}, {0, "OnAbilityBackground"}},
        {{0, "OnAbilityForeground"}, {0, "OnAbilityActive"}},
        {{0, "OnAbilityInactive"}, {0, "OnAbilityBackground"}, {0, "OnAbilityStop"}},
    };
    const Trail trails[] = {
        {&ABILITY_ABILITY, "1", {{2, "OnStart"}, {0, "OnActive"}}, {{2, "OnInactive"}, {1, "OnBackground"}},
            {{2, "OnForeground"}, {0, "OnActive"}}, PAGE_ENDED},
        {&ABILITY_CONTEXT, "1", {{1, "OnStart"}, {2, "OnActive"}}, {{1, "OnInactive"}, {3, "OnBackground"}},
            {{1, "OnForeground"}, {2, "OnActive"}}, PAGE_ENDED_STATES},
        // Init reports the state only.
        {&PAGE_LIFE_CYCLE, "1", Join({{State(6)}, Heard(START_STEPS, 0, false)}), Heard(HOME_STEPS, 0, false),
            Heard(BACK_STEPS, 0, false), Heard(END_STEPS, 0, false)},
        // The observer Init added hears each event first; the application
        // callbacks report the page's state after each callback.
        {&PAGE_OBSERVER, "1", Join({{State(6)}, Heard(START_STEPS, 1, true)}), Heard(HOME_STEPS, 1, true),
            Heard(BACK_STEPS, 1, true), Heard(END_STEPS, 1, true)},
        {&PAGE_OBSERVER, "2", Join({{State(6)}, Heard(START_STEPS, 1, true)}), Heard(HOME_STEPS, 1, true),
            Heard(BACK_STEPS, 1, true), Heard(END_STEPS, 1, true)},
        // Its application callbacks report every transition of the process.
        {&LIFECYCLE_CALLBACKS, "1", lcaStart, lcaHome, lcaTop, PAGE_ENDED,
            {lcaCallbacks[0], lcaCallbacks[1], lcaCallbacks[2], lcaCallbacks[3]}},
        {&LIFECYCLE_CALLBACKS, "2", lcaStart, lcaHome, lcaTop, PAGE_ENDED,
            {lcaCallbacks[0], lcaCallbacks[1], lcaCallbacks[2], lcaCallbacks[3]}},
        {&LIFECYCLE_CALLBACKS, nullptr, lcaStart, lcaHome, lcaTop, PAGE_ENDED,
            {lcaCallbacks[0], lcaCallbacks[1], lcaCallbacks[2], lcaCallbacks[3]}},
    };
    for (const Trail &trail : trails) {
        const KitClass &kit = *trail.kit;
        SCOPED_TRACE(kit.ability + " No. " + (trail.no != nullptr ? trail.no : "(none)"));
        KitServiceScenario scenario(PageSetup(false));
        scenario.Start(kit, trail.no);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const bool callbacks = &kit == &LIFECYCLE_CALLBACKS;
        uint64_t mark = 0;
        auto expectStep = [&](int step, const std::vector<Report> &reports) {
            EXPECT_EQ(scenario.Reports(kit.response, mark), reports) << "step " << step;
            if (callbacks) {
                EXPECT_EQ(scenario.Reports(APP_CALLBACKS_EVENT, mark), trail.callbacks[step]) << "step " << step;
            }
            mark = scenario.driver.LastSequence();
        };
        expectStep(0, trail.start);
        ASSERT_EQ(scenario.driver.GoHome(), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        expectStep(1, trail.home);
        ASSERT_EQ(scenario.driver.MoveMissionToTop(PAGE_BUNDLE, kit.ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        expectStep(2, trail.top);
        const uint64_t journal = scenario.JournalEnd();
        ASSERT_EQ(scenario.driver.PressBack(), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        expectStep(3, trail.back);
        EXPECT_EQ(scenario.Requests(kit.ability, journal), std::vector<std::string>{"TerminateAbility ok"});
        EXPECT_TRUE(scenario.driver.GetDevice().GetRunningAbilities().empty());
    }
}

TEST(KitPageLifecycleTest, AbilityLifeCycleAbilityCases)
{
    const std::vector<Report> ended = Heard(END_STEPS, 0, false);
    const std::vector<Report> observedEnd = Heard(END_STEPS, 1, false);
    // A page case runs in state ON_ACTIVE (0).
    std::vector<LifecycleRow> rows = {
        {"1", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"2", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"3", "LifeCycleGetLifecycle", {{0, "TestLifeCycleGetLifecycle"}}},
        {"4", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"5", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"6", "LifeCycleGetLifecycle", {GOT_LIFECYCLE}},
        {"7", "LifeCycleGetLifecycle", {}},
        {"1", "LifeCycleGetLifecycleState", {State(0)}},
        {"2", "LifeCycleGetLifecycleState", {State(1)}},
        {"3", "LifeCycleGetLifecycleState", {State(0)}},
        {"4", "LifeCycleGetLifecycleState", {State(1)}},
        {"5", "LifeCycleGetLifecycleState", {State(1)}},
        {"6", "LifeCycleGetLifecycleState", {State(1)}},
        {"7", "LifeCycleGetLifecycleState", {}},
        // Added observers stay and hear the page end; removed ones do not.
        {"1", "LifeCycleAddObserver", {ADDED}, observedEnd},
        {"2", "LifeCycleAddObserver", {ADDED}, observedEnd},
        {"3", "LifeCycleAddObserver", {ADDED}, observedEnd},
        {"4", "LifeCycleAddObserver", {ADDED}, ended},
        {"5", "LifeCycleAddObserver", {ADDED}, ended},
        {"6", "LifeCycleAddObserver", {}},
        {"1", "LifeCycleRemoveObserver", {REMOVED}, ended},
        {"2", "LifeCycleRemoveObserver", {REMOVED}},
        {"3", "LifeCycleRemoveObserver", {REMOVED}},
        {"4", "LifeCycleRemoveObserver", {REMOVED}, ended},
        {"5", "LifeCycleRemoveObserver", {REMOVED}},
        {"6", "LifeCycleRemoveObserver", {}},
        {"10", "LifeCycleDispatchLifecycle", {}},
        {"1", "StopSelfAbility", ended},
    };
    // Every dispatching sub-case adds a new observer, which hears the event:
    // sub-cases 2 and 3 dispatch ON_FOREGROUND (2) and ON_BACKGROUND (1).
    const int events[] = {0, 2, 1, 3, 4, 5, 6, 0, 6};
    const char *const numbers[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    for (int index = 0; index < 9; index++) {
        rows.push_back({numbers[index], "LifeCycleDispatchLifecycle",
            Join({Observed(EVENT_CALLBACKS[events[index]]), {DISPATCHED}})});
    }
    ExpectLifecycleRows(PAGE_LIFE_CYCLE, rows, PageSetup(false));
}

TEST(KitPageLifecycleTest, LifeCycleObserverAbilityCases)
{
    std::vector<LifecycleRow> rows = ObserverCaseRows(0, Heard(END_STEPS, 1, true), Heard(END_STEPS, 2, true));
    rows.push_back({"1", "StopSelfAbility", Heard(END_STEPS, 1, true)});
    ExpectLifecycleRows(PAGE_OBSERVER, rows, PageSetup(false));
}

// Data that is no case name of the class is logged and answers nothing;
// the page goes on answering.
TEST(KitPageLifecycleTest, DataThatNamesNoCaseIsLoggedAndIgnored)
{
    const std::vector<MissRow> rows = {
        {&ABILITY_ABILITY, nullptr, "StopSelfAbility ",
            "AbilityAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(StopSelfAbility )"},
        {&ABILITY_ABILITY, nullptr, " StartAbilityForResult",
            "AbilityAbilityEventSubscriber::OnReceiveEvent: CommonEventData error( StartAbilityForResult)"},
        {&ABILITY_ABILITY, nullptr, "stopselfability",
            "AbilityAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(stopselfability)"},
        {&ABILITY_CONTEXT, nullptr, "StopSelfAbility",
            "AbilityContextAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(StopSelfAbility)"},
        {&ABILITY_CONTEXT, nullptr, "StartAbilityForResult",
            "AbilityContextAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(StartAbilityForResult)"},
        {&ABILITY_CONTEXT, nullptr, "StartAbilityWithSetting",
            "AbilityContextAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(StartAbilityWithSetting)"},
        {&PAGE_LIFE_CYCLE, nullptr, "AbilityGetLifecycle",
            "AbilityLifeCycleAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(AbilityGetLifecycle)"},
        {&PAGE_OBSERVER, nullptr, "StopSelfAbility\n",
            "LifeCycleObserverAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(StopSelfAbility\n)"},
        {&LIFECYCLE_CALLBACKS, nullptr, "StopSelfAbility",
            "LifecycleCallbacksEventSubscriber::OnReceiveEvent: CommonEventData error(StopSelfAbility)"},
        // The service bundle's connection ability has no page twin.
        {&ABILITY_ABILITY, "req_com_qova_ostrl_service_app_ability_connection", "ConnectAbility", nullptr},
    };
    KitServiceScenario scenario(PageSetup(false));
    for (const KitClass *kit :
        {&LIFECYCLE_CALLBACKS, &ABILITY_ABILITY, &ABILITY_CONTEXT, &PAGE_LIFE_CYCLE, &PAGE_OBSERVER}) {
        scenario.Start(*kit, "1");
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ExpectMisses(scenario, rows);
}

// A "No." that is no decimal number, or outside int, selects no sub-case
// and ends nothing.
TEST(KitPageLifecycleTest, NoValuesThatAreNoNumberSelectNothing)
{
    const char *const noNumbers[] = {"", "abc", "99999999999", "-2147483649", "0", "6"};
    for (const KitClass *kit : {&ABILITY_ABILITY, &ABILITY_CONTEXT, &PAGE_LIFE_CYCLE, &PAGE_OBSERVER}) {
        KitServiceScenario scenario(PageSetup(false));
        for (const char *no : noNumbers) {
            SCOPED_TRACE(kit->ability + " No. \"" + no + "\"");
            scenario.Start(*kit, no);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            const uint64_t journal = scenario.JournalEnd();
            const uint64_t command = scenario.Command(*kit, "StopAbility");
            EXPECT_EQ(scenario.Reports(kit->response, command), std::vector<Report>());
            EXPECT_EQ(scenario.Requests(kit->ability, journal), std::vector<std::string>());
            scenario.End(*kit);
        }
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
