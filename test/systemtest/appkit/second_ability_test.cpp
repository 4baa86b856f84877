// The kit bundle's intent ability on the simulated device: its lifecycle
// reports, its command subscriber and its intent cases.
#include <string>
#include <vector>

#include "appkit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string SECOND_REQUEST = "requ_com_qova_ostrl_appkit_second";
const std::string SECOND_RESPONSE = "resp_com_qova_ostrl_appkit_second";

class SecondAbilityTest : public KitDriverTest {
protected:
    // Starts SecondAbility and waits until it is active.
    void StartSecond()
    {
        ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "SecondAbility"), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({SECOND_RESPONSE, std::string("OnActive"), {}}, DEADLINE));
    }

    std::optional<RecordedEvent> AskSecond(const std::string &data, int code)
    {
        if (!driver_.Publish(SECOND_REQUEST, code, data)) {
            return std::nullopt;
        }
        return driver_.WaitForNext({SECOND_RESPONSE, {}, code}, DEADLINE);
    }

    const CommandTarget target_{SECOND_REQUEST, SECOND_RESPONSE, "Want_0_0"};
};

// Interface index and the number of its cases.
struct Interface {
    int apiIndex;
    int cases;
};
const Interface INTERFACES[] = {
    {0, 1}, {1, 1}, {2, 3}, {3, 3}, {4, 2}, {5, 2}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 3}, {11, 3},
    {12, 3}, {13, 3}, {14, 3}, {15, 4}, {16, 3}, {17, 4}, {18, 3}, {19, 4}, {20, 2}, {21, 24}, {22, 23},
    {23, 5}, {24, 5}, {25, 5}, {26, 5}, {27, 3}, {28, 5}, {29, 5}, {30, 11}, {31, 4}, {32, 4}, {33, 4},
    {34, 23}, {36, 3},
};

std::string Command(int apiIndex, int caseIndex)
{
    return "Want_" + std::to_string(apiIndex) + "_" + std::to_string(caseIndex);
}

// Every case holds on the stand-in platform and echoes the request's code.
TEST_F(SecondAbilityTest, EveryCasePasses)
{
    StartSecond();
    int code = 0;
    for (const auto &interface : INTERFACES) {
        for (int caseIndex = 0; caseIndex < interface.cases; caseIndex++) {
            const std::string command = Command(interface.apiIndex, caseIndex);
            SCOPED_TRACE(command);
            auto answer = AskSecond(command, ++code);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->data, "1");
        }
    }
}

// A request is answered exactly once, also when sent again.
TEST_F(SecondAbilityTest, OneReportPerRequest)
{
    StartSecond();
    const char *const commands[] = {"Want_21_0", "Want_21_0", "Want_22_2", "Want_34_22"};
    int code = 500;
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        ExpectCommandRow(target_, SECOND_REQUEST, command, true, code);
        const uint64_t answered = driver_.Cursor();
        auto probe = AskSecond("Want_0_0", ++code);
        ASSERT_TRUE(probe);
        for (const auto &between : driver_.EventsBetween(answered, probe->sequence)) {
            EXPECT_NE(between.name, SECOND_RESPONSE) << "code " << between.code;
        }
    }
}

// Indices the table lacks, and case indices outside a row, run nothing.
TEST_F(SecondAbilityTest, AbsentCasesPublishNothing)
{
    const char *const commands[] = {"Want_35_0", "Want_37_0", "Want_57_0", "Want_81_0", "Want_84_0",
        "Want_-1_0", "Want_0_1", "Want_1_1", "Want_2_-1", "Want_2_3", "Want_9_4", "Want_17_4", "Want_21_24",
        "Want_22_23", "Want_30_11", "Want_34_23", "Want_36_3"};
    StartSecond();
    int code = 2000;
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        ExpectCommandRow(target_, SECOND_REQUEST, command, false, code);
    }
}

// The plain subscriber's parsing: what runs a case, what is ignored and
// what is logged as a command error. An index that is no int is ignored
// without a log, and the ability goes on serving.
TEST_F(SecondAbilityTest, RequestParsing)
{
    struct Row {
        const char *event;
        const char *data;
        bool answers;
        bool logsError;
    };
    const Row rows[] = {
        {"requ_com_qova_ostrl_appkit_second", "Want_0_0", true, false},
        {"requ_com_qova_ostrl_appkit_second", "Want_0_0_9", true, false},     // extra parts
        {"requ_com_qova_ostrl_appkit_second", "Want_0_0_", true, false},      // trailing separator
        {"requ_com_qova_ostrl_appkit_second", "Want_21abc_0x", true, false},  // digits then letters
        {"requ_com_qova_ostrl_appkit_second", "Want_ +1_+0", true, false},    // space and sign
        {"requ_com_qova_ostrl_appkit_second", "Want_0", false, false},        // too few parts
        {"requ_com_qova_ostrl_appkit_second", "Want", false, false},
        {"requ_com_qova_ostrl_appkit_second", "", false, false},
        {"requ_com_qova_ostrl_appkit_second", "Want_x_0", false, false},      // not a number
        {"requ_com_qova_ostrl_appkit_second", "Want_0_y", false, false},
        {"requ_com_qova_ostrl_appkit_second", "Want__0", false, false},
        {"requ_com_qova_ostrl_appkit_second", "Want_99999999999_0", false, false},  // out of int range
        {"requ_com_qova_ostrl_appkit_second", "Want_0_-99999999999", false, false},
        {"requ_com_qova_ostrl_appkit_second", "WantParams_0_0", false, true}, // unknown key
        {"requ_com_qova_ostrl_appkit_second", "want_0_0", false, true},
        {"requ_com_qova_ostrl_appkit_second", "Ability_154_0", false, true},
        {"resp_com_qova_ostrl_appkit_second_lifecycle", "Want_0_0", false, false},  // another event
        {"requ_com_qova_ostrl_appkit_first", "Want_0_0", false, false},
    };
    PeloraDFX::LogCapture log;
    StartSecond();
    int code = 3000;
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.event) + " " + row.data);
        ExpectCommandRow(target_, row.event, row.data, row.answers, code);
        const int rowCode = row.answers ? code : code - 1;
        const std::string error = std::string("OnReceiveEvent: CommonEventData error(") + row.data + ")";
        EXPECT_EQ(log.HasPart(error), row.logsError) << error;
        if (row.event == SECOND_REQUEST) {
            EXPECT_TRUE(log.HasPart(std::string("SecondEventSubscriber::OnReceiveEvent:data=") + row.data));
            EXPECT_TRUE(log.HasPart("SecondEventSubscriber::OnReceiveEvent:code=" + std::to_string(rowCode)));
            EXPECT_TRUE(log.HasPart("SecondEventSubscriber::OnReceiveEvent:event=" + SECOND_REQUEST));
        }
    }
    EXPECT_TRUE(log.HasPart("[second_ability(TestWant):"));
}

// Started, covered by another page, uncovered, terminated: every report on
// the response event, in order, with the state after the base callback.
TEST_F(SecondAbilityTest, LifecycleReportsInOrder)
{
    const std::string pageBundle = "com.qova.devicetest.page";
    std::string error;
    ASSERT_EQ(driver_.InstallBuilt("DeviceTestPage", TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    PeloraDFX::LogCapture log;

    StartSecond();
    ASSERT_EQ(driver_.StartAbility(pageBundle, "PageA"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({SECOND_RESPONSE, std::string("OnBackground"), {}}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(pageBundle, "PageA"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({SECOND_RESPONSE, std::string("OnActive"), {}}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "SecondAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({SECOND_RESPONSE, std::string("OnStop"), {}}, DEADLINE));
    // No request reaches the stopped ability.
    ASSERT_TRUE(driver_.Publish(SECOND_REQUEST, 1, "Want_0_0"));
    auto late = driver_.WaitForNext({SECOND_REQUEST, {}, 1}, DEADLINE);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->receivers, 0u);

    using Report = std::pair<std::string, int>;
    const std::vector<Report> expected = {
        {"Init", 0}, {"OnStart", 1}, {"OnActive", 2},           // started
        {"OnInactive", 1}, {"OnBackground", 3},                 // PageA on top
        {"OnForeground", 1}, {"OnActive", 2},                   // PageA gone
        {"OnInactive", 1}, {"OnBackground", 3}, {"OnStop", 0},  // terminated
    };
    std::vector<Report> reports;
    for (const auto &event : driver_.Events()) {
        if (event.name == SECOND_RESPONSE) {
            reports.emplace_back(event.data, event.code);
        }
    }
    EXPECT_EQ(reports, expected);

    const char *const lines[] = {"SecondAbility::Init", "SecondAbility::onStart", "SecondAbility::OnActive",
        "SecondAbility::OnInactive", "SecondAbility::OnBackground", "SecondAbility::OnForeground",
        "SecondAbility::onStop"};
    for (const char *line : lines) {
        EXPECT_TRUE(log.HasPart(std::string("] ") + line)) << line;
    }
    EXPECT_TRUE(log.HasPart("[second_ability(Init):"));
}

// Two instances at once (the page is standard: every start makes one):
// each has its own subscriber and table, and a request reaches both.
TEST_F(SecondAbilityTest, TwoInstancesAnswerEach)
{
    StartSecond();
    StartSecond();
    ASSERT_TRUE(driver_.Publish(SECOND_REQUEST, 77, "Want_34_0"));
    auto first = driver_.WaitForNext({SECOND_RESPONSE, {}, 77}, DEADLINE);
    ASSERT_TRUE(first);
    auto second = driver_.WaitForNext({SECOND_RESPONSE, {}, 77}, DEADLINE);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->data, "1");
    EXPECT_EQ(second->data, "1");
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
