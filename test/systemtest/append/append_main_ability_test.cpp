// Append A's MainAbility on the simulated device: its nine cases, its
// command parsing, its caller notification and its lifecycle reports.
#include "append_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

class AppendMainTest : public AppendDriverTest {
protected:
    void SetUp() override { Install({"CrellowA", "CrellowB", "DeviceTestPage"}); }

    CommandTarget Main() const { return {APPEND_A_MAIN.request, APPEND_A_MAIN.response, "Ability_0_0"}; }
};

// The cases on a page the driver started, in an order where the colour
// mode is read before and after it is set.
TEST_F(AppendMainTest, CasesOnAFreshPage)
{
    struct Row {
        const char *data;
        const char *verdict;
    };
    const Row rows[] = {
        {"Ability_0_0", "1"},    // OnSetCallerCase1
        {"Ability_0_0_5", "1"},  // a fourth part is ignored
        {"Ability_8_0", "1"},    // orientation 0
        {"Ability_9_0", "1"},    // the preferences directory of this page
        {"Ability_13_0", "1"},   // the page its mission began with
        {"Ability_11_0", "1"},   // colour mode never set: -1
        {"Ability_12_0", "1"},   // set to 0 and read back
        {"Ability_11_0", "0"},   // now 0
        {"Ability_12_0", "1"},
    };
    StartPage(APPEND_A_MAIN);
    int code = 10;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        ExpectAnswerRow(Main(), APPEND_A_MAIN.request, row.data, std::string(row.verdict), code);
    }
    const auto journal = driver_.Journal();
    size_t colourSets = 0;
    for (const auto &entry : journal) {
        if (entry.request == "SetColorMode" && entry.bundleName == APPEND_A) {
            EXPECT_EQ(entry.arguments, "mode=0");
            colourSets++;
        }
    }
    EXPECT_EQ(colourSets, 2u);
}

TEST_F(AppendMainTest, CommandsOutsideTheTableRunNothing)
{
    struct Row {
        const char *event;
        const char *data;
        bool logsError;
    };
    const Row rows[] = {
        {"requ_com_qova_ostrl_appkit_first", "Ability_2_0", false},   // no such interface
        {"requ_com_qova_ostrl_appkit_first", "Ability_7_1", false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_0_1", false},   // past the list of one
        {"requ_com_qova_ostrl_appkit_first", "Ability_0_-1", false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_14_0", false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_0", false},     // too few parts
        {"requ_com_qova_ostrl_appkit_first", "TerminateAbility", false},
        {"requ_com_qova_ostrl_appkit_first", "Want_0_0", true},       // unknown key
        {"requ_com_qova_ostrl_appkit_first", "Ability_x_0", true},    // not a number
        {"requ_com_qova_ostrl_appkit_first", "Ability_0_-", true},
        {"requ_com_qova_ostrl_appkit_first", "Ability_4294967296_0", true},  // out of the int range
        {"requ_com_qova_ostrl_appkit_second", "Ability_0_0", false},  // another ability's event
    };
    PeloraDFX::LogCapture log;
    StartPage(APPEND_A_MAIN);
    int code = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        ExpectAnswerRow(Main(), row.event, row.data, std::nullopt, code);
        const std::string error = std::string("OnReceiveEvent: CommonEventData error(") + row.data + ")";
        EXPECT_EQ(log.HasPart(error), row.logsError) << error;
    }
    EXPECT_TRUE(log.HasPart("FirstEventSubscriber::OnReceiveEvent:event=requ_com_qova_ostrl_appkit_first"));
    EXPECT_TRUE(log.HasPart("FirstEventSubscriber::OnReceiveEvent:data=Ability_2_0"));
    EXPECT_TRUE(log.HasPart("] MainAbility::TestAbility"));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(Running(APPEND_A, "MainAbility"));
}

// Both Wants, in order: append A's SecondAbility (a service), then append
// B's MainAbility.
TEST_F(AppendMainTest, StartAbilitiesStartsBothInOrder)
{
    StartPage(APPEND_A_MAIN);
    const uint64_t mark = driver_.LastSequence();
    int code = 6;
    ExpectAnswerRow(Main(), APPEND_A_MAIN.request, "Ability_10_0", std::string("1"), code);
    auto second = driver_.WaitForEvent({APPEND_A_SECOND.lifecycle, std::string("onStart"), 200}, DEADLINE, mark);
    ASSERT_TRUE(second);
    ASSERT_TRUE(driver_.WaitForEvent({APPEND_A_SECOND.lifecycle, std::string("OnActive"), 200}, DEADLINE,
        second->sequence));
    ASSERT_TRUE(driver_.WaitForEvent({APPEND_B_MAIN.lifecycle, std::string("onStart"), 300}, DEADLINE, mark));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    std::vector<std::string> starts;
    for (const auto &entry : driver_.Journal()) {
        if (entry.request == "StartAbility" && entry.bundleName == APPEND_A) {
            starts.push_back(entry.arguments);
        }
    }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0].find("SecondAbility"), std::string::npos) << starts[0];
    EXPECT_NE(starts[1].find(APPEND_B), std::string::npos) << starts[1];
}

// Its one start has start id 1: the page ends, after its "1".
TEST_F(AppendMainTest, TerminateAbilityResultEndsThePage)
{
    StartPage(APPEND_A_MAIN);
    int code = 20;
    ExpectAnswerRow(Main(), APPEND_A_MAIN.request, "Ability_7_0", std::string("1"), code);
    ASSERT_TRUE(WaitReport(APPEND_A_MAIN, "OnStop"));
    bool journaled = false;
    for (const auto &entry : driver_.Journal()) {
        journaled = journaled || (entry.request == "TerminateAbilityResult" && entry.arguments == "startId=1");
    }
    EXPECT_TRUE(journaled);
}

// Started by another page: OnSetCaller is reported before onStart, and the
// page is not the first of its mission.
TEST_F(AppendMainTest, StartedByAnotherPage)
{
    StartThroughStarter(APPEND_A_MAIN);
    auto caller = WaitReport(APPEND_A_MAIN, "OnSetCaller");
    ASSERT_TRUE(caller);
    auto start = WaitReport(APPEND_A_MAIN, "onStart");
    ASSERT_TRUE(start);
    ASSERT_TRUE(WaitReport(APPEND_A_MAIN, "OnActive"));
    int code = 0;
    ExpectAnswerRow(Main(), APPEND_A_MAIN.request, "Ability_13_0", std::string("0"), code);
    ExpectAnswerRow(Main(), APPEND_A_MAIN.request, "Ability_0_0", std::string("1"), code);
}

// Removing the mission: "1" first, then every page of it ends, top first.
TEST_F(AppendMainTest, TerminateAndRemoveMissionEndsTheMission)
{
    StartThroughStarter(APPEND_A_MAIN);
    ASSERT_TRUE(WaitReport(APPEND_A_MAIN, "OnActive"));
    int code = 0;
    ExpectAnswerRow(Main(), APPEND_A_MAIN.request, "Ability_1_0", std::string("1"), code);
    auto stop = WaitReport(APPEND_A_MAIN, "OnStop");
    ASSERT_TRUE(stop);
    auto starterStop = driver_.WaitForStep({TEST_PAGE_BUNDLE, "Starter", "OnStop"}, DEADLINE);
    ASSERT_TRUE(starterStop);
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(driver_.GetDevice().GetRunningAbilities().empty());
    bool removed = false;
    for (const auto &entry : driver_.Journal()) {
        removed = removed || (entry.request == "TerminateAndRemoveMission" && entry.bundleName == APPEND_A);
    }
    EXPECT_TRUE(removed);
}

// Started by the driver, covered by another page, uncovered, terminated:
// every report with code 100, and no caller report.
TEST_F(AppendMainTest, LifecycleReports)
{
    PeloraDFX::LogCapture log;
    StartPage(APPEND_A_MAIN);
    ASSERT_EQ(driver_.StartAbility(TEST_PAGE_BUNDLE, "PageA"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_MAIN, "OnBackground"));
    ASSERT_EQ(driver_.TerminateAbility(TEST_PAGE_BUNDLE, "PageA"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_MAIN, "OnActive"));
    ASSERT_EQ(driver_.TerminateAbility(APPEND_A, "MainAbility"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_MAIN, "OnStop"));
    const std::vector<Report> expected = {{100, "onStart"}, {100, "OnActive"}, {100, "OnInactive"},
        {100, "OnBackground"}, {100, "OnForeground"}, {100, "OnActive"}, {100, "OnInactive"}, {100, "OnBackground"},
        {100, "OnStop"}};
    EXPECT_EQ(Reports(APPEND_A_MAIN.lifecycle), expected);
    EXPECT_TRUE(log.HasPart("] MainAbility::Init"));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
