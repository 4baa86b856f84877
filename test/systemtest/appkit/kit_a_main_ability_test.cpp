// Kit A's MainAbility on the simulated device: its getter cases, its starts
// of kit A's SecondAbility and kit B's MainAbility, its own termination, its
// command parsing and its lifecycle, result and back-key reports.
#include <memory>

#include "ability.h"
#include "ability_loader.h"
#include "context_kit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

using KitAMainTest = ContextKitTest;

TEST_F(KitAMainTest, EveryGetterCaseAnswersWithTheGettersText)
{
    // The length of each string agrees with the case counts seen in CommandParsing: 188 has one
    // mark and Ability_188_1 is past its list, 181 has three and Ability_181_3 stays silent.
    const std::vector<GetterRow> rows = {
        {181, "xxx"}, {182, "xxx"}, {183, "xxx"}, {184, "xxx"}, {185, "xxx"}, {186, "xxx"}, {188, "x"},
        {192, "xxx"}, {193, "xxx"}, {194, "xxx"}, {196, "x"}, {198, "x"}, {199, "x"}, {200, "xxx"},
        {201, "xxx"}, {205, "xxx"}, {206, "xxx"},
    };
    Start(KIT_A_MAIN);
    int code = 0;
    ExpectGetterRows(KIT_A_MAIN, rows, code);
}

// Without process information the process cases report empty text.
TEST_F(KitAMainTest, ProcessCasesWithoutProcessInformation)
{
    Start(KIT_A_MAIN);
    // Set only once the page is up, so the refusal bears on the commands and not on the start.
    driver_.GetDevice().SetRefusal(Refusal::PROCESS_INFO, true);
    int code = 0;
    for (const char *data : {"Ability_200_0", "Ability_200_1", "Ability_200_2"}) {
        SCOPED_TRACE(data);
        // A string and not std::nullopt, because an answer must arrive; CommandParsing passes
        // std::nullopt for a command that stays silent.
        ExpectAnswerRow(Target(KIT_A_MAIN), KIT_A_MAIN.request, data, std::string(""), code);
    }
}

// The start cases: what each starts, in order, and what it reports.
TEST_F(KitAMainTest, StartCasesStartTheirTargetsInOrder)
{
    struct Row {
        const char *data;
        // The text published under the command's code, or std::nullopt for a case that must
        // publish nothing under it.
        std::optional<std::string> report;
        // Compared with the journal entry by entry, so both the order and the number of starts
        // count.
        std::vector<const KitPage *> started;
        bool forResult;
    };
    const Row rows[] = {
        {"Ability_197_0", std::nullopt, {&KIT_A_SECOND}, false},
        {"Ability_197_1", std::nullopt, {&KIT_A_SECOND, &KIT_B_MAIN}, false},
        {"Ability_197_2", std::nullopt, {&KIT_A_SECOND}, false},
        {"Ability_202_0", std::nullopt, {&KIT_A_SECOND}, false},
        {"Ability_202_1", std::nullopt, {&KIT_A_SECOND, &KIT_B_MAIN}, false},
        {"Ability_202_2", std::nullopt, {&KIT_A_SECOND}, false},
        {"Ability_203_0", std::string("startAbility"), {&KIT_A_SECOND}, true},
        {"Ability_203_1", std::string("startAbility"), {&KIT_B_MAIN}, true},
    };
    int code = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        Start(KIT_A_MAIN);
        // Taken after the page has started, so that requests journaled up to here stay out of
        // StartsBy.
        const uint64_t journalMark = LastJournalSequence();
        const int rowCode = ++code;
        ASSERT_TRUE(driver_.Publish(KIT_A_MAIN.request, rowCode, row.data));
        auto command = driver_.WaitForNext({KIT_A_MAIN.request, std::string(row.data), rowCode}, DEADLINE);
        ASSERT_TRUE(command);
        // Lower bound for the searches below. Most rows start kit A's SecondAbility, so without it
        // an "onStart" from an earlier row could satisfy the wait.
        const uint64_t published = command->sequence;
        if (row.report) {
            auto report = driver_.WaitForNext({KIT_A_MAIN.response, {}, rowCode}, DEADLINE);
            ASSERT_TRUE(report);
            EXPECT_EQ(report->data, *row.report);
        }
        for (const KitPage *page : row.started) {
            ASSERT_TRUE(driver_.WaitForEvent({page->lifecycle, std::string("onStart"), page->lifecycleCode},
                DEADLINE, published));
        }
        // The journal is read only after the device has settled; otherwise a surplus start still
        // under way could be missed by the count.
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
        const auto requests = StartsBy(KIT_A_MAIN, journalMark);
        // Must stop the test on a mismatch, because the loop runs to requests.size() and uses the
        // same index on row.started.
        ASSERT_EQ(requests.size(), row.started.size());
        for (size_t i = 0; i < requests.size(); i++) {
            const KitPage &page = *row.started[i];
            EXPECT_EQ(requests[i].request, "StartAbility");
            // The bundle is checked along with the ability name, since both kits have a
            // MainAbility and the name alone would not tell them apart.
            EXPECT_NE(requests[i].arguments.find(page.bundle), std::string::npos) << requests[i].arguments;
            EXPECT_NE(requests[i].arguments.find(page.ability), std::string::npos) << requests[i].arguments;
            // The caller cases set the int parameter "operator" to 0; the
            // start cases ask for a result with request code 1.
            EXPECT_EQ(requests[i].arguments.find("operator") != std::string::npos, !row.forResult);
            // Compares presence with expectation, so the text must also be absent from the caller
            // cases. The space after the 1 pins the request code: "requestCode=10" would not
            // match.
            EXPECT_EQ(requests[i].arguments.find(" requestCode=1 forResult") != std::string::npos, row.forResult);
        }
        if (!row.report) {
            // The probe goes out after the command, so once it is answered a report from the
            // command would already be among the recorded events.
            ExpectAnswerRow(Target(KIT_A_MAIN), KIT_A_MAIN.request, KIT_A_MAIN.probe, KIT_A_MAIN.bundle, code);
            for (const auto &event : driver_.EventsBetween(published, driver_.Cursor())) {
                // Name and code are both needed, because the probe's answer uses the same response
                // event under a code of its own.
                EXPECT_FALSE(event.name == KIT_A_MAIN.response && event.code == rowCode) << event.data;
            }
        }
        EndAll();
        // Waits for the page to be gone before the next row starts it again; otherwise that Start
        // could overlap with this stop.
        ASSERT_TRUE(driver_.WaitForNext({KIT_A_MAIN.lifecycle, std::string("OnStop"), 100}, DEADLINE));
    }
}

TEST_F(KitAMainTest, TerminateCaseReportsAfterAskingAndThenStops)
{
    Start(KIT_A_MAIN);
    auto report = Ask(KIT_A_MAIN, "Ability_204_0", 42);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->data, "TerminateAbility");
    auto stop = driver_.WaitForNext({KIT_A_MAIN.lifecycle, std::string("OnStop"), 100}, DEADLINE);
    ASSERT_TRUE(stop);
    // Sequence numbers give the order of publication, so the page gets its report out before the
    // termination it asked for reaches OnStop.
    EXPECT_GT(stop->sequence, report->sequence);
}

// Commands that answer (181 and 193 both give the bundle name) and commands
// that stay silent, each silent one shown by the probe's answer coming
// first.
TEST_F(KitAMainTest, CommandParsing)
{
    struct Row {
        const char *event;
        const char *data;
        bool answers;
        // Separates two kinds of silence: "Ability_187_0" parses but finds no case and logs no
        // error, while "Ability_x_0" cannot be parsed and is logged with its whole data.
        bool logsError;
    };
    const Row rows[] = {
        {"requ_com_qova_ostrl_appkit_first", "Ability_193_0", true, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_0181_00", true, false},  // leading zeros: 181/0
        {"requ_com_qova_ostrl_appkit_first", "Ability_193_0_5", true, false},  // a fourth part
        {"requ_com_qova_ostrl_appkit_first", "Ability_187_0", false, false},   // no such interface
        {"requ_com_qova_ostrl_appkit_first", "Ability_188_1", false, false},   // past a list of one
        {"requ_com_qova_ostrl_appkit_first", "Ability_181_3", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_181_-1", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_181", false, false},     // too few parts
        {"requ_com_qova_ostrl_appkit_first", "TerminateAbility", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Want_181_0", false, true},       // unknown key
        {"requ_com_qova_ostrl_appkit_first", "Ability_x_0", false, true},      // not a number
        {"requ_com_qova_ostrl_appkit_first", "Ability_181_y", false, true},
        {"requ_com_qova_ostrl_appkit_first", "Ability_99999999999_0", false, true},  // out of the int range
        {"requ_com_qova_ostrl_appkit_second", "Ability_193_0", false, false},  // another page's event
    };
    // Never cleared between rows, so each HasPart below searches everything logged since before
    // the start.
    PeloraDFX::LogCapture log;
    Start(KIT_A_MAIN);
    int code = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        ExpectAnswerRow(Target(KIT_A_MAIN), row.event, row.data,
            row.answers ? std::optional<std::string>(KIT_A) : std::nullopt, code);
        // The closing parenthesis ends the data, so "Ability_181", which logs no error, cannot
        // match the error line of "Ability_181_y", whatever the order of the rows.
        const std::string error = std::string("OnReceiveEvent: CommonEventData error(") + row.data + ")";
        EXPECT_EQ(log.HasPart(error), row.logsError) << error;
    }
    // Shows that a silent command did reach the subscriber, so its silence comes from the case
    // lookup and not from a lost event.
    EXPECT_TRUE(log.HasPart("FirstEventSubscriber::OnReceiveEvent:data=Ability_181_3"));
    EXPECT_TRUE(log.HasPart("MainAbility::GetBundleNameCase1"));
    // "TerminateAbility" is no command here: the page still runs.
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    bool running = false;
    for (const auto &ability : driver_.GetDevice().GetRunningAbilities()) {
        running = running || (ability.bundleName == KIT_A && ability.abilityName == "MainAbility");
    }
    EXPECT_TRUE(running);
}

TEST_F(KitAMainTest, LifecycleReportsCarryCode100)
{
    PeloraDFX::LogCapture log;
    Start(KIT_A_MAIN);
    ASSERT_EQ(driver_.StartAbility(KIT_B_MAIN.bundle, KIT_B_MAIN.ability), ERR_OK);
    // The covering has to be complete before kit B's page is ended, or the uncovering steps might
    // not follow a full OnBackground.
    ASSERT_TRUE(driver_.WaitForNext({KIT_A_MAIN.lifecycle, std::string("OnBackground"), 100}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_B_MAIN.bundle, KIT_B_MAIN.ability), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({KIT_A_MAIN.lifecycle, std::string("OnActive"), 100}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_A, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({KIT_A_MAIN.lifecycle, std::string("OnStop"), 100}, DEADLINE));

    std::vector<std::string> words;
    for (const auto &event : driver_.Events()) {
        if (event.name == KIT_A_MAIN.lifecycle) {
            EXPECT_EQ(event.code, 100) << event.data;
            words.push_back(event.data);
        }
    }
    // Starting gives the first two words, covering the next two, uncovering the two after that and
    // terminating the last three. The comparison is exact, including the small "o" of "onStart".
    const std::vector<std::string> expected = {"onStart", "OnActive", "OnInactive", "OnBackground", "OnForeground",
        "OnActive", "OnInactive", "OnBackground", "OnStop"};
    EXPECT_EQ(words, expected);
    EXPECT_TRUE(log.HasPart("[kit_reporting_ability(Init):"));
    EXPECT_TRUE(log.HasPart("] MainAbility::Init"));
    // Stopped, it takes no more commands.
    ASSERT_TRUE(driver_.Publish(KIT_A_MAIN.request, 1, KIT_A_MAIN.probe));
    auto late = driver_.WaitForNext({KIT_A_MAIN.request, {}, 1}, DEADLINE);
    ASSERT_TRUE(late);
    // The request itself is recorded with its number of receivers, so zero proves the subscription
    // ended without waiting out a deadline for a missing answer.
    EXPECT_EQ(late->receivers, 0u);
}

// The page it started for a result ends: the empty result want comes back.
TEST_F(KitAMainTest, ResultOfTheStartedSecondAbility)
{
    Start(KIT_A_MAIN);
    // Taken before the command, because the second page may already have started by the time Ask
    // returns with the report.
    const uint64_t mark = driver_.LastSequence();
    auto started = Ask(KIT_A_MAIN, "Ability_203_0", 3);
    ASSERT_TRUE(started);
    WaitStarted(KIT_A_SECOND, mark);
    ASSERT_EQ(driver_.TerminateAbility(KIT_A, "SecondAbility"), ERR_OK);
    // Data and code are left open, so a wrong result fails the checks below with its actual values
    // instead of ending in a timeout.
    auto result = driver_.WaitForNext({"resp_com_qova_ostrl_appkit_first_onabilityresult", {}, {}}, DEADLINE);
    ASSERT_TRUE(result);
    // Not the request code, which is 1 for this start: the page was ended from outside without
    // setting a result.
    EXPECT_EQ(result->code, 0);
    EXPECT_EQ(result->data, "#Want;end");
}

// Where each page reports the back key and a new want (code 0).
struct ReportEvents {
    const KitPage *page;
    std::string backPressed;
    std::string newWant;
};
// Only kit A's MainAbility has events of its own for these two reports. The other pages use their
// lifecycle event, where the data tells the reports apart.
const ReportEvents REPORT_EVENTS[] = {
    {&KIT_A_MAIN, "resp_com_qova_ostrl_appkit_first_onbackpressed", "resp_com_qova_ostrl_appkit_first_onnewwant"},
    {&KIT_A_SECOND, KIT_A_SECOND.lifecycle, KIT_A_SECOND.lifecycle},
    {&KIT_B_MAIN, KIT_B_MAIN.lifecycle, KIT_B_MAIN.lifecycle},
};

// The back key: the empty report, then the page ends.
TEST_F(KitAMainTest, BackKeyReports)
{
    for (const auto &row : REPORT_EVENTS) {
        SCOPED_TRACE(row.page->bundle + "/" + row.page->ability);
        Start(*row.page);
        // Names no page, so the page under test must be the one just started.
        ASSERT_EQ(driver_.PressBack(), ERR_OK);
        auto back = driver_.WaitForNext({row.backPressed, std::string(""), 0}, DEADLINE);
        ASSERT_TRUE(back);
        ASSERT_TRUE(driver_.WaitForNext({row.page->lifecycle, std::string("OnStop"), row.page->lifecycleCode},
            DEADLINE));
    }
}

// OnNewWant: standard pages never get it on the device, so each page made by
// its bundle's factory is called directly.
TEST_F(KitAMainTest, NewWantReportsTheWantsUri)
{
    for (const auto &row : REPORT_EVENTS) {
        SCOPED_TRACE(row.page->bundle + "/" + row.page->ability);
        Start(*row.page);  // loads the bundle
        // A second instance, apart from the started one and owned by this pointer; the driver
        // never takes it through a lifecycle.
        std::unique_ptr<AppExecFwk::Ability> ability(
            AppExecFwk::AbilityLoader::GetInstance().Create(row.page->bundle, row.page->ability));
        ASSERT_NE(ability, nullptr);
        AAFwk::Want want;
        want.SetAction("action.kit").SetElementName(row.page->bundle, row.page->ability);
        ability->OnNewWant(want);
        // The expected text is built from the same want that was passed in, so the check does not
        // depend on how ToUri spells it.
        auto report = driver_.WaitForNext({row.newWant, want.ToUri(), 0}, DEADLINE);
        ASSERT_TRUE(report);
    }
}

TEST_F(KitAMainTest, RegistersBothPagesInLinkOrder)
{
    Start(KIT_A_MAIN);
    const std::vector<std::string> expected = {"MainAbility", "SecondAbility"};
    // Vector equality covers order and number, so a swapped, missing or additional registration
    // fails.
    EXPECT_EQ(AppExecFwk::AbilityLoader::GetInstance().GetAbilityNames(KIT_A), expected);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
