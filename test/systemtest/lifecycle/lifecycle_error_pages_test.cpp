// The error-test pages of bundles ErrorL and ErrorK on the simulated
// device. They publish nothing and subscribe to nothing: what they do shows
// in their lifecycle steps, their requests in the journal and the reports
// of the page they start (OstrlAbilityA2 of bundle A, a returner).
#include <string>
#include <vector>

#include "lifecycle_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string ERROR_L1 = "OstrlAbilityErrorL1";
const std::string ERROR_K1 = "OstrlAbilityErrorK1";
const std::string A2 = "OstrlAbilityA2";

// The parameters are never cleared: each time ErrorL1 comes back it starts
// its target again.
TEST_F(LifecycleDriverTest, ErrorPageRepeatsItsStartOnEveryActivation)
{
    const uint64_t before = Start(ERROR_L, ERROR_L1, {{"targetBundle", A}, {"targetAbility", A2}});
    const uint64_t first = AwaitInOrder({{1, A2 + ":OnStart"}, {1, A2 + ":OnActive"}}, before);
    ASSERT_NE(first, 0u);
    Idle();
    ASSERT_TRUE(driver_.Publish(TERMINATE_EVENT, 0, A2));
    ASSERT_NE(AwaitInOrder({{1, A2 + ":OnStop"}, {1, A2 + ":OnStart"}, {1, A2 + ":OnActive"}}, first), 0u);
    Idle();
    const auto starts = RequestsOf("StartAbility", ERROR_L1);
    ASSERT_EQ(starts.size(), 2u);
    for (const auto &start : starts) {
        EXPECT_NE(start.arguments.find("ability=" + A2 + ";"), std::string::npos) << start.arguments;
        EXPECT_NE(start.arguments.find("T.shouldReturn=;"), std::string::npos) << start.arguments;
        EXPECT_EQ(start.arguments.find("target"), std::string::npos) << start.arguments;
    }
    EXPECT_TRUE(RequestsOf("TerminateAbility", ERROR_L1).empty());

    // The driver ends it, behind the new A2: it stops without coming back.
    ASSERT_EQ(driver_.TerminateAbility(ERROR_L, ERROR_L1), ERR_OK);
    Idle();
    EXPECT_EQ(StepsOf(ERROR_L, ERROR_L1).back(), "Destroyed");
    EXPECT_EQ(RequestsOf("StartAbility", ERROR_L1).size(), 2u);
}

TEST_F(LifecycleDriverTest, ErrorPageNamedInShouldReturnStartsItsTargetThenEnds)
{
    const uint64_t before = Start(ERROR_K, ERROR_K1,
        {{"targetBundle", A}, {"targetAbility", A2}, {"shouldReturn", ERROR_K1}});
    ASSERT_NE(AwaitInOrder({{1, A2 + ":OnStart"}, {1, A2 + ":OnActive"}}, before), 0u);
    ASSERT_TRUE(driver_.WaitForStep({ERROR_K, ERROR_K1, "OnStop"}, DEADLINE));
    Idle();
    const auto starts = RequestsOf("StartAbility", ERROR_K1);
    const auto ends = RequestsOf("TerminateAbility", ERROR_K1);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_LT(starts[0].sequence, ends[0].sequence);
    EXPECT_NE(starts[0].arguments.find("T.shouldReturn=" + ERROR_K1 + ";"), std::string::npos);
    EXPECT_EQ(ReportsOf({A2}, before, driver_.LastSequence() + 1),
        (std::vector<Report>{{1, A2 + ":OnStart"}, {1, A2 + ":OnActive"}}));
}

TEST_F(LifecycleDriverTest, ErrorPageWithABundleOnlyStartsNothingAndEndsWhenNamed)
{
    Start(ERROR_L, ERROR_L1, {{"targetBundle", A}, {"shouldReturn", ERROR_L1}});
    ASSERT_TRUE(driver_.WaitForStep({ERROR_L, ERROR_L1, "OnStop"}, DEADLINE));
    Idle();
    EXPECT_TRUE(RequestsOf("StartAbility").empty());
    EXPECT_EQ(RequestsOf("TerminateAbility", ERROR_L1).size(), 1u);
    EXPECT_EQ(StepsOf(ERROR_L, ERROR_L1),
        (std::vector<std::string>{"Create", "Init", "OnStart", "OnActive", "OnInactive",
            "OnBackground", "OnStop", "Destroyed"}));
}

// Through its whole life the page publishes nothing, and the control event
// with its name reaches no one.
TEST_F(LifecycleDriverTest, ErrorPagePublishesNothingAndIgnoresTheControlEvents)
{
    StartActiveStep(ERROR_L, ERROR_L1);
    ASSERT_TRUE(driver_.Publish(TERMINATE_EVENT, 0, ERROR_L1));
    Idle();
    BackgroundAndBack(ERROR_L, ERROR_L1);
    Idle();
    ASSERT_EQ(driver_.TerminateAbility(ERROR_L, ERROR_L1), ERR_OK);
    Idle();
    const auto events = driver_.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, TERMINATE_EVENT);
    EXPECT_EQ(events[0].receivers, 0u);
    EXPECT_TRUE(RequestsOf("TerminateAbility").empty());
    EXPECT_EQ(StepsOf(ERROR_L, ERROR_L1),
        (std::vector<std::string>{"Create", "Init", "OnStart", "OnActive", "OnInactive", "OnSaveAbilityState",
            "OnBackground", "OnForeground", "OnActive", "OnInactive", "OnBackground", "OnStop", "Destroyed"}));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
