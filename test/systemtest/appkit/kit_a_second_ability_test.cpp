// Kit A's SecondAbility on the simulated device: its getter cases, the
// callers it reports when kit A's MainAbility, kit B's MainAbility or the
// driver started it, and the latch of its third caller cases.
#include "context_kit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string KIT_A_MAIN_URI = "/com.qova.ostrl.AppKitA/MainAbility";
const std::string KIT_B_MAIN_URI = "/com.qova.ostrl.AppKitB/MainAbility";

class KitASecondTest : public ContextKitTest {
protected:
    // Starts kit A's MainAbility and has it start SecondAbility with `data`.
    void StartThroughKitAMain(const std::string &data)
    {
        Start(KIT_A_MAIN);
        const uint64_t mark = driver_.LastSequence();
        ASSERT_TRUE(driver_.Publish(KIT_A_MAIN.request, 1, data));
        WaitStarted(KIT_A_SECOND, mark);
    }

    bool SecondRunning()
    {
        for (const auto &ability : driver_.GetDevice().GetRunningAbilities()) {
            if (ability.bundleName == KIT_A && ability.abilityName == "SecondAbility") {
                return true;
            }
        }
        return false;
    }
};

TEST_F(KitASecondTest, OnlyTheSecondCaseOfEachGetterHasABody)
{
    const std::vector<GetterRow> rows = {
        {181, "-x-"}, {182, "-x-"}, {183, "-x-"}, {184, "-x-"}, {185, "-x-"}, {186, "-x-"}, {188, "-"},
        {192, "-x-"}, {193, "-x-"}, {194, "-x-"}, {196, "-"}, {198, "-"}, {199, "-"}, {200, "-x-"},
        {201, "-x-"}, {203, "--"}, {204, "-"}, {205, "-x-"}, {206, "-x-"},
    };
    PeloraDFX::LogCapture log;
    Start(KIT_A_SECOND);
    int code = 0;
    ExpectGetterRows(KIT_A_SECOND, rows, code);
    // The empty cases ran and did nothing: no start, no termination.
    EXPECT_TRUE(log.HasPart("SecondAbility::StartAbilityCase2"));
    EXPECT_TRUE(log.HasPart("SecondAbility::TerminateAbilityCase1"));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(SecondRunning());
    EXPECT_TRUE(StartsBy(KIT_A_SECOND, 0).empty());
    EXPECT_EQ(driver_.GetDevice().GetRunningAbilities().size(), 1u);
}

// Whichever case of kit A's MainAbility started it, the caller is that page.
TEST_F(KitASecondTest, ReportsKitAMainAsItsCaller)
{
    const char *const starters[] = {"Ability_203_0", "Ability_197_0", "Ability_197_2", "Ability_202_1"};
    int code = 0;
    for (const char *starter : starters) {
        SCOPED_TRACE(starter);
        StartThroughKitAMain(starter);
        ExpectAnswerRow(Target(KIT_A_SECOND), KIT_A_SECOND.request, "Ability_197_0", KIT_A_MAIN_URI, code);
        ExpectAnswerRow(Target(KIT_A_SECOND), KIT_A_SECOND.request, "Ability_197_1", KIT_A_MAIN_URI, code);
        ExpectAnswerRow(Target(KIT_A_SECOND), KIT_A_SECOND.request, "Ability_202_0", KIT_A, code);
        ExpectAnswerRow(Target(KIT_A_SECOND), KIT_A_SECOND.request, "Ability_202_1", KIT_A, code);
        EndAll();
    }
}

// Started by the driver: no caller. The first caller cases report empty
// text, the third calling-ability case nothing, and it leaves the latch
// open for the third calling-bundle case.
TEST_F(KitASecondTest, DriverStartHasNoCaller)
{
    Start(KIT_A_SECOND);
    const CommandTarget second = Target(KIT_A_SECOND);
    ExpectReport(second, second.request, "Ability_197_0", 1, std::string(""), 0);
    ExpectReport(second, second.request, "Ability_197_1", 2, std::string(""), 0);
    ExpectReport(second, second.request, "Ability_202_0", 3, std::string(""), 0);
    ExpectReport(second, second.request, "Ability_197_2", 5, std::nullopt, 100);
    ExpectReport(second, second.request, "Ability_202_2", 6, std::string(""), 0);
}

// The third calling-ability and calling-bundle cases share one latch: code
// 0 leaves it open, the first other code closes it on that code.
TEST_F(KitASecondTest, ThirdCallerCasesShareTheLatch)
{
    struct Row {
        const char *data;
        int code;
        std::optional<std::string> answer;
    };
    const Row rows[] = {
        {"Ability_197_2", 0, KIT_A_MAIN_URI},
        {"Ability_202_2", 0, KIT_A},
        {"Ability_197_2", 5, KIT_A_MAIN_URI},  // latched on 5
        {"Ability_202_2", 6, std::nullopt},
        {"Ability_197_2", 6, std::nullopt},
        {"Ability_202_2", 5, KIT_A},
        {"Ability_197_2", 5, KIT_A_MAIN_URI},
        {"Ability_197_2", 0, std::nullopt},
        {"Ability_197_0", 6, KIT_A_MAIN_URI},  // the first cases have no latch
        {"Ability_202_1", 7, KIT_A},
    };
    StartThroughKitAMain("Ability_203_0");
    int probeCode = 1000;
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.data) + " code " + std::to_string(row.code));
        ExpectReport(Target(KIT_A_SECOND), KIT_A_SECOND.request, row.data, row.code, row.answer, ++probeCode);
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
