// The kit bundle's process-information ability on the simulated device: its
// case table, its terminating command subscriber, its lifecycle reports and
// the start chain it follows.
#include <algorithm>
#include <string>
#include <vector>

#include "appkit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string THIRD_REQUEST = "requ_com_qova_ostrl_appkit_third_ability";
const std::string THIRD_RESPONSE = "resp_com_qova_ostrl_appkit_third_ability";
const std::string DISPATCH_ERROR = "ProcessInfoStByCode error";
// A command that always answers "1".
const std::string PROBE = "ProcessInfoApi_277_0";

// Interface index and the number of its cases.
struct Interface {
    int index;
    int cases;
};
const Interface CASE_TABLE[] = {{273, 4}, {274, 4}, {275, 6}, {276, 9}, {277, 2}, {278, 6}};

std::string Command(int apiIndex, int caseIndex)
{
    return "ProcessInfoApi_" + std::to_string(apiIndex) + "_" + std::to_string(caseIndex);
}

// The ability's own reports (code 0) on the response event, in order.
std::vector<std::string> LifecycleReports(const TestDriver &driver, const std::string &event)
{
    std::vector<std::string> reports;
    for (const auto &recorded : driver.Events()) {
        if (recorded.name == event && recorded.code == 0) {
            reports.push_back(recorded.data);
        }
    }
    return reports;
}

// The requests `ability` made of the device under the name `request`.
std::vector<JournalEntry> RequestsOf(const TestDriver &driver, const std::string &ability, const std::string &request)
{
    std::vector<JournalEntry> found;
    for (const auto &entry : driver.Journal()) {
        if (entry.abilityName == ability && entry.request == request) {
            found.push_back(entry);
        }
    }
    return found;
}

class ThirdAbilityTest : public KitDriverTest {
protected:
    // Starts ThirdAbility with `params` and waits until it is active.
    void StartThird(const std::map<std::string, std::string> &params = {})
    {
        ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "ThirdAbility", params), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({THIRD_RESPONSE, std::string("ThirdAbility:OnStart"), 0}, DEADLINE));
        ASSERT_TRUE(driver_.WaitForNext({THIRD_RESPONSE, std::string("ThirdAbility:OnActive"), 0}, DEADLINE));
    }

    std::optional<RecordedEvent> Ask(const std::string &data, int code)
    {
        if (!driver_.Publish(THIRD_REQUEST, code, data)) {
            return std::nullopt;
        }
        return driver_.WaitForNext({THIRD_RESPONSE, {}, code}, DEADLINE);
    }
};

TEST_F(ThirdAbilityTest, EveryCaseReportsOne)
{
    StartThird();
    int code = 0;
    for (const auto &api : CASE_TABLE) {
        for (int caseIndex = 0; caseIndex < api.cases; caseIndex++) {
            const std::string command = Command(api.index, caseIndex);
            SCOPED_TRACE(command);
            auto answer = Ask(command, ++code);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->data, "1");
        }
    }
    // The cases on the ability's own record asked the device for it.
    EXPECT_EQ(RequestsOf(driver_, "ThirdAbility", "GetProcessInfo").size(), 4u);
}

// Without process information the cases on the ability's own record fail;
// those on records of their own still pass.
TEST_F(ThirdAbilityTest, RefusedProcessInformation)
{
    StartThird();
    driver_.GetDevice().SetRefusal(Refusal::PROCESS_INFO, true);
    struct Row {
        const char *command;
        const char *verdict;
    };
    const Row rows[] = {
        {"ProcessInfoApi_273_0", "0"}, {"ProcessInfoApi_274_0", "0"}, {"ProcessInfoApi_275_0", "0"},
        {"ProcessInfoApi_275_1", "0"}, {"ProcessInfoApi_273_3", "1"}, {"ProcessInfoApi_276_6", "1"},
    };
    int code = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        auto answer = Ask(row.command, ++code);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->data, row.verdict);
    }
}

// Indices the table does not hold publish nothing and log the dispatcher's
// error; commands the subscriber cannot run log the command error.
TEST_F(ThirdAbilityTest, CommandsThatRunNothing)
{
    struct Row {
        std::string data;
        bool dispatchError;
    };
    std::vector<Row> rows;
    for (const auto &api : CASE_TABLE) {
        rows.push_back({Command(api.index, api.cases), true});
    }
    for (const char *data : {"ProcessInfoApi_272_0", "ProcessInfoApi_279_0", "ProcessInfoApi_273_-1",
             "ProcessInfoApi_x_y"}) {
        rows.push_back({data, true});
    }
    for (const char *data : {"ProcessInfoApi_273", "ProcessInfoApi", "SkillsApi_84_0", ""}) {
        rows.push_back({data, false});
    }
    PeloraDFX::LogCapture log;
    StartThird();
    int code = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        log.Clear();
        ExpectCommandRow({THIRD_REQUEST, THIRD_RESPONSE, PROBE}, THIRD_REQUEST, row.data, false, code);
        EXPECT_EQ(log.HasPart(DISPATCH_ERROR), row.dispatchError);
        EXPECT_EQ(log.HasPart("] OnReceiveEvent: CommonEventData error(" + row.data + ")"), !row.dispatchError);
    }
}

TEST_F(ThirdAbilityTest, TerminateCommandEndsTheAbility)
{
    StartThird();
    ASSERT_TRUE(driver_.Publish(THIRD_REQUEST, 5, "TerminateAbility"));
    ASSERT_TRUE(driver_.WaitForNext({THIRD_RESPONSE, std::string("ThirdAbility:OnStop"), 0}, DEADLINE));
    const std::vector<std::string> expected = {"ThirdAbility:OnStart", "ThirdAbility:OnActive",
        "ThirdAbility:OnInactive", "ThirdAbility:OnBackground", "ThirdAbility:OnStop"};
    EXPECT_EQ(LifecycleReports(driver_, THIRD_RESPONSE), expected);
    ASSERT_TRUE(driver_.Publish(THIRD_REQUEST, 6, PROBE));
    auto late = driver_.WaitForNext({THIRD_REQUEST, {}, 6}, DEADLINE);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->receivers, 0u);
}

// Covered by another page and uncovered: every step is reported after the
// base callback, and the second activation starts and ends nothing.
TEST_F(ThirdAbilityTest, LifecycleReportsAndNoChain)
{
    PeloraDFX::LogCapture log;
    StartThird();
    ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({THIRD_RESPONSE, std::string("ThirdAbility:OnBackground"), 0}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({THIRD_RESPONSE, std::string("ThirdAbility:OnActive"), 0}, DEADLINE));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    const std::vector<std::string> expected = {"ThirdAbility:OnStart", "ThirdAbility:OnActive",
        "ThirdAbility:OnInactive", "ThirdAbility:OnBackground", "ThirdAbility:OnForeground",
        "ThirdAbility:OnActive"};
    EXPECT_EQ(LifecycleReports(driver_, THIRD_RESPONSE), expected);
    EXPECT_TRUE(RequestsOf(driver_, "ThirdAbility", "StartAbility").empty());
    EXPECT_TRUE(RequestsOf(driver_, "ThirdAbility", "TerminateAbility").empty());
    for (const char *line : {"ThirdAbility::onStart", "ThirdAbility::OnActive", "ThirdAbility::OnInactive",
             "ThirdAbility::OnBackground", "ThirdAbility::OnForeground"}) {
        EXPECT_TRUE(log.HasPart(std::string("] ") + line)) << line;
    }
    EXPECT_TRUE(log.HasPart("[third_ability(OnStart):"));
}

// Started with "shouldReturn" naming it and no targets: the first activation
// ends it.
TEST_F(ThirdAbilityTest, ShouldReturnAloneTerminates)
{
    StartThird({{"shouldReturn", "ThirdAbility"}});
    ASSERT_TRUE(driver_.WaitForNext({THIRD_RESPONSE, std::string("ThirdAbility:OnStop"), 0}, DEADLINE));
    EXPECT_TRUE(RequestsOf(driver_, "ThirdAbility", "StartAbility").empty());
    EXPECT_EQ(RequestsOf(driver_, "ThirdAbility", "TerminateAbility").size(), 1u);
}

// One target: it is started with "shouldReturn" only; the ability whose
// name is not listed stays.
TEST_F(ThirdAbilityTest, LastTargetGetsShouldReturnOnly)
{
    StartThird({{"shouldReturn", "SomeAbility"}, {"targetBundle", KIT_BUNDLE}, {"targetAbility", "MainAbility"}});
    ASSERT_TRUE(driver_.WaitForNext({FIRST_LIFECYCLE, std::string("OnActive"), {}}, DEADLINE));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    const auto starts = RequestsOf(driver_, "ThirdAbility", "StartAbility");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].arguments.find("T.shouldReturn=SomeAbility;"), std::string::npos) << starts[0].arguments;
    EXPECT_EQ(starts[0].arguments.find("targetBundle"), std::string::npos) << starts[0].arguments;
    EXPECT_EQ(starts[0].arguments.find("targetAbility"), std::string::npos) << starts[0].arguments;
    EXPECT_TRUE(RequestsOf(driver_, "ThirdAbility", "TerminateAbility").empty());
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
