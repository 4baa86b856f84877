// The lifecycle reports of bundles N, M, R and Q on the simulated device:
// what each page reports up to its first activation, on its termination and
// on its way to the background and back, with the sleeps it takes.
#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "lifecycle_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::SleepClock;
using Lengths = std::vector<std::chrono::nanoseconds>;
using std::chrono::seconds;

// The reports of a page with path reporting up to its activation: each
// report followed by the path and the state numbers so far.
std::vector<Report> PathReportsUpToActive(const std::string &name)
{
    return {{0, name + "Init"}, {0, name + "0"}, {1, name + ":OnStart"}, {0, name + "InitOnStart"},
        {0, name + "01"}, {1, name + ":OnActive"}, {0, name + "InitOnStartOnActive"}, {0, name + "012"}};
}

// The reports of a page without path or Init reports up to its activation.
std::vector<Report> PlainReportsUpToActive(const std::string &name)
{
    return {{1, name + ":OnStart"}, {1, name + ":OnActive"}};
}

// The reports of a page that reports ":Init" (with the OnStart count).
std::vector<Report> InitReportsUpToActive(const std::string &name)
{
    return {{1, name + ":Init"}, {2, name + ":OnStart"}, {1, name + ":OnActive"}};
}

struct StartRow {
    const char *name;
    std::string bundle;
    std::string ability;
    std::vector<Report> reports;
    Lengths sleeps;  // on the bundle's main thread
};

void PrintTo(const StartRow &row, std::ostream *out)
{
    *out << row.name;
}

const StartRow START_ROWS[] = {
    {"N1", N, "OstrlAbilityN1", PathReportsUpToActive("OstrlAbilityN1"), {}},
    {"M1", M, "OstrlAbilityM1", PathReportsUpToActive("OstrlAbilityM1"), {}},
    {"N2", N, "OstrlAbilityN2",
        {{0, "OstrlAbilityN2Init"}, {0, "OstrlAbilityN20"}, {0, "OstrlAbilityN2InitOnStart"}, {0, "OstrlAbilityN201"},
            {1, "OstrlAbilityN2:OnStart"}, {1, "OstrlAbilityN2:OnActive"}, {0, "OstrlAbilityN2InitOnStartOnActive"},
            {0, "OstrlAbilityN2012"}},
        {}},
    {"N3", N, "OstrlAbilityN3", PlainReportsUpToActive("OstrlAbilityN3"), {}},
    {"N4", N, "OstrlAbilityN4", PlainReportsUpToActive("OstrlAbilityN4"), {}},
    {"R3", R, "OstrlAbilityR3", PlainReportsUpToActive("OstrlAbilityR3"), {}},
    {"R4", R, "OstrlAbilityR4", PlainReportsUpToActive("OstrlAbilityR4"), {}},
    {"Q1", Q, "OstrlAbilityQ1", PlainReportsUpToActive("OstrlAbilityQ1"), {}},
    {"Q3", Q, "OstrlAbilityQ3", PlainReportsUpToActive("OstrlAbilityQ3"), {}},
    {"Q4", Q, "OstrlAbilityQ4", PlainReportsUpToActive("OstrlAbilityQ4"), {}},
    {"R1", R, "OstrlAbilityR1", InitReportsUpToActive("OstrlAbilityR1"), {seconds(3)}},
    {"Q2", Q, "OstrlAbilityQ2", InitReportsUpToActive("OstrlAbilityQ2"), {seconds(3)}},
    {"R2", R, "OstrlAbilityR2", InitReportsUpToActive("OstrlAbilityR2"), {}},
};

class StartedWithoutParameters : public LifecycleDriverTest, public ::testing::WithParamInterface<StartRow> {};

// Exactly these reports, in this order, up to the activation; nothing
// started, nothing ended.
TEST_P(StartedWithoutParameters, ReportsUpToItsActivation)
{
    const StartRow &row = GetParam();
    const uint64_t before = Start(row.bundle, row.ability);
    ExpectExactly({row.ability}, row.reports, before);
    EXPECT_EQ(SleepsOn(row.bundle), row.sleeps);
    ExpectNoPageRequests();
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, StartedWithoutParameters, ::testing::ValuesIn(START_ROWS), RowName());

// Terminated by the control event, N1 reports and sends its path for the
// rest of its lifecycle; ":OnStop" comes after it unsubscribed.
TEST_F(LifecycleDriverTest, N1TerminatedByTheControlEventReportsTheRestOfItsLifecycle)
{
    const std::string name = "OstrlAbilityN1";
    const uint64_t before = Start(N, name);
    ASSERT_NE(AwaitInOrder({{0, name + "012"}}, before), 0u);
    Idle();
    const uint64_t active = driver_.LastSequence();
    ASSERT_TRUE(driver_.Publish(TERMINATE_EVENT, 0, name));
    ExpectExactly({name},
        {{1, name + ":OnInactive"}, {0, name + "InitOnStartOnActiveOnInactive"}, {0, name + "0121"},
            {1, name + ":OnBackground"}, {0, name + "InitOnStartOnActiveOnInactiveOnBackground"},
            {0, name + "01213"}, {1, name + ":OnStop"},
            {0, name + "InitOnStartOnActiveOnInactiveOnBackgroundOnStop"}, {0, name + "012130"}},
        active);
    // Unsubscribed: the same event no longer reaches it.
    ASSERT_TRUE(driver_.Publish(TERMINATE_EVENT, 0, name));
    auto again = driver_.WaitForEvent({TERMINATE_EVENT, name, 0}, DEADLINE, active + 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->receivers, 0u);
}

struct BackgroundRow {
    const char *name;
    std::string bundle;
    std::string ability;
    Lengths sleeps;  // taken on the way to the background
};

void PrintTo(const BackgroundRow &row, std::ostream *out)
{
    *out << row.name;
}

const BackgroundRow BACKGROUND_ROWS[] = {
    {"R2", R, "OstrlAbilityR2", {seconds(1000)}},
    {"R3", R, "OstrlAbilityR3", {seconds(15)}},
    {"Q4", Q, "OstrlAbilityQ4", {seconds(10)}},
    {"R1", R, "OstrlAbilityR1", {}},
    {"R4", R, "OstrlAbilityR4", {}},
    {"N3", N, "OstrlAbilityN3", {}},
};

class BackgroundAndBackAgain : public LifecycleDriverTest, public ::testing::WithParamInterface<BackgroundRow> {};

// A home start sends the page to the background (with its sleep between the
// base call and the report); its mission moved to the top brings it back.
// The second activation starts nothing.
TEST_P(BackgroundAndBackAgain, ReportsEachStepOnceAndStartsNothing)
{
    const BackgroundRow &row = GetParam();
    const std::string &name = row.ability;
    const uint64_t active = StartActive(row.bundle, name);
    SleepClock::ClearTaken();
    BackgroundAndBack(row.bundle, name);
    ExpectExactly({name},
        {{1, name + ":OnInactive"}, {1, name + ":OnBackground"}, {1, name + ":OnForeground"},
            {2, name + ":OnActive"}},
        active);
    EXPECT_EQ(SleepsOn(row.bundle), row.sleeps);
    ExpectNoPageRequests();
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, BackgroundAndBackAgain, ::testing::ValuesIn(BACKGROUND_ROWS), RowName());

// R3's report waits for its sleep: held, the base call has run but nothing
// is reported until the clock lets it go.
TEST_F(LifecycleDriverTest, R3ReportsItsBackgroundOnlyAfterItsSleep)
{
    const std::string name = "OstrlAbilityR3";
    const uint64_t active = StartActive(R, name);
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    ASSERT_EQ(driver_.GoHome(), ERR_OK);
    const uint64_t inactive = AwaitInOrder({{1, name + ":OnInactive"}}, active);
    ASSERT_NE(inactive, 0u);
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    EXPECT_TRUE(ReportsOf({name}, inactive, driver_.LastSequence() + 1).empty());
    SleepClock::Release();
    ASSERT_NE(AwaitInOrder({{1, name + ":OnBackground"}}, inactive), 0u);
    EXPECT_EQ(SleepsOn(R), Lengths{seconds(15)});
}

// R1 is subscribed while it sleeps in Init: a terminate sent then is taken
// (journaled from R1 while it is held) and carried out after its start.
TEST_F(LifecycleDriverTest, R1TakesATerminateSentDuringItsInitSleep)
{
    const std::string name = "OstrlAbilityR1";
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    const uint64_t before = Start(R, name);
    ASSERT_NE(AwaitInOrder({{1, name + ":Init"}}, before), 0u);
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    ASSERT_TRUE(driver_.Publish(TERMINATE_EVENT, 0, name));
    ASSERT_TRUE(watch_->WaitFor(
        [&name](const JournalEntry &entry) {
            return entry.request == "TerminateAbility" && entry.abilityName == name;
        },
        DEADLINE));
    EXPECT_EQ(ReportsOf({name}, before, driver_.LastSequence() + 1), (std::vector<Report>{{1, name + ":Init"}}));
    SleepClock::Release();
    ExpectExactly({name},
        {{1, name + ":Init"}, {2, name + ":OnStart"}, {1, name + ":OnActive"}, {1, name + ":OnInactive"},
            {1, name + ":OnBackground"}, {1, name + ":OnStop"}},
        before);
    EXPECT_EQ(SleepsOn(R), Lengths{seconds(3)});
}

struct LogRow {
    const char *name;
    std::string deliverable;
    std::string bundle;
    std::string ability;
    std::string startLine;  // how the start line begins
    bool initLine;          // "<name>::Init" logged
    bool subscribes = true; // the helper's receive lines follow a control event
};

void PrintTo(const LogRow &row, std::ostream *out)
{
    *out << row.name;
}

const LogRow LOG_ROWS[] = {
    {"N1", "OstrelN", N, "OstrlAbilityN1", "[ostrlabilityn1(OnStart):", true},
    {"M1", "OstrelM", M, "OstrlAbilityM1", "[ostrlabilitym1(OnStart):", true},
    {"R1", "OstrelR", R, "OstrlAbilityR1", "[ostrlabilityr1(OnStart):", true},
    {"R3", "OstrelR", R, "OstrlAbilityR3", "[ostrlabilityr3(OnStart):", false},
    {"Q3", "OstrelQ", Q, "OstrlAbilityQ3", "[ostrlabilityq3(OnStart):", false},
    {"I1", "OstrelI", I, "OstrlAbilityI1", "[ostrlabilityi1(OnStart):", false},
    {"F2", "OstrelF", F, "OstrlAbilityF2", "[ostrlabilityf2(OnStart):", false},
    {"C3", "OstrelC", C, "OstrlAbilityC3", "[ostrlabilityc3(OnStart):", false},
    {"A2", "OstrelA", A, "OstrlAbilityA2", "[ostrlabilitya2(OnStart):", false},
    {"D1", "OstrelD", D, "OstrlAbilityD1", "[ostrlabilityd1(OnStart):", false},
    {"G2", "OstrelG", G, "OstrlAbilityG2", "[ostrlabilityg2(OnStart):", false},
    {"B1", "OstrelB", B, "OstrlAbilityB1", "[ostrlabilityb1(OnStart):", false},
    {"E1", "OstrelE", E, "OstrlAbilityE1", "[ostrlabilitye1(OnStart):", false},
    {"O1", "OstrelO", O, "OstrlAbilityO1", "[ostrlabilityo1(OnStart):", false},
    {"P1", "OstrelP", P, "OstrlAbilityP1", "[ostrlabilityp1(OnStart):", false},
    {"ErrorL1", "OstrelErrorL", ERROR_L, "OstrlAbilityErrorL1", "[ostrlabilityerrorl1(OnStart):", false, false},
    {"ErrorK1", "OstrelErrorK", ERROR_K, "OstrlAbilityErrorK1", "[ostrlabilityerrork1(OnStart):", false, false},
};

class LogLines : public LifecycleDriverTest, public ::testing::WithParamInterface<LogRow> {};

// The page's lines carry its bundle's tag and its own source name, the
// start line spelled as its bundle spells it; the helper's receive lines
// carry the tag of the bundle that received the event.
TEST_P(LogLines, CarryTheBundleTagAndThePageSource)
{
    const LogRow &row = GetParam();
    PeloraDFX::LogCapture capture;
    if (row.subscribes) {
        StartActive(row.bundle, row.ability);
    } else {
        StartActiveStep(row.bundle, row.ability);
    }
    ASSERT_TRUE(driver_.Publish("requ_get_process_memory_info", 7, row.ability));
    Idle();
    const std::string onStart = row.ability + (row.bundle == M ? "::OnStart" : "::onStart");
    bool startFound = false;
    bool initFound = false;
    std::vector<std::string> received;
    for (const auto &line : capture.Lines()) {
        if (line.text.rfind(row.startLine, 0) == 0 && line.text.size() > onStart.size() &&
            line.text.compare(line.text.size() - onStart.size(), onStart.size(), onStart) == 0) {
            startFound = true;
            EXPECT_EQ(line.tag, row.deliverable);
            EXPECT_EQ(line.domain, 0xD002200u);
        }
        if (line.text.find(row.ability + "::Init") != std::string::npos) {
            initFound = true;
            EXPECT_EQ(line.tag, row.deliverable);
        }
        if (line.text.find("STPageAbilityEventSubscriber::OnReceiveEvent:") != std::string::npos) {
            received.push_back(line.tag);
        }
    }
    EXPECT_TRUE(startFound) << onStart;
    EXPECT_EQ(initFound, row.initLine);
    EXPECT_EQ(received, std::vector<std::string>(row.subscribes ? 3 : 0, row.deliverable));
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, LogLines, ::testing::ValuesIn(LOG_ROWS), RowName());

}  // namespace
}  // namespace Platform
}  // namespace QOVA
