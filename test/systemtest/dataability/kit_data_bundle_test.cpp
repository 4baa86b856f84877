// The kit data bundles on the simulated device: kit page A (130) and service
// A (310) run their trees on DataA1 (250), DataA2 (260) and DataA3 (290) and
// on the second bundle's DataB (270), page B (140) and service B (320).
#include <string>
#include <vector>

#include "data_test_driver.h"

namespace QOVA {
namespace Platform {
namespace {

// Some log checks below spell these ability names out as literals, such as
// "targetAbility:OstrlKitDataAbilityDataA3", so a renamed ability has to be changed there too.
const std::string DATA_A1 = "OstrlKitDataAbilityDataA1";
const std::string DATA_A2 = "OstrlKitDataAbilityDataA2";
const std::string DATA_A3 = "OstrlKitDataAbilityDataA3";
const std::string PAGE_A = "OstrlKitDataAbilityPageA";
const std::string SERVICE_A = "OstrlKitDataAbilityServiceA";
const std::string DATA_B = "OstrlKitDataAbilityDataB";
const std::string PAGE_B = "OstrlKitDataAbilityPageB";
const std::string SERVICE_B = "OstrlKitDataAbilityServiceB";

// The data-ability tests' own bundle.
const std::string DEVICE_TEST_BUNDLE = "com.qova.datatest.a";

// The code plays two parts: Start waits for the page's "OnActive" report carrying it, and Command
// addresses the page's subscriber with it.
const ChainStart KIT_PAGE_A = {KIT_A, PAGE_A, 130};
const ChainStart KIT_PAGE_B = {KIT_B, PAGE_B, 140};

// The observer's reports for DataA1's lifecycle test.
std::vector<Report> LifecycleTestReports()
{
    // The list comes to 17 reports: this one, seven words with two reports each, and the two
    // closing ones. Expect looks for them in exactly this order.
    std::vector<Report> reports = {{250, "GetLifecycle"}};
    // "OnBackground" stands twice on purpose. The observer is expected to report it two times in a
    // row, each time followed by its own "OnStateChanged".
    for (const char *word :
        {"OnStart", "OnForeground", "OnActive", "OnBackground", "OnBackground", "OnInactive", "OnStop"}) {
        reports.push_back({252, word});
        reports.push_back({252, "OnStateChanged"});
    }
    reports.push_back({250, "TestLifeCycle TestLifeCycle"});
    // The page reports last, because its query answers only after DataA1 has run the child that
    // does the lifecycle test.
    reports.push_back({130, "Query Query"});
    return reports;
}

// Puts the confirmed query in front of the reports that depend on it. Expect sends the
// confirmation on reaching that entry, so placed later it would leave the query waiting and the
// earlier entries would run into the deadline.
std::vector<Report> Concat(std::vector<Report> first, const std::vector<Report> &second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Fields run in ChainRow's order: name, files, refusals, tree, expected, absent, logs. An answer
// is reported by whoever ran the operator, as its name, a space and the answer. In
// query_runs_two_data_children DataA2 reports "Insert" with 260, DataA1 reports "Insert 1111" with
// 250, and the page gets "Query Query" with 130 once both children are done. "GetType " is thus an
// empty answer. A file holding "hello" is expected back as "hell", and "ab\nsecond" as "ab\n".
// Absent entries with nullopt forbid any report of that code. Names become gtest names: unique,
// with letters, digits and underscores only.
const std::vector<ChainRow> PAGE_A_CHAINS = {
    {"insert_starts_data_a1", {}, {}, Tree({Data(KIT_A, DATA_A1, "Insert")}),
        {{252, "OnStart"}, {252, "OnStateChanged"}, {250, "OnStart"}, {251, "OnStart"}, {250, "Insert"},
            {130, "Insert 1111"}},
        {}, {}},
    {"fixed_answers_of_data_a2", {}, {},
        Tree({Data(KIT_A, DATA_A2, "Delete"), Data(KIT_A, DATA_A2, "Update"), Data(KIT_A, DATA_A2, "GetFileTypes"),
            Data(KIT_A, DATA_A2, "GetType")}),
        {{260, "Delete"}, {130, "Delete 2222"}, {260, "Update"}, {130, "Update 3333"}, {260, "GetFileTypes"},
            {130, "GetFileTypes filetypes"}, {130, "GetType "}},
        {{260, std::string("GetType")}}, {}},
    {"open_file_hello", {{VENDOR_FILE, "hello"}}, {}, Tree({Data(KIT_A, DATA_A1, "OpenFile", "r")}),
        {{250, "OpenFile"}, {130, "OpenFile hell"}}, {}, {"OstrlKitDataAbilityDataA1 <<<<OpenFile>>>>"}},
    {"open_file_short_line", {{VENDOR_FILE, "ab\nsecond"}}, {}, Tree({Data(KIT_A, DATA_A1, "OpenFile", "r")}),
        {{250, "OpenFile"}, {130, "OpenFile ab\n"}}, {}, {}},
    {"open_file_empty", {{VENDOR_FILE, ""}}, {}, Tree({Data(KIT_A, DATA_A1, "OpenFile", "r")}),
        {{250, "OpenFile"}, {130, "OpenFile "}}, {}, {}},
    {"open_file_missing", {}, {}, Tree({Data(KIT_A, DATA_A1, "OpenFile", "r")}), {{130, "OpenFile failed"}},
        {{250, std::string("OpenFile")}}, {}},
    {"query_runs_two_data_children", {}, {},
        Tree({Data(KIT_A, DATA_A1, "Query", "", {Data(KIT_A, DATA_A2, "Insert"), Data(KIT_A, DATA_A3, "Delete")})}),
        {Confirmed(250), {260, "Insert"}, {250, "Insert 1111"}, {290, "Delete"}, {250, "Delete 2222"},
            {130, "Query Query"}},
        {}, {}},
    {"lifecycle_test_of_data_a1", {}, {},
        Tree({Data(KIT_A, DATA_A1, "Query", "", {Data(KIT_A, DATA_A1, "TestLifeCycle")})}),
        Concat({Confirmed(250)}, LifecycleTestReports()), {}, {"OstrlKitDataAbilityDataA1::TestLifeCycle"}},
    {"lifecycle_state_of_data_a1", {}, {},
        Tree({Data(KIT_A, DATA_A1, "Query", "", {Data(KIT_A, DATA_A1, "GetLifecycleState")})}),
        {Confirmed(250), {250, "GetLifecycleState GetLifecycleState"}, {130, "Query Query"}}, {}, {}},
    {"data_a2_has_no_lifecycle_test_and_a3_no_observer", {}, {},
        Tree({Data(KIT_A, DATA_A2, "Query", "", {Data(KIT_A, DATA_A3, "TestLifeCycle")}),
            Data(KIT_A, DATA_A3, "Insert")}),
        {Confirmed(260), {260, "TestLifeCycle failed"}, {130, "Query Query"}, {290, "OnStart"}, {291, "OnStart"},
            {290, "Insert"}, {130, "Insert 1111"}},
        {{292, std::nullopt}, {262, std::string("GetLifecycle")}}, {}},
    {"no_helper", {}, {Refusal::DATA_ABILITY_HELPER}, Tree({Data(KIT_A, DATA_A1, "Insert")}), {{130, "Insert "}},
        {{250, std::nullopt}}, {}},
    {"no_shared_block", {}, {Refusal::SHARED_BLOCK}, Tree({Data(KIT_A, DATA_A1, "Query")}),
        {Confirmed(250), {130, "Query Query"}}, {}, {}},
    {"unknown_operator_and_type_one", {}, {},
        Tree({Data(KIT_A, DATA_A2, "Frob"), Op("1", KIT_A, DATA_A2, "Insert"), Data(KIT_A, DATA_A2, "Delete")}),
        {{130, "Frob failed"}, {130, "Delete 2222"}}, {{260, std::string("Insert")}, {130, std::string("Insert 1111")}},
        {}},
    {"data_b_mirror", {}, {},
        Tree({Data(KIT_B, DATA_B, "Query", "", {Data(KIT_B, DATA_B, "TestLifeCycle"), Data(KIT_A, DATA_A2, "Update")}),
            Data(KIT_B, DATA_B, "OpenFile", "r")}),
        {{272, "OnStart"}, {272, "OnStateChanged"}, {270, "OnStart"}, {271, "OnStart"}, Confirmed(270),
            {270, "TestLifeCycle failed"}, {260, "Update"}, {270, "Update 3333"}, {130, "Query Query"},
            {130, "OpenFile failed"}},
        {{270, std::string("GetLifecycle")}}, {}},
    // The platform's answers are passed on as they come: an unknown URI, the
    // device test bundle's data ability (a type, no file types, a negative
    // descriptor), a page that cannot be started.
    {"platform_answers_as_they_come", {}, {},
        Tree({Data(KIT_A, "NoSuchData", "Insert"), Data(DEVICE_TEST_BUNDLE, "Data", "GetType"),
            Data(DEVICE_TEST_BUNDLE, "Data", "GetFileTypes", "reread"),
            Data(DEVICE_TEST_BUNDLE, "Data", "OpenFile", "negative"), Page(KIT_B, "NoSuchPage", "Ghost")}),
        {{130, "Insert -1"}, {130, "GetType GetType"}, {130, "GetFileTypes failed"}, {130, "OpenFile failed"},
            {130, "Ghost"}},
        {}, {}},
};

// Installs both kit bundles for each test because their trees cross over: page A queries DataB in
// one row, and page B queries DataA1 in the turn-taking test. The third deliverable serves the row
// on the platform's own answers. A failed install is a fatal failure in SetUp, so gtest skips the
// test body but still calls TearDown.
class KitDataBundleTest : public DataTestDriverTest {
protected:
    void SetUp() override { Install({"TalvernDataA", "TalvernDataB", "DataTestA"}); }
};

// WithParamInterface is added beside the fixture instead of using TestWithParam, which would bring
// in a second ::testing::Test base.
class KitPageAChainTest : public KitDataBundleTest, public ::testing::WithParamInterface<ChainRow> {};

TEST_P(KitPageAChainTest, Runs)
{
    // The row's files and refusals are in place before the page starts, and absent reports are
    // checked only between the command and the last expected report.
    RunChain(KIT_PAGE_A, GetParam());
}

// ChainRowName gives each row a readable test name, such as
// Rows/KitPageAChainTest.Runs/open_file_hello, which also works as a filter.
INSTANTIATE_TEST_SUITE_P(Rows, KitPageAChainTest, ::testing::ValuesIn(PAGE_A_CHAINS), ChainRowName);

class KitMalformedTreeTest : public KitDataBundleTest, public ::testing::WithParamInterface<MalformedTree> {};

// A node takes six entries: child count, type, bundle, ability, name and message. {"1", "0"}
// therefore breaks off inside the root, and 6000 ones read as 1000 nodes that each claim a child,
// the last of which is not there. The page has to survive such an array, stay silent on its
// command and still report "OnStop" when terminated.
TEST_P(KitMalformedTreeTest, RunsNothing)
{
    ExpectNothingRuns(KIT_PAGE_A, GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Rows, KitMalformedTreeTest, ::testing::ValuesIn(MalformedTrees()), MalformedTreeName);

// Page A's child starts page B with the child's subtree; page B runs it on
// its own command.
TEST_F(KitDataBundleTest, PageChildHandsTheSubtreeOn)
{
    Start(KIT_A, PAGE_A, 130, Tree({Page(KIT_B, PAGE_B, "StartPageB", {Data(KIT_B, DATA_B, "Insert")})}));
    const uint64_t sent = Command(130, "OnActive");
    // Each search starts again at the command's sequence, so page A's report and page B's start
    // reports may come in any order. Expect would demand a fixed one.
    for (const Report &report : std::vector<Report>{{130, "StartPageB"}, {140, "onStart"}, {140, "OnActive"}}) {
        EXPECT_TRUE(driver_.WaitForEvent({REPORT, report.data, report.code}, DEADLINE, sent)) << report.data;
    }
    // "OnStop" is only the text of a command here; it does not end page B but makes its subscriber
    // run the tree handed over. Page B must have started by now, or no subscriber would take the
    // command.
    Command(140, "OnStop");
    Expect({{270, "OnStart"}, {270, "Insert"}, {140, "Insert 1111"}});
}

TEST_F(KitDataBundleTest, PageChildWithoutChildrenGetsAnEmptyArray)
{
    Start(KIT_A, PAGE_A, 130, Tree({Page(KIT_B, PAGE_B, "StartPageB")}));
    Command(130, "OnActive");
    ASSERT_TRUE(Expect({{130, "StartPageB"}}));
    // Once page B is active, page A's start request is sure to be in the journal read below.
    ASSERT_TRUE(driver_.WaitForEvent({REPORT, std::string("OnActive"), 140}, DEADLINE));
    bool found = false;
    for (const auto &entry : driver_.Journal()) {
        // The ability name in an entry is the one that made the request, so this picks out page
        // A's start of page B and passes over the start made by the driver.
        if (entry.request == "StartAbility" && entry.abilityName == PAGE_A) {
            found = true;
            EXPECT_NE(entry.arguments.find(KIT_B), std::string::npos) << entry.arguments;
            // The "operator" parameter has to be present even though it is empty.
            EXPECT_NE(entry.arguments.find("[.operator=T0{}"), std::string::npos) << entry.arguments;
        }
    }
    // Without this check the test would pass if the loop never met a matching entry.
    EXPECT_TRUE(found);
}

// The service keeps the tree of its first start; a later start only logs the
// first level of its own.
TEST_F(KitDataBundleTest, ServiceRunsTheTreeOfItsFirstStart)
{
    Start(KIT_A, SERVICE_A, 310, Tree({Data(KIT_A, DATA_A2, "Insert")}), true);
    // "onStart" comes before the "OnCommand" report that Start has already waited for, so it is
    // searched for with WaitForEvent and not from the cursor.
    EXPECT_TRUE(driver_.WaitForEvent({REPORT, std::string("onStart"), 310}, DEADLINE));
    Command(310, "OnStop");
    ASSERT_TRUE(Expect({{260, "Insert"}, {310, "Insert 1111"}}));

    Start(KIT_A, SERVICE_A, 310, Tree({Data(KIT_A, DATA_A3, "Delete", "", {Data(KIT_A, DATA_A2, "Update")})}), true);
    // Only the top child is listed, DataA3 with its child count of 1; the nested "Update" on
    // DataA2 shows up only in that count.
    EXPECT_TRUE(log_.Has("-----------------targetAbility:OstrlKitDataAbilityDataA3"));
    EXPECT_TRUE(log_.Has("-----------------childOperatorNum:1"));
    // The first tree was used up by the "OnStop" command and the second was never kept, so neither
    // another "Insert 1111" nor a "Delete 2222" may come.
    ExpectSilent(310, "OnActive");
    // Shows that the command did reach the subscriber, so the silence comes from having nothing to
    // run and not from a lost event.
    EXPECT_EQ(log_.Count("KitTestServiceAEventSubscriber::TestPost OnActive"), 1u);
}

// The services report their connections with code 1; a service started by
// a connection gets no OnCommand and stops with its last connection.
TEST_F(KitDataBundleTest, ServicesReportConnectionsWithCodeOne)
{
    for (const ChainStart &service : {ChainStart{KIT_A, SERVICE_A, 310}, ChainStart{KIT_B, SERVICE_B, 320}}) {
        SCOPED_TRACE(service.ability);
        // Taken before the connection, so that the checks at the end of the loop cover the
        // service's whole life.
        const uint64_t before = driver_.LastSequence();
        ASSERT_EQ(driver_.ConnectAbility(service.bundle, service.ability), ERR_OK);
        ASSERT_TRUE(Expect({{service.code, "onStart"}, {1, "OnConnect"}}));
        ASSERT_EQ(driver_.DisconnectAbility(service.bundle, service.ability), ERR_OK);
        // The one connection is also the last, so disconnecting has to bring the service's
        // "OnStop" with no terminate request.
        const uint64_t last = Expect({{1, "OnDisconnect"}, {service.code, "OnStop"}});
        ASSERT_NE(last, 0u);
        ExpectNone(before, last, service.code, std::string("OnCommand"));
        // "OnConnect" must come with code 1 only, not with the service's own code as well.
        ExpectNone(before, last, service.code, std::string("OnConnect"));
    }
    EXPECT_TRUE(log_.Has("OstrlKitDataAbilityServiceA::OnConnect"));
    EXPECT_TRUE(log_.Has("OstrlKitDataAbilityServiceB::OnDisconnect"));
}

// What the page's subscriber does with each command before the one that
// runs its tree, and after it.
TEST_F(KitDataBundleTest, PageCommands)
{
    Start(KIT_A, PAGE_A, 130, Tree({Data(KIT_A, DATA_A2, "Insert")}));
    // Of the four commands only the last may run the tree: "OnForeground" is refused with an error
    // line, 310 and 131 are not the page's code, and "OnBackground" is accepted.
    const uint64_t first = Command(130, "OnForeground");
    Command(310, "OnActive");
    Command(131, "OnActive");
    Command(130, "OnBackground");
    const uint64_t last = Expect({{130, "Insert 1111"}});
    // The range leaves out its end, so the "Insert 1111" found at `last` does not count. An
    // earlier run set off by one of the first three commands would show up here.
    ExpectNone(first, last, 130);
    EXPECT_EQ(log_.Count("OnReceiveEvent: CommonEventData error(OnForeground)"), 1u);
    EXPECT_EQ(log_.Count("KitTestPageAEventSubscriber::TestPost OnBackground"), 1u);
    EXPECT_TRUE(log_.Has("KitTestPageAEventSubscriber::OnReceiveEvent:code=310"));

    // The tree has been run by now, so a further accepted command still logs its TestPost line but
    // reports nothing.
    ExpectSilent(130, "OnStart");
    EXPECT_EQ(log_.Count("KitTestPageAEventSubscriber::TestPost OnStart"), 1u);
}

// The runners' log lines: page A's start line and listing, written by
// TestPost; DataA1's runner writes none.
TEST_F(KitDataBundleTest, RunnerLogLines)
{
    Start(KIT_A, PAGE_A, 130,
        Tree({Data(KIT_A, DATA_A1, "Query", "", {Data(KIT_A, DATA_A2, "Insert")}), Page(KIT_B, PAGE_B, "Go")}));
    Command(130, "OnInactive");
    ASSERT_TRUE(Expect({Confirmed(250), {250, "Insert 1111"}, {130, "Query Query"}, {130, "Go"}}));
    // Lines matches by the end of the text but returns whole lines, which lets the prefix with the
    // function name and the tag be checked too.
    const auto start = log_.Lines("KitTestPageAEventSubscriber::TestPost OnInactive");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_NE(start[0].text.find("(TestPost)"), std::string::npos) << start[0].text;
    EXPECT_EQ(start[0].tag, "VorlethA");
    // Each line must appear exactly once, so the listing covers page A's two direct children only.
    // Listing the nested "Insert" as well would repeat the bundle, type 2 and other lines.
    for (const char *line : {"-----------------targetBundle:com.qova.ostrl.data.AppKitA",
             "-----------------targetAbility:OstrlKitDataAbilityDataA1", "-----------------targetAbilityType:2",
             "-----------------operatorName:Query", "-----------------childOperatorNum:1",
             "-----------------targetAbility:OstrlKitDataAbilityPageB",
             "---------------------StartPageAbility--------------------"}) {
        EXPECT_EQ(log_.Count(line), 1u) << line;
    }
    // Page A's one data child; DataA1's runner adds none.
    EXPECT_EQ(log_.Count("---------------------targetAbility_--------------------"), 1u);
    EXPECT_EQ(log_.Count("---------------------helper--------------------"), 1u);
    // DataA1 did run "Insert" for its query, so a missing line means that its runner is silent,
    // not that it was idle.
    EXPECT_FALSE(log_.Has("KitTestDataA1EventSubscriber::TestPost "));
}

// A confirmation sent before the query waits lets the next query pass; one
// with another ability's code releases nothing.
TEST_F(KitDataBundleTest, StoredAndForeignConfirmations)
{
    // This insert only serves to start DataA1. Its subscriber must exist before the early
    // confirmation is published, or nobody would receive it.
    Start(KIT_A, PAGE_A, 130, Tree({Data(KIT_A, DATA_A1, "Insert")}));
    Command(130, "OnActive");
    ASSERT_TRUE(Expect({{130, "Insert 1111"}}));
    Command(250, "Query");
    // Lets the confirmation reach the subscriber first; otherwise the query could already be
    // waiting and the test would no longer cover a stored one.
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));

    Start(KIT_A, PAGE_A, 130, Tree({Data(KIT_A, DATA_A1, "Query")}));
    Command(130, "OnActive");
    // The query is listed without Confirmed, so the driver sends nothing and only the stored
    // confirmation can let it through.
    ASSERT_TRUE(Expect({{250, "Query"}, {130, "Query Query"}}));

    Start(KIT_A, PAGE_A, 130, Tree({Data(KIT_A, DATA_A1, "Query")}));
    Command(130, "OnActive");
    ASSERT_TRUE(Expect({{250, "Query"}}));
    const uint64_t foreign = Command(260, "Query");
    // Waiting for this line proves that DataA1's subscriber has handled the foreign code while its
    // query was waiting. Without it the real confirmation could follow too soon for the check
    // below to mean anything.
    ASSERT_TRUE(log_.WaitFor("KitTestDataA1EventSubscriber::OnReceiveEvent:code=260"));
    const uint64_t confirmation = Command(250, "Query");
    ASSERT_TRUE(Expect({{130, "Query Query"}}));
    // An answer between the two commands would mean that code 260 released DataA1's query.
    ExpectNone(foreign, confirmation, 130, std::string("Query Query"));
}

// Bundle B: DataB takes only its own confirmations; service B runs its tree.
TEST_F(KitDataBundleTest, BundleBMirror)
{
    Start(KIT_B, PAGE_B, 140, Tree({Data(KIT_B, DATA_B, "Query", "", {Data(KIT_B, DATA_B, "GetType")})}));
    Command(140, "OnActive");
    // The query is left unconfirmed so that it is still waiting when the foreign code 250 arrives.
    ASSERT_TRUE(Expect({{270, "OnStart"}, {271, "OnStart"}, {270, "Query"}}));
    const uint64_t foreign = Command(250, "Query");
    ASSERT_TRUE(log_.WaitFor("KitTestDataBEventSubscriber::OnReceiveEvent:code=250"));
    const uint64_t confirmation = Command(270, "Query");
    ASSERT_TRUE(Expect({{140, "Query Query"}}));
    ExpectNone(foreign, confirmation, 140, std::string("Query Query"));
    // DataB's runner does write a TestPost line, unlike DataA1's. The line ends right after the
    // space because it carries no text.
    EXPECT_TRUE(log_.Has("KitTestDataBEventSubscriber::TestPost "));
    EXPECT_TRUE(log_.Has("KitTestPageBEventSubscriber::TestPost OnActive"));
    // Page B logs its start line but, unlike page A, no listing of its children.
    EXPECT_FALSE(log_.Has("-----------------targetAbility:OstrlKitDataAbilityDataB"));

    Start(KIT_B, SERVICE_B, 320, Tree({Data(KIT_B, DATA_B, "Update")}), true);
    EXPECT_TRUE(driver_.WaitForEvent({REPORT, std::string("onStart"), 320}, DEADLINE));
    Command(320, "OnStart");
    ASSERT_TRUE(Expect({{270, "Update"}, {320, "Update 3333"}}));
}

// Two pages query DataA1 at once: the second query waits until the first
// has run its tree and answered.
TEST_F(KitDataBundleTest, QueriesOfOneAbilityTakeTurns)
{
    Start(KIT_A, PAGE_A, 130, Tree({Data(KIT_A, DATA_A1, "Query", "", {Data(KIT_A, DATA_A2, "Insert")})}));
    Start(KIT_B, PAGE_B, 140, Tree({Data(KIT_A, DATA_A1, "Query", "", {Data(KIT_A, DATA_A3, "Delete")})}));
    const uint64_t sent = Command(130, "OnActive");
    Command(140, "OnActive");
    // Either page may get its query in first, so the test takes whichever comes and works out the
    // order from the tree that ran.
    auto first = driver_.WaitForEvent({REPORT, std::string("Query"), 250}, DEADLINE, sent);
    ASSERT_TRUE(first);
    const uint64_t release = Command(250, "Query");
    auto second = driver_.WaitForEvent({REPORT, std::string("Query"), 250}, DEADLINE, first->sequence);
    ASSERT_TRUE(second);
    // The second query may report only after the first was released; an earlier report would mean
    // that both were inside DataA1 together.
    EXPECT_GT(second->sequence, release);
    // Between the two queries exactly one tree ran.
    const Strings between = ReportsBetween(first->sequence, second->sequence, 250);
    // Both ends are left out, so the two "Query" reports are not counted. No entry would mean the
    // second query began before the first ran its tree, and two that both trees ran on one
    // confirmation.
    ASSERT_EQ(between.size(), 1u);
    const bool pageAFirst = between[0] == "Insert 1111";
    // When page A was not first, the one report has to be page B's "Delete 2222"; any other text
    // fails here.
    EXPECT_EQ(between[0], pageAFirst ? "Insert 1111" : "Delete 2222");
    EXPECT_TRUE(driver_.WaitForEvent({REPORT, std::string("Query Query"), pageAFirst ? 130 : 140}, DEADLINE,
        first->sequence));
    // Each query needs a confirmation of its own, so the second is still waiting until this one is
    // sent.
    Command(250, "Query");
    auto last = driver_.WaitForEvent(
        {REPORT, std::string(pageAFirst ? "Delete 2222" : "Insert 1111"), 250}, DEADLINE, second->sequence);
    ASSERT_TRUE(last);
    EXPECT_TRUE(driver_.WaitForEvent({REPORT, std::string("Query Query"), pageAFirst ? 140 : 130}, DEADLINE,
        last->sequence));
}

// DataA1 ends before the page: the application no longer calls its
// callbacks object, while DataA2's still reports.
TEST_F(KitDataBundleTest, CallbacksObjectLeavesWithItsAbility)
{
    Start(KIT_A, PAGE_A, 130, Tree({Data(KIT_A, DATA_A1, "Insert"), Data(KIT_A, DATA_A2, "Insert")}));
    Command(130, "OnActive");
    // The two reports look alike, but Expect moves on after each match, so both inserts must have
    // answered and both data abilities are running.
    ASSERT_TRUE(Expect({{130, "Insert 1111"}, {130, "Insert 1111"}}));
    ASSERT_EQ(driver_.TerminateAbility(KIT_A, DATA_A1), ERR_OK);
    // DataA1's own stop reports have to be over before the mark is taken, or they would be counted
    // as late ones.
    ASSERT_TRUE(driver_.WaitForStep({KIT_A, DATA_A1, "Destroyed"}, DEADLINE));
    const uint64_t gone = driver_.LastSequence();
    ASSERT_EQ(driver_.TerminateAbility(KIT_A, PAGE_A), ERR_OK);
    ASSERT_TRUE(Expect({{130, "OnStop"}}));
    ASSERT_EQ(driver_.TerminateAbility(KIT_A, DATA_A2), ERR_OK);
    // The report with 261 shows that the application still calls callbacks objects as DataA2
    // stops, so the absence of 251 below says something about DataA1's object alone.
    const uint64_t last = Expect({{260, "OnStop"}, {261, "OnStop"}});
    ASSERT_NE(last, 0u);
    ExpectNone(gone, last, 251);
    ExpectNone(gone, last, 250);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
