// The want-agent pages: an agent per trigger kind, the success report once
// the platform completes the trigger, and what happens when the platform
// gives no agent or refuses the trigger.
#include "visibility_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::ERR_PERMISSION_DENIED;
using Errors = std::vector<ErrCode>;
using Strings = std::vector<std::string>;

// Both outcomes carry code 0 and start with the colon, where ability reports have their name. The
// expectations below therefore list ":" beside the ability names to cover them.
const Report SUCCESS{0, ":TriggerWantAgentSuccess"};
const Report NO_AGENT{0, ":GetWantAgentFail"};

// AgentReports reads only as far as the latest sequence at the moment of the call, so a test has
// to let the device go idle first or a late report is missed.
class VisibilityWantAgentsTest : public VisibilityDriverTest {
protected:
    // Reports of the want-agent words (they carry no ability name).
    std::vector<Report> AgentReports(uint64_t from) const { return ReportsOf({":"}, from, driver_.LastSequence() + 1); }
};

TEST_F(VisibilityWantAgentsTest, APageAgentStartsTheTargetAndReportsTheSuccess)
{
    const uint64_t before = Start(PA, "VantissePageA2", Targets("TriggerWantAgentPageAbility", SB,
        "VantissePageB1"));
    // The completion comes once the start is carried out: after the page it
    // covers went to the background.
    ExpectExactly({"VantissePageA2", "VantissePageB1", ":"}, {{0, "VantissePageA2:Init"},
        {1, "VantissePageA2:OnStart"}, {1, "VantissePageA2:OnActive"}, {1, "VantissePageA2:OnInactive"},
        {0, "VantissePageB1:Init"}, {1, "VantissePageB1:OnStart"}, {1, "VantissePageB1:OnActive"},
        {1, "VantissePageA2:OnBackground"}, SUCCESS}, before);
    // The size is asserted, not just expected, because made[0] is read next.
    auto made = RequestsOf("GetWantAgent", "VantissePageA2");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NE(made[0].arguments.find("operationType=1 requestCode=0 flags=3"), std::string::npos)
        << made[0].arguments;
    EXPECT_EQ(made[0].result, ERR_OK);
    EXPECT_TRUE(log_.HasPart("VantissePageA2::StartOtherAbility():WantAgentHelper::TriggerWantAgent end."));
}

TEST_F(VisibilityWantAgentsTest, AServiceAgentStartsTheServiceWithACommand)
{
    // Unlike the page target, a service covers nothing: VantissePageB2 gets neither OnInactive nor
    // OnBackground, and the success follows the service's OnCommand.
    const uint64_t before = Start(SB, "VantissePageB2", Targets("TriggerWantAgentServiceAbility", SB,
        "VantisseService"));
    ExpectExactly({"VantissePageB2", "VantisseService", ":"}, {{0, "VantissePageB2:Init"},
        {1, "VantissePageB2:OnStart"}, {1, "VantissePageB2:OnActive"}, {1, "VantisseService:OnStart"},
        {1, "VantisseService:OnCommand"}, SUCCESS}, before);
    auto made = RequestsOf("GetWantAgent", "VantissePageB2");
    ASSERT_EQ(made.size(), 1u);
    // The agent kind follows the trigger type: 3 for this service trigger, against 1 for the page
    // trigger above.
    EXPECT_NE(made[0].arguments.find("operationType=3"), std::string::npos) << made[0].arguments;
}

TEST_F(VisibilityWantAgentsTest, NoAgentIsReportedAndNothingStarts)
{
    // This has to precede Start, since the page asks for its agent while it is still starting.
    driver_.GetDevice().SetRefusal(Refusal::WANT_AGENT, true);
    const uint64_t before = Start(PA, "VantissePageA2", Targets("TriggerWantAgentServiceAbility", SB,
        "VantisseService"));
    // The failure lands between OnStart and OnActive, whereas a success arrives last, after the
    // target has started. VantisseService is listed with no expected report, so any report from it
    // fails the test.
    ExpectExactly({"VantissePageA2", "VantisseService", ":"}, {{0, "VantissePageA2:Init"},
        {1, "VantissePageA2:OnStart"}, NO_AGENT, {1, "VantissePageA2:OnActive"}}, before);
    EXPECT_TRUE(log_.HasPart("VantissePageA2::StartOtherAbility():GetWantAgent is nullptr."));
    EXPECT_TRUE(RequestsOf("TriggerWantAgent").empty());
}

TEST_F(VisibilityWantAgentsTest, ATriggerForAnInvisibleServiceIsRefusedWithoutASuccess)
{
    const uint64_t before = Start(PA, "VantissePageA2", Targets("TriggerWantAgentServiceAbility", SB,
        "VantisseServiceA1"));
    ExpectExactly({"VantissePageA2", "VantisseServiceA1", ":"}, {{0, "VantissePageA2:Init"},
        {1, "VantissePageA2:OnStart"}, {1, "VantissePageA2:OnActive"}}, before);
    // Comparing the whole list also fixes the count: one trigger, refused, with no retry.
    EXPECT_EQ(ResultsOf("TriggerWantAgent", "VantissePageA2"), Errors{ERR_PERMISSION_DENIED});
    EXPECT_TRUE(RequestsOf("StartAbility", "VantissePageA2").empty());
}

TEST_F(VisibilityWantAgentsTest, TheAgentsWantCarriesTheRestOfTheChain)
{
    // The comma lists pair up by position: TriggerWantAgentPageAbility goes with VantissePageB1,
    // then Service with VantisseService, both in SB.
    const uint64_t before = Start(PA, "VantissePageA2", Targets("TriggerWantAgentPageAbility,Service",
        SB + "," + SB, "VantissePageB1,VantisseService"));
    ASSERT_NE(AwaitInOrder({{1, "VantissePageB1:OnActive"}, {1, "VantisseService:OnStart"},
        {1, "VantisseService:OnConnect"}}, before), 0u);
    // Waiting here lets a surplus success arrive before the count is taken.
    Idle();
    std::vector<Report> successes;
    for (const auto &report : AgentReports(before)) {
        if (report == SUCCESS) {
            successes.push_back(report);
        }
    }
    EXPECT_EQ(successes.size(), 1u);
    // The connection is requested by VantissePageB1, not by the page that was started, which shows
    // that the second step travelled in the agent's want.
    EXPECT_EQ(ResultsOf("ConnectAbility", "VantissePageB1"), Errors{ERR_OK});
}

TEST_F(VisibilityWantAgentsTest, DataReleaseInsertsThenReleasesOnlyOnTheServiceBundlesPage)
{
    uint64_t before = Start(SB, "VantissePageB2", Targets("DataRelease", SB, "VantisseData"));
    ExpectExactly({"VantissePageB2", "VantisseData"}, {{0, "VantissePageB2:Init"}, {1, "VantissePageB2:OnStart"},
        {1, "VantisseData:OnStart"}, {1, "VantisseData:Insert"}, {1, "VantissePageB2:OnActive"}}, before);
    Strings helper;
    for (const auto &entry : RequestsOf("DataAbilityHelper", "VantissePageB2")) {
        helper.push_back(entry.arguments);
    }
    // The order matters: the helper is created first and released last.
    EXPECT_EQ(helper, (Strings{"Creator", "Release"}));

    // Taking a new starting sequence keeps the first page's Insert out of the second check.
    before = Start(PA, "VantissePageA2", Targets("DataRelease", SB, "VantisseData"));
    ExpectExactly({"VantissePageA2", "VantisseData"}, {{0, "VantissePageA2:Init"}, {1, "VantissePageA2:OnStart"},
        {1, "VantissePageA2:OnActive"}}, before);
    // VantisseData has already started, so a missing OnStart would prove little here; the absent
    // Insert and the empty helper journal show that this page leaves the data ability alone.
    EXPECT_TRUE(RequestsOf("DataAbilityHelper", "VantissePageA2").empty());
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
