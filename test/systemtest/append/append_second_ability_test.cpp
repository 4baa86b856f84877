// Append A's SecondAbility (a service) and append B's MainAbility on the
// simulated device: their lifecycle reports, and append B's empty table.
#include "append_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

class AppendSecondTest : public AppendDriverTest {
protected:
    void SetUp() override { Install({"CrellowA", "CrellowB", "DeviceTestPage"}); }

    CommandTarget Second() const { return {APPEND_A_SECOND.request, APPEND_A_SECOND.response, "Ability_7_0"}; }
};

// Each start of the service reports its command as "OnActive"; stopping it
// reports "OnStop".
TEST_F(AppendSecondTest, ServiceStartsAndStopReport)
{
    ASSERT_EQ(driver_.StartAbility(APPEND_A, "SecondAbility"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "onStart"));
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "OnActive"));
    ASSERT_EQ(driver_.StartAbility(APPEND_A, "SecondAbility"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "OnActive"));
    ASSERT_EQ(driver_.StopService(APPEND_A, "SecondAbility"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "OnStop"));
    const std::vector<Report> expected = {{200, "onStart"}, {200, "OnActive"}, {200, "OnActive"}, {200, "OnStop"}};
    EXPECT_EQ(Reports(APPEND_A_SECOND.lifecycle), expected);
}

// Started once, its last start id is 1: the case ends it.
TEST_F(AppendSecondTest, TerminateAbilityResultEndsAServiceStartedOnce)
{
    ASSERT_EQ(driver_.StartAbility(APPEND_A, "SecondAbility"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "OnActive"));
    int code = 2;
    ExpectAnswerRow(Second(), APPEND_A_SECOND.request, "Ability_7_0", std::string("1"), code);
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "OnStop"));
}

// Started twice (last start id 2), or only connected (no start id): the
// case reports "0" and the service runs on; the rest of the table is empty.
TEST_F(AppendSecondTest, TerminateAbilityResultRefusesAnotherStartId)
{
    struct Row {
        const char *data;
        std::optional<std::string> answer;
    };
    const Row rows[] = {
        {"Ability_7_0", std::string("0")},
        {"Ability_0_0", std::nullopt},
        {"Ability_7_1", std::nullopt},
        {"Ability_8_0", std::nullopt},
        {"Ability_7", std::nullopt},
        {"Ability_7_0", std::string("0")},
    };
    ASSERT_EQ(driver_.StartAbility(APPEND_A, "SecondAbility"), ERR_OK);
    ASSERT_EQ(driver_.StartAbility(APPEND_A, "SecondAbility"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "OnActive"));
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "OnActive"));
    int code = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        ExpectAnswerRow(Second(), APPEND_A_SECOND.request, row.data, row.answer, code);
    }
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(Running(APPEND_A, "SecondAbility"));
}

// A driver connection: OnConnect reports "OnActive", its end "OnDisconnect";
// a service only connected has no start id to end it by.
TEST_F(AppendSecondTest, ConnectAndDisconnectReport)
{
    ASSERT_EQ(driver_.ConnectAbility(APPEND_A, "SecondAbility"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "onStart"));
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "OnActive"));
    int code = 0;
    ExpectAnswerRow(Second(), APPEND_A_SECOND.request, "Ability_7_0", std::string("0"), code);
    ASSERT_EQ(driver_.DisconnectAbility(APPEND_A, "SecondAbility"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_A_SECOND, "OnDisconnect"));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    const std::vector<Report> expected = {{200, "onStart"}, {200, "OnActive"}, {200, "OnDisconnect"}};
    auto reports = Reports(APPEND_A_SECOND.lifecycle);
    ASSERT_GE(reports.size(), expected.size());
    EXPECT_EQ(std::vector<Report>(reports.begin(), reports.begin() + expected.size()), expected);
}

// Append B takes well-formed commands into its empty table: each reaches
// its dispatcher and none is answered.
TEST_F(AppendSecondTest, AppendBAnswersNoCommand)
{
    const char *const commands[] = {"Ability_0_0", "Ability_7_0", "Ability_10_0", "Ability_181_2", "Ability_-1_0"};
    PeloraDFX::LogCapture log;
    StartPage(APPEND_B_MAIN);
    int code = 0;
    for (const char *data : commands) {
        ASSERT_TRUE(driver_.Publish(APPEND_B_MAIN.request, ++code, data));
    }
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(Reports(APPEND_B_MAIN.response).empty());
    size_t dispatched = 0;
    for (const auto &text : log.Texts()) {
        dispatched += text.find("] MainAbility::TestAbility") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(dispatched, std::size(commands));
    EXPECT_TRUE(log.HasPart("FirstEventSubscriber::OnReceiveEvent:data=Ability_7_0"));
    EXPECT_TRUE(Running(APPEND_B, "MainAbility"));
}

// Started by another page, append B keeps the platform's OnSetCaller:
// nothing is reported for it, and its reports carry code 300.
TEST_F(AppendSecondTest, AppendBHasNoCallerReport)
{
    StartThroughStarter(APPEND_B_MAIN);
    ASSERT_TRUE(WaitReport(APPEND_B_MAIN, "OnActive"));
    ASSERT_TRUE(driver_.WaitForStep({APPEND_B, "MainAbility", "OnSetCaller"}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(APPEND_B, "MainAbility"), ERR_OK);
    ASSERT_TRUE(WaitReport(APPEND_B_MAIN, "OnStop"));
    const std::vector<Report> expected = {{300, "onStart"}, {300, "OnActive"}, {300, "OnInactive"},
        {300, "OnBackground"}, {300, "OnStop"}};
    EXPECT_EQ(Reports(APPEND_B_MAIN.lifecycle), expected);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
