// Starts across the page-lifecycle bundles. A chained start (bundles N, M,
// R, Q, O, P) starts the first pair of "targetBundle"/"targetAbility" and
// hands the rests on only when both are non-empty; a single start (I, F, C
// and the starters of A, D, G) starts the two strings whole; returners
// start nothing. Each hands "shouldReturn" on unchanged and ends itself when
// its name occurs in it; only the first activation acts. The error-test
// pages, which report nothing, repeat their start on every activation.
#include <ostream>
#include <string>
#include <vector>

#include "lifecycle_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

// A start a page asked for: by whom, of what, and what its want holds and
// lacks (parts of its text form).
struct ChainStart {
    // Ability name of the page that asked, compared with the name in the journal entry.
    std::string by;
    // Looked up as "ability=<name>;" in the want's text, so a name that contains a comma has to be
    // written in its escaped form.
    std::string ability;
    // The text form escapes commas inside a value, so the list N,O is written as N + "\\," + O
    // here. The closing semicolon of a part pins the end of the value.
    std::vector<std::string> holds;
    std::vector<std::string> lacks;
    // Left out in rows whose start succeeds; a row that expects a refusal names the error.
    ErrCode result = ERR_OK;
};

// One run of the test: what is started, with which parameters, and what the reports and the
// request journal must show afterwards. Members with a default are at the end so that most rows
// can leave them out.
struct ChainRow {
    const char *name;
    std::string bundle;
    std::string ability;
    Params params;
    // Other reports may come in between. The code counts the calls of that callback: {2,
    // "OstrlAbilityM1:OnActive"} is the second activation of M1.
    std::vector<Report> inOrder;    // each after the one before
    // Complete: one start more or less than listed fails the test.
    std::vector<ChainStart> starts; // every start the pages asked for, in order
    std::vector<std::string> ends;  // every page that asked for its own end, in order
    // Makes sense for a first page that does not end itself, since it has to be there to come
    // back.
    bool reactivate;                // then home and back: the first page starts nothing more
    // Each after the last of `inOrder`, in no order among them: steps of
    // separate processes that no request orders (two pages of two bundles
    // that both end).
    std::vector<Report> thenInAnyOrder = {};
    // Pages whose every report is given, in order, and those reports.
    std::vector<std::vector<Report>> everyReportOf = {};
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ChainRow. A failing row is then shown by its name and not as raw bytes.
void PrintTo(const ChainRow &row, std::ostream *out)
{
    *out << row.name;
}

// For the want of a last link: the keys themselves must be absent, and not merely empty.
const std::vector<std::string> NO_TARGETS = {"targetBundle", "targetAbility"};

// In TwoLinksEndingTheirStarters N1 splits "OstrlAbilityN2,OstrlAbilityN3", starts N2 and passes
// "OstrlAbilityN3" on with the second bundle; N2 starts N3 and has no rest left, so N3's want
// lacks both keys. MoreBundlesThanAbilities leaves the bundle rest Q beside an empty ability rest,
// so neither is handed on. A leading comma makes the first pair empty and nothing starts; a
// trailing one only empties the rests, so the first start still happens. An unset "shouldReturn"
// travels on as "T.shouldReturn=;".
const ChainRow CHAIN_ROWS[] = {
    {"TwoLinksEndingTheirStarters", N, "OstrlAbilityN1",
        {{"targetBundle", N + "," + N}, {"targetAbility", "OstrlAbilityN2,OstrlAbilityN3"},
            {"shouldReturn", "OstrlAbilityN1,OstrlAbilityN2"}},
        {{1, "OstrlAbilityN1:OnActive"}, {1, "OstrlAbilityN2:OnActive"}, {1, "OstrlAbilityN1:OnStop"},
            {1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityN2:OnStop"}},
        {{"OstrlAbilityN1", "OstrlAbilityN2",
             {"T.targetBundle=" + N + ";", "T.targetAbility=OstrlAbilityN3;",
                 "T.shouldReturn=OstrlAbilityN1\\,OstrlAbilityN2;"},
             {}},
            {"OstrlAbilityN2", "OstrlAbilityN3", {"T.shouldReturn=OstrlAbilityN1\\,OstrlAbilityN2;"}, NO_TARGETS}},
        {"OstrlAbilityN1", "OstrlAbilityN2"}, false},
    {"ThreeBundles", N, "OstrlAbilityN3",
        {{"targetBundle", R + "," + Q + "," + N}, {"targetAbility", "OstrlAbilityR4,OstrlAbilityQ3,OstrlAbilityN4"}},
        {{1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityR4:OnActive"}, {1, "OstrlAbilityQ3:OnActive"},
            {1, "OstrlAbilityN4:OnActive"}},
        {{"OstrlAbilityN3", "OstrlAbilityR4",
             {"bundle=" + R + ";", "T.targetBundle=" + Q + "\\," + N + ";",
                 "T.targetAbility=OstrlAbilityQ3\\,OstrlAbilityN4;", "T.shouldReturn=;"},
             {}},
            {"OstrlAbilityR4", "OstrlAbilityQ3",
                {"bundle=" + Q + ";", "T.targetBundle=" + N + ";", "T.targetAbility=OstrlAbilityN4;"}, {}},
            {"OstrlAbilityQ3", "OstrlAbilityN4", {"bundle=" + N + ";", "T.shouldReturn=;"}, NO_TARGETS}},
        {}, false},
    {"MoreBundlesThanAbilities", N, "OstrlAbilityN3",
        {{"targetBundle", R + "," + Q}, {"targetAbility", "OstrlAbilityR4"}},
        {{1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityR4:OnActive"}},
        {{"OstrlAbilityN3", "OstrlAbilityR4", {"T.shouldReturn=;"}, NO_TARGETS}}, {}, false},
    {"LeadingComma", N, "OstrlAbilityN3", {{"targetBundle", "," + R}, {"targetAbility", ",OstrlAbilityR4"}},
        {{1, "OstrlAbilityN3:OnActive"}}, {}, {}, true},
    {"TrailingComma", N, "OstrlAbilityN3", {{"targetBundle", R + ","}, {"targetAbility", "OstrlAbilityR4,"}},
        {{1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityR4:OnActive"}},
        {{"OstrlAbilityN3", "OstrlAbilityR4", {"bundle=" + R + ";"}, NO_TARGETS}}, {}, false},
    {"BundleWithoutAbility", N, "OstrlAbilityN4", {{"targetBundle", R}, {"targetAbility", ""}},
        {{1, "OstrlAbilityN4:OnActive"}}, {}, {}, false},
    {"AbilityWithoutBundle", N, "OstrlAbilityN4", {{"targetBundle", ""}, {"targetAbility", "OstrlAbilityR4"}},
        {{1, "OstrlAbilityN4:OnActive"}}, {}, {}, false},
    {"NameInALongerWord", N, "OstrlAbilityN1", {{"shouldReturn", "OstrlAbilityN12"}},
        {{1, "OstrlAbilityN1:OnActive"}, {1, "OstrlAbilityN1:OnStop"}}, {}, {"OstrlAbilityN1"}, false},
    {"TargetEndsItselfAndItsStarterComesBack", M, "OstrlAbilityM1",
        {{"targetBundle", N}, {"targetAbility", "OstrlAbilityN3"}, {"shouldReturn", "OstrlAbilityN3"}},
        {{1, "OstrlAbilityM1:OnActive"}, {1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityM1:OnForeground"},
            {2, "OstrlAbilityM1:OnActive"}, {1, "OstrlAbilityN3:OnStop"}},
        {{"OstrlAbilityM1", "OstrlAbilityN3", {"T.shouldReturn=OstrlAbilityN3;"}, NO_TARGETS}},
        {"OstrlAbilityN3"}, false},
};

// Both tables below are instantiated on this fixture, so one test body checks chained starts,
// single starts and returners.
class Chain : public LifecycleDriverTest, public ::testing::WithParamInterface<ChainRow> {};

// Plain substring search, so an empty part is held by any text, and a part without its closing
// semicolon also matches longer values.
bool Holds(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST_P(Chain, StartsAndEndsWhatItsParametersName)
{
    const ChainRow &row = GetParam();
    // The returned sequence number is the lower bound for the reports looked up below.
    const uint64_t before = Start(row.bundle, row.ability, row.params);
    const uint64_t last = AwaitInOrder(row.inOrder, before);
    // A result of 0 means that some report did not come. The test has to end here, because 0 as a
    // lower bound would let the next search match reports from before the chain.
    ASSERT_NE(last, 0u);
    // Each report is searched for from the same point, not from the one before it, which is what
    // leaves their order open.
    for (const auto &report : row.thenInAnyOrder) {
        EXPECT_NE(AwaitInOrder({report}, last), 0u);
    }
    // The journal and the lists of reports are compared as complete, so nothing may be under way
    // any more.
    Idle();
    for (const auto &reports : row.everyReportOf) {
        // The part before the colon names the page: "OstrlAbilityI1:OnStart" gives
        // "OstrlAbilityI1". The list must not be empty, since its first entry is read.
        const std::string page = reports.front().data.substr(0, reports.front().data.find(':'));
        // An exact comparison, unlike the wait for inOrder: a further or repeated callback of the
        // page fails here.
        EXPECT_EQ(ReportsOf({page}, before, driver_.LastSequence() + 1), reports) << page;
    }
    if (row.reactivate) {
        // Taken before the page leaves, so that the second activation is looked for among new
        // reports.
        const uint64_t active = driver_.LastSequence();
        BackgroundAndBack(row.bundle, row.ability);
        ASSERT_NE(AwaitInOrder({{2, row.ability + ":OnActive"}}, active), 0u);
        // A start repeated by the second activation would be in the journal by now, and the count
        // below would catch it.
        Idle();
    }

    const std::vector<JournalEntry> starts = RequestsOf("StartAbility");
    // The loop indexes row.starts by the number of journal entries, so a difference in size must
    // end the test before it.
    ASSERT_EQ(starts.size(), row.starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        const ChainStart &expected = row.starts[i];
        SCOPED_TRACE(starts[i].arguments);
        EXPECT_EQ(starts[i].abilityName, expected.by);
        EXPECT_EQ(starts[i].result, expected.result);
        EXPECT_TRUE(Holds(starts[i].arguments, "ability=" + expected.ability + ";"));
        for (const auto &part : expected.holds) {
            EXPECT_TRUE(Holds(starts[i].arguments, part)) << part;
        }
        for (const auto &part : expected.lacks) {
            EXPECT_FALSE(Holds(starts[i].arguments, part)) << part;
        }
    }
    // Collected in journal order, so the comparison checks which pages asked to end, how often,
    // and in what order.
    std::vector<std::string> ends;
    for (const auto &entry : RequestsOf("TerminateAbility")) {
        ends.push_back(entry.abilityName);
        EXPECT_EQ(entry.result, ERR_OK) << entry.abilityName;
    }
    EXPECT_EQ(ends, row.ends);

    // Pages that did not end themselves are still running.
    for (const auto &running : driver_.GetDevice().GetRunningAbilities()) {
        // An accepted request is not enough: a page that asked for its end must also be gone from
        // the device.
        for (const auto &ended : row.ends) {
            EXPECT_NE(running.abilityName, ended);
        }
    }
    // The opposite check: a page may stop only if it asked to, so an OnStop of a page that is not
    // in row.ends fails.
    for (const auto &report : driver_.Events()) {
        if (report.name == CALLBACK_EVENT && Holds(report.data, ":OnStop")) {
            bool asked = false;
            for (const auto &ended : row.ends) {
                // Compared whole and not with Holds, so that the end of OstrlAbilityN1 does not
                // excuse a stop of OstrlAbilityN12.
                asked = asked || report.data == ended + ":OnStop";
            }
            EXPECT_TRUE(asked) << report.data;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, Chain, ::testing::ValuesIn(CHAIN_ROWS), RowName());

// Defined above STARTER_ROWS because the table concatenates them while it is initialised, and
// objects at namespace scope are initialised in the order of their definition within a file.
const std::string I1 = "OstrlAbilityI1";
const std::string F1 = "OstrlAbilityF1";
// TakesATargetListAsOneName shows the difference from a chain: the starter looks for one ability
// called "OstrlAbilityC2,OstrlAbilityC3" and gets not-found. In ChainIntoAnotherFamily P1 starts
// O1 with the rests "N,O" and "OstrlAbilityN3"; O1 starts N3, and since no ability is left for the
// last bundle, N3 gets neither key. Where a starter and its target both end themselves, their
// OnStop reports come from two processes and stand in thenInAnyOrder.
const ChainRow STARTER_ROWS[] = {
    {"StartsItsTargetOnceAndComesBack", I, I1,
        {{"targetBundle", F}, {"targetAbility", F1}, {"shouldReturn", F1}},
        // I1's way to the background and F1's end are two processes' steps
        // that no request orders: I1 goes to the background after F1 is
        // active, F1 inactive before I1 comes back.
        {{1, I1 + ":OnStart"}, {1, I1 + ":OnActive"}, {1, I1 + ":OnInactive"}, {1, F1 + ":OnStart"},
            {1, F1 + ":OnActive"}, {1, F1 + ":OnInactive"}, {1, I1 + ":OnForeground"}, {2, I1 + ":OnActive"},
            {1, F1 + ":OnBackground"}, {1, F1 + ":OnStop"}},
        {{I1, F1, {"bundle=" + F + ";", "T.shouldReturn=" + F1 + ";"}, NO_TARGETS}}, {F1}, false, {},
        {{{1, I1 + ":OnStart"}, {1, I1 + ":OnActive"}, {1, I1 + ":OnInactive"}, {1, I1 + ":OnBackground"},
             {1, I1 + ":OnForeground"}, {2, I1 + ":OnActive"}},
            {{1, F1 + ":OnStart"}, {1, F1 + ":OnActive"}, {1, F1 + ":OnInactive"}, {1, F1 + ":OnBackground"},
                {1, F1 + ":OnStop"}}}},
    {"StartsItsTargetWithoutShouldReturn", F, "OstrlAbilityF2",
        {{"targetBundle", C}, {"targetAbility", "OstrlAbilityC1"}},
        {{1, "OstrlAbilityF2:OnActive"}, {1, "OstrlAbilityC1:OnActive"}},
        {{"OstrlAbilityF2", "OstrlAbilityC1", {"bundle=" + C + ";", "T.shouldReturn=;"}, NO_TARGETS}}, {}, false},
    {"TakesATargetListAsOneName", C, "OstrlAbilityC1",
        {{"targetBundle", C}, {"targetAbility", "OstrlAbilityC2,OstrlAbilityC3"}},
        {{1, "OstrlAbilityC1:OnActive"}},
        {{"OstrlAbilityC1", "OstrlAbilityC2\\,OstrlAbilityC3", {}, {}, AppExecFwk::ERR_ABILITY_NOT_FOUND}}, {},
        false},
    {"BundleOnlyStartsNothing", I, "OstrlAbilityI2", {{"targetBundle", F}}, {{1, "OstrlAbilityI2:OnActive"}}, {},
        {}, true},
    {"StarterAndTargetEndThemselves", I, "OstrlAbilityI3",
        {{"targetBundle", F}, {"targetAbility", "OstrlAbilityF3"}, {"shouldReturn", "OstrlAbilityI3,OstrlAbilityF3"}},
        {{1, "OstrlAbilityI3:OnActive"}, {1, "OstrlAbilityF3:OnActive"}},
        {{"OstrlAbilityI3", "OstrlAbilityF3", {"T.shouldReturn=OstrlAbilityI3\\,OstrlAbilityF3;"}, NO_TARGETS}},
        {"OstrlAbilityI3", "OstrlAbilityF3"}, false,
        {{1, "OstrlAbilityI3:OnStop"}, {1, "OstrlAbilityF3:OnStop"}}},
    {"NameInALongerWordEndsTheStarter", I, "OstrlAbilityI4", {{"shouldReturn", "OstrlAbilityI45"}},
        {{1, "OstrlAbilityI4:OnActive"}, {1, "OstrlAbilityI4:OnStop"}}, {}, {"OstrlAbilityI4"}, false},
    {"ReturnerEndsAndTheStarterComesBack", A, "OstrlAbilityA1",
        {{"targetBundle", B}, {"targetAbility", "OstrlAbilityB1"}, {"shouldReturn", "OstrlAbilityB1"}},
        {{1, "OstrlAbilityA1:OnActive"}, {1, "OstrlAbilityB1:OnStart"}, {1, "OstrlAbilityB1:OnActive"},
            {1, "OstrlAbilityA1:OnForeground"}, {2, "OstrlAbilityA1:OnActive"}, {1, "OstrlAbilityB1:OnStop"}},
        {{"OstrlAbilityA1", "OstrlAbilityB1", {"bundle=" + B + ";"}, NO_TARGETS}}, {"OstrlAbilityB1"}, false},
    {"StarterAndReturnerEndThemselves", D, "OstrlAbilityD1",
        {{"targetBundle", E}, {"targetAbility", "OstrlAbilityE1"}, {"shouldReturn", "OstrlAbilityD1,OstrlAbilityE1"}},
        {{1, "OstrlAbilityD1:OnActive"}, {1, "OstrlAbilityE1:OnActive"}},
        {{"OstrlAbilityD1", "OstrlAbilityE1", {"bundle=" + E + ";"}, NO_TARGETS}},
        {"OstrlAbilityD1", "OstrlAbilityE1"}, false,
        {{1, "OstrlAbilityD1:OnStop"}, {1, "OstrlAbilityE1:OnStop"}}},
    {"ReturnerStartsNothing", G, "OstrlAbilityG2", {{"targetBundle", D}, {"targetAbility", "OstrlAbilityD1"}},
        {{1, "OstrlAbilityG2:OnActive"}}, {}, {}, false},
    {"StarterWithoutAbilityStartsNothing", G, "OstrlAbilityG1", {{"targetBundle", D}, {"targetAbility", ""}},
        {{1, "OstrlAbilityG1:OnActive"}}, {}, {}, false},
    {"ChainIntoAnotherFamily", P, "OstrlAbilityP1",
        {{"targetBundle", O + "," + N + "," + O}, {"targetAbility", "OstrlAbilityO1,OstrlAbilityN3"}},
        {{1, "OstrlAbilityP1:OnActive"}, {1, "OstrlAbilityO1:OnActive"}, {1, "OstrlAbilityN3:OnActive"}},
        {{"OstrlAbilityP1", "OstrlAbilityO1",
             {"bundle=" + O + ";", "T.targetBundle=" + N + "\\," + O + ";", "T.targetAbility=OstrlAbilityN3;"}, {}},
            {"OstrlAbilityO1", "OstrlAbilityN3", {"bundle=" + N + ";"}, NO_TARGETS}},
        {}, false},
    {"LeadingCommaStartsNothing", P, "OstrlAbilityP1",
        {{"targetBundle", "," + O}, {"targetAbility", ",OstrlAbilityO1"}},
        {{1, "OstrlAbilityP1:OnActive"}}, {}, {}, true},
};

// The prefix has to differ from that of the first instantiation, since both use the same fixture.
INSTANTIATE_TEST_SUITE_P(Starters, Chain, ::testing::ValuesIn(STARTER_ROWS), RowName());

}  // namespace
}  // namespace Platform
}  // namespace QOVA
