// The control events of the page-ability event helper on the simulated
// device: with OstrlAbilityN3 and OstrlAbilityN4 running in one process (N4
// in front), each acts only on the page its data names exactly, through the
// platform request it stands for; every page of the helper's bundles ends
// on the terminate event with its exact name.
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "lifecycle_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

// Two tables of rows drive two parameterized tests. The first starts two pages of one bundle,
// notes where the events and the journal stand, publishes a row's commands and, once the device is
// idle, compares what came after those marks with the row: receivers, page requests, page reports
// and log lines. The second publishes near misses of a page's name before the exact one and checks
// which of them ends it. Both wait for idle before checking, since a missing effect proves nothing
// while the device is still working.
const std::string N3 = "OstrlAbilityN3";
const std::string N4 = "OstrlAbilityN4";
const std::string MEMORY_INFO_EVENT = "requ_get_process_memory_info";
const std::string DISCONNECT_EVENT = "requ_disconnect_service";
const std::string CALLER_EVENT = "requ_page_ability_terminate_caller";
const std::string RESULT_EVENT = "requ_page_ability_terminate_result";

struct Command {
    std::string event;
    // Some events pass this number on as the request's argument: CALLER_EVENT with 3 is expected
    // as "requestCode=3", RESULT_EVENT with 2 as "startId=2".
    int code;
    std::string data;
};

struct Request {
    std::string request;
    std::string arguments;
    // The platform's answer is compared too, so a refused request must still show up in the
    // journal.
    ErrCode result;
};

struct ControlRow {
    // Ends up in the test's name, so it must be unique within its table and hold only letters,
    // digits and underscores.
    const char *name;
    bool stopFirst;  // N3 ended (by name) before the commands
    std::vector<Command> commands;
    std::vector<Request> requests;  // what N3 asks the platform, in order
    // Tells of a stop after the commands; it is false in AfterItsStop because N3 ended before the
    // mark was taken.
    bool n3Stops;
    std::string logged;  // a line of the helper's beyond its receive lines ("": none)
};

void PrintTo(const ControlRow &row, std::ostream *out)
{
    *out << row.name;
}

// The order of commands matters in TerminateByStartId: id 2 is refused and N3 keeps running, then
// id 1 succeeds and stops it. The other way round, N3 would be gone before the refusal could be
// seen. Both requests of TerminateByRequestCode are refused, so N3 stays.
const ControlRow CONTROL_ROWS[] = {
    {"TerminateByName", false, {{TERMINATE_EVENT, 0, N3}}, {{"TerminateAbility", "", ERR_OK}}, true, ""},
    {"TerminateByAnotherText", false,
        {{TERMINATE_EVENT, 0, "ostrlabilityn3"}, {TERMINATE_EVENT, 0, N3 + " "}, {TERMINATE_EVENT, 0, "OstrlAbilityN"},
            {TERMINATE_EVENT, 0, "OstrlAbilityM1"}},
        {}, false, ""},
    {"ProcessMemoryInfo", false, {{MEMORY_INFO_EVENT, 7, N3}}, {}, false, ""},
    {"DisconnectWithoutConnection", false, {{DISCONNECT_EVENT, 0, N3}}, {}, false,
        "GetMyProcessMemoryInfo:stub_ is nullptr"},
    {"TerminateByRequestCode", false, {{CALLER_EVENT, -1, N3}, {CALLER_EVENT, 3, N3}},
        {{"TerminateAbility", "requestCode=-1", AppExecFwk::ERR_INVALID_PARAMETER},
            {"TerminateAbility", "requestCode=3", AppExecFwk::ERR_NOT_RUNNING}},
        false, ""},
    {"TerminateByStartId", false, {{RESULT_EVENT, 2, N3}, {RESULT_EVENT, 1, N3}},
        {{"TerminateAbilityResult", "startId=2", AppExecFwk::ERR_INVALID_PARAMETER},
            {"TerminateAbilityResult", "startId=1", ERR_OK}},
        true, ""},
    {"AfterItsStop", true,
        {{TERMINATE_EVENT, 0, N3}, {MEMORY_INFO_EVENT, 0, N3}, {DISCONNECT_EVENT, 0, N3}, {CALLER_EVENT, 0, N3},
            {RESULT_EVENT, 1, N3}},
        {}, false, ""},
};

// WithParamInterface is mixed in because the driver fixture already derives from testing::Test;
// TestWithParam would add a second Test base.
class ControlEvent : public LifecycleDriverTest, public ::testing::WithParamInterface<ControlRow> {};

TEST_P(ControlEvent, ActsOnlyOnThePageItNames)
{
    const ControlRow &row = GetParam();
    StartActive(N, N3);
    const uint64_t both = StartActive(N, N4);
    if (row.stopFirst) {
        ASSERT_TRUE(driver_.Publish(TERMINATE_EVENT, 0, N3));
        ASSERT_NE(AwaitInOrder({{1, N3 + ":OnStop"}}, both), 0u);
        Idle();
    }
    const uint64_t mark = driver_.LastSequence();
    const std::vector<JournalEntry> journal = driver_.Journal();
    // Taken from the journal itself, 0 when it is empty, so that requests made during setup are
    // left out below.
    const uint64_t journalMark = journal.empty() ? 0 : journal.back().sequence;
    PeloraDFX::LogCapture capture;

    for (const auto &command : row.commands) {
        ASSERT_TRUE(driver_.Publish(command.event, command.code, command.data));
    }
    if (row.n3Stops) {
        ASSERT_NE(AwaitInOrder({{1, N3 + ":OnStop"}}, mark), 0u);
    }
    Idle();

    // Each command reached the pages still subscribed.
    for (const auto &event : driver_.EventsBetween(mark, driver_.LastSequence() + 1)) {
        // The pages' own reports are skipped; what remains are the published commands, heard by N3
        // and N4, or by N4 alone once N3 has stopped.
        if (event.name != CALLBACK_EVENT) {
            EXPECT_EQ(event.receivers, row.stopFirst ? 1u : 2u) << event.name << " " << event.data;
        }
    }
    std::vector<Request> requests;
    for (const auto &entry : driver_.Journal()) {
        // Entries without an ability name are not a page's requests and are passed over.
        if (entry.sequence > journalMark && !entry.abilityName.empty()) {
            EXPECT_EQ(entry.abilityName, N3) << entry.request;
            requests.push_back({entry.request, entry.arguments, entry.result});
        }
    }
    // Fatal on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(requests.size(), row.requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].request, row.requests[i].request);
        EXPECT_EQ(requests[i].arguments, row.requests[i].arguments);
        EXPECT_EQ(requests[i].result, row.requests[i].result) << requests[i].request << " " << requests[i].arguments;
    }
    // N3 is already behind N4, so its end is expected to add OnStop and no other report. ReportsOf
    // also returns process-id reports whatever page is named, so these comparisons rule those out
    // as well.
    const std::vector<Report> n3Reports =
        row.n3Stops ? std::vector<Report>{{1, N3 + ":OnStop"}} : std::vector<Report>{};
    EXPECT_EQ(ReportsOf({N3}, mark, driver_.LastSequence() + 1), n3Reports);
    EXPECT_TRUE(ReportsOf({N4}, mark, driver_.LastSequence() + 1).empty());

    std::vector<std::string> helperLines;
    for (const auto &line : capture.Lines()) {
        // Keeps lines that begin with the helper's tag, drops its receive lines, and cuts each
        // after the first "] " to leave the bare message.
        if (line.text.rfind("[stpageabilityevent(", 0) == 0 &&
            line.text.find("STPageAbilityEventSubscriber::OnReceiveEvent:") == std::string::npos) {
            helperLines.push_back(line.text.substr(line.text.find("] ") + 2));
        }
    }
    EXPECT_EQ(helperLines, row.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.logged});
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, ControlEvent, ::testing::ValuesIn(CONTROL_ROWS), RowName());

// One row per bundle: its first page, and a second page of the same process
// in front where the bundle has more than one.
struct NameRow {
    const char *name;
    std::string bundle;
    std::string page;
    std::string other;  // "": none
};

void PrintTo(const NameRow &row, std::ostream *out)
{
    *out << row.name;
}

const NameRow NAME_ROWS[] = {
    {"I", I, "OstrlAbilityI1", "OstrlAbilityI2"},
    {"F", F, "OstrlAbilityF1", "OstrlAbilityF3"},
    {"C", C, "OstrlAbilityC2", "OstrlAbilityC1"},
    {"A", A, "OstrlAbilityA1", "OstrlAbilityA2"},
    {"D", D, "OstrlAbilityD2", "OstrlAbilityD1"},
    {"G", G, "OstrlAbilityG1", "OstrlAbilityG2"},
    {"B", B, "OstrlAbilityB1", ""},
    {"E", E, "OstrlAbilityE1", ""},
    {"O", O, "OstrlAbilityO1", ""},
    {"P", P, "OstrlAbilityP1", ""},
};

class TerminatedByName : public LifecycleDriverTest, public ::testing::WithParamInterface<NameRow> {};

// Texts that are not the page's exact name do nothing; its name ends it and
// only it.
TEST_P(TerminatedByName, EndsOnItsExactNameOnly)
{
    const NameRow &row = GetParam();
    StartActive(row.bundle, row.page);
    if (!row.other.empty()) {
        StartActive(row.bundle, row.other);
    }
    const uint64_t mark = driver_.LastSequence();
    std::string lower = row.page;
    for (auto &c : lower) {
        // The cast to unsigned char is needed because std::tolower is undefined for negative char
        // values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // For OstrlAbilityB1 these are "ostrlabilityb1", "OstrlAbilityB1 " and "OstrlAbilityB": wrong
    // case, one character too many, one too few.
    for (const std::string &text : {lower, row.page + " ", row.page.substr(0, row.page.size() - 1)}) {
        ASSERT_TRUE(driver_.Publish(TERMINATE_EVENT, 0, text));
    }
    Idle();
    // With no ability given this covers the requests of every page, so a near miss that ended the
    // other page would fail here too.
    EXPECT_TRUE(RequestsOf("TerminateAbility").empty());
    EXPECT_TRUE(ReportsOf({row.page}, mark, driver_.LastSequence() + 1).empty());
    ASSERT_TRUE(driver_.Publish(TERMINATE_EVENT, 0, row.page));
    ASSERT_NE(AwaitInOrder({{1, row.page + ":OnStop"}}, mark), 0u);
    Idle();
    const auto ends = RequestsOf("TerminateAbility");
    // The journal is read from its beginning, so this one entry is the only terminate request a
    // page made in the whole test.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].abilityName, row.page);
    if (!row.other.empty()) {
        EXPECT_TRUE(ReportsOf({row.other}, mark, driver_.LastSequence() + 1).empty());
        // MissionOf gives -1 when no instance is running, so this shows the other page is still
        // alive, not just silent.
        EXPECT_NE(MissionOf(row.bundle, row.other), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, TerminatedByName, ::testing::ValuesIn(NAME_ROWS), RowName());

}  // namespace
}  // namespace Platform
}  // namespace QOVA
