// The start, stop, connect, disconnect and terminate cases of the kit
// service abilities that reach the platform through the ability itself
// (AbilityAbility) or through its Context (AbilityConnectionAbility,
// AbilityContextAbility): one row per sub-case, each on a fresh device.
#include <string>
#include <vector>

#include "kit_service_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {


// The connect and disconnect cases end alike in the three classes; they
// differ in their sleeps, and AbilityConnectionAbility's callbacks report.
struct ConnectRow {
    // Expected outcome shared by the three classes. Its sleeps stay empty in the table, and its
    // callbacks are those of AbilityConnectionAbility; ConnectAndDisconnect adjusts both on a
    // copy.
    OperationRow row;
    // Indexed by the position of the class in CASE_CLASSES, so the two orders have to match. A
    // list holds one entry per sleep, in seconds: {2, 2, 2} is three sleeps of two seconds, {} is
    // a case that does not sleep.
    std::vector<int> sleeps[3];  // AbilityAbility, AbilityConnectionAbility, AbilityContextAbility
};

// Without the peer, sub-case 2 is the one that connects and reports code 1; the refused ones
// report 0. Sub-case 4 repeats the refused connect three times, so its reports, its requests and,
// where the class sleeps, its sleeps are tripled. Except in sub-case 5, the DisconnectAbility rows
// list the same requests as the ConnectAbility rows.
const std::vector<ConnectRow> CONNECT_ROWS = {
    {{"1", "ConnectAbility", {{0, "TestConnectAbility"}}, REFUSED_CONNECT}, {{2}, {1}, {2}}},
    {{"2", "ConnectAbility", {{1, "TestConnectAbility"}}, OWN_CONNECT, {}, TARGET_CONNECTED, {},
        CONNECTED_DISCONNECTED}, {{2}, {1}, {1}}},
    {{"3", "ConnectAbility", {{0, "TestConnectAbility"}}, PEER_REFUSED_CONNECT}, {{2}, {1}, {1}}},
    {{"4", "ConnectAbility", Thrice({0, "TestConnectAbility"}), Thrice(REFUSED_CONNECT)},
        {{2, 2, 2}, {1, 1, 1}, {1, 1, 1}}},
    // A local pair: the copy's want_ is empty, so the connect is refused.
    {{"5", "ConnectAbility", {{0, "TestConnectAbility"}}, REFUSED_CONNECT}, {{2}, {1}, {1}}},
    {{"1", "DisconnectAbility", {{0, "TestDisconnectAbility"}}, REFUSED_CONNECT}, {{}, {1}, {}}},
    {{"2", "DisconnectAbility", {{1, "TestDisconnectAbility"}}, OWN_CONNECT, {}, TARGET_CONNECTED, {},
        CONNECTED_DISCONNECTED}, {{}, {1}, {2}}},
    {{"3", "DisconnectAbility", {{0, "TestDisconnectAbility"}}, PEER_REFUSED_CONNECT}, {{}, {1}, {2}}},
    {{"4", "DisconnectAbility", Thrice({0, "TestDisconnectAbility"}), Thrice(REFUSED_CONNECT)},
        {{}, {1, 1, 1}, {}}},
    {{"5", "DisconnectAbility", {{0, "TestDisconnectAbility"}}, SUFFIXED_REFUSED_CONNECT}, {{}, {1}, {}}},
};

// The start and terminate cases.
const std::vector<OperationRow> ABILITY_ABILITY_ROWS = {
    {"1", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility empty requestCode=0 not-found"}},
    {"2", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility own requestCode=2147483647 ok"}, {},
        TARGET_STARTED},
    // The smallest int: the platform records no request code below 0.
    {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer not-found"}},
    {"4", "StartAbility", Thrice({1, "TestStartAbility"}), Thrice({"StartAbility empty requestCode=0 not-found"})},
    {"5", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility suffixed requestCode=0 not-found"}},
    {"1", "TerminateAbility", {{1, "TestTerminateAbility"}}, {"TerminateAbility ok"}, {}, {}, STOPPED},
    {"2", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility own requestCode=0 ok", "StopAbility own ok", "TerminateAbility ok"}, {2},
        TARGET_STARTED_STOPPED, STOPPED},
    {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility peer requestCode=0 not-found", "StopAbility peer not-found", "TerminateAbility ok"}, {2}, {},
        STOPPED},
    // The first request claims the ability; the two after it find nothing.
    {"4", "TerminateAbility", Thrice({1, "TestTerminateAbility"}),
        {"TerminateAbility ok", "TerminateAbility not-running", "TerminateAbility not-running"}, {}, {}, STOPPED},
    {"5", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility suffixed requestCode=0 not-found", "TerminateAbility ok"}, {2}, {}, STOPPED},
};

// Unlike in the other two classes, TerminateAbility does not stop the target it started: sub-case
// 2 lists a start and the ability's own end, without a sleep, and the target's reports end at
// TARGET_STARTED. Start requests carry request code 0, also in sub-case 2, where AbilityAbility
// passes 2147483647. In sub-case 4 of TerminateAbility one request succeeds and two find the
// ability no longer running, yet all three reports carry code 1.
const std::vector<OperationRow> ABILITY_CONNECTION_ROWS = {
    {"1", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility empty requestCode=0 not-found"}},
    {"2", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility own requestCode=0 ok"}, {}, TARGET_STARTED},
    {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer requestCode=0 not-found"}},
    {"4", "StartAbility", Thrice({1, "TestStartAbility"}), Thrice({"StartAbility empty requestCode=0 not-found"})},
    {"5", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility suffixed requestCode=0 not-found"}},
    {"1", "TerminateAbility", {{1, "TestTerminateAbility"}}, {"TerminateAbility ok"}, {}, {}, STOPPED},
    {"2", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility own requestCode=0 ok", "TerminateAbility ok"},
        {}, TARGET_STARTED, STOPPED},
    {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility peer requestCode=0 not-found", "TerminateAbility ok"}, {}, {}, STOPPED},
    {"4", "TerminateAbility", Thrice({1, "TestTerminateAbility"}),
        {"TerminateAbility ok", "TerminateAbility not-running", "TerminateAbility not-running"}, {}, {}, STOPPED},
    {"5", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility suffixed requestCode=0 not-found", "TerminateAbility ok"}, {}, {}, STOPPED},
};

// Both StartAbility and TerminateAbility stop the target again in sub-cases 2 and 3, with one
// sleep of two seconds, so the own target ends with TARGET_STARTED_STOPPED. In sub-case 3 the stop
// is requested even though the start found nothing, and the case still reports 1. Sub-case 5 of
// TerminateAbility does not sleep, while the matching row of AbilityAbility sleeps two seconds.
const std::vector<OperationRow> ABILITY_CONTEXT_ROWS = {
    {"1", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility empty requestCode=0 not-found"}},
    {"2", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility own requestCode=0 ok", "StopAbility own ok"}, {2},
        TARGET_STARTED_STOPPED},
    {"3", "StartAbility", {{1, "TestStartAbility"}},
        {"StartAbility peer requestCode=0 not-found", "StopAbility peer not-found"}, {2}},
    {"4", "StartAbility", Thrice({1, "TestStartAbility"}), Thrice({"StartAbility empty requestCode=0 not-found"})},
    {"5", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility suffixed requestCode=0 not-found"}},
    {"1", "TerminateAbility", {{1, "TestTerminateAbility"}}, {"TerminateAbility ok"}, {}, {}, STOPPED},
    {"2", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility own requestCode=0 ok", "StopAbility own ok", "TerminateAbility ok"}, {2},
        TARGET_STARTED_STOPPED, STOPPED},
    {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility peer requestCode=0 not-found", "StopAbility peer not-found", "TerminateAbility ok"}, {2}, {},
        STOPPED},
    {"4", "TerminateAbility", Thrice({1, "TestTerminateAbility"}),
        {"TerminateAbility ok", "TerminateAbility not-running", "TerminateAbility not-running"}, {}, {}, STOPPED},
    {"5", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility suffixed requestCode=0 not-found", "TerminateAbility ok"}, {}, {}, STOPPED},
};

// With the stand-in peer installed, sub-case 3 reaches it.

struct PeerRows {
    // Dereferenced unchecked by the test, so it must not be null.
    const KitClass *kit;
    // These rows give their sleeps and callbacks directly, because a row here belongs to one
    // class.
    std::vector<OperationRow> rows;
};

// Connects and starts that gave not-found now succeed: ConnectAbility of AbilityAbility, for
// example, goes from code 0 to 1. The last field of a row holds what the peer itself reports. A
// stop without an earlier start still fails, now with not-running in place of not-found, because
// the peer exists but does not run. TerminateAbility of AbilityConnectionAbility leaves the peer
// started, as it leaves its own target.
const std::vector<PeerRows> PEER_ROWS = {
    {&ABILITY_ABILITY, {
        {"3", "ConnectAbility", {{1, "TestConnectAbility"}}, PEER_CONNECT, {2},
            {}, {}, {}, PEER_CONNECTED},
        {"3", "DisconnectAbility", {{1, "TestDisconnectAbility"}}, PEER_CONNECT,
            {}, {}, {}, {}, PEER_CONNECTED},
        {"3", "StopAbility", {STOP_0}, {"StopAbility peer not-running"}},
        {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer ok"}, {}, {}, {}, {}, PEER_STARTED},
        {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
            {"StartAbility peer requestCode=0 ok", "StopAbility peer ok", "TerminateAbility ok"}, {2}, {}, STOPPED, {},
            PEER_STARTED_STOPPED},
    }},
    {&ABILITY_CONNECTION, {
        {"3", "ConnectAbility", {{1, "TestConnectAbility"}}, PEER_CONNECT, {1},
            {}, {}, CONNECTED_DISCONNECTED, PEER_CONNECTED},
        {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer requestCode=0 ok"}, {}, {}, {}, {},
            PEER_STARTED},
        {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
            {"StartAbility peer requestCode=0 ok", "TerminateAbility ok"}, {}, {}, STOPPED, {}, PEER_STARTED},
    }},
    {&ABILITY_CONTEXT, {
        {"3", "DisconnectAbility", {{1, "TestDisconnectAbility"}}, PEER_CONNECT,
            {2}, {}, {}, {}, PEER_CONNECTED},
        {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer requestCode=0 ok", "StopAbility peer ok"},
            {2}, {}, {}, {}, PEER_STARTED_STOPPED},
    }},
};


// The order is that of ConnectRow::sleeps. Pointers are kept, not copies, so that a class can be
// told apart by its address.
const KitClass *const CASE_CLASSES[] = {&ABILITY_ABILITY, &ABILITY_CONNECTION, &ABILITY_CONTEXT};

// Runs the ten shared rows for each class, 30 runs in all, after fitting the sleeps and callbacks
// of the row to the class.
TEST(KitServiceOperationTest, ConnectAndDisconnect)
{
    // The bound equals the length of CASE_CLASSES and of ConnectRow::sleeps; a fourth class means
    // changing all three together.
    for (int index = 0; index < 3; index++) {
        // A reference, since a copy would have another address and the comparison below would then
        // clear the callbacks for every class.
        const KitClass &kit = *CASE_CLASSES[index];
        for (const ConnectRow &connect : CONNECT_ROWS) {
            // Copied because the table is const and the next class needs the row unchanged.
            OperationRow row = connect.row;
            row.sleeps = connect.sleeps[index];
            if (&kit != &ABILITY_CONNECTION) {
                row.callbacks.clear();
            }
            ExpectRow(kit, row, ServiceSetup(false));
        }
    }
}

// One table serves the three classes: the outcome of these stops is the same through the ability
// and through the Context.
TEST(KitServiceOperationTest, StopFindsNothingToStop)
{
    for (const KitClass *kit : CASE_CLASSES) {
        ExpectRows(*kit, STOP_ROWS);
    }
}

// The peer argument is left at its default, so the rows of sub-case 3 expect not-found; PEER_ROWS
// covers the installed peer.
TEST(KitServiceOperationTest, AbilityAbilityStartsAndTerminatesThroughTheAbility)
{
    ExpectRows(ABILITY_ABILITY, ABILITY_ABILITY_ROWS);
}

TEST(KitServiceOperationTest, AbilityConnectionAbilityStartsAndTerminatesThroughTheContext)
{
    ExpectRows(ABILITY_CONNECTION, ABILITY_CONNECTION_ROWS);
}

TEST(KitServiceOperationTest, AbilityContextAbilityStartsStopsAndTerminatesThroughTheContext)
{
    ExpectRows(ABILITY_CONTEXT, ABILITY_CONTEXT_ROWS);
}

// The true argument asks for the peer. A row is checked just for the class it is listed under, so
// a case absent from the list of a class is not run here.
TEST(KitServiceOperationTest, SubCaseThreeReachesThePeerWhenItIsInstalled)
{
    for (const auto &peerRows : PEER_ROWS) {
        ExpectRows(*peerRows.kit, peerRows.rows, true);
    }
}

// A sub-case that no table lists, or no "No." at all, makes no request and
// publishes nothing.
TEST(KitServiceOperationTest, NumbersOutsideTheTablesDoNothing)
{
    // 0 and 6 lie just outside the sub-cases 1 to 5, and nullptr starts the ability without a
    // "No.".
    const char *numbers[] = {"0", "6", "-1", nullptr};
    for (const KitClass *kit : CASE_CLASSES) {
        for (const char *no : numbers) {
            // A null pointer must not be appended to a std::string, hence the substitute text.
            SCOPED_TRACE(kit->ability + " No. " + (no != nullptr ? no : "(none)"));
            KitServiceScenario scenario;
            scenario.Start(*kit, no);
            // A fatal assertion in a helper function ends that function and not the test, so the
            // test has to look for one itself before going on.
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            // Both marks are taken after the start, so that its OnStart and OnCommand reports stay
            // out of the comparisons.
            const uint64_t journal = scenario.JournalEnd();
            const uint64_t first = scenario.driver.LastSequence();
            // The commands go to the same instance, and one set of comparisons at the end covers
            // them all. With TerminateAbility last, a case that did end the ability could not hide
            // what the other four do.
            for (const char *command :
                {"ConnectAbility", "StopAbility", "DisconnectAbility", "StartAbility", "TerminateAbility"}) {
                scenario.Command(*kit, command);
            }
            EXPECT_EQ(scenario.Reports(kit->response, first), std::vector<Report>());
            EXPECT_EQ(scenario.Requests(kit->ability, journal), std::vector<std::string>());
            EXPECT_EQ(KitServiceScenario::SleepSeconds(), std::vector<int>());
        }
    }
}

// The connection callbacks run while the case sleeps: the connect is done
// (and reported) during the sleep, the disconnect only once it is over.
TEST(KitServiceOperationTest, TheConnectIsDoneWhileTheCaseSleeps)
{
    KitServiceScenario scenario;
    scenario.Start(ABILITY_CONNECTION, "2");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // From here on a sleep lasts until Release, so the state during the sleep can be examined
    // without racing the clock. The mode has to be set before the command that leads to the sleep.
    scenario.driver.SetSleepMode(AppExecFwk::SleepClock::Mode::GATED);
    // Published directly and not through Command, after which the other tests read finished
    // results; here the case must still be asleep when the checks run.
    ASSERT_TRUE(scenario.driver.Publish(ABILITY_CONNECTION.request, 0, "ConnectAbility"));
    // The case has reported and sleeps.
    ASSERT_TRUE(AppExecFwk::SleepClock::WaitForSleepers(1, DEADLINE));
    EXPECT_TRUE(scenario.driver.WaitForEvent({ABILITY_CONNECTION.response, std::string("TestConnectAbility"), 1},
        DEADLINE));
    EXPECT_TRUE(scenario.driver.WaitForEvent({ABILITY_CONNECTION.response, std::string("OnAbilityConnectDone"), 1},
        DEADLINE));
    // A timeout of zero makes this a check and not a wait: the case is still asleep after the
    // connect was reported, so the report cannot have come after the sleep.
    EXPECT_TRUE(AppExecFwk::SleepClock::WaitForSleepers(1, std::chrono::milliseconds(0)));
    // Has to be checked before Release, which lets the case go on to its disconnect.
    EXPECT_EQ(scenario.Reports(ABILITY_CONNECTION.response, 0, "OnAbilityDisconnectDone"), std::vector<Report>());
    AppExecFwk::SleepClock::Release();
    EXPECT_TRUE(scenario.driver.WaitForEvent(
        {ABILITY_CONNECTION.response, std::string("OnAbilityDisconnectDone"), 0}, DEADLINE));
    // Lets the target finish its reports before they are compared as a whole.
    ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
    EXPECT_EQ(scenario.Reports(TARGET_EVENT, 0), TARGET_CONNECTED);
    // One sleep of one second, as CONNECT_ROWS gives for sub-case 2 at the index of
    // AbilityConnectionAbility.
    EXPECT_EQ(KitServiceScenario::SleepSeconds(), std::vector<int>{1});
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
