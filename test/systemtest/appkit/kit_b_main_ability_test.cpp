// Kit B's MainAbility on the simulated device: its getter cases, the caller
// it reports, and its start of kit A's SecondAbility, which then reports
// kit B's page as its caller.
#include "context_kit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string KIT_A_MAIN_URI = "/com.qova.ostrl.AppKitA/MainAbility";
const std::string KIT_B_MAIN_URI = "/com.qova.ostrl.AppKitB/MainAbility";

using KitBMainTest = ContextKitTest;

TEST_F(KitBMainTest, OnlyTheThirdCaseOfEachGetterHasABody)
{
    const std::vector<GetterRow> rows = {
        {181, "--x"}, {182, "--x"}, {183, "--x"}, {184, "--x"}, {185, "--x"}, {186, "--x"}, {188, "-"},
        {192, "--x"}, {193, "--x"}, {194, "--x"}, {196, "-"}, {198, "-"}, {199, "-"}, {200, "--x"},
        {201, "--x"}, {203, "--"}, {204, "-"}, {205, "--x"}, {206, "--x"},
    };
    Start(KIT_B_MAIN);
    int code = 0;
    ExpectGetterRows(KIT_B_MAIN, rows, code);
    // Started by the driver, it has no caller; the first caller cases are
    // empty.
    const CommandTarget kitB = Target(KIT_B_MAIN);
    ExpectAnswerRow(kitB, kitB.request, "Ability_197_0", std::nullopt, code);
    ExpectAnswerRow(kitB, kitB.request, "Ability_197_1", std::string(""), code);
    ExpectAnswerRow(kitB, kitB.request, "Ability_202_0", std::nullopt, code);
    ExpectAnswerRow(kitB, kitB.request, "Ability_202_1", std::string(""), code);
    // Kit A's main event does not reach it.
    ExpectAnswerRow(kitB, "requ_com_qova_ostrl_appkit_first", "Ability_193_2", std::nullopt, code);
    // 203 and 204 are empty here: nothing was started and the page runs on.
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(StartsBy(KIT_B_MAIN, 0).empty());
    const auto running = driver_.GetDevice().GetRunningAbilities();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].bundleName, KIT_B);
}

// Kit A's MainAbility starts kit B's page second in its S2 cases.
TEST_F(KitBMainTest, ReportsKitAMainAsItsCaller)
{
    const char *const starters[] = {"Ability_197_1", "Ability_202_1", "Ability_203_1"};
    int code = 0;
    for (const char *starter : starters) {
        SCOPED_TRACE(starter);
        Start(KIT_A_MAIN);
        const uint64_t mark = driver_.LastSequence();
        ASSERT_TRUE(driver_.Publish(KIT_A_MAIN.request, 1, starter));
        WaitStarted(KIT_B_MAIN, mark);
        ExpectAnswerRow(Target(KIT_B_MAIN), KIT_B_MAIN.request, "Ability_197_1", KIT_A_MAIN_URI, code);
        ExpectAnswerRow(Target(KIT_B_MAIN), KIT_B_MAIN.request, "Ability_202_1", KIT_A, code);
        EndAll();
    }
}

// The third caller cases of kit B start kit A's SecondAbility (no report),
// which then names kit B's page as its caller.
TEST_F(KitBMainTest, StartsKitASecondAsItsCaller)
{
    const char *const starters[] = {"Ability_197_2", "Ability_202_2"};
    int code = 0;
    for (const char *starter : starters) {
        SCOPED_TRACE(starter);
        Start(KIT_B_MAIN);
        const uint64_t journalMark = LastJournalSequence();
        const uint64_t mark = driver_.LastSequence();
        ExpectAnswerRow(Target(KIT_B_MAIN), KIT_B_MAIN.request, starter, std::nullopt, code);
        WaitStarted(KIT_A_SECOND, mark);
        const auto starts = StartsBy(KIT_B_MAIN, journalMark);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_NE(starts[0].arguments.find("SecondAbility"), std::string::npos) << starts[0].arguments;
        EXPECT_NE(starts[0].arguments.find("operator"), std::string::npos) << starts[0].arguments;
        ExpectAnswerRow(Target(KIT_A_SECOND), KIT_A_SECOND.request, "Ability_197_0", KIT_B_MAIN_URI, code);
        ExpectAnswerRow(Target(KIT_A_SECOND), KIT_A_SECOND.request, "Ability_202_1", KIT_B, code);
        ExpectAnswerRow(Target(KIT_A_SECOND), KIT_A_SECOND.request, "Ability_197_2", KIT_B_MAIN_URI, code);
        EndAll();
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
