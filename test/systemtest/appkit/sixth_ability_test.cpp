// The kit bundle's application-callbacks ability on the simulated device:
// its case table, the reports of the callback object it keeps registered,
// its terminating command subscriber and its lifecycle reports.
#include <algorithm>
#include <string>
#include <vector>

#include "appkit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

// Sends commands as events to a running SixthAbility and checks the numbered answer, the side
// reports published before it and the lines that callback objects write to the log. A test first
// brings the ability to its active state, then either publishes commands or drives the device by
// starting and ending abilities. Events carry sequence numbers, so a test can cut out the stretch
// that belongs to one command and compare its contents exactly. The driver keeps its record of
// events through a whole test, so command codes and sequence bounds are what tell one step's
// events from another's.
const std::string SIXTH_REQUEST = "requ_com_qova_ostrl_appkit_sixth_ability";
const std::string SIXTH_RESPONSE = "resp_com_qova_ostrl_appkit_sixth_ability";
const std::string LIFECYCLE_CALLBACK = "resp_sixth_ability_lifecycle_callback";
const std::string DISPATCH_ERROR = "ApplicationStByCode error";
// A command that always answers "1" and dispatches only to elements
// callbacks (no side report).
const std::string PROBE = "QOVAApplicationApi_263_0";

// Both strings are set in each row. "No report" is written as "" and not as a null pointer,
// because the case loop reads the first character of sideReport.
struct CaseRow {
    const char *command;
    // The side report of the dispatch ("" for none): the fresh ability has
    // no name, so only the word remains.
    const char *sideReport;
};
// The 257 rows expect the same words as the 256 rows, although the counting objects hear nothing
// there: the side report comes from the reporting object, which stays registered.
const CaseRow CASES[] = {
    {"QOVAApplicationApi_256_0", ":OnAbilityStart"}, {"QOVAApplicationApi_256_1", ":OnAbilityInactive"},
    {"QOVAApplicationApi_256_2", ":OnAbilityBackground"}, {"QOVAApplicationApi_256_3", ":OnAbilityForeground"},
    {"QOVAApplicationApi_256_4", ":OnAbilityActive"}, {"QOVAApplicationApi_256_5", ":OnAbilityStop"},
    {"QOVAApplicationApi_256_6", ":OnAbilityStart"}, {"QOVAApplicationApi_256_7", ":OnAbilityStart"},
    {"QOVAApplicationApi_257_0", ":OnAbilityStart"}, {"QOVAApplicationApi_257_1", ":OnAbilityInactive"},
    {"QOVAApplicationApi_257_2", ":OnAbilityBackground"}, {"QOVAApplicationApi_257_3", ":OnAbilityForeground"},
    {"QOVAApplicationApi_257_4", ":OnAbilityActive"}, {"QOVAApplicationApi_257_5", ":OnAbilityStop"},
    {"QOVAApplicationApi_257_6", ":OnAbilityStart"}, {"QOVAApplicationApi_257_7", ":OnAbilityStart"},
    {"QOVAApplicationApi_258_0", ":OnAbilitySaveState"}, {"QOVAApplicationApi_258_1", ":OnAbilitySaveState"},
    {"QOVAApplicationApi_263_0", ""}, {"QOVAApplicationApi_263_1", ""}, {"QOVAApplicationApi_263_2", ""},
    {"QOVAApplicationApi_263_3", ""}, {"QOVAApplicationApi_264_0", ""}, {"QOVAApplicationApi_264_1", ""},
    {"QOVAApplicationApi_264_2", ""}, {"QOVAApplicationApi_264_3", ""},
};

// Counts log texts, not occurrences: a text that holds the part twice adds one. The match is a
// plain substring, so a shorter part such as "KitTestFirst" gathers the lines of several objects
// and methods.
size_t CountLines(const PeloraDFX::LogCapture &log, const std::string &part)
{
    const std::vector<std::string> texts = log.Texts();
    return std::count_if(texts.begin(), texts.end(),
        [&part](const std::string &text) { return text.find(part) != std::string::npos; });
}

// Keeps recorded order and duplicates, so comparing the result with a full list catches a missing,
// an extra and a misplaced report alike. Codes are not looked at.
std::vector<std::string> DataOf(const std::vector<RecordedEvent> &events, const std::string &name)
{
    std::vector<std::string> data;
    for (const auto &event : events) {
        if (event.name == name) {
            data.push_back(event.data);
        }
    }
    return data;
}

class SixthAbilityTest : public KitDriverTest {
protected:
    // Returns void because the ASSERT macros need that. It can be called again after the ability
    // has stopped, to run a further instance in the same test.
    void StartSixth()
    {
        ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "SixthAbility"), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnStart"), 0}, DEADLINE));
        ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnActive"), 0}, DEADLINE));
        // No lifecycle step may run while a case counts.
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    }

    // The answer is matched by code alone, with its data left open. Use a nonzero code: the
    // ability's lifecycle reports travel on the same response event with code 0 and could be taken
    // for a verdict. Callers increment from 0 before use, so their first code is 1.
    std::optional<RecordedEvent> Ask(const std::string &data, int code)
    {
        if (!driver_.Publish(SIXTH_REQUEST, code, data)) {
            return std::nullopt;
        }
        return driver_.WaitForNext({SIXTH_RESPONSE, {}, code}, DEADLINE);
    }
};

// Every case answers "1"; its dispatch reaches the reporting callback object
// once, and its verdict comes right after that report.
TEST_F(SixthAbilityTest, EveryCaseReportsOneWithItsSideReport)
{
    StartSixth();
    int code = 0;
    for (const auto &row : CASES) {
        SCOPED_TRACE(row.command);
        // Read before publishing, so that the range checked below holds whatever the command
        // causes.
        const uint64_t before = driver_.LastSequence();
        auto answer = Ask(row.command, ++code);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->data, "1");
        // The range ends at the verdict, so a side report published after its answer would be
        // missing here and fail the row.
        const std::vector<std::string> side =
            DataOf(driver_.EventsBetween(before, answer->sequence), LIFECYCLE_CALLBACK);
        if (*row.sideReport == '\0') {
            EXPECT_TRUE(side.empty());
        } else {
            EXPECT_EQ(side, std::vector<std::string>{row.sideReport});
        }
    }
}

// The counting objects hear each dispatch once per registration, and nothing
// once unregistered: not in the case, and not when the device later drives
// the lifecycle of the process's abilities.
TEST_F(SixthAbilityTest, UnregisteredCallbacksHearNothingMore)
{
    struct Row {
        const char *command;
        const char *line;  // a counting object's log line
        size_t count;
    };
    // The rows run in order against one ability, so their counts also show that a case leaves no
    // registration behind. 256_0 and 256_6 log through the same object: one registration left over
    // from the first would make the second count 1001 instead of 1000. Rows expecting 0 use a
    // shorter part to cover more lines; "ElementsCallback::OnMemoryLevel" matches both the First
    // and the Second object.
    const Row rows[] = {
        {"QOVAApplicationApi_256_0", "KitTestFirstLifecycleCallbacks::OnAbilityStart", 1},
        {"QOVAApplicationApi_256_6", "KitTestFirstLifecycleCallbacks::OnAbilityStart", 1000},
        {"QOVAApplicationApi_256_7", "KitTestSecondLifecycleCallbacks::OnAbilityStart", 1},
        {"QOVAApplicationApi_258_1", "KitTestFirstLifecycleCallbacks::OnAbilitySaveState", 1000},
        {"QOVAApplicationApi_257_0", "KitTestFirstLifecycleCallbacks::", 0},
        {"QOVAApplicationApi_257_6", "KitTestFirstLifecycleCallbacks::", 0},
        {"QOVAApplicationApi_257_7", "KitTestSecondLifecycleCallbacks::", 0},
        {"QOVAApplicationApi_263_2", "KitTestFirstElementsCallback::OnConfigurationUpdated", 1000},
        {"QOVAApplicationApi_263_3", "KitTestSecondElementsCallback::OnMemoryLevel", 1},
        {"QOVAApplicationApi_264_2", "KitTestFirstElementsCallback::", 0},
        {"QOVAApplicationApi_264_3", "ElementsCallback::OnMemoryLevel", 0},
    };
    PeloraDFX::LogCapture log;
    StartSixth();
    int code = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.command);
        // Drops the lines of the previous row, since the counts are exact.
        log.Clear();
        auto answer = Ask(row.command, ++code);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->data, "1");
        EXPECT_EQ(CountLines(log, row.line), row.count);
    }
    log.Clear();
    // Covering SixthAbility with another page and then uncovering it makes the device drive both
    // abilities through real lifecycle steps after the cases are done.
    ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnBackground"), 0}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnActive"), 0}, DEADLINE));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    // Shows that dispatches did reach the log in this stretch. Without it the two zero counts
    // below would also pass on an empty log.
    EXPECT_TRUE(log.HasPart("KitTestThirdLifecycleCallbacks::OnAbilityForeground"));
    EXPECT_EQ(CountLines(log, "KitTestFirst"), 0u);
    EXPECT_EQ(CountLines(log, "KitTestSecond"), 0u);
}

// The reporting object registered by Init hears every ability-lifecycle event
// of the process, in the order the device drives the abilities.
TEST_F(SixthAbilityTest, ApplicationLifecycleReportsFollowTheDevice)
{
    StartSixth();
    ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnBackground"), 0}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnActive"), 0}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "SixthAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnStop"), 0}, DEADLINE));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));

    // The device's steps of this process, from SixthAbility's Init on, as the
    // application tells them.
    const char *const told[] = {"OnStart", "OnInactive", "OnBackground", "OnForeground", "OnActive", "OnStop"};
    std::vector<std::string> expected;
    // Stays true once SixthAbility's Init is seen. Steps before that are left out because no
    // reporting object was registered yet to hear them.
    bool registered = false;
    for (const auto &step : driver_.LifecycleSteps()) {
        if (step.bundleName != KIT_BUNDLE) {
            continue;
        }
        // Updated before the step is judged, but Init itself adds nothing, as it is not among the
        // told callbacks.
        registered = registered || (step.abilityName == "SixthAbility" && step.callback == "Init");
        if (registered && std::find(std::begin(told), std::end(told), step.callback) != std::end(told)) {
            // Cuts the leading "On" and puts "OnAbility" in its place: "OnStart" of SixthAbility
            // becomes "SixthAbility:OnAbilityStart".
            expected.push_back(step.abilityName + ":OnAbility" + step.callback.substr(2));
        } else if (registered && step.callback == "OnSaveAbilityState") {
            // The saved-state dispatch names no ability.
            expected.push_back(":OnAbilitySaveState");
        }
    }
    // Written out by hand so that the list built from the device's steps is itself checked; two
    // empty lists would otherwise agree. The page coming to the front is active before the covered
    // one reaches the background, in both directions.
    const std::vector<std::string> drivenOrder = {"SixthAbility:OnAbilityStart", "SixthAbility:OnAbilityActive",
        "SixthAbility:OnAbilityInactive", "MainAbility:OnAbilityStart", "MainAbility:OnAbilityActive",
        ":OnAbilitySaveState", "SixthAbility:OnAbilityBackground", "MainAbility:OnAbilityInactive", "SixthAbility:OnAbilityForeground",
        "SixthAbility:OnAbilityActive", "MainAbility:OnAbilityBackground", "MainAbility:OnAbilityStop",
        "SixthAbility:OnAbilityInactive", "SixthAbility:OnAbilityBackground", "SixthAbility:OnAbilityStop"};
    EXPECT_EQ(expected, drivenOrder);
    EXPECT_EQ(DataOf(driver_.Events(), LIFECYCLE_CALLBACK), expected);

    // The ability's own reports share their event with command verdicts. This test sends no
    // command, so the event holds these nine entries and nothing else.
    const std::vector<std::string> ownReports = {"SixthAbility:OnStart", "SixthAbility:OnActive",
        "SixthAbility:OnInactive", "SixthAbility:OnBackground", "SixthAbility:OnForeground",
        "SixthAbility:OnActive", "SixthAbility:OnInactive", "SixthAbility:OnBackground", "SixthAbility:OnStop"};
    EXPECT_EQ(DataOf(driver_.Events(), SIXTH_RESPONSE), ownReports);
}

// Every report of the reporting object carries code 0, and each further
// instance's Init adds one more such object: a second instance's events are
// heard twice.
TEST_F(SixthAbilityTest, EachInstanceAddsAReporter)
{
    StartSixth();
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "SixthAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnStop"), 0}, DEADLINE));
    // The reporter's stop event must be recorded before the sequence is read, or it could fall
    // into the second instance's range.
    ASSERT_TRUE(driver_.WaitForNext({LIFECYCLE_CALLBACK, std::string("SixthAbility:OnAbilityStop"), 0}, DEADLINE));
    const uint64_t before = driver_.LastSequence();
    StartSixth();
    // Both reporters hear one step before the next step is dispatched, so the pairs stand
    // together: Start, Start, Active, Active.
    const std::vector<std::string> expected = {"SixthAbility:OnAbilityStart", "SixthAbility:OnAbilityStart",
        "SixthAbility:OnAbilityActive", "SixthAbility:OnAbilityActive"};
    // The upper bound is one past the newest event so that this event is included.
    std::vector<RecordedEvent> later = driver_.EventsBetween(before, driver_.LastSequence() + 1);
    EXPECT_EQ(DataOf(later, LIFECYCLE_CALLBACK), expected);
    for (const auto &event : driver_.Events()) {
        if (event.name == LIFECYCLE_CALLBACK) {
            EXPECT_EQ(event.code, 0);
        }
    }
}

// Indices the table does not hold run nothing: no verdict, no side report.
TEST_F(SixthAbilityTest, AbsentIndicesRunNothing)
{
    // Takes the first index past the end of each interface (256 holds 0 to 7, so 256_8), then
    // interface numbers with no rows, then a negative index.
    const char *const commands[] = {"QOVAApplicationApi_256_8", "QOVAApplicationApi_257_8",
        "QOVAApplicationApi_258_2", "QOVAApplicationApi_263_4", "QOVAApplicationApi_264_4",
        "QOVAApplicationApi_259_0", "QOVAApplicationApi_262_0", "QOVAApplicationApi_265_0",
        "QOVAApplicationApi_256_-1"};
    PeloraDFX::LogCapture log;
    StartSixth();
    int code = 0;
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        log.Clear();
        const int commandCode = ++code;
        ASSERT_TRUE(driver_.Publish(SIXTH_REQUEST, commandCode, command));
        // Waits for the request's own record, whose sequence number opens the range to be checked.
        auto request = driver_.WaitForNext({SIXTH_REQUEST, std::string(command), commandCode}, DEADLINE);
        ASSERT_TRUE(request);
        // Silence cannot be waited for, so a command known to answer is sent behind the absent
        // one, and its verdict closes the range. The probe must have no side report of its own, or
        // the check below would fail on it.
        auto probe = Ask(PROBE, ++code);
        ASSERT_TRUE(probe);
        // The probe's verdict is itself a response event; the check holds because the range leaves
        // out its upper bound.
        for (const auto &between : driver_.EventsBetween(request->sequence, probe->sequence)) {
            EXPECT_NE(between.name, SIXTH_RESPONSE) << between.data;
            EXPECT_NE(between.name, LIFECYCLE_CALLBACK) << between.data;
        }
        // Exactly one error also shows that the probe was dispatched without one.
        EXPECT_EQ(CountLines(log, DISPATCH_ERROR), 1u);
    }
}

TEST_F(SixthAbilityTest, TerminateCommandEndsTheAbility)
{
    StartSixth();
    ASSERT_TRUE(driver_.Publish(SIXTH_REQUEST, 5, "TerminateAbility_1_2"));
    ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnStop"), 0}, DEADLINE));
    // OnStop is reported before the instance is gone, so the probe is sent only after the
    // Destroyed step.
    ASSERT_TRUE(driver_.WaitForStep({KIT_BUNDLE, "SixthAbility", "Destroyed"}, DEADLINE));
    ASSERT_TRUE(driver_.Publish(SIXTH_REQUEST, 6, PROBE));
    // Waits for the request and not for a response, since no subscriber is left to answer. The
    // recorded receiver count is the evidence.
    auto late = driver_.WaitForNext({SIXTH_REQUEST, {}, 6}, DEADLINE);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->receivers, 0u);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
