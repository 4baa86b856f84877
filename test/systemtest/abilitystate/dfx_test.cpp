// The diagnostics services on the simulated device: their reports for
// starts, connections and the control events, and the half-second sleep
// after A1's connect report and A2's disconnect report, which holds back
// what the platform does once the callback returns.
#include <string>
#include <vector>

#include "abilitystate_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::SleepClock;
using std::chrono::milliseconds;

const std::string A1 = "OstrlDfxServiceAbilityA1";
const std::string A2 = "OstrlDfxServiceAbilityA2";
const std::vector<std::string> DFX_REPORTS = {DFX_REPORT};

Report R(int code, const std::string &ability, const std::string &word)
{
    return {DFX_REPORT, code, ability + word};
}

std::string Element(const std::string &ability)
{
    return DFX + "/" + ability + " result=0";
}

ScenarioStep StartService(const std::string &ability, std::vector<Report> then, const Params &params = {})
{
    return {[ability, params](AbilityStateDriverTest &t) { t.Start(DFX, ability, params); }, std::move(then)};
}

ScenarioStep Connect(const std::string &ability)
{
    return {[ability](AbilityStateDriverTest &t) { EXPECT_EQ(t.driver_.ConnectAbility(DFX, ability), ERR_OK); },
        {R(1, ability, ":OnStart"), R(1, ability, ":OnConnect")}};
}

ScenarioStep Disconnect(const std::string &ability, std::vector<Report> then)
{
    return {[ability](AbilityStateDriverTest &t) { EXPECT_EQ(t.driver_.DisconnectAbility(DFX, ability), ERR_OK); },
        std::move(then)};
}

// A control event, with nothing awaited: what it causes shows in a later
// step or in the row's check.
ScenarioStep Control(const std::string &event, int code, const std::string &data, std::vector<Report> then = {})
{
    return {[event, code, data](AbilityStateDriverTest &t) { t.Publish(event, code, data); }, std::move(then)};
}

// The device quiet, and the ability still running.
ScenarioStep StillRunning(const std::string &ability)
{
    return {[ability](AbilityStateDriverTest &t) {
                t.Idle();
                bool running = false;
                for (const auto &record : t.RecordsOf(DFX)) {
                    running = running || record.abilityName == ability;
                }
                EXPECT_TRUE(running) << ability;
            },
        {}};
}

// The journal entries of `request` by the bundle's abilities:
// "<ability> <arguments> <result>".
std::vector<std::string> Requests(const AbilityStateDriverTest &t, const std::string &request)
{
    std::vector<std::string> found;
    for (const auto &entry : t.RequestsOf(request, DFX)) {
        found.push_back(entry.abilityName + " " + entry.arguments + " " + DescribeResult(entry.result));
    }
    return found;
}

using Strings = std::vector<std::string>;

// The sleeps of the bundle's main thread are these lengths.
void ExpectSleeps(const Lengths &lengths)
{
    EXPECT_EQ(AbilityStateDriverTest::LengthsOf(AbilityStateDriverTest::SleepsOn(DFX)), lengths);
    EXPECT_EQ(SleepClock::Taken().size(), lengths.size());
}

const ScenarioRow DFX_ROWS[] = {
    {"ConnectAndDisconnectA1", {Connect(A1), Disconnect(A1, {R(1, A1, ":OnDisconnect"), R(1, A1, ":OnStop")})},
        [](AbilityStateDriverTest &) { ExpectSleeps({milliseconds(500)}); }},
    {"ConnectAndDisconnectA2", {Connect(A2), Disconnect(A2, {R(1, A2, ":OnDisconnect"), R(1, A2, ":OnStop")})},
        [](AbilityStateDriverTest &) { ExpectSleeps({milliseconds(500)}); }},
    {"StartedTwice",
        {StartService(A1, {R(1, A1, ":OnStart"), R(1, A1, ":OnCommand")}),
            StartService(A1, {R(2, A1, ":OnCommand")})},
        [](AbilityStateDriverTest &) { ExpectSleeps({}); }},
    // Start parameters change nothing.
    {"StartedTwiceWithParameters",
        {StartService(A1, {R(1, A1, ":OnStart"), R(1, A1, ":OnCommand")}, {{"foo", "bar"}}),
            StartService(A1, {R(2, A1, ":OnCommand")}, {{"foo", "bar"}})},
        [](AbilityStateDriverTest &) { ExpectSleeps({}); }},
    // Only the last start id ends the service.
    {"TerminateResult",
        {StartService(A1, {R(1, A1, ":OnStart"), R(1, A1, ":OnCommand")}),
            StartService(A1, {R(2, A1, ":OnCommand")}), Control("requ_page_ability_terminate_result", 1, A1),
            Control("requ_page_ability_terminate_result", 2, A1, {R(1, A1, ":OnStop")})},
        [](AbilityStateDriverTest &t) {
            EXPECT_EQ(Requests(t, "TerminateAbilityResult"),
                (Strings{A1 + " startId=1 " + DescribeResult(AppExecFwk::ERR_INVALID_PARAMETER), A1 + " startId=2 ok"}));
        }},
    // The whole name, exactly: a prefix of it ends nothing.
    {"TerminateByName",
        {StartService(A1, {R(1, A1, ":OnStart"), R(1, A1, ":OnCommand")}),
            StartService(A2, {R(1, A2, ":OnStart"), R(1, A2, ":OnCommand")}),
            Control("requ_page_ability_terminate", 0, "OstrlDfxServiceAbilityA"), StillRunning(A2),
            Control("requ_page_ability_terminate", 0, A2, {R(1, A2, ":OnStop")}), StillRunning(A1)},
        [](AbilityStateDriverTest &t) { EXPECT_EQ(Requests(t, "TerminateAbility"), (Strings{A2 + "  ok"})); }},
    // No connection callback to disconnect; no start of request code 1.
    {"DisconnectAndTerminateCaller",
        {StartService(A1, {R(1, A1, ":OnStart"), R(1, A1, ":OnCommand")}),
            Control("requ_disconnect_service", 0, A1), Control("requ_page_ability_terminate_caller", 1, A1),
            StillRunning(A1)},
        [](AbilityStateDriverTest &t) {
            EXPECT_TRUE(Requests(t, "DisconnectAbility").empty());
            EXPECT_EQ(Requests(t, "TerminateAbility"),
                (Strings{A1 + " requestCode=1 " + DescribeResult(AppExecFwk::ERR_NOT_RUNNING)}));
        }},
    // Also started, the service outlives its connection until it is stopped.
    {"ConnectedThenStarted",
        {Connect(A1), StartService(A1, {R(1, A1, ":OnCommand")}), Disconnect(A1, {R(1, A1, ":OnDisconnect")}),
            StillRunning(A1),
            {[](AbilityStateDriverTest &t) { EXPECT_EQ(t.driver_.StopService(DFX, A1), ERR_OK); },
                {R(1, A1, ":OnStop")}}},
        [](AbilityStateDriverTest &) { ExpectSleeps({milliseconds(500)}); }},
};

class DfxScenario : public AbilityStateDriverTest, public ::testing::WithParamInterface<ScenarioRow> {};

TEST_P(DfxScenario, ReportsEveryCallback)
{
    PeloraDFX::LogCapture log;
    RunScenario(GetParam(), DFX_REPORTS);
    // Only a disconnect request names an ability that has no connection
    // callback to give it.
    const bool disconnectAsked = std::string(GetParam().name) == "DisconnectAndTerminateCaller";
    EXPECT_EQ(log.HasPart("GetMyProcessMemoryInfo:stub_ is nullptr"), disconnectAsked);
}

INSTANTIATE_TEST_SUITE_P(AbilityState, DfxScenario, ::testing::ValuesIn(DFX_ROWS), RowName());

using DfxTest = AbilityStateDriverTest;

// A1 reports its connect at once; the platform's connect-done comes only
// once its sleep is over.
TEST_F(DfxTest, A1ConnectDoneWaitsForItsSleep)
{
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    ASSERT_EQ(driver_.ConnectAbility(DFX, A1), ERR_OK);
    ASSERT_TRUE(journal_->WaitFor("Sleep", 1));
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    // Held: the report was published before the sleep began.
    EXPECT_EQ(ReportsOn(DFX_REPORTS, 0, driver_.LastSequence() + 1),
        (std::vector<Report>{R(1, A1, ":OnStart"), R(1, A1, ":OnConnect")}));
    EXPECT_TRUE(EntriesOf("ConnectDone").empty());
    auto sleep = EntriesOf("Sleep");
    ASSERT_EQ(sleep.size(), 1u);
    EXPECT_EQ(sleep[0].abilityName, A1);
    EXPECT_EQ(sleep[0].arguments, "ms=500");
    SleepClock::Release();
    ASSERT_TRUE(journal_->WaitFor("ConnectDone", 1, Element(A1)));
    Idle();
    ExpectSleeps({milliseconds(500)});
}

// A2 connects without a sleep and reports its disconnect at once; the
// disconnect-done and its stop come only once its sleep is over.
TEST_F(DfxTest, A2DisconnectDoneAndStopWaitForItsSleep)
{
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    ASSERT_EQ(driver_.ConnectAbility(DFX, A2), ERR_OK);
    ASSERT_TRUE(journal_->WaitFor("ConnectDone", 1, Element(A2)));
    Idle();
    EXPECT_TRUE(SleepClock::Taken().empty());
    const uint64_t connected = driver_.LastSequence();
    ASSERT_EQ(driver_.DisconnectAbility(DFX, A2), ERR_OK);
    ASSERT_TRUE(journal_->WaitFor("Sleep", 1));
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    EXPECT_EQ(ReportsOn(DFX_REPORTS, connected, driver_.LastSequence() + 1),
        std::vector<Report>{R(1, A2, ":OnDisconnect")});
    EXPECT_TRUE(EntriesOf("DisconnectDone").empty());
    SleepClock::Release();
    ASSERT_TRUE(journal_->WaitFor("DisconnectDone", 1, Element(A2)));
    ASSERT_NE(AwaitInOrder({R(1, A2, ":OnStop")}, connected), 0u);
    EXPECT_EQ(QuietReportsOn(DFX_REPORTS, connected),
        (std::vector<Report>{R(1, A2, ":OnDisconnect"), R(1, A2, ":OnStop")}));
    ExpectSleeps({milliseconds(500)});
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
