// The ability-state bundle on the simulated device: the callback sequences
// its two pages report around starts, saves, restores and the end of their
// process, the blocking save and restore, and commands it does not know.
// Every test runs with each command code of the table: the code of a command
// changes no outcome.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "abilitystate_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::SleepClock;
using std::chrono::seconds;

const std::string MAIN = "MerrowMain";
const std::string SECOND = "MerrowSecond";
const std::vector<std::string> MERROW_REPORTS = {MERROW_REPORT_A, MERROW_REPORT_B};
constexpr int COMMAND_CODES[] = {7, 0, -5, 99};

Report A(int code, const std::string &data)
{
    return {MERROW_REPORT_A, code, data};
}

Report B(int code, const std::string &data)
{
    return {MERROW_REPORT_B, code, data};
}

const Report MAIN_STARTED = A(1, "OnStartOnActive");
const Report MAIN_COVERED = A(2, "OnInactiveOnSaveAbilityStateOnBackground");
const Report MAIN_RESTORED = A(1, "OnStartOnRestoreAbilityStateOnActive");
const Report SECOND_STARTED = B(1, "OnStartOnActive");

ScenarioStep StartMain(const Params &params = {})
{
    return {[params](AbilityStateDriverTest &t) { t.Start(MERROW, MAIN, params); }, {MAIN_STARTED}};
}

ScenarioStep StartNext()
{
    return {[](AbilityStateDriverTest &t) { t.Command(MERROW_REQUEST_A, "StartNextAbility"); },
        {SECOND_STARTED, MAIN_COVERED}};
}

// Each start names MerrowSecond of this bundle, with nothing else.
void ExpectSecondStartedBy(const AbilityStateDriverTest &t, const std::vector<std::string> &requesters)
{
    auto starts = t.RequestsOf("StartAbility", MERROW);
    ASSERT_EQ(starts.size(), requesters.size());
    for (size_t i = 0; i < starts.size(); i++) {
        EXPECT_EQ(starts[i].abilityName, requesters[i]);
        EXPECT_EQ(starts[i].result, ERR_OK);
        EXPECT_NE(starts[i].arguments.find(MERROW), std::string::npos) << starts[i].arguments;
        EXPECT_NE(starts[i].arguments.find(SECOND), std::string::npos) << starts[i].arguments;
    }
}

// The instance numbers of one page's steps of one callback, in order.
std::vector<uint64_t> InstancesOf(const AbilityStateDriverTest &t, const std::string &ability,
    const std::string &callback)
{
    std::vector<uint64_t> instances;
    for (const auto &step : t.driver_.LifecycleSteps()) {
        if (step.bundleName == MERROW && step.abilityName == ability && step.callback == callback) {
            instances.push_back(step.instanceId);
        }
    }
    return instances;
}

const ScenarioRow SCENARIO_ROWS[] = {
    {"Start", {StartMain()},
        [](AbilityStateDriverTest &t) { EXPECT_TRUE(t.RequestsOf("StartAbility", MERROW).empty()); }},
    {"StartNextAbility", {StartMain(), StartNext()},
        [](AbilityStateDriverTest &t) { ExpectSecondStartedBy(t, {MAIN}); }},
    {"HomeAndMissionToTop",
        {StartMain(), {[](AbilityStateDriverTest &t) { EXPECT_EQ(t.driver_.GoHome(), ERR_OK); }, {MAIN_COVERED}},
            {[](AbilityStateDriverTest &t) { EXPECT_EQ(t.driver_.MoveMissionToTop(MERROW, MAIN), ERR_OK); },
                {A(1, "OnForegroundOnActive")}}},
        nullptr},
    // No save when terminated; OnBackground reports before OnStop does.
    {"Terminated",
        {StartMain(), {[](AbilityStateDriverTest &t) { EXPECT_EQ(t.driver_.TerminateAbility(MERROW, MAIN), ERR_OK); },
                          {A(2, "OnInactiveOnBackground"), A(3, "OnStop")}}},
        [](AbilityStateDriverTest &t) {
            auto steps = t.StepsOf(MERROW);
            EXPECT_EQ(std::count(steps.begin(), steps.end(), "MerrowMain OnSaveAbilityState"), 0);
        }},
    // "Terminate" starts a second MerrowSecond over the first; ending the
    // newest brings the first back.
    {"SecondStartsItselfAgain",
        {StartMain(), StartNext(),
            {[](AbilityStateDriverTest &t) { t.Command(MERROW_REQUEST_B, "Terminate"); }, {SECOND_STARTED}},
            {[](AbilityStateDriverTest &t) { EXPECT_EQ(t.driver_.TerminateAbility(MERROW, SECOND), ERR_OK); },
                {B(1, "OnActive")}}},
        [](AbilityStateDriverTest &t) {
            ExpectSecondStartedBy(t, {MAIN, SECOND});
            auto started = InstancesOf(t, SECOND, "OnStart");
            ASSERT_EQ(started.size(), 2u);
            EXPECT_NE(started[0], started[1]);
            EXPECT_EQ(InstancesOf(t, SECOND, "OnActive"), (std::vector<uint64_t>{started[0], started[1], started[0]}));
            EXPECT_EQ(InstancesOf(t, SECOND, "OnStop"), (std::vector<uint64_t>{started[1]}));
        }},
};

class MerrowTest : public AbilityStateDriverTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        AbilityStateDriverTest::SetUp();
        commandCode_ = GetParam();
    }

    // MerrowMain started (with `params`) and covered by MerrowSecond.
    void StartMainAndNext(const Params &params = {})
    {
        const uint64_t before = driver_.LastSequence();
        Start(MERROW, MAIN, params);
        ASSERT_NE(AwaitInOrder({MAIN_STARTED}, before), 0u);
        Command(MERROW_REQUEST_A, "StartNextAbility");
        ASSERT_NE(AwaitInOrder({SECOND_STARTED, MAIN_COVERED}, before), 0u);
        Idle();
    }

    // MerrowMain started and quiet.
    void StartMainQuiet()
    {
        const uint64_t before = driver_.LastSequence();
        Start(MERROW, MAIN);
        ASSERT_NE(AwaitInOrder({MAIN_STARTED}, before), 0u);
        Idle();
    }

    // The log lines of the blocking sleeps, in order.
    static std::vector<std::string> BlockLines(const PeloraDFX::LogCapture &log)
    {
        std::vector<std::string> lines;
        for (const auto &text : log.Texts()) {
            const auto at = text.find("MerrowMain::OnBlockProcess time left ");
            if (at != std::string::npos) {
                lines.push_back(text.substr(at));
            }
        }
        return lines;
    }

    static std::vector<std::string> TwelveBlockLines()
    {
        std::vector<std::string> lines;
        for (int left = 11; left >= 0; left--) {
            lines.push_back("MerrowMain::OnBlockProcess time left " + std::to_string(left));
        }
        return lines;
    }

    // Twelve one-second sleeps, all on one thread.
    static void ExpectTwelveSecondsOnOneThread(const std::vector<SleepClock::Sleep> &sleeps)
    {
        EXPECT_EQ(LengthsOf(sleeps), Lengths(12, seconds(1)));
        for (const auto &sleep : sleeps) {
            EXPECT_EQ(sleep.threadId, sleeps.front().threadId);
        }
    }

    // The steps of one instance, in order.
    std::vector<std::string> CallbacksOf(uint64_t instance) const
    {
        std::vector<std::string> callbacks;
        for (const auto &step : driver_.LifecycleSteps()) {
            if (step.instanceId == instance) {
                callbacks.push_back(step.callback);
            }
        }
        return callbacks;
    }

    // No report on the bundle's events after `after` while a sleep is held.
    void ExpectNoReportSince(uint64_t after, size_t held)
    {
        EXPECT_TRUE(ReportsOn(MERROW_REPORTS, after, driver_.LastSequence() + 1).empty()) << "sleep " << held;
    }
};

class MerrowScenario : public AbilityStateDriverTest,
                       public ::testing::WithParamInterface<std::tuple<ScenarioRow, int>> {};

std::string CodeName(int code)
{
    return code < 0 ? "Minus" + std::to_string(-code) : std::to_string(code);
}

TEST_P(MerrowScenario, ReportsTheCallbackSequences)
{
    const ScenarioRow &row = std::get<0>(GetParam());
    commandCode_ = std::get<1>(GetParam());
    RunScenario(row, MERROW_REPORTS);
}

INSTANTIATE_TEST_SUITE_P(AbilityState, MerrowScenario,
    ::testing::Combine(::testing::ValuesIn(SCENARIO_ROWS), ::testing::ValuesIn(COMMAND_CODES)),
    [](const ::testing::TestParamInfo<std::tuple<ScenarioRow, int>> &info) {
        return std::string(std::get<0>(info.param).name) + "Code" + CodeName(std::get<1>(info.param));
    });

// "DoCrash" ends the bundle's process alone: both pages are killed, the kept
// MerrowMain comes back in a new process with its saved marker, and the test
// program runs on.
TEST_P(MerrowTest, DoCrashEndsTheProcessAndTheSavedPageIsRestored)
{
    PeloraDFX::LogCapture log;
    // Another bundle's process, which must live on.
    Start(DFX, "OstrlDfxServiceAbilityA1");
    StartMainAndNext();
    const int firstPid = PidOf(MERROW);
    const int otherPid = PidOf(DFX);
    const uint64_t before = driver_.LastSequence();
    SleepClock::ClearTaken();
    Command(MERROW_REQUEST_A, "DoCrash");
    ASSERT_NE(AwaitInOrder({MAIN_RESTORED}, before), 0u);
    EXPECT_EQ(QuietReportsOn(MERROW_REPORTS, before), std::vector<Report>{MAIN_RESTORED});

    EXPECT_TRUE(log.HasPart("MerrowMain::DoCrash Called"));
    EXPECT_TRUE(log.HasPart("MerrowMain::restore equal 12345"));
    EXPECT_FALSE(log.HasPart("restore not equal"));
    auto ended = RequestsOf("EndProcess", MERROW);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].abilityName, MAIN);
    EXPECT_EQ(ended[0].arguments, "status=1");
    EXPECT_EQ(ended[0].result, ERR_OK);
    EXPECT_EQ(EntriesOf("RestoreAbility").size(), 1u);
    // Nothing saved or started on the way down.
    ExpectSecondStartedBy(*this, {MAIN});

    // Both pages killed, newest first, then released; the restored page is
    // a new instance in a new process.
    auto steps = StepsOf(MERROW);
    auto killed = std::find(steps.begin(), steps.end(), "MerrowSecond Killed");
    ASSERT_NE(killed, steps.end());
    ASSERT_NE(killed + 1, steps.end());
    EXPECT_EQ(*(killed + 1), "MerrowMain Killed");
    EXPECT_EQ(std::count(killed, steps.end(), "MerrowSecond Destroyed"), 1);
    EXPECT_EQ(std::count(killed, steps.end(), "MerrowMain Destroyed"), 1);
    auto restored = driver_.WaitForStep({MERROW, MAIN, "OnRestoreAbilityState"}, DEADLINE);
    ASSERT_TRUE(restored);
    EXPECT_NE(restored->pid, firstPid);
    EXPECT_EQ(CallbacksOf(restored->instanceId),
        (std::vector<std::string>{"Create", "Init", "OnStart", "OnRestoreAbilityState", "OnActive"}));
    EXPECT_EQ(PidOf(MERROW), restored->pid);
    EXPECT_EQ(PidOf(DFX), otherPid);
    auto otherSteps = StepsOf(DFX);
    EXPECT_EQ(std::count(otherSteps.begin(), otherSteps.end(), "OstrlDfxServiceAbilityA1 Killed"), 0);
    // Started without "StartType1": the restore does not block.
    EXPECT_TRUE(SleepsOn(MERROW).empty());
    for (const auto &event : driver_.Events()) {
        EXPECT_FALSE(event.name == MERROW_REPORT_A && event.code == 4) << event.data;
    }
}

// Killed while the home screen is in front, the kept page stays as it is
// until its mission comes to the top.
TEST_P(MerrowTest, APageKilledBehindTheHomeScreenIsRestoredWhenItsMissionComesBack)
{
    StartMainQuiet();
    const uint64_t active = driver_.LastSequence();
    ASSERT_EQ(driver_.GoHome(), ERR_OK);
    ASSERT_NE(AwaitInOrder({MAIN_COVERED}, active), 0u);
    // Kept once its OnBackground has returned.
    Idle();
    ASSERT_EQ(driver_.KillProcess(MERROW), ERR_OK);
    const uint64_t killed = driver_.LastSequence();
    Idle();
    EXPECT_TRUE(ReportsOn(MERROW_REPORTS, killed, driver_.LastSequence() + 1).empty());
    EXPECT_TRUE(EntriesOf("RestoreAbility").empty());
    EXPECT_EQ(PidOf(MERROW), 0);
    auto records = RecordsOf(MERROW);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].retained);
    EXPECT_TRUE(HomeInFront());

    ASSERT_EQ(driver_.MoveMissionToTop(MERROW, MAIN), ERR_OK);
    ASSERT_NE(AwaitInOrder({MAIN_RESTORED}, killed), 0u);
    EXPECT_EQ(QuietReportsOn(MERROW_REPORTS, killed), std::vector<Report>{MAIN_RESTORED});
}

// Started with "StartType1", the restored page blocks its restore twelve
// seconds on the new process's main thread and reports only after the last.
TEST_P(MerrowTest, StartType1MakesTheRestoreBlockTwelveSeconds)
{
    PeloraDFX::LogCapture log;
    StartMainAndNext({{"StartType1", "x"}});
    const int firstPid = PidOf(MERROW);
    EXPECT_TRUE(SleepsOn(MERROW).empty());
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    const uint64_t before = driver_.LastSequence();
    Command(MERROW_REQUEST_A, "DoCrash");
    ReleaseOneByOne(12, 0, [this, before](size_t held) { ExpectNoReportSince(before, held); });
    ASSERT_NE(AwaitInOrder({MAIN_RESTORED}, before), 0u);
    EXPECT_EQ(QuietReportsOn(MERROW_REPORTS, before), std::vector<Report>{MAIN_RESTORED});

    auto sleeps = SleepsOn(MERROW);
    ExpectTwelveSecondsOnOneThread(sleeps);
    EXPECT_EQ(SleepClock::Taken().size(), sleeps.size());
    EXPECT_EQ(BlockLines(log), TwelveBlockLines());
    auto restored = driver_.WaitForStep({MERROW, MAIN, "OnRestoreAbilityState"}, DEADLINE);
    ASSERT_TRUE(restored);
    EXPECT_NE(restored->pid, firstPid);
    for (const auto &entry : EntriesOf("Sleep")) {
        EXPECT_EQ(entry.abilityName, MAIN);
        EXPECT_EQ(entry.instanceId, restored->instanceId);
        EXPECT_EQ(entry.arguments, "ms=1000");
    }
    EXPECT_TRUE(log.HasPart("MerrowMain::restore equal 12345"));
}

// "BlockAndStart": MerrowSecond comes up first, then MerrowMain's save
// blocks twelve seconds and its background report comes after the last;
// the next save does not block.
TEST_P(MerrowTest, BlockAndStartBlocksTheNextSaveOnce)
{
    PeloraDFX::LogCapture log;
    StartMainQuiet();
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    const uint64_t before = driver_.LastSequence();
    Command(MERROW_REQUEST_A, "BlockAndStart");
    ASSERT_TRUE(journal_->WaitFor("Sleep", 1));
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    EXPECT_EQ(ReportsOn(MERROW_REPORTS, before, driver_.LastSequence() + 1), std::vector<Report>{SECOND_STARTED});
    const uint64_t secondUp = driver_.LastSequence();
    ReleaseOneByOne(12, 0, [this, secondUp](size_t held) { ExpectNoReportSince(secondUp, held); });
    ASSERT_NE(AwaitInOrder({MAIN_COVERED}, secondUp), 0u);
    EXPECT_EQ(QuietReportsOn(MERROW_REPORTS, before), (std::vector<Report>{SECOND_STARTED, MAIN_COVERED}));
    auto sleeps = SleepsOn(MERROW);
    ExpectTwelveSecondsOnOneThread(sleeps);
    EXPECT_EQ(SleepClock::Taken().size(), sleeps.size());
    EXPECT_EQ(BlockLines(log), TwelveBlockLines());
    ExpectSecondStartedBy(*this, {MAIN});

    driver_.SetSleepMode(SleepClock::Mode::INSTANT);
    SleepClock::ClearTaken();
    const uint64_t covered = driver_.LastSequence();
    ASSERT_EQ(driver_.TerminateAbility(MERROW, SECOND), ERR_OK);
    ASSERT_NE(AwaitInOrder({A(1, "OnForegroundOnActive")}, covered), 0u);
    ASSERT_EQ(driver_.GoHome(), ERR_OK);
    ASSERT_NE(AwaitInOrder({MAIN_COVERED}, covered), 0u);
    EXPECT_EQ(QuietReportsOn(MERROW_REPORTS, covered), (std::vector<Report>{A(1, "OnForegroundOnActive"), MAIN_COVERED}));
    EXPECT_TRUE(SleepClock::Taken().empty());
}

// "DoCrash" while the blocked save sleeps: the save runs to its end, but the
// page is neither backgrounded nor kept, and the home screen comes to the
// front.
TEST_P(MerrowTest, DoCrashDuringABlockedSaveKeepsNothing)
{
    StartMainQuiet();
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    const uint64_t before = driver_.LastSequence();
    Command(MERROW_REQUEST_A, "BlockAndStart");
    ASSERT_TRUE(journal_->WaitFor("Sleep", 1));
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    Command(MERROW_REQUEST_A, "DoCrash");
    ASSERT_TRUE(journal_->WaitFor("EndProcess", 1, "status=1"));
    ASSERT_TRUE(driver_.WaitForStep({MERROW, MAIN, "Killed"}, DEADLINE));
    driver_.SetSleepMode(SleepClock::Mode::INSTANT);
    Idle();

    EXPECT_EQ(QuietReportsOn(MERROW_REPORTS, before), std::vector<Report>{SECOND_STARTED});
    EXPECT_EQ(LengthsOf(SleepsOn(MERROW)), Lengths(12, seconds(1)));
    EXPECT_TRUE(EntriesOf("RestoreAbility").empty());
    EXPECT_TRUE(RecordsOf(MERROW).empty());
    EXPECT_EQ(PidOf(MERROW), 0);
    EXPECT_TRUE(HomeInFront());
    auto steps = StepsOf(MERROW);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "MerrowMain OnBackground"), 0);
}

// Commands in other letter case, with a trailing blank, sent to the other
// page or without data are only logged; the pages go on answering.
TEST_P(MerrowTest, UnknownCommandsAreOnlyLogged)
{
    struct Row {
        std::string event;
        std::string data;
    };
    const Row rows[] = {
        {MERROW_REQUEST_A, "startnextability"},
        {MERROW_REQUEST_A, "StartNextAbility "},
        {MERROW_REQUEST_A, "Terminate"},
        {MERROW_REQUEST_A, ""},
        {MERROW_REQUEST_B, "StartNextAbility"},
        {MERROW_REQUEST_B, "terminate"},
        {MERROW_REQUEST_B, "BlockAndStart"},
    };
    StartMainAndNext();
    PeloraDFX::LogCapture log;
    const size_t requests = driver_.Journal().size();
    const uint64_t before = driver_.LastSequence();
    for (const auto &row : rows) {
        Command(row.event, row.data);
    }
    Idle();
    EXPECT_TRUE(ReportsOn(MERROW_REPORTS, before, driver_.LastSequence() + 1).empty());
    EXPECT_EQ(driver_.Journal().size(), requests);
    for (const auto &row : rows) {
        const std::string line = "OnReceiveEvent: CommonEventData error(" + row.data + ")";
        auto texts = log.Texts();
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                      [&line](const std::string &text) {
                          return text.size() >= line.size() &&
                              text.compare(text.size() - line.size(), line.size(), line) == 0;
                      }),
            1)
            << line;
    }
    // Both pages still answer.
    const uint64_t probe = driver_.LastSequence();
    Command(MERROW_REQUEST_B, "Terminate");
    ASSERT_NE(AwaitInOrder({SECOND_STARTED}, probe), 0u);
    ASSERT_EQ(driver_.TerminateAbility(MERROW, SECOND), ERR_OK);
    ASSERT_EQ(driver_.TerminateAbility(MERROW, SECOND), ERR_OK);
    ASSERT_NE(AwaitInOrder({A(1, "OnForegroundOnActive")}, probe), 0u);
}

INSTANTIATE_TEST_SUITE_P(AbilityState, MerrowTest, ::testing::ValuesIn(COMMAND_CODES),
    [](const ::testing::TestParamInfo<int> &info) { return "Code" + CodeName(info.param); });

}  // namespace
}  // namespace Platform
}  // namespace QOVA
