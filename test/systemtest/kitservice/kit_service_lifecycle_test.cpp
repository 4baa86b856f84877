// The kit service abilities' frame on the simulated device: the lifecycle
// reports of each class, the application-callbacks ability, command data
// that names no case, "No." values that name no sub-case, and teardown.
#include <string>
#include <vector>

#include "kit_service_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const KitClass *const CASE_CLASSES[] = {&ABILITY_ABILITY, &ABILITY_CONNECTION, &ABILITY_CONTEXT};

// Every report a class publishes while the driver starts, connects to,
// disconnects from and stops it: fixed codes, and no OnNewWant.
TEST(KitServiceLifecycleTest, DriverStepsReportFixedCodes)
{
    for (const KitClass *kit : CASE_CLASSES) {
        SCOPED_TRACE(kit->ability);
        KitServiceScenario scenario;
        scenario.Start(*kit, "1");
        ASSERT_EQ(scenario.driver.ConnectAbility(SERVICE_BUNDLE, kit->ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitForNext({kit->response, std::string("OnConnect"), {}}, DEADLINE));
        ASSERT_EQ(scenario.driver.DisconnectAbility(SERVICE_BUNDLE, kit->ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitForNext({kit->response, std::string("OnDisconnect"), {}}, DEADLINE));
        ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, kit->ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitForNext({kit->response, std::string("OnStop"), {}}, DEADLINE));
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        const std::vector<Report> expected = {
            {2, "OnStart"}, {0, "OnCommand"}, {0, "OnConnect"}, {1, "OnDisconnect"}, {3, "OnStop"}};
        EXPECT_EQ(scenario.Reports(kit->response, 0), expected);
    }
}

// LifecycleCallbacksAbility reports its own callbacks on its event, and its
// application callbacks report the transitions of every ability of the
// process, its own and the others'; Init publishes nothing.
TEST(KitServiceLifecycleTest, ApplicationCallbacksReportEveryAbilityOfTheProcess)
{
    for (const char *no : {"2", "1", static_cast<const char *>(nullptr)}) {
        SCOPED_TRACE(no != nullptr ? no : "(none)");
        KitServiceScenario scenario;
        scenario.Start(LIFECYCLE_CALLBACKS, no);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(scenario.Reports(TARGET_EVENT, 0), (std::vector<Report>{{2, "OnStart"}, {0, "OnCommand"}}));
        EXPECT_EQ(scenario.Reports(APP_CALLBACKS_EVENT, 0), (std::vector<Report>{{0, "OnAbilityStart"}}));

        const uint64_t before = scenario.driver.LastSequence();
        scenario.Start(ABILITY_ABILITY, "1");
        ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, ABILITY_ABILITY.ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        EXPECT_EQ(scenario.Reports(APP_CALLBACKS_EVENT, before),
            (std::vector<Report>{{0, "OnAbilityStart"}, {0, "OnAbilityStop"}}));

        const uint64_t stop = scenario.Command(LIFECYCLE_CALLBACKS, "StopAbility");
        EXPECT_EQ(scenario.Reports(TARGET_EVENT, stop), (std::vector<Report>{{3, "OnStop"}}));
        EXPECT_EQ(scenario.Reports(APP_CALLBACKS_EVENT, stop), (std::vector<Report>{{0, "OnAbilityStop"}}));
        EXPECT_TRUE(scenario.driver.GetDevice().GetRunningAbilities().empty());
    }
}

// Data that is no case name of the class is logged and answers nothing;
// the ability goes on answering.
TEST(KitServiceLifecycleTest, DataThatNamesNoCaseIsLoggedAndIgnored)
{
    const std::vector<MissRow> rows = {
        {&ABILITY_ABILITY, nullptr, "ConnectAbility ",
            "AbilityAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(ConnectAbility )"},
        {&ABILITY_ABILITY, nullptr, "connectability",
            "AbilityAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(connectability)"},
        {&ABILITY_ABILITY, nullptr, "ConnectAbility_1_2",
            "AbilityAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(ConnectAbility_1_2)"},
        {&ABILITY_ABILITY, nullptr, "StopSelfAbility",
            "AbilityAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(StopSelfAbility)"},
        {&ABILITY_CONNECTION, nullptr, "",
            "AbilityConnectionAbilityEventSubscriber::OnReceiveEvent: CommonEventData error()"},
        {&ABILITY_CONTEXT, nullptr, "AbilityGetLifecycle",
            "AbilityContextAbilityEventSubscriber::OnReceiveEvent: CommonEventData error(AbilityGetLifecycle)"},
        {&LIFECYCLE_CALLBACKS, nullptr, "StopSelfAbility",
            "LifecycleCallbacksEventSubscriber::OnReceiveEvent: CommonEventData error(StopSelfAbility)"},
        // An event no ability of the bundle subscribes.
        {&ABILITY_ABILITY, "req_com_qova_ostrl_service_app_ability_life_cycle", "ConnectAbility", nullptr},
    };
    KitServiceScenario scenario;
    for (const KitClass *kit : {&ABILITY_ABILITY, &ABILITY_CONNECTION, &ABILITY_CONTEXT, &LIFECYCLE_CALLBACKS}) {
        scenario.Start(*kit, "1");
    }
    ExpectMisses(scenario, rows);
}

// A "No." that is no decimal number, or outside int, selects no sub-case
// and ends nothing; leading blanks and trailing letters are read past.
TEST(KitServiceLifecycleTest, NoValuesThatAreNoNumberSelectNothing)
{
    struct Row {
        const char *no;
        bool selectsThree;
    };
    const Row rows[] = {{"", false}, {"abc", false}, {"99999999999", false}, {"-1", false}, {"0", false},
        {"6", false}, {" 3", true}, {"3abc", true}, {"+3", true}, {"-2147483649", false}};
    for (const KitClass *kit : CASE_CLASSES) {
        KitServiceScenario scenario;
        for (const Row &row : rows) {
            SCOPED_TRACE(kit->ability + " No. \"" + row.no + "\"");
            scenario.Start(*kit, row.no);
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
            const uint64_t journal = scenario.JournalEnd();
            const uint64_t command = scenario.Command(*kit, "StopAbility");
            const std::vector<Report> reports =
                row.selectsThree ? std::vector<Report>{{0, "TestStopAbility"}} : std::vector<Report>();
            EXPECT_EQ(scenario.Reports(kit->response, command), reports);
            EXPECT_EQ(scenario.Requests(kit->ability, journal),
                row.selectsThree ? std::vector<std::string>{"StopAbility peer not-found"} : std::vector<std::string>());
            // A new instance reads the next value.
            ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, kit->ability), ERR_OK);
            ASSERT_TRUE(scenario.driver.WaitForNext({kit->response, std::string("OnStop"), 3}, DEADLINE));
        }
    }
}

// A stopped ability's subscriber is unsubscribed: its request event reaches
// nobody any more. (The ASan run shows that it and its copy are freed.)
TEST(KitServiceLifecycleTest, AStoppedAbilityReceivesNoMoreRequests)
{
    KitServiceScenario scenario;
    for (const KitClass *kit : {&ABILITY_ABILITY, &ABILITY_CONNECTION, &ABILITY_CONTEXT, &LIFECYCLE_CALLBACKS}) {
        SCOPED_TRACE(kit->ability);
        scenario.Start(*kit, "2");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        // Connections and starts leave their callbacks and wants in the copy.
        scenario.Command(*kit, kit == &LIFECYCLE_CALLBACKS ? "StopSelfAbility" : "ConnectAbility");
        ASSERT_EQ(scenario.driver.StopService(SERVICE_BUNDLE, kit->ability), ERR_OK);
        ASSERT_TRUE(scenario.driver.WaitIdle(DEADLINE));
        const uint64_t command = scenario.Command(*kit, "StopAbility");
        EXPECT_EQ(scenario.driver.EventsBetween(command - 1, command + 1).at(0).receivers, 0u);
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
