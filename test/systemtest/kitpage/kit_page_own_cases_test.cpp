// The page AbilityAbility's own cases on the simulated device: its starts,
// stops, connects and disconnects through the ability, its lifecycle object,
// its starts with a setting and for a result (and the result coming back),
// "StopSelfAbility", and the sub-cases it runs at lifecycle time ("No." 15,
// 14 and 12).
#include <string>
#include <vector>

#include "kit_page_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const std::vector<std::string> SERVICE_CONNECT = {"ConnectAbility service ok", "DisconnectAbility ok"};

const std::vector<OperationRow> OWN_CASE_ROWS = {
    {"1", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}}, {"StartAbility empty not-found"}},
    {"2", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}},
        {"StartAbility service ok", "StopAbility service ok"}, {1}, TARGET_STARTED_STOPPED},
    {"3", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}},
        {"StartAbility peer not-found", "StopAbility peer not-found"}, {1}},
    {"4", "AbilityStartAbility", Thrice({1, "TestAbilityStartAbility"}), Thrice({"StartAbility empty not-found"})},
    {"5", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}}, {"StartAbility suffixed not-found"}},
    {"1", "AbilityConnectAbility", {{0, "TestAbilityConnectAbility"}}, {"ConnectAbility empty not-found"}},
    {"2", "AbilityConnectAbility", {{1, "TestAbilityConnectAbility"}}, SERVICE_CONNECT, {2}, TARGET_CONNECTED},
    {"3", "AbilityConnectAbility", {{0, "TestAbilityConnectAbility"}}, PEER_REFUSED_CONNECT, {2}},
    {"4", "AbilityConnectAbility", Thrice({0, "TestAbilityConnectAbility"}),
        Thrice({"ConnectAbility empty not-found"})},
    {"5", "AbilityConnectAbility", {{0, "TestAbilityConnectAbility"}}, {"ConnectAbility empty not-found"}},
    {"1", "AbilityStopAbility", {{0, "TestAbilityStopAbility"}}, {"StopAbility empty not-found"}},
    {"2", "AbilityStopAbility", {{1, "TestAbilityStopAbility"}}, {"StartAbility service ok", "StopAbility service ok"},
        {1}, TARGET_STARTED_STOPPED},
    {"3", "AbilityStopAbility", {{0, "TestAbilityStopAbility"}},
        {"StartAbility peer not-found", "StopAbility peer not-found"}, {1}},
    {"4", "AbilityStopAbility", Thrice({0, "TestAbilityStopAbility"}), Thrice({"StopAbility empty not-found"})},
    {"5", "AbilityStopAbility", {{0, "TestAbilityStopAbility"}},
        {"StartAbility suffixed not-found", "StopAbility suffixed not-found"}},
    {"1", "AbilityDisconnectAbility", {{0, "TestAbilityDisconnectAbility"}}, REFUSED_CONNECT, {1}},
    {"2", "AbilityDisconnectAbility", {{1, "TestAbilityDisconnectAbility"}}, SERVICE_CONNECT, {1},
        TARGET_CONNECTED},
    {"3", "AbilityDisconnectAbility", {{0, "TestAbilityDisconnectAbility"}}, PEER_REFUSED_CONNECT, {1}},
    {"4", "AbilityDisconnectAbility", Thrice({0, "TestAbilityDisconnectAbility"}), Thrice(REFUSED_CONNECT),
        {1, 1, 1}},
    {"5", "AbilityDisconnectAbility", {{0, "TestAbilityDisconnectAbility"}}, SUFFIXED_REFUSED_CONNECT, {1}},
    // Each start with its own copy of the empty setting.
    {"1", "StartAbilityWithSetting", {{1, "TestStartAbilityWithSetting"}}, {"StartAbility empty setting not-found"}},
    {"2", "StartAbilityWithSetting", {{1, "TestStartAbilityWithSetting"}},
        {"StartAbility service setting ok", "StopAbility service ok"}, {1}, TARGET_STARTED_STOPPED},
    {"3", "StartAbilityWithSetting", {{1, "TestStartAbilityWithSetting"}},
        {"StartAbility peer setting not-found", "StopAbility peer not-found"}, {1}},
    {"4", "StartAbilityWithSetting", Thrice({1, "TestStartAbilityWithSetting"}),
        Thrice({"StartAbility empty setting not-found"})},
    {"5", "StartAbilityWithSetting", {{1, "TestStartAbilityWithSetting"}},
        {"StartAbility suffixed setting not-found"}},
    {"6", "StartAbilityWithSetting"},
    // Sub-case 2 brings this bundle's LifecycleCallbacksAbility up over the
    // page; the smallest int of sub-case 3 is no request code.
    {"1", "StartAbilityForResult", {{1, "TestStartAbilityForResult"}}, {"StartAbility empty requestCode=0 not-found"}},
    {"2", "StartAbilityForResult", {{1, "TestStartAbilityForResult"}},
        {"StartAbility own requestCode=2147483647 forResult ok"}, {}, {{2, "OnStart"}, {0, "OnActive"}},
        {{2, "OnInactive"}, {1, "OnBackground"}}},
    {"3", "StartAbilityForResult", {{1, "TestStartAbilityForResult"}},
        {"StartAbility peer not-found", "StopAbility peer not-found"}, {1}},
    {"4", "StartAbilityForResult", Thrice({1, "TestStartAbilityForResult"}),
        Thrice({"StartAbility empty requestCode=0 not-found"})},
    {"5", "StartAbilityForResult", {{1, "TestStartAbilityForResult"}},
        {"StartAbility suffixed requestCode=0 not-found"}},
    {"0", "StartAbilityForResult"},
    // The page ends; the case reports nothing.
    {"1", "StopSelfAbility", {}, {"TerminateAbility ok"}, {}, {}, PAGE_ENDED},
};

TEST(KitPageOwnCasesTest, EverySubCase)
{
    ExpectRows(ABILITY_ABILITY, OWN_CASE_ROWS, PageSetup(true));
    // The lifecycle object is in state ON_ACTIVE (0) when a page case runs.
    ExpectRows(ABILITY_ABILITY, GetLifecycleRows(0), PageSetup(false));
}

TEST(KitPageOwnCasesTest, SubCaseThreeReachesThePeer)
{
    ExpectRows(ABILITY_ABILITY, {
        {"3", "AbilityStartAbility", {{1, "TestAbilityStartAbility"}}, {"StartAbility peer ok", "StopAbility peer ok"},
            {1}, {}, {}, {}, A1_STARTED_STOPPED},
        {"3", "AbilityConnectAbility", {{1, "TestAbilityConnectAbility"}},
            {"ConnectAbility peer ok", "DisconnectAbility ok"}, {2}, {}, {}, {}, A1_CONNECTED},
        {"3", "StartAbilityWithSetting", {{1, "TestStartAbilityWithSetting"}},
            {"StartAbility peer setting ok", "StopAbility peer ok"}, {1}, {}, {}, {}, A1_STARTED_STOPPED},
        // A service target: an ordinary start, stopped a second later.
        {"3", "StartAbilityForResult", {{1, "TestStartAbilityForResult"}},
            {"StartAbility peer ok", "StopAbility peer ok"}, {1}, {}, {}, {}, A1_STARTED_STOPPED},
    }, PageSetup(false, true));
}

// The page this bundle's LifecycleCallbacksAbility covers gets its result
// when that page ends: (request code, "OnAbilityResult") before it comes
// forward. The page's application callbacks report the transitions of both
// pages, the saved state of the covered page among them.
TEST(KitPageOwnCasesTest, TheResultComesBackWhenTheStartedPageEnds)
{
    for (const char *no : {"2", " 2", "2abc"}) {
        SCOPED_TRACE(no);
        KitServiceScenario scenario(PageSetup(false));
        scenario.Start(ABILITY_ABILITY, no);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        const uint64_t start = scenario.Command(ABILITY_ABILITY, "StartAbilityForResult");
        // The case reports on its delivery thread, the page on its main
        // thread: the two come in either order.
        EXPECT_EQ(scenario.Reports(ABILITY_ABILITY.response, start, "Test"),
            (std::vector<Report>{{1, "TestStartAbilityForResult"}}));
        EXPECT_EQ(scenario.Reports(ABILITY_ABILITY.response, start, "On"),
            (std::vector<Report>{{2, "OnInactive"}, {1, "OnBackground"}}));
        EXPECT_EQ(scenario.Reports(TARGET_EVENT, start), (std::vector<Report>{{2, "OnStart"}, {0, "OnActive"}}));
        EXPECT_EQ(scenario.Reports(APP_CALLBACKS_EVENT, start),
            (std::vector<Report>{{0, "OnAbilityStart"}, {0, "OnAbilityActive"}, {0, "OnAbilitySaveState"},
                {0, "OnAbilityBackground"}}));

        const uint64_t stop = scenario.Command(LIFECYCLE_CALLBACKS, "StopAbility");
        EXPECT_EQ(scenario.Reports(ABILITY_ABILITY.response, stop),
            (std::vector<Report>{{2147483647, "OnAbilityResult"}, {2, "OnForeground"}, {0, "OnActive"}}));
        EXPECT_EQ(scenario.Reports(TARGET_EVENT, stop),
            (std::vector<Report>{{2, "OnInactive"}, {1, "OnBackground"}, {3, "OnStop"}}));
        EXPECT_EQ(scenario.Reports(APP_CALLBACKS_EVENT, stop),
            (std::vector<Report>{{0, "OnAbilityInactive"}, {0, "OnAbilityForeground"}, {0, "OnAbilityActive"},
                {0, "OnAbilityBackground"}, {0, "OnAbilityStop"}}));
    }
}

// "No." 15: after each report the page asks to end itself; the first
// request ends it, the later ones find nothing. 14: after each report it
// asks to stop the ability of its start Want, itself, which the platform
// refuses for a page. 12: a task after each report; nothing else is
// published. In every case the reports are those of a page that starts and
// ends.
TEST(KitPageOwnCasesTest, SubCasesAtLifecycleTime)
{
    struct Row {
        const char *no;
        bool endsItself;
        std::vector<std::string> requests;  // from the start on
    };
    const std::string refusedStop = "StopAbility own wrong-type";
    const Row rows[] = {
        {"15", true,
            {"TerminateAbility ok", "TerminateAbility not-running", "TerminateAbility not-running",
                "TerminateAbility not-running", "TerminateAbility not-running"}},
        {"15abc", true,
            {"TerminateAbility ok", "TerminateAbility not-running", "TerminateAbility not-running",
                "TerminateAbility not-running", "TerminateAbility not-running"}},
        {"14", false,
            {refusedStop, refusedStop, "TerminateAbility ok", refusedStop, refusedStop, refusedStop}},
        {" 14", false,
            {refusedStop, refusedStop, "TerminateAbility ok", refusedStop, refusedStop, refusedStop}},
        {"12", false, {"TerminateAbility ok"}},
        {"13", false, {"TerminateAbility ok"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.no);
        KitServiceScenario scenario(PageSetup(false));
        scenario.Start(ABILITY_ABILITY, row.no);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        if (!row.endsItself) {
            scenario.Command(ABILITY_ABILITY, "StopSelfAbility");
        }
        EXPECT_EQ(scenario.Reports(ABILITY_ABILITY.response, 0),
            (std::vector<Report>{{2, "OnStart"}, {0, "OnActive"}, {2, "OnInactive"}, {1, "OnBackground"},
                {3, "OnStop"}}));
        EXPECT_EQ(scenario.Requests(ABILITY_ABILITY.ability, 0), row.requests);
        for (const auto &event : scenario.driver.Events()) {
            if (event.name != ABILITY_ABILITY.request) {
                EXPECT_EQ(event.name, ABILITY_ABILITY.response);
            }
        }
        EXPECT_TRUE(scenario.driver.GetDevice().GetRunningAbilities().empty());
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
