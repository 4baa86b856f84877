// AbilityAbility's own cases on the simulated device: its starts, stops,
// connects and disconnects through the ability, its lifecycle object, and
// the task it posts at lifecycle time with "No." 12.
#include <string>
#include <vector>

#include "kit_service_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

// In three of the four cases that make requests the code follows the outcome: 0 when refused, 1
// when accepted. AbilityStartAbility reports 1 either way: without the peer its sub-case 3 makes
// the same requests as that of AbilityStopAbility, but gives 1 where the other gives 0. Sub-case 5
// of AbilityConnectAbility connects with an empty want, as sub-case 1 does, whereas that of
// AbilityDisconnectAbility uses the suffixed one. The final row expects no report and no request,
// since 12 takes effect in the lifecycle callbacks and not in a case.
const std::vector<OperationRow> OWN_CASE_ROWS = {
    {"1", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}}, {"StartAbility empty not-found"}},
    {"2", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}}, {"StartAbility own ok", "StopAbility own ok"}, {1},
        TARGET_STARTED_STOPPED},
    {"3", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}},
        {"StartAbility peer not-found", "StopAbility peer not-found"}, {1}},
    {"4", "AbilityStartAbility",
        Thrice({1, "TestAbilityStartAbility"}),
        Thrice({"StartAbility empty not-found"})},
    {"5", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}}, {"StartAbility suffixed not-found"}},
    {"1", "AbilityConnectAbility", {{0, "TestAbilityConnectAbility"}}, {"ConnectAbility empty not-found"}},
    {"2", "AbilityConnectAbility", {{1, "TestAbilityConnectAbility"}}, OWN_CONNECT,
        {2}, TARGET_CONNECTED},
    {"3", "AbilityConnectAbility", {{0, "TestAbilityConnectAbility"}},
        PEER_REFUSED_CONNECT, {2}},
    {"4", "AbilityConnectAbility",
        Thrice({0, "TestAbilityConnectAbility"}),
        Thrice({"ConnectAbility empty not-found"})},
    {"5", "AbilityConnectAbility", {{0, "TestAbilityConnectAbility"}}, {"ConnectAbility empty not-found"}},
    {"1", "AbilityStopAbility", {{0, "TestAbilityStopAbility"}}, {"StopAbility empty not-found"}},
    {"2", "AbilityStopAbility", {{1, "TestAbilityStopAbility"}}, {"StartAbility own ok", "StopAbility own ok"}, {1},
        TARGET_STARTED_STOPPED},
    {"3", "AbilityStopAbility", {{0, "TestAbilityStopAbility"}},
        {"StartAbility peer not-found", "StopAbility peer not-found"}, {1}},
    {"4", "AbilityStopAbility",
        Thrice({0, "TestAbilityStopAbility"}),
        Thrice({"StopAbility empty not-found"})},
    {"5", "AbilityStopAbility", {{0, "TestAbilityStopAbility"}},
        {"StartAbility suffixed not-found", "StopAbility suffixed not-found"}},
    {"1", "AbilityDisconnectAbility", {{0, "TestAbilityDisconnectAbility"}},
        REFUSED_CONNECT, {1}},
    {"2", "AbilityDisconnectAbility", {{1, "TestAbilityDisconnectAbility"}},
        OWN_CONNECT, {1}, TARGET_CONNECTED},
    {"3", "AbilityDisconnectAbility", {{0, "TestAbilityDisconnectAbility"}},
        PEER_REFUSED_CONNECT, {1}},
    {"4", "AbilityDisconnectAbility",
        Thrice({0, "TestAbilityDisconnectAbility"}),
        Thrice(REFUSED_CONNECT),
        {1, 1, 1}},
    {"5", "AbilityDisconnectAbility", {{0, "TestAbilityDisconnectAbility"}},
        SUFFIXED_REFUSED_CONNECT, {1}},
    {"12", "AbilityGetLifecycle"},
};

// Two tables are run: the fixed rows, and those built for AbilityGetLifecycle from the state its
// lifecycle is expected to be in.
TEST(KitServiceOwnCasesTest, EverySubCase)
{
    ExpectRows(ABILITY_ABILITY, OWN_CASE_ROWS);
    // The lifecycle object is in state ON_START (4) when a service case runs.
    ExpectRows(ABILITY_ABILITY, GetLifecycleRows(4));
}

// AbilityStartAbility reports 1 as it does without the peer; the other three cases rise from 0 to
// 1. The start and stop pairs now succeed, so the peer reports both a start and a stop.
TEST(KitServiceOwnCasesTest, SubCaseThreeReachesThePeerWhenItIsInstalled)
{
    ExpectRows(ABILITY_ABILITY, {
        {"3", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}}, {"StartAbility peer ok", "StopAbility peer ok"},
            {1}, {}, {}, {}, PEER_STARTED_STOPPED},
        {"3", "AbilityConnectAbility", {{1, "TestAbilityConnectAbility"}},
            PEER_CONNECT, {2}, {}, {}, {}, PEER_CONNECTED},
        {"3", "AbilityStopAbility", {{1, "TestAbilityStopAbility"}}, {"StartAbility peer ok", "StopAbility peer ok"},
            {1}, {}, {}, {}, PEER_STARTED_STOPPED},
        {"3", "AbilityDisconnectAbility", {{1, "TestAbilityDisconnectAbility"}},
            PEER_CONNECT, {1}, {}, {}, {}, PEER_CONNECTED},
    }, true);
}

// A dispatch from a case reaches the registered ability's lifecycle: its
// state is then the event dispatched (ON_ACTIVE, 0).
TEST(KitServiceOwnCasesTest, ADispatchFromACaseSetsTheLifecycleState)
{
    KitServiceScenario scenario;
    // Sub-case 5 is the one that dispatches the event to the lifecycle.
    scenario.Start(ABILITY_ABILITY, "5");
    scenario.Command(ABILITY_ABILITY, "AbilityGetLifecycle");
    // An instance keeps the number it was started with, so the first one has to be gone before a
    // start with "3" can select another sub-case.
    ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, ABILITY_ABILITY.ability), ERR_OK);
    ASSERT_TRUE(scenario.driver.WaitForNext({ABILITY_ABILITY.response, std::string("OnStop"), 3}, DEADLINE));
    scenario.Start(ABILITY_ABILITY, "3");
    // Sub-case 3 reports the state as its code. A lifecycle shared between the instances would
    // still hold the dispatched 0 here, and not 4 (ON_START).
    const uint64_t state = scenario.Command(ABILITY_ABILITY, "AbilityGetLifecycle");
    // A new instance has a lifecycle of its own.
    EXPECT_EQ(scenario.Reports(ABILITY_ABILITY.response, state), (std::vector<Report>{{4, "TestAbilityGetLifecycle"}}));
}

// With "No." 12 every lifecycle callback posts an empty task on the main
// thread after its report; the reports come as ever and nothing else is
// published.
TEST(KitServiceOwnCasesTest, NumberTwelvePostsATaskAfterEveryReport)
{
    // Trailing letters are read past, so "12abc" selects the same behaviour as "12".
    for (const char *no : {"12", "12abc"}) {
        KitServiceScenario scenario;
        scenario.Start(ABILITY_ABILITY, no);
        // The three requests follow one another without a wait in between, so the comparison below
        // also checks that their callbacks run in the order of the requests.
        ASSERT_EQ(scenario.driver.ConnectAbility(SERVICE_BUNDLE, ABILITY_ABILITY.ability), ERR_OK);
        ASSERT_EQ(scenario.driver.DisconnectAbility(SERVICE_BUNDLE, ABILITY_ABILITY.ability), ERR_OK);
        ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, ABILITY_ABILITY.ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitForNext({ABILITY_ABILITY.response, std::string("OnStop"), 3}, DEADLINE));
        // The task is posted after the OnStop report, so waiting for that report is not enough:
        // the device has to be idle before the absence of other events means anything.
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        // The codes and the order are those of a run with "No." 1; the posted tasks must not add,
        // drop or move a report.
        const std::vector<Report> expected = {
            {2, "OnStart"}, {0, "OnCommand"}, {0, "OnConnect"}, {1, "OnDisconnect"}, {3, "OnStop"}};
        EXPECT_EQ(scenario.Reports(ABILITY_ABILITY.response, 0), expected);
        // The comparison above sees a single event name. This loop covers the rest, so a task that
        // published under another name would fail the test.
        for (const auto &event : scenario.driver.Events()) {
            EXPECT_EQ(event.name, ABILITY_ABILITY.response);
        }
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
