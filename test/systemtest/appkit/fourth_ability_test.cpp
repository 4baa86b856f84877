// The kit bundle's intent-filter ability on the simulated device: its case
// table, its terminating command subscriber and its lifecycle reports.
#include <algorithm>
#include <string>
#include <vector>

#include "appkit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string FOURTH_REQUEST = "requ_com_qova_ostrl_appkit_fourth_ability";
const std::string FOURTH_RESPONSE = "resp_com_qova_ostrl_appkit_fourth_ability";
const std::string COMMAND_ERROR = "OnReceiveEvent: CommonEventData error(";
const std::string DISPATCH_ERROR = "SkillsApiStByCode error";
// A command that always answers "1": the probe that shows an earlier
// command silent.
const std::string PROBE = "SkillsApi_84_0";

// Interface index and the number of its cases.
struct Interface {
    int index;
    int cases;
};
const Interface CASE_TABLE[] = {
    {84, 1}, {85, 3}, {86, 7}, {87, 3}, {88, 9},       // actions
    {89, 1}, {90, 3}, {91, 7}, {92, 3}, {93, 9},       // entities
    {94, 1}, {95, 3}, {96, 7}, {97, 3}, {98, 9},       // authorities
    {99, 1}, {100, 3}, {101, 7}, {102, 3}, {103, 9},   // schemes
    {104, 1}, {105, 3}, {106, 7}, {107, 3}, {108, 9},  // scheme-specific parts
    {112, 2}, {113, 2}, {114, 2}, {115, 1}, {116, 6}, {117, 6}, {118, 6}, {119, 1},  // paths
    {120, 2}, {121, 2}, {122, 2}, {123, 1}, {124, 9}, {125, 9}, {126, 9}, {127, 3},
    {131, 2}, {132, 2}, {133, 2}, {134, 1}, {135, 6}, {136, 6}, {137, 6}, {138, 1},  // types
    {139, 2}, {140, 2}, {141, 2}, {142, 1}, {143, 9}, {144, 9}, {145, 9}, {146, 9},
    {147, 5}, {148, 5}, {149, 6}, {150, 4}, {152, 4}, {153, 4},  // whole filters
};

std::string Command(int apiIndex, int caseIndex)
{
    return "SkillsApi_" + std::to_string(apiIndex) + "_" + std::to_string(caseIndex);
}

size_t CountLines(const PeloraDFX::LogCapture &log, const std::string &part)
{
    const std::vector<std::string> texts = log.Texts();
    return std::count_if(texts.begin(), texts.end(),
        [&part](const std::string &text) { return text.find(part) != std::string::npos; });
}

class FourthAbilityTest : public KitDriverTest {
protected:
    // Starts FourthAbility and waits until it is active.
    void StartFourth()
    {
        ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "FourthAbility"), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({FOURTH_RESPONSE, std::string("FourthAbility:OnStart"), 0}, DEADLINE));
        ASSERT_TRUE(driver_.WaitForNext({FOURTH_RESPONSE, std::string("FourthAbility:OnActive"), 0}, DEADLINE));
    }

    // Sends a command; its verdict, the first response with the same code.
    std::optional<RecordedEvent> Ask(const std::string &data, int code)
    {
        if (!driver_.Publish(FOURTH_REQUEST, code, data)) {
            return std::nullopt;
        }
        return driver_.WaitForNext({FOURTH_RESPONSE, {}, code}, DEADLINE);
    }

    // Sends a command that must publish nothing, then the probe: nothing may
    // come on the response event between the command and the probe's answer.
    void ExpectSilent(const std::string &data, int code, int probeCode)
    {
        ASSERT_TRUE(driver_.Publish(FOURTH_REQUEST, code, data));
        auto request = driver_.WaitForNext({FOURTH_REQUEST, data, code}, DEADLINE);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->receivers, 1u);
        auto probe = Ask(PROBE, probeCode);
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->data, "1");
        for (const auto &between : driver_.EventsBetween(request->sequence, probe->sequence)) {
            EXPECT_NE(between.name, FOURTH_RESPONSE) << between.data << " code " << between.code;
        }
    }
};

// Every case of the table answers "1" with the code of its request.
TEST_F(FourthAbilityTest, EveryCaseReportsOne)
{
    StartFourth();
    int code = 0;
    int cases = 0;
    for (const auto &api : CASE_TABLE) {
        for (int caseIndex = 0; caseIndex < api.cases; caseIndex++) {
            const std::string command = Command(api.index, caseIndex);
            SCOPED_TRACE(command);
            auto answer = Ask(command, ++code);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->data, "1");
            cases++;
        }
    }
    EXPECT_EQ(cases, 275);
}

// Indices the table does not hold publish nothing and log the dispatcher's
// error: the index just past each list, a negative one, and the interfaces
// without entries.
TEST_F(FourthAbilityTest, AbsentIndicesPublishNothing)
{
    std::vector<std::string> commands;
    for (const auto &api : CASE_TABLE) {
        commands.push_back(Command(api.index, api.cases));
    }
    for (int absent : {0, 83, 109, 110, 111, 128, 129, 130, 151, 154}) {
        commands.push_back(Command(absent, 0));
    }
    commands.push_back(Command(88, -1));
    commands.push_back("SkillsApi_x_y");       // no number: interface 0
    commands.push_back("SkillsApi_88x_9y");    // digits then letters: 88, 9
    commands.push_back("SkillsApi_99999999999_0");

    PeloraDFX::LogCapture log;
    StartFourth();
    int code = 0;
    for (const auto &command : commands) {
        SCOPED_TRACE(command);
        log.Clear();
        const int commandCode = ++code;
        ExpectSilent(command, commandCode, ++code);
        EXPECT_EQ(CountLines(log, DISPATCH_ERROR), 1u);
        EXPECT_FALSE(log.HasPart(COMMAND_ERROR));
    }
}

// Data the subscriber cannot run: logged with the whole data, nothing
// published. A known key with too few parts is among them.
TEST_F(FourthAbilityTest, CommandsItCannotRunAreLogged)
{
    const char *const rows[] = {"SkillsApi_88", "SkillsApi", "SkillsApi_", "skillsapi_88_0", "Ability_154_0",
        "Want_1_2", "", "_88_0", "terminateability"};
    PeloraDFX::LogCapture log;
    StartFourth();
    int code = 0;
    for (const char *data : rows) {
        SCOPED_TRACE(data);
        log.Clear();
        const int commandCode = ++code;
        ExpectSilent(data, commandCode, ++code);
        EXPECT_TRUE(log.HasPart("] " + COMMAND_ERROR + data + ")"));
        EXPECT_TRUE(log.HasPart(std::string("KitTestEventSubscriber::OnReceiveEvent:data=") + data));
        EXPECT_TRUE(log.HasPart("KitTestEventSubscriber::OnReceiveEvent:code=" + std::to_string(commandCode)));
        EXPECT_TRUE(log.HasPart("KitTestEventSubscriber::OnReceiveEvent:event=" + FOURTH_REQUEST));
        EXPECT_FALSE(log.HasPart(DISPATCH_ERROR));
    }
}

// Extra parts after the case index are ignored; a command on another event
// never reaches the ability.
TEST_F(FourthAbilityTest, ExtraPartsAndOtherEvents)
{
    StartFourth();
    for (const char *data : {"SkillsApi_88_8_x", "SkillsApi_88_8_", "SkillsApi_ 88_+8"}) {
        SCOPED_TRACE(data);
        auto answer = Ask(data, 7);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->data, "1");
    }
    ASSERT_TRUE(driver_.Publish("requ_com_qova_ostrl_appkit_third_ability", 8, PROBE));
    auto other = driver_.WaitForNext({"requ_com_qova_ostrl_appkit_third_ability", {}, 8}, DEADLINE);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->receivers, 0u);
}

// "TerminateAbility", alone or followed by further parts, ends the ability:
// it asks the device itself, its last reports come in order and no request
// reaches it afterwards.
class FourthTerminateTest : public FourthAbilityTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(FourthTerminateTest, EndsTheAbility)
{
    StartFourth();
    ASSERT_TRUE(driver_.Publish(FOURTH_REQUEST, 5, GetParam()));
    ASSERT_TRUE(driver_.WaitForNext({FOURTH_RESPONSE, std::string("FourthAbility:OnStop"), 0}, DEADLINE));
    ASSERT_TRUE(driver_.WaitForStep({KIT_BUNDLE, "FourthAbility", "Destroyed"}, DEADLINE));

    std::vector<std::string> reports;
    for (const auto &event : driver_.Events()) {
        if (event.name == FOURTH_RESPONSE) {
            EXPECT_EQ(event.code, 0);
            reports.push_back(event.data);
        }
    }
    const std::vector<std::string> expected = {"FourthAbility:OnStart", "FourthAbility:OnActive",
        "FourthAbility:OnInactive", "FourthAbility:OnBackground", "FourthAbility:OnStop"};
    EXPECT_EQ(reports, expected);
    const std::vector<JournalEntry> journal = driver_.Journal();
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const JournalEntry &entry) {
        return entry.request == "TerminateAbility" && entry.abilityName == "FourthAbility" &&
               entry.result == ERR_OK;
    }));

    ASSERT_TRUE(driver_.Publish(FOURTH_REQUEST, 6, PROBE));
    auto late = driver_.WaitForNext({FOURTH_REQUEST, {}, 6}, DEADLINE);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->receivers, 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, FourthTerminateTest,
    ::testing::Values("TerminateAbility", "TerminateAbility_88_0", "TerminateAbility_"));

// Covered by another page and uncovered: every step is reported, with the
// ability's name and code 0, after the base callback.
TEST_F(FourthAbilityTest, LifecycleReports)
{
    PeloraDFX::LogCapture log;
    StartFourth();
    ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({FOURTH_RESPONSE, std::string("FourthAbility:OnBackground"), 0}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({FOURTH_RESPONSE, std::string("FourthAbility:OnActive"), 0}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "FourthAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({FOURTH_RESPONSE, std::string("FourthAbility:OnStop"), 0}, DEADLINE));

    std::vector<std::string> reports;
    for (const auto &event : driver_.Events()) {
        if (event.name == FOURTH_RESPONSE) {
            reports.push_back(event.data);
        }
    }
    const std::vector<std::string> expected = {"FourthAbility:OnStart", "FourthAbility:OnActive",
        "FourthAbility:OnInactive", "FourthAbility:OnBackground", "FourthAbility:OnForeground",
        "FourthAbility:OnActive", "FourthAbility:OnInactive", "FourthAbility:OnBackground", "FourthAbility:OnStop"};
    EXPECT_EQ(reports, expected);
    for (const char *line : {"FourthAbility::onStart", "FourthAbility::OnActive", "FourthAbility::OnInactive",
             "FourthAbility::OnBackground", "FourthAbility::OnForeground", "FourthAbility::onStop"}) {
        EXPECT_TRUE(log.HasPart(std::string("] ") + line)) << line;
    }
    EXPECT_TRUE(log.HasPart("[fourth_ability(OnStart):"));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
