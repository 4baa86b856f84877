// The second ability-manager bundle's page on the simulated device: started
// directly with its three parameters, and as the far end of the kit's
// hand-overs from both bundles that carry the kit's ability-manager ability
// (end to end: the kit's command, the peer's verdict on the kit's response
// event). Then the two results that a later callback publishes, and input
// that runs nothing.
#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

#include "ability_loader.h"
#include "appkit_driver_test.h"
#include "log_capture.h"
#include "want.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string SECOND_BUNDLE = "com.qova.ostrl.AppKitAbilityManager";
const std::string SECOND_ABILITY = "KitTestAbilityManagerSecond";
const std::string SECOND_REQUEST = "requ_com_qova_ostrl_appkit_manager_second_ability";
const std::string SECOND_LIFECYCLE = "resp_com_qova_ostrl_appkit_manager_second_ability";
const std::string MANAGER_ABILITY = "KitTestAbilityManager";
const std::string MANAGER_REQUEST = "requ_com_qova_ostrl_appkit_manager_ability";
// The kit ability's verdicts and lifecycle reports, and the peer's verdicts.
const std::string MANAGER_RESPONSE = "resp_com_qova_ostrl_appkit_manager_ability";

using Params = std::map<std::string, std::string>;

Params CaseParams(const std::string &api, const std::string &caseIndex, int code)
{
    return {{"apiIndex", api}, {"caseIndex", caseIndex}, {"code", std::to_string(code)}};
}

AAFwk::Want Home()
{
    AAFwk::Want home;
    home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
    return home;
}

class SecondTest : public ::testing::Test {
protected:
    void SetUp() override { Install("KestroAbilityManager"); }

    void Install(const std::string &deliverable)
    {
        std::string error;
        ASSERT_EQ(driver_.InstallBuilt(deliverable, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    }

    // The second ability's report "KitTestAbilityManagerSecond<word>" after
    // sequence `after`.
    std::optional<RecordedEvent> SecondReport(const std::string &word, uint64_t after)
    {
        return driver_.WaitForEvent({SECOND_LIFECYCLE, SECOND_ABILITY + word, 0}, DEADLINE, after);
    }

    std::optional<RecordedEvent> ManagerReport(const std::string &word, uint64_t after)
    {
        return driver_.WaitForEvent({MANAGER_RESPONSE, MANAGER_ABILITY + word, 0}, DEADLINE, after);
    }

    std::optional<RecordedEvent> Verdict(int code, uint64_t after)
    {
        return driver_.WaitForEvent({MANAGER_RESPONSE, {}, code}, DEADLINE, after);
    }

    // The verdicts (reports on the response event with a code of their own)
    // between two sequences.
    std::vector<RecordedEvent> VerdictsBetween(uint64_t from, uint64_t to) const
    {
        std::vector<RecordedEvent> verdicts;
        for (const auto &event : driver_.EventsBetween(from, to)) {
            if (event.name == MANAGER_RESPONSE && event.data.rfind(MANAGER_ABILITY + ":", 0) != 0) {
                verdicts.push_back(event);
            }
        }
        return verdicts;
    }

    // Exactly one verdict between two sequences, with this code and data.
    void ExpectOneVerdictBetween(uint64_t from, uint64_t to, int code, const std::string &data) const
    {
        auto verdicts = VerdictsBetween(from, to);
        ASSERT_EQ(verdicts.size(), 1u);
        EXPECT_EQ(verdicts[0].code, code);
        EXPECT_EQ(verdicts[0].data, data);
    }

    // Starts the second ability with `params`; its OnActive report.
    std::optional<RecordedEvent> StartSecond(const Params &params)
    {
        const uint64_t from = driver_.LastSequence();
        if (driver_.StartAbility(SECOND_BUNDLE, SECOND_ABILITY, params) != ERR_OK) {
            return std::nullopt;
        }
        return SecondReport(":OnActive", from);
    }

    // "TerminateAbility" on its request event; its OnStop report.
    std::optional<RecordedEvent> TerminateSecond()
    {
        const uint64_t from = driver_.LastSequence();
        if (!driver_.Publish(SECOND_REQUEST, 0, "TerminateAbility")) {
            return std::nullopt;
        }
        return SecondReport(":OnStop", from);
    }

    int MissionOfSecond()
    {
        for (const auto &running : driver_.GetDevice().GetRunningAbilities()) {
            if (running.bundleName == SECOND_BUNDLE && running.abilityName == SECOND_ABILITY) {
                return running.missionId;
            }
        }
        return -1;
    }

    // The driver's home start, then the second ability's mission back in
    // front: the report of its OnForeground.
    std::optional<RecordedEvent> HomeAndBack()
    {
        const uint64_t from = driver_.LastSequence();
        if (driver_.StartAbility(Home()) != ERR_OK || !SecondReport(":OnBackground", from)) {
            return std::nullopt;
        }
        if (driver_.GetDevice().MoveMissionToTop(MissionOfSecond()) != ERR_OK) {
            return std::nullopt;
        }
        return SecondReport(":OnForeground", from);
    }

    std::vector<JournalEntry> JournalOf(const std::string &request) const
    {
        std::vector<JournalEntry> found;
        for (const auto &entry : driver_.Journal()) {
            if (entry.request == request) {
                found.push_back(entry);
            }
        }
        return found;
    }

    TestDriver driver_;
};

// Alone on a fresh device, each case publishes its verdict with the code,
// once, before the OnActive report; the cases that need the kit's ability
// under this page fail.
TEST_F(SecondTest, DirectStartTable)
{
    struct Row {
        const char *api;
        const char *caseIndex;
        const char *verdict;
    };
    const Row rows[] = {
        {"220", "0", "1"}, {"220", "1", "0"}, {"220", "2", "1"}, {"220", "3", "1"}, {"220", "4", "1"},
        {"220", "5", "1"}, {"221", "0", "1"}, {"221", "1", "1"}, {"221", "2", "1"},
        {"221", "3", "0"},  // one ability record
        {"221", "4", "0"},  // no record 1 to read
        {"222", "0", "0"}, {"222", "1", "0"}, {"222", "2", "0"},
        {"223", "0", "0"}, {"223", "1", "0"}, {"223", "2", "0"},
    };
    int code = 100;
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.api) + "/" + row.caseIndex);
        const uint64_t from = driver_.LastSequence();
        auto active = StartSecond(CaseParams(row.api, row.caseIndex, ++code));
        ASSERT_TRUE(active);
        ExpectOneVerdictBetween(from, active->sequence, code, row.verdict);
        ASSERT_TRUE(TerminateSecond());
    }
}

// Without its own process information the process-id case fails.
TEST_F(SecondTest, ProcessIdCaseFailsWithoutProcessInformation)
{
    driver_.GetDevice().SetRefusal(Refusal::PROCESS_INFO, true);
    const uint64_t from = driver_.LastSequence();
    auto active = StartSecond(CaseParams("220", "5", 55));
    ASSERT_TRUE(active);
    ExpectOneVerdictBetween(from, active->sequence, 55, "0");
}

// The bundle registers its one page; its log lines carry its own label.
TEST_F(SecondTest, RegistersItsPageAndLogsUnderItsTag)
{
    PeloraDFX::LogCapture log;
    ASSERT_TRUE(StartSecond({}));
    EXPECT_EQ(AppExecFwk::AbilityLoader::GetInstance().GetAbilityNames(SECOND_BUNDLE),
        (std::vector<std::string>{SECOND_ABILITY}));
    auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const PeloraDFX::LogLine &line) {
        return line.tag == "KestroAbilityManager" && line.domain == 0xD002200 &&
            line.text.find("[kit_test_ability_manager_second(OnStart):") == 0;
    }));
}

// A bundle that carries the kit's ability-manager ability, and what the
// peer's verdicts are when that ability hands over.
struct Starter {
    const char *deliverable;
    const char *bundle;
    bool isFirst;  // the first ability-manager bundle
};
void PrintTo(const Starter &starter, std::ostream *out)
{
    *out << starter.deliverable;
}

const Starter KIT{"Talvern", "com.qova.ostrl.AppKit", false};
const Starter FIRST{"KestroAbilityManagerFirst", "com.qova.ostrl.AppKitAbilityManagerFirst", true};

class HandOver : public SecondTest, public ::testing::WithParamInterface<Starter> {
protected:
    void SetUp() override
    {
        SecondTest::SetUp();
        Install(GetParam().deliverable);
        const uint64_t from = driver_.LastSequence();
        ASSERT_EQ(driver_.StartAbility(GetParam().bundle, MANAGER_ABILITY), ERR_OK);
        ASSERT_TRUE(ManagerReport(":OnActive", from));
    }

    // The kit ability's command; the peer's OnActive report.
    std::optional<RecordedEvent> Command(const std::string &data, int code)
    {
        const uint64_t from = driver_.LastSequence();
        if (!driver_.Publish(MANAGER_REQUEST, code, data)) {
            return std::nullopt;
        }
        return SecondReport(":OnActive", from);
    }

    // Ends the peer: the kit ability is active again and the peer stopped.
    void EndPeer()
    {
        const uint64_t from = driver_.LastSequence();
        ASSERT_TRUE(TerminateSecond());
        ASSERT_TRUE(ManagerReport(":OnActive", from));
    }
};

INSTANTIATE_TEST_SUITE_P(Starters, HandOver, ::testing::Values(KIT, FIRST),
    [](const ::testing::TestParamInfo<Starter> &info) { return std::string(info.param.deliverable); });

// Every hand-over of the process, stack and mission families: the peer,
// started over the kit ability in its mission, answers on the kit's response
// event with the command's code. The names of the mission's base, and the
// first ability-manager bundle's process, are there only when that bundle
// hands over.
TEST_P(HandOver, Table)
{
    struct Row {
        const char *command;
        const char *fromFirst;
        const char *fromKit;
    };
    const Row rows[] = {
        {"AbilityManagerApi_220_4", "1", "1"}, {"AbilityManagerApi_220_5", "1", "0"},
        {"AbilityManagerApi_220_6", "1", "1"}, {"AbilityManagerApi_220_7", "1", "1"},
        {"AbilityManagerApi_220_8", "1", "1"}, {"AbilityManagerApi_220_9", "1", "1"},
        {"AbilityManagerApi_221_4", "1", "1"}, {"AbilityManagerApi_221_5", "1", "1"},
        {"AbilityManagerApi_221_6", "1", "1"}, {"AbilityManagerApi_221_7", "1", "1"},
        {"AbilityManagerApi_221_8", "1", "1"},
        {"AbilityManagerApi_222_7", "1", "0"}, {"AbilityManagerApi_222_8", "1", "1"},
        {"AbilityManagerApi_222_9", "1", "0"},
        {"AbilityManagerApi_223_4", "1", "0"}, {"AbilityManagerApi_223_5", "1", "1"},
        {"AbilityManagerApi_223_6", "1", "0"},
    };
    int code = 200;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        const uint64_t from = driver_.LastSequence();
        auto active = Command(row.command, ++code);
        ASSERT_TRUE(active);
        ExpectOneVerdictBetween(from, active->sequence, code, GetParam().isFirst ? row.fromFirst : row.fromKit);
        EndPeer();
    }

    // A hand-over to a peer still in front: the singleton only gets the new
    // want, and the case (its own process in front) runs at its next
    // OnActive, after the home screen and back.
    ASSERT_TRUE(Command("AbilityManagerApi_220_4", ++code));
    const uint64_t from = driver_.LastSequence();
    ASSERT_TRUE(driver_.Publish(MANAGER_REQUEST, ++code, "AbilityManagerApi_220_8"));
    ASSERT_TRUE(SecondReport(":OnNewWant", from));
    auto foreground = HomeAndBack();
    ASSERT_TRUE(foreground);
    auto verdict = Verdict(code, foreground->sequence);
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->data, "1");
    ASSERT_TRUE(SecondReport(":OnActive", verdict->sequence));
    EXPECT_TRUE(VerdictsBetween(from, verdict->sequence).empty());
}

// The move to the top handed over: the home screen comes up, the peer's
// OnBackground moves the two-page mission back, and its next OnActive
// reports "1" with the command's code, once.
TEST_P(HandOver, MoveToTop)
{
    const uint64_t from = driver_.LastSequence();
    ASSERT_TRUE(Command("AbilityManagerApi_224_0", 77));
    const int mission = MissionOfSecond();
    auto background = SecondReport(":OnBackground", from);
    ASSERT_TRUE(background);
    auto foreground = SecondReport(":OnForeground", background->sequence);
    ASSERT_TRUE(foreground);
    auto verdict = Verdict(77, foreground->sequence);
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->data, "1");
    auto active = SecondReport(":OnActive", verdict->sequence);
    ASSERT_TRUE(active);
    EXPECT_TRUE(VerdictsBetween(from, foreground->sequence).empty());

    auto moves = JournalOf("MoveMissionToTop");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].bundleName, SECOND_BUNDLE);
    EXPECT_EQ(moves[0].arguments, "missionId=" + std::to_string(mission));
    EXPECT_EQ(moves[0].result, ERR_OK);

    // Spent: home and back bring only lifecycle reports.
    auto again = HomeAndBack();
    ASSERT_TRUE(again);
    auto activeAgain = SecondReport(":OnActive", again->sequence);
    ASSERT_TRUE(activeAgain);
    EXPECT_TRUE(VerdictsBetween(active->sequence, activeAgain->sequence).empty());
    moves = JournalOf("MoveMissionToTop");
    EXPECT_EQ(std::count_if(moves.begin(), moves.end(),
        [](const JournalEntry &move) { return move.bundleName == SECOND_BUNDLE; }), 1);
}

// Clearing data handed over: the kit ability clears its own bundle's data
// from its OnBackground, the peer reports "1" with the code at its OnStop.
TEST_P(HandOver, ClearData)
{
    const uint64_t from = driver_.LastSequence();
    auto active = Command("AbilityManagerApi_219_0", 88);
    ASSERT_TRUE(active);
    EXPECT_TRUE(VerdictsBetween(from, active->sequence).empty());
    auto stop = TerminateSecond();
    ASSERT_TRUE(stop);
    ExpectOneVerdictBetween(active->sequence, stop->sequence, 88, "1");
    auto clears = JournalOf("ClearUpApplicationData");
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].arguments, GetParam().bundle);
}

// Started directly, the move finds a mission of one page: nothing moves and
// the verdict waits until the page is active again by other means.
TEST_F(SecondTest, MoveToTopStartedDirectly)
{
    const uint64_t from = driver_.LastSequence();
    ASSERT_TRUE(StartSecond(CaseParams("224", "0", 7)));
    auto background = SecondReport(":OnBackground", from);
    ASSERT_TRUE(background);
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(JournalOf("MoveMissionToTop").empty());
    EXPECT_TRUE(VerdictsBetween(from, UINT64_MAX).empty());
    // The home start it asked for.
    auto starts = JournalOf("StartAbility");
    ASSERT_FALSE(starts.empty());
    EXPECT_EQ(starts.back().bundleName, SECOND_BUNDLE);

    ASSERT_EQ(driver_.GetDevice().MoveMissionToTop(MissionOfSecond()), ERR_OK);
    auto foreground = SecondReport(":OnForeground", background->sequence);
    ASSERT_TRUE(foreground);
    auto verdict = Verdict(7, foreground->sequence);
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->data, "1");
    ASSERT_TRUE(SecondReport(":OnActive", verdict->sequence));
}

// Clearing data publishes at the next OnStop, once: a later instance in the
// same process has nothing to publish at its own.
TEST_F(SecondTest, ClearDataPublishesAtOnStopOnce)
{
    const uint64_t from = driver_.LastSequence();
    auto active = StartSecond(CaseParams("219", "0", 9));
    ASSERT_TRUE(active);
    EXPECT_TRUE(VerdictsBetween(from, active->sequence).empty());
    auto stop = TerminateSecond();
    ASSERT_TRUE(stop);
    ExpectOneVerdictBetween(active->sequence, stop->sequence, 9, "1");

    auto second = StartSecond({});
    ASSERT_TRUE(second);
    auto secondStop = TerminateSecond();
    ASSERT_TRUE(secondStop);
    EXPECT_TRUE(VerdictsBetween(stop->sequence, secondStop->sequence).empty());
}

// Start parameters that name no case: the error line and the lifecycle
// reports, no verdict.
TEST_F(SecondTest, StartParametersThatRunNothing)
{
    struct Row {
        const char *name;
        Params params;
    };
    const Row rows[] = {
        {"interface past the table", CaseParams("225", "0", 5)},
        {"case past its list", CaseParams("220", "6", 5)},
        {"negative case", CaseParams("220", "-1", 5)},
        {"interface no number", CaseParams("abc", "0", 5)},
        {"interface out of range", CaseParams("99999999999", "0", 5)},
        {"no parameters", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        PeloraDFX::LogCapture log;
        const uint64_t from = driver_.LastSequence();
        auto active = StartSecond(row.params);
        ASSERT_TRUE(active);
        EXPECT_TRUE(log.HasPart("] AbilityManagerStByCode error"));
        auto stop = TerminateSecond();
        ASSERT_TRUE(stop);
        EXPECT_TRUE(VerdictsBetween(from, stop->sequence).empty());
    }
}

// Data on the request event other than "TerminateAbility" exactly: the error
// line; the page runs on and the command after it ends it.
TEST_F(SecondTest, RequestDataOtherThanTerminate)
{
    const char *const rows[] = {
        "TerminateAbility_1", "terminateability", "AbilityManagerApi_220_0", " TerminateAbility",
    };
    ASSERT_TRUE(StartSecond({}));
    PeloraDFX::LogCapture log;
    for (const char *data : rows) {
        ASSERT_TRUE(driver_.Publish(SECOND_REQUEST, 3, data));
    }
    const uint64_t from = driver_.LastSequence();
    auto stop = TerminateSecond();
    ASSERT_TRUE(stop);
    // Ended by the last command only.
    auto inactive = SecondReport(":OnInactive", 0);
    ASSERT_TRUE(inactive);
    EXPECT_GT(inactive->sequence, from);
    for (const char *data : rows) {
        SCOPED_TRACE(data);
        EXPECT_TRUE(log.HasPart("] OnReceiveEvent: CommonEventData error(" + std::string(data) + ")"));
    }
    EXPECT_TRUE(VerdictsBetween(0, UINT64_MAX).empty());
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
