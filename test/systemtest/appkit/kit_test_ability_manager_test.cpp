// The kit's ability-manager ability on the simulated device, in both bundles
// that carry it: the cases that answer themselves, the hand-overs to the
// ability-manager bundle's second ability (shown by the start request they
// make), moving its mission back to the top and clearing its data from
// OnBackground, and the process-wide armed steps, which a fresh device
// starts without.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "ability_loader.h"
#include "appkit_driver_test.h"
#include "log_capture.h"
#include "want.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string MANAGER_ABILITY = "KitTestAbilityManager";
const std::string MANAGER_REQUEST = "requ_com_qova_ostrl_appkit_manager_ability";
const std::string MANAGER_RESPONSE = "resp_com_qova_ostrl_appkit_manager_ability";
const std::string PEER_BUNDLE = "com.qova.ostrl.AppKitAbilityManager";
const std::string PEER_ABILITY = "KitTestAbilityManagerSecond";

// A bundle that carries the ability.
struct Carrier {
    const char *deliverable;
    const char *bundle;
};
void PrintTo(const Carrier &carrier, std::ostream *out)
{
    *out << carrier.deliverable;
}

const Carrier KIT{"Talvern", "com.qova.ostrl.AppKit"};
const Carrier FIRST{"KestroAbilityManagerFirst", "com.qova.ostrl.AppKitAbilityManagerFirst"};

// A start request the ability made, read back from the journal.
struct StartRequest {
    std::unique_ptr<AAFwk::Want> want;
    ErrCode result = ERR_OK;
};

std::vector<StartRequest> StartsFrom(const std::vector<JournalEntry> &journal, const std::string &bundle)
{
    std::vector<StartRequest> starts;
    for (const auto &entry : journal) {
        if (entry.request != "StartAbility" || entry.bundleName != bundle || entry.abilityName != MANAGER_ABILITY) {
            continue;
        }
        // "<want text>", then " requestCode=<n>" (a code of 0 or more) and " forResult"
        std::string text = entry.arguments.substr(0, entry.arguments.rfind(" requestCode="));
        StartRequest start;
        start.want.reset(AAFwk::Want::ParseUri(text));
        start.result = entry.result;
        if (start.want) {
            starts.push_back(std::move(start));
        }
    }
    return starts;
}

std::vector<std::string> Requests(const std::vector<JournalEntry> &journal, const std::string &request)
{
    std::vector<std::string> found;
    for (const auto &entry : journal) {
        if (entry.request == request) {
            found.push_back(entry.bundleName + " " + entry.arguments);
        }
    }
    return found;
}

class ManagerTest : public ::testing::Test {
protected:
    void Install(const Carrier &carrier, TestDriver &driver)
    {
        std::string error;
        ASSERT_EQ(driver.InstallBuilt(carrier.deliverable, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    }

    // Waits for the report "KitTestAbilityManager<word>" (code 0) after the
    // cursor.
    static bool Lifecycle(TestDriver &driver, const std::string &word)
    {
        return driver.WaitForNext({MANAGER_RESPONSE, MANAGER_ABILITY + word, 0}, DEADLINE).has_value();
    }

    void StartManager(const Carrier &carrier, TestDriver &driver)
    {
        ASSERT_EQ(driver.StartAbility(carrier.bundle, MANAGER_ABILITY), ERR_OK);
        ASSERT_TRUE(Lifecycle(driver, ":OnStart"));
        ASSERT_TRUE(Lifecycle(driver, ":OnActive"));
    }

    static std::optional<RecordedEvent> Ask(TestDriver &driver, const std::string &data, int code)
    {
        if (!driver.Publish(MANAGER_REQUEST, code, data)) {
            return std::nullopt;
        }
        return driver.WaitForNext({MANAGER_RESPONSE, {}, code}, DEADLINE);
    }

    // Sends a command that must publish nothing, then a probe that answers;
    // no report with the command's code may come between them.
    static void Silent(TestDriver &driver, const std::string &data, int code, int probeCode)
    {
        ASSERT_TRUE(driver.Publish(MANAGER_REQUEST, code, data));
        auto request = driver.WaitForNext({MANAGER_REQUEST, data, code}, DEADLINE);
        ASSERT_TRUE(request);
        auto probe = Ask(driver, "AbilityManagerApi_220_1", probeCode);
        ASSERT_TRUE(probe);
        for (const auto &between : driver.EventsBetween(request->sequence, probe->sequence)) {
            EXPECT_FALSE(between.name == MANAGER_RESPONSE && between.code == code) << between.data;
        }
    }

    static int MissionOf(TestDriver &driver, const std::string &bundle)
    {
        for (const auto &running : driver.GetDevice().GetRunningAbilities()) {
            if (running.bundleName == bundle && running.abilityName == MANAGER_ABILITY) {
                return running.missionId;
            }
        }
        return -1;
    }

    static AAFwk::Want Home()
    {
        AAFwk::Want home;
        home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
        return home;
    }
};

class ManagerInBothBundles : public ManagerTest, public ::testing::WithParamInterface<Carrier> {
protected:
    void SetUp() override { Install(GetParam(), driver_); }

    TestDriver driver_;
};

INSTANTIATE_TEST_SUITE_P(Carriers, ManagerInBothBundles, ::testing::Values(KIT, FIRST),
    [](const ::testing::TestParamInfo<Carrier> &info) { return std::string(info.param.deliverable); });

// Alone on the device, the ability answers "1" to every case that does not
// hand over: its process and the home screen's are listed, it is in front,
// its mission is alone in stack 1 and the home screen's in stack 0.
TEST_P(ManagerInBothBundles, CasesThatAnswerThemselvesPass)
{
    const char *const rows[] = {
        "AbilityManagerApi_220_0", "AbilityManagerApi_220_1", "AbilityManagerApi_220_2", "AbilityManagerApi_220_3",
        "AbilityManagerApi_221_0", "AbilityManagerApi_221_1", "AbilityManagerApi_221_2", "AbilityManagerApi_221_3",
        "AbilityManagerApi_222_0", "AbilityManagerApi_222_1", "AbilityManagerApi_222_2", "AbilityManagerApi_222_3",
        "AbilityManagerApi_222_4", "AbilityManagerApi_222_5", "AbilityManagerApi_222_6", "AbilityManagerApi_222_10",
        "AbilityManagerApi_222_11", "AbilityManagerApi_222_12", "AbilityManagerApi_222_13",
        "AbilityManagerApi_223_0", "AbilityManagerApi_223_1", "AbilityManagerApi_223_2", "AbilityManagerApi_223_3",
        "AbilityManagerApi_223_7", "AbilityManagerApi_223_8",
    };
    PeloraDFX::LogCapture log;
    StartManager(GetParam(), driver_);
    int code = 300;
    for (const char *data : rows) {
        SCOPED_TRACE(data);
        auto answer = Ask(driver_, data, ++code);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->data, "1");
    }
    EXPECT_TRUE(log.HasPart("] KitTestAbilityManager::AbilityManagerGetAllRunningProcessesCase3"));
    EXPECT_TRUE(log.HasPart("] KitTestAbilityManager::AbilityManagerQueryRunningAbilityMissionInfoCase9"));
    // Its own process is looked for under its own bundle name.
    auto processes = Requests(driver_.Journal(), "GetAllRunningProcesses");
    EXPECT_FALSE(processes.empty());
}

// Each hand-over starts the peer with its family's interface, its own case
// index and the request's code, all as text, and publishes nothing itself.
TEST_P(ManagerInBothBundles, HandOversStartThePeerWithTheirParameters)
{
    struct Row {
        const char *data;
        int code;
        const char *apiIndex;
        const char *caseIndex;
    };
    const Row rows[] = {
        {"AbilityManagerApi_220_4", 7, "220", "0"}, {"AbilityManagerApi_220_5", 8, "220", "1"},
        {"AbilityManagerApi_220_6", 9, "220", "2"}, {"AbilityManagerApi_220_7", 10, "220", "3"},
        {"AbilityManagerApi_220_8", 11, "220", "4"}, {"AbilityManagerApi_220_9", -3, "220", "5"},
        {"AbilityManagerApi_221_4", 12, "221", "0"}, {"AbilityManagerApi_221_5", 13, "221", "1"},
        {"AbilityManagerApi_221_6", 14, "221", "2"}, {"AbilityManagerApi_221_7", 15, "221", "3"},
        {"AbilityManagerApi_221_8", 16, "221", "4"},
        {"AbilityManagerApi_222_7", 17, "222", "0"}, {"AbilityManagerApi_222_8", 18, "222", "1"},
        {"AbilityManagerApi_222_9", 19, "222", "2"},
        {"AbilityManagerApi_223_4", 20, "223", "0"}, {"AbilityManagerApi_223_5", 21, "223", "1"},
        {"AbilityManagerApi_223_6", 22, "223", "2"},
        {"AbilityManagerApi_224_0", 23, "224", "0"},
        {"AbilityManagerApi_219_0", 24, "219", "0"},
    };
    StartManager(GetParam(), driver_);
    int probeCode = 500;
    size_t seen = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        Silent(driver_, row.data, row.code, ++probeCode);
        auto starts = StartsFrom(driver_.Journal(), GetParam().bundle);
        ASSERT_EQ(starts.size(), seen + 1);
        const auto &want = *starts.back().want;
        EXPECT_EQ(want.GetElement().GetBundleName(), PEER_BUNDLE);
        EXPECT_EQ(want.GetElement().GetAbilityName(), PEER_ABILITY);
        EXPECT_EQ(want.GetStringParam("apiIndex"), row.apiIndex);
        EXPECT_EQ(want.GetStringParam("caseIndex"), row.caseIndex);
        EXPECT_EQ(want.GetStringParam("code"), std::to_string(row.code));
        // The peer's bundle is not installed here.
        EXPECT_EQ(starts.back().result, AppExecFwk::ERR_ABILITY_NOT_FOUND);
        seen = starts.size();
    }
}

// Misses of the dispatcher and of the terminating subscriber publish
// nothing; "TerminateAbility" ends the ability.
TEST_P(ManagerInBothBundles, CommandsThatRunNothing)
{
    struct Row {
        const char *data;
        const char *logLine;
    };
    const Row rows[] = {
        {"AbilityManagerApi_218_0", "] AbilityManagerStByCode error"},
        {"AbilityManagerApi_224_2", "] AbilityManagerStByCode error"},
        {"AbilityManagerApi_220_-1", "] AbilityManagerStByCode error"},
        {"AbilityManagerApi_x_y", "] AbilityManagerStByCode error"},  // reads as 0 and 0
        {"AbilityManagerApi_220", "] OnReceiveEvent: CommonEventData error(AbilityManagerApi_220)"},
        {"Ability_220_0", "] OnReceiveEvent: CommonEventData error(Ability_220_0)"},
    };
    StartManager(GetParam(), driver_);
    int code = 700;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        PeloraDFX::LogCapture log;
        const int rowCode = ++code;
        Silent(driver_, row.data, rowCode, ++code);
        EXPECT_TRUE(log.HasPart(row.logLine));
        EXPECT_TRUE(log.HasPart("] KitTestEventSubscriber::OnReceiveEvent:data=" + std::string(row.data)));
    }
    ASSERT_TRUE(driver_.Publish(MANAGER_REQUEST, 1, "TerminateAbility"));
    ASSERT_TRUE(Lifecycle(driver_, ":OnInactive"));
    ASSERT_TRUE(Lifecycle(driver_, ":OnBackground"));
    ASSERT_TRUE(Lifecycle(driver_, ":OnStop"));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_TRUE(driver_.GetDevice().GetRunningAbilities().empty());
}

// The move to the top, as the driver sees it: the home screen comes up, the
// ability goes to the background and moves its mission back, and when it is
// active again it reports "1" with the request's code, once.
TEST_P(ManagerInBothBundles, MoveToTopReportsInOrder)
{
    StartManager(GetParam(), driver_);
    const int mission = MissionOf(driver_, GetParam().bundle);
    ASSERT_TRUE(driver_.Publish(MANAGER_REQUEST, 5, "AbilityManagerApi_224_1"));
    ASSERT_TRUE(Lifecycle(driver_, ":OnInactive"));
    ASSERT_TRUE(Lifecycle(driver_, ":OnBackground"));
    ASSERT_TRUE(Lifecycle(driver_, ":OnForeground"));
    auto verdict = driver_.WaitForNext({MANAGER_RESPONSE, {}, 5}, DEADLINE);
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->data, "1");
    ASSERT_TRUE(Lifecycle(driver_, ":OnActive"));
    auto journal = driver_.Journal();
    auto starts = StartsFrom(journal, GetParam().bundle);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].want->HasEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM));
    EXPECT_TRUE(starts[0].want->GetElement().GetBundleName().empty());
    EXPECT_EQ(Requests(journal, "MoveMissionToTop"),
        (std::vector<std::string>{GetParam().bundle + std::string(" missionId=") + std::to_string(mission)}));

    // The move is spent: home and back again bring only lifecycle reports.
    const uint64_t from = driver_.Cursor();
    ASSERT_EQ(driver_.StartAbility(Home()), ERR_OK);
    ASSERT_TRUE(Lifecycle(driver_, ":OnBackground"));
    ASSERT_EQ(driver_.GetDevice().MoveMissionToTop(mission), ERR_OK);
    auto active = driver_.WaitForNext({MANAGER_RESPONSE, MANAGER_ABILITY + ":OnActive", 0}, DEADLINE);
    ASSERT_TRUE(active);
    for (const auto &between : driver_.EventsBetween(from, active->sequence)) {
        EXPECT_NE(between.data, "1") << "code " << between.code;
    }
    EXPECT_EQ(Requests(driver_.Journal(), "MoveMissionToTop").size(), 2u);
}

// Clearing the data: armed by the case (which hands over too), carried out
// in the next OnBackground for this bundle, once for two requests; the
// process is not ended.
TEST_P(ManagerInBothBundles, ClearDataRunsInTheNextOnBackground)
{
    StartManager(GetParam(), driver_);
    Silent(driver_, "AbilityManagerApi_219_0", 4, 41);
    Silent(driver_, "AbilityManagerApi_219_0", 6, 61);
    EXPECT_TRUE(Requests(driver_.Journal(), "ClearUpApplicationData").empty());

    ASSERT_EQ(driver_.StartAbility(Home()), ERR_OK);
    ASSERT_TRUE(Lifecycle(driver_, ":OnInactive"));
    ASSERT_TRUE(Lifecycle(driver_, ":OnBackground"));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    const std::string cleared = std::string(GetParam().bundle) + " " + GetParam().bundle;
    EXPECT_EQ(Requests(driver_.Journal(), "ClearUpApplicationData"), (std::vector<std::string>{cleared}));
    auto journal = driver_.Journal();
    auto entry = std::find_if(journal.begin(), journal.end(),
        [](const JournalEntry &e) { return e.request == "ClearUpApplicationData"; });
    ASSERT_NE(entry, journal.end());
    EXPECT_EQ(entry->result, ERR_OK);

    // Still running; the next OnBackground clears nothing.
    ASSERT_EQ(driver_.GetDevice().MoveMissionToTop(MissionOf(driver_, GetParam().bundle)), ERR_OK);
    ASSERT_TRUE(Lifecycle(driver_, ":OnActive"));
    ASSERT_EQ(driver_.StartAbility(Home()), ERR_OK);
    ASSERT_TRUE(Lifecycle(driver_, ":OnBackground"));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    EXPECT_EQ(Requests(driver_.Journal(), "ClearUpApplicationData").size(), 1u);
    EXPECT_EQ(driver_.GetDevice().GetRunningAbilities().size(), 1u);
}

// Armed steps belong to the process: armed in one scenario (the home starts
// refused, so nothing carries them out), a fresh device starts without them.
TEST_P(ManagerInBothBundles, ArmedStepsDoNotOutliveTheirDevice)
{
    {
        TestDriver first;
        Install(GetParam(), first);
        StartManager(GetParam(), first);
        first.GetDevice().SetRefusal(Refusal::START_ABILITY, true);
        Silent(first, "AbilityManagerApi_224_1", 5, 51);
        Silent(first, "AbilityManagerApi_219_0", 6, 61);
        // Armed indeed: the driver's own home start lets them run.
        ASSERT_EQ(first.StartAbility(Home()), ERR_OK);
        auto verdict = first.WaitForNext({MANAGER_RESPONSE, std::string("1"), 5}, DEADLINE);
        ASSERT_TRUE(verdict);
        ASSERT_TRUE(Lifecycle(first, ":OnActive"));
        EXPECT_EQ(Requests(first.Journal(), "ClearUpApplicationData").size(), 1u);
        // Armed again, and the scenario ends so.
        Silent(first, "AbilityManagerApi_224_1", 7, 71);
        Silent(first, "AbilityManagerApi_219_0", 8, 81);
    }
    // driver_ saw the first scenario's events too; only what follows counts.
    const uint64_t from = driver_.LastSequence();
    const size_t journalFrom = driver_.Journal().size();
    auto verdicts = [this, from] {
        size_t count = 0;
        for (const auto &event : driver_.EventsBetween(from, UINT64_MAX)) {
            count += event.name == MANAGER_RESPONSE && event.data == "1";
        }
        return count;
    };
    StartManager(GetParam(), driver_);
    ASSERT_EQ(driver_.StartAbility(Home()), ERR_OK);
    ASSERT_TRUE(Lifecycle(driver_, ":OnBackground"));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    // Nothing moved, nothing cleared, no verdict.
    auto all = driver_.Journal();
    std::vector<JournalEntry> journal(all.begin() + static_cast<long>(journalFrom), all.end());
    EXPECT_TRUE(Requests(journal, "MoveMissionToTop").empty());
    EXPECT_TRUE(Requests(journal, "ClearUpApplicationData").empty());
    EXPECT_EQ(verdicts(), 0u);
    ASSERT_EQ(driver_.GetDevice().MoveMissionToTop(MissionOf(driver_, GetParam().bundle)), ERR_OK);
    ASSERT_TRUE(Lifecycle(driver_, ":OnForeground"));
    auto active = driver_.WaitForNext({MANAGER_RESPONSE, MANAGER_ABILITY + ":OnActive", 0}, DEADLINE);
    ASSERT_TRUE(active);
    EXPECT_EQ(verdicts(), 0u);
}

// The only ability of its bundle.
TEST(ManagerFirstBundle, RegistersTheManagerAlone)
{
    TestDriver driver;
    std::string error;
    ASSERT_EQ(driver.InstallBuilt(FIRST.deliverable, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    PeloraDFX::LogCapture log;
    ASSERT_EQ(driver.StartAbility(FIRST.bundle, MANAGER_ABILITY), ERR_OK);
    ASSERT_TRUE(driver.WaitForNext({MANAGER_RESPONSE, MANAGER_ABILITY + ":OnActive", 0}, DEADLINE));
    EXPECT_EQ(AppExecFwk::AbilityLoader::GetInstance().GetAbilityNames(FIRST.bundle),
        (std::vector<std::string>{MANAGER_ABILITY}));
    auto lines = log.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const PeloraDFX::LogLine &line) {
        return line.tag == "KestroAbilityManagerFirst" && line.domain == 0xD002200 &&
            line.text.find("[kit_test_ability_manager(OnStart):") == 0;
    }));
}

// When the move does not happen (two missions: the recent query gives two),
// the armed verdict comes with whatever makes the ability active again.
TEST_F(ManagerTest, AnArmedMoveReportsWhenTheDriverBringsTheAbilityBack)
{
    TestDriver driver;
    Install(KIT, driver);
    ASSERT_EQ(driver.StartAbility(KIT.bundle, "MainAbility"), ERR_OK);
    StartManager(KIT, driver);
    ASSERT_TRUE(driver.Publish(MANAGER_REQUEST, 9, "AbilityManagerApi_224_1"));
    ASSERT_TRUE(Lifecycle(driver, ":OnBackground"));
    ASSERT_TRUE(driver.WaitIdle(DEADLINE));
    EXPECT_TRUE(Requests(driver.Journal(), "MoveMissionToTop").empty());
    ASSERT_EQ(driver.GetDevice().MoveMissionToTop(MissionOf(driver, KIT.bundle)), ERR_OK);
    ASSERT_TRUE(Lifecycle(driver, ":OnForeground"));
    auto verdict = driver.WaitForNext({MANAGER_RESPONSE, {}, 9}, DEADLINE);
    ASSERT_TRUE(verdict);
    EXPECT_EQ(verdict->data, "1");
    ASSERT_TRUE(Lifecycle(driver, ":OnActive"));
}

// With a second mission (MainAbility, started first) the queries that give
// records give two, and the cases expecting one mission fail.
TEST_F(ManagerTest, ASecondMissionFailsTheSingleMissionCases)
{
    struct Row {
        const char *data;
        const char *verdict;
    };
    const Row rows[] = {
        {"AbilityManagerApi_221_0", "0"}, {"AbilityManagerApi_221_1", "1"},  // this ability's mission is first
        {"AbilityManagerApi_222_4", "0"}, {"AbilityManagerApi_222_5", "0"}, {"AbilityManagerApi_222_6", "0"},
        {"AbilityManagerApi_222_11", "0"}, {"AbilityManagerApi_222_0", "1"},  // none asked for, none given
        {"AbilityManagerApi_223_2", "0"}, {"AbilityManagerApi_223_3", "0"}, {"AbilityManagerApi_223_8", "0"},
        {"AbilityManagerApi_220_3", "1"},
    };
    TestDriver driver;
    Install(KIT, driver);
    ASSERT_EQ(driver.StartAbility(KIT.bundle, "MainAbility"), ERR_OK);
    StartManager(KIT, driver);
    int code = 900;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        auto answer = Ask(driver, row.data, ++code);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->data, row.verdict);
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
