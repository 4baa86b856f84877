// The process-id reports of bundles O and P: on "resp_st_page_ability_pid_callback"
// with the page's code (10 for O1, 11 for P1) and the pid of its process as
// decimal text, between the base OnStart and the ":OnStart" report; none
// when the platform gives no process information.
#include <string>
#include <vector>

#include "lifecycle_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string O1 = "OstrlAbilityO1";
const std::string P1 = "OstrlAbilityP1";

TEST_F(LifecycleDriverTest, O1ReportsItsPidBeforeItsStart)
{
    const uint64_t before = Start(O, O1);
    ASSERT_NE(AwaitInOrder({{1, O1 + ":OnActive"}}, before), 0u);
    Idle();
    const int pid = PidOf(O);
    ASSERT_NE(pid, 0);
    EXPECT_EQ(ReportsOf({O1}, before, driver_.LastSequence() + 1),
        (std::vector<Report>{{10, std::to_string(pid), PID_EVENT}, {1, O1 + ":OnStart"}, {1, O1 + ":OnActive"}}));
}

TEST_F(LifecycleDriverTest, O1WithoutProcessInformationReportsNoPid)
{
    driver_.GetDevice().SetRefusal(Refusal::PROCESS_INFO, true);
    const uint64_t before = Start(O, O1);
    ASSERT_NE(AwaitInOrder({{1, O1 + ":OnActive"}}, before), 0u);
    Idle();
    EXPECT_EQ(ReportsOf({O1}, before, driver_.LastSequence() + 1),
        (std::vector<Report>{{1, O1 + ":OnStart"}, {1, O1 + ":OnActive"}}));
}

// O1 starts P1, which starts a second O1 in O's process: each instance
// reports the pid of its own process once, the new O1 counting from 1.
TEST_F(LifecycleDriverTest, EachInstanceReportsThePidOfItsProcess)
{
    const uint64_t before = Start(O, O1, {{"targetBundle", P + "," + O}, {"targetAbility", P1 + "," + O1}});
    ASSERT_NE(AwaitInOrder({{1, P1 + ":OnActive"}, {1, O1 + ":OnActive"}}, before), 0u);
    Idle();
    const std::string oPid = std::to_string(PidOf(O));
    const std::string pPid = std::to_string(PidOf(P));
    EXPECT_NE(oPid, pPid);
    const std::vector<Report> expected = {{10, oPid, PID_EVENT}, {1, O1 + ":OnStart"}, {1, O1 + ":OnActive"},
        {11, pPid, PID_EVENT}, {1, P1 + ":OnStart"}, {1, P1 + ":OnActive"}, {10, oPid, PID_EVENT},
        {1, O1 + ":OnStart"}, {1, O1 + ":OnActive"}};
    std::vector<Report> seen;
    for (const auto &report : ReportsOf({O1, P1}, before, driver_.LastSequence() + 1)) {
        // The background steps of the covered pages come in between.
        if (report.event == PID_EVENT || report.data.find(":OnStart") != std::string::npos ||
            report.data.find(":OnActive") != std::string::npos) {
            seen.push_back(report);
        }
    }
    EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
