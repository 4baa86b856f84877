// The data bundles on the simulated device: page A (110) and page B (120)
// run their trees on DataA (210), DataB (220), and the bundle C's DataC1
// (230) and DataC2 (240), which has no page of its own.
#include <string>
#include <vector>

#include "data_test_driver.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string DATA_A = "OstrlDataAbilityDataA";
const std::string PAGE_A = "OstrlDataAbilityPageA";
const std::string DATA_B = "OstrlDataAbilityDataB";
const std::string PAGE_B = "OstrlDataAbilityPageB";
const std::string DATA_C1 = "OstrlDataAbilityDataC1";
const std::string DATA_C2 = "OstrlDataAbilityDataC2";

// Page A's starting point for the chains. Its code, 110, is used both for commands to the page and
// for the page's reports.
const ChainStart GALDRIC_PAGE_A = {BUNDLE_A, PAGE_A, 110};
const ChainStart GALDRIC_PAGE_B = {BUNDLE_B, PAGE_B, 120};

// A query on C1 whose subtree is `children`.
Strings C1Query(const std::vector<Node> &children)
{
    // The children are run by DataC1 and not by the page, so rows built with this test C1's own
    // runner. Page A's "Query Query" comes after the reports of the children.
    return Tree({Data(BUNDLE_C, DATA_C1, "Query", "", children)});
}

// Insert, Delete and Update give 1111, 2222 and 3333, and OpenFile gives at most the first four
// characters: "hello" becomes "hell", "x" stays "x". Where C1 is its own target, the ability name
// decides and the bundle is not compared, so "com.qova.elsewhere" still runs. An unknown operator
// or a missing file then reports an empty result, as in "Frob ", where the page would say
// "failed". A query nested in a query on C1 needs a second confirmation.
const std::vector<ChainRow> PAGE_A_CHAINS = {
    {"insert_before_any_open_file", {}, {}, Tree({Data(BUNDLE_A, DATA_A, "Insert")}),
        {{210, "OnStart"}, {210, "Insert"}, {110, "Insert 1111"}}, {},
        {"-------------------OstrlDataAbilityDataA <<<<Insert>>>> file fd <= 0"}},
    {"open_file_then_insert_on_the_kept_descriptor", {{VENDOR_FILE, "hello"}}, {},
        Tree({Data(BUNDLE_A, DATA_A, "OpenFile", "r"), Data(BUNDLE_A, DATA_A, "Insert")}),
        {{210, "OpenFile"}, {110, "OpenFile hell"}, {210, "Insert"}, {110, "Insert 1111"}}, {},
        {"-------------------OstrlDataAbilityDataA <<<<Insert>>>> file != nullptr"}},
    {"open_file_missing", {}, {}, Tree({Data(BUNDLE_A, DATA_A, "OpenFile", "r")}), {{110, "OpenFile failed"}},
        {{210, std::string("OpenFile")}},
        {"---------------------------DataTestPageAEventSubscriber::fd < 0",
            "-------------------------------OstrlDataAbilityDataA <<<<OpenFile>>>> fdr == nullptr"}},
    {"six_operations_only", {}, {},
        Tree({Data(BUNDLE_A, DATA_A, "GetType"), Data(BUNDLE_A, DATA_A, "Frob"),
            Data(BUNDLE_A, DATA_A, "Query", "",
                {Data(BUNDLE_B, DATA_B, "GetType"), Data(BUNDLE_B, DATA_B, "Update")})}),
        {{110, "GetType failed"}, {110, "Frob failed"}, Confirmed(210), {210, "GetType failed"}, {220, "Update"},
            {210, "Update 3333"}, {110, "Query Query"}},
        {{220, std::string("GetType")}},
        {"---------------------targetAbility_--------------targetAbility:OstrlDataAbilityDataA",
            "---------------------targetAbility_--------------operatorName:Frob",
            "DataTestDataAEventSubscriber::TestPost ", "---------data--------operatorName:GetType",
            "---------data--------childOperatorNum:0"}},
    {"c1_to_c2", {}, {}, C1Query({Data(BUNDLE_C, DATA_C2, "Delete")}),
        {{230, "OnStart"}, Confirmed(230), {240, "OnStart"}, {240, "Delete"}, {230, "Delete 2222"},
            {110, "Query Query"}},
        {}, {"DataTestDataC1EventSubscriber::TestPost "}},
    {"self_insert", {}, {}, C1Query({Data(BUNDLE_C, DATA_C1, "Insert")}),
        {Confirmed(230), {230, "Insert"}, {230, "Insert 1111"}, {110, "Query Query"}}, {},
        {"---------------------Insert--------------------"}},
    {"self_delete_update_file_types", {}, {},
        C1Query({Data(BUNDLE_C, DATA_C1, "Delete"), Data(BUNDLE_C, DATA_C1, "Update"),
            Data(BUNDLE_C, DATA_C1, "GetFileTypes")}),
        {Confirmed(230), {230, "Delete"}, {230, "Delete 2222"}, {230, "Update"}, {230, "Update 3333"},
            {230, "GetFileTypes"}, {230, "GetFileTypes filetypes"}, {110, "Query Query"}},
        {}, {}},
    {"self_query_waits_again", {}, {},
        C1Query({Data(BUNDLE_C, DATA_C1, "Query", "", {Data(BUNDLE_B, DATA_B, "Delete")})}),
        {Confirmed(230), Confirmed(230), {220, "Delete"}, {230, "Delete 2222"}, {230, "Query Query"},
            {110, "Query Query"}},
        {}, {"---------------------Query--------------------"}},
    {"self_query_without_block", {}, {Refusal::SHARED_BLOCK}, C1Query({Data(BUNDLE_C, DATA_C1, "Query")}),
        {Confirmed(230), Confirmed(230), {230, "Query failed"}, {110, "Query Query"}}, {}, {}},
    {"self_open_file", {{VENDOR_FILE, "hello"}}, {}, C1Query({Data(BUNDLE_C, DATA_C1, "OpenFile", "r")}),
        {Confirmed(230), {230, "OpenFile"}, {230, "OpenFile hell"}, {110, "Query Query"}}, {},
        {"---------------------OpenFile--------------------"}},
    {"self_open_file_missing", {}, {}, C1Query({Data(BUNDLE_C, DATA_C1, "OpenFile", "r")}),
        {Confirmed(230), {230, "OpenFile "}, {110, "Query Query"}}, {{230, std::string("OpenFile")}}, {}},
    {"self_unknown_operator", {}, {}, C1Query({Data(BUNDLE_C, DATA_C1, "Frob")}),
        {Confirmed(230), {230, "Frob "}, {110, "Query Query"}}, {}, {}},
    {"self_child_of_another_bundle", {}, {}, C1Query({Data("com.qova.elsewhere", DATA_C1, "Insert")}),
        {Confirmed(230), {230, "Insert"}, {230, "Insert 1111"}, {110, "Query Query"}}, {}, {}},
    {"c1_open_file_then_insert", {{VENDOR_FILE, "x"}}, {},
        Tree({Data(BUNDLE_C, DATA_C1, "OpenFile", "r"), Data(BUNDLE_C, DATA_C1, "Insert"),
            Data(BUNDLE_C, DATA_C2, "Insert")}),
        {{230, "OpenFile"}, {110, "OpenFile x"}, {230, "Insert"}, {110, "Insert 1111"}, {240, "Insert"},
            {110, "Insert 1111"}},
        {}, {"-------------------OstrlDataAbilityDataC1 <<<<Insert>>>> file != nullptr"}},
};

// The app file alone exists, so DataB and DataC2 open it and report "abcd" out of "abcdef". DataA
// does not use that file, so page B reports a failure for it and goes on with the next node.
const std::vector<ChainRow> PAGE_B_CHAINS = {
    {"only_the_app_file", {{APP_FILE, "abcdef"}}, {},
        Tree({Data(BUNDLE_B, DATA_B, "OpenFile", "r"), Data(BUNDLE_A, DATA_A, "OpenFile", "r"),
            Data(BUNDLE_C, DATA_C2, "OpenFile", "r")}),
        {{220, "OpenFile"}, {120, "OpenFile abcd"}, {120, "OpenFile failed"}, {240, "OpenFile"},
            {120, "OpenFile abcd"}},
        {{210, std::string("OpenFile")}}, {"OstrlDataAbilityDataB <<<<OpenFile>>>>"}},
};

// All three bundles are installed for each test, since one tree may reach into each of them.
class DataBundleTest : public DataTestDriverTest {
protected:
    void SetUp() override { Install({"GaldricA", "GaldricB", "GaldricC"}); }
};

// The page is fixed by the class and the row comes as the parameter, so a second page needs its
// own class and its own instantiation.
class PageAChainTest : public DataBundleTest, public ::testing::WithParamInterface<ChainRow> {};

TEST_P(PageAChainTest, Runs)
{
    RunChain(GALDRIC_PAGE_A, GetParam());
}

// ChainRowName supplies the test names. gtest wants them unique and made of letters, digits and
// underscores, so keep to that when adding a row.
INSTANTIATE_TEST_SUITE_P(Rows, PageAChainTest, ::testing::ValuesIn(PAGE_A_CHAINS), ChainRowName);

class PageBChainTest : public DataBundleTest, public ::testing::WithParamInterface<ChainRow> {};

TEST_P(PageBChainTest, Runs)
{
    RunChain(GALDRIC_PAGE_B, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Rows, PageBChainTest, ::testing::ValuesIn(PAGE_B_CHAINS), ChainRowName);

// Takes its rows from the shared list of malformed trees and gives them to page A, which must run
// no part of them.
class MalformedTreeTest : public DataBundleTest, public ::testing::WithParamInterface<MalformedTree> {};

TEST_P(MalformedTreeTest, RunsNothing)
{
    ExpectNothingRuns(GALDRIC_PAGE_A, GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Rows, MalformedTreeTest, ::testing::ValuesIn(MalformedTrees()), MalformedTreeName);

// Without shared blocks DataA answers an empty pointer with an error line;
// C1 and C2 answer a set without the cell and log nothing of it.
TEST_F(DataBundleTest, QueriesWithoutSharedBlocks)
{
    // Set before the page starts, so that all three queries meet the refusal.
    driver_.GetDevice().SetRefusal(Refusal::SHARED_BLOCK, true);
    Start(BUNDLE_A, PAGE_A, 110,
        Tree({Data(BUNDLE_A, DATA_A, "Query"), Data(BUNDLE_C, DATA_C1, "Query"), Data(BUNDLE_C, DATA_C2, "Query")}));
    Command(110, "OnActive");
    // The page reports "Query Query" for all three, whether it got an empty pointer or a set, so
    // the reports cannot tell the two apart. The log lines below do.
    ASSERT_TRUE(Expect({Confirmed(210), {110, "Query Query"}, Confirmed(230), {110, "Query Query"}, Confirmed(240),
        {110, "Query Query"}}));
    const auto error = log_.Lines("OstrlDataAbilityDataA <<<<Query>>>> GetBlock return nullptr");
    // An ASSERT, because error[0] is read next.
    ASSERT_EQ(error.size(), 1u);
    EXPECT_EQ(error[0].level, PeloraDFX::PlumeLevel::ERROR);
    EXPECT_FALSE(log_.Has("OstrlDataAbilityDataC1 <<<<Query>>>> GetBlock return nullptr"));
    EXPECT_FALSE(log_.Has("OstrlDataAbilityDataC2 <<<<Query>>>> GetBlock return nullptr"));
}

// Page B logs the first level of its kept want's tree between its two
// OnActive reports, and its runner writes no listing.
TEST_F(DataBundleTest, PageBOnActive)
{
    Start(BUNDLE_B, PAGE_B, 120,
        Tree({Data(BUNDLE_B, DATA_B, "Insert"),
            Page(BUNDLE_A, PAGE_A, "StartPageA", {Data(BUNDLE_A, DATA_A, "Insert")})}));
    // Comes from the start itself; no command has been sent yet.
    ASSERT_TRUE(Expect({{120, "OnActive Done"}}));
    EXPECT_TRUE(driver_.WaitForEvent({REPORT, std::string("onStart"), 120}, DEADLINE));
    EXPECT_EQ(log_.Count("-----------------targetBundle:com.qova.ostrl.dataB"), 1u);
    // The Insert nested under the page node also aims at dataA. A count of 1 therefore shows that
    // the listing stops at the first level, where that child appears just as childOperatorNum:1.
    EXPECT_EQ(log_.Count("-----------------targetBundle:com.qova.ostrl.dataA"), 1u);
    EXPECT_EQ(log_.Count("-----------------targetAbilityType:2"), 1u);
    EXPECT_EQ(log_.Count("-----------------operatorName:StartPageA"), 1u);
    EXPECT_EQ(log_.Count("-----------------childOperatorNum:1"), 1u);

    Command(120, "OnActive");
    // A page node is reported by its operator name alone, without a result behind it.
    ASSERT_TRUE(Expect({{220, "Insert"}, {120, "Insert 1111"}, {120, "StartPageA"}}));
    // Still 1 after the tree has run. A listing by the runner would have made it 2.
    EXPECT_EQ(log_.Count("-----------------targetBundle:com.qova.ostrl.dataB"), 1u);
    EXPECT_TRUE(log_.Has("DataTestPageBEventSubscriber::TestPost OnActive"));
}

// The runners of DataB, C1 and C2 start the pages they meet and report
// nothing of them.
TEST_F(DataBundleTest, DataRunnersStartPagesSilently)
{
    Start(BUNDLE_A, PAGE_A, 110,
        Tree({Data(BUNDLE_B, DATA_B, "Query", "", {Page(BUNDLE_B, PAGE_B, "FromB")}),
            Data(BUNDLE_C, DATA_C1, "Query", "", {Page(BUNDLE_B, PAGE_B, "FromC1")}),
            Data(BUNDLE_C, DATA_C2, "Query", "", {Page(BUNDLE_B, PAGE_B, "FromC2")})}));
    // This number and the one from Expect mark off the stretch of events that is searched below
    // for reports of the data abilities.
    const uint64_t sent = Command(110, "OnActive");
    const uint64_t last = Expect({Confirmed(220), {110, "Query Query"}, Confirmed(230), {110, "Query Query"},
        Confirmed(240), {110, "Query Query"}});
    // Expect gives 0 when the steps do not come, and the stretch would then have no end.
    ASSERT_NE(last, 0u);
    for (int code : {220, 230, 240}) {
        // The whole list of reports is compared, so one such as "FromB" would fail here. It also
        // shows that Expect passes over reports it was not given, such as OnStart.
        EXPECT_EQ(ReportsBetween(sent, last, code), Strings({"OnStart", "Query"})) << code;
    }
    std::vector<std::string> starters;
    for (const auto &entry : driver_.Journal()) {
        // The entries kept name the ability that asked for the start. Entries without a name are
        // left out. The order is that of the tree, as one query ends before the next begins.
        if (entry.request == "StartAbility" && !entry.abilityName.empty()) {
            starters.push_back(entry.abilityName);
        }
    }
    EXPECT_EQ(starters, Strings({DATA_B, DATA_C1, DATA_C2}));
}

// A confirmation for C1 does not release C2's query, C2's own does; a
// confirmation published before page B's query lets it pass at once.
TEST_F(DataBundleTest, ConfirmationsGoToTheirOwnAbility)
{
    Start(BUNDLE_A, PAGE_A, 110, C1Query({Data(BUNDLE_C, DATA_C2, "Query")}));
    Command(110, "OnActive");
    // C1's query is confirmed and runs its child; C2 has then reported its query and is waiting.
    ASSERT_TRUE(Expect({Confirmed(230), {240, "Query"}}));
    const uint64_t foreign = Command(230, "Query");
    // Waits until C2's subscriber has seen the foreign confirmation. Without this, the missing
    // report might just mean that the event had not arrived yet.
    ASSERT_TRUE(log_.WaitFor("DataTestDataC2EventSubscriber::OnReceiveEvent:code=230"));
    const uint64_t own = Command(240, "Query");
    ASSERT_TRUE(Expect({{230, "Query Query"}, {110, "Query Query"}}));
    // Between the two commands C1 must not report the result of C2's query; it may do so after
    // C2's own confirmation.
    ExpectNone(foreign, own, 230, std::string("Query Query"));

    // The Insert gets DataB running first, so that it is there to receive the early confirmation.
    Start(BUNDLE_A, PAGE_A, 110, Tree({Data(BUNDLE_B, DATA_B, "Insert")}));
    Command(110, "OnActive");
    ASSERT_TRUE(Expect({{110, "Insert 1111"}}));
    Command(220, "Query");
    // Lets the early confirmation be delivered before page B starts its query, or the two could
    // cross.
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    Start(BUNDLE_B, PAGE_B, 120, Tree({Data(BUNDLE_B, DATA_B, "Query")}));
    Command(120, "OnActive");
    // No Confirmed(220) here: the result has to come without a further command.
    ASSERT_TRUE(Expect({{220, "Query"}, {120, "Query Query"}}));
}

// Page A's subscriber: another page's code, a word outside the five, then
// the command that runs the tree, then one that finds it used up.
TEST_F(DataBundleTest, PageCommands)
{
    Start(BUNDLE_A, PAGE_A, 110, Tree({Data(BUNDLE_C, DATA_C2, "Update")}));
    // Carries page B's code. Page A's subscriber logs it and leaves the tree alone.
    const uint64_t first = Command(120, "OnActive");
    Command(110, "OnForeground");
    // OnStop is one of the five accepted words, and as the first of them to arrive it runs the
    // tree.
    Command(110, "OnStop");
    const uint64_t last = Expect({{240, "Update"}, {110, "Update 3333"}});
    // Page A must stay silent from the first command until its result for the Update, so neither
    // of the two earlier commands had an effect.
    ExpectNone(first, last, 110);
    EXPECT_EQ(log_.Count("OnReceiveEvent: CommonEventData error(OnForeground)"), 1u);
    EXPECT_TRUE(log_.Has("DataTestPageAEventSubscriber::OnReceiveEvent:code=120"));
    // The tree was used up by OnStop, so this command is accepted, as the log line below shows,
    // but brings no report.
    ExpectSilent(110, "OnInactive");
    EXPECT_EQ(log_.Count("DataTestPageAEventSubscriber::TestPost OnInactive"), 1u);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
