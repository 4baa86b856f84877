// The typed target step across the visibility bundles: pages and services
// start, connect to and insert into the targets their three lists name, hand
// the rest on, and stop where a target is invisible to them.
#include "visibility_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::ERR_NOT_RUNNING;
using AppExecFwk::ERR_PERMISSION_DENIED;
using AppExecFwk::ERR_REFUSED;
using Reports = std::vector<Report>;
using Errors = std::vector<ErrCode>;

// Starts pages and services with lists of targets and follows what they do through three records:
// the reports they publish, the requests made with their results, and the log. Each ability acts
// on the first target and passes the others on with the start it makes. Start, Control and
// LastSequence give the sequence number from which the next check looks. ExpectExactly covers the
// reports of the abilities it names, so a name without an expected report must stay silent. Idle
// comes before checks on work that publishes no report of its own.
class VisibilityChainsTest : public VisibilityDriverTest {};

// With no lists the target step has nothing to act on. The three reports come in this order, and
// no page, connect or data request may have been made.
TEST_F(VisibilityChainsTest, APageWithoutParametersOnlyReports)
{
    const uint64_t before = Start(SB, "VantissePageB1");
    ExpectExactly({"VantissePageB1"}, {{0, "VantissePageB1:Init"}, {1, "VantissePageB1:OnStart"},
        {1, "VantissePageB1:OnActive"}}, before);
    ExpectNoPageRequests();
    EXPECT_TRUE(RequestsOf("ConnectAbility").empty());
    EXPECT_TRUE(RequestsOf("DataAbility").empty());
}

// Follows one connection from the page's start to the service's stop, with after moving forward so
// that each part is searched behind the one before.
TEST_F(VisibilityChainsTest, APageConnectsToAServiceAndDisconnectsOnTheControlEvent)
{
    uint64_t after = Start(PA, "VantissePageA3", Targets("Service", SB, "VantisseService"));
    after = AwaitInOrder({{1, "VantissePageA3:OnStart"}, {1, "VantissePageA3:OnActive"},
        {1, "VantisseService:OnStart"}, {1, "VantisseService:OnConnect"}}, after);
    // The connection callback only writes a log line and publishes nothing, so the count has to
    // wait until the device is idle.
    Idle();
    EXPECT_EQ(LogLines(CONNECT_DONE_LOG + "0"), 1u);
    // The page's connection is its stub's: the control event ends it, and the
    // service, started for it, stops.
    after = Control(DISCONNECT_EVENT, "VantissePageA3");
    ExpectExactly({"VantisseService"}, {{1, "VantisseService:OnDisconnect"}, {1, "VantisseService:OnStop"}},
        after);
    EXPECT_EQ(LogLines(DISCONNECT_DONE_LOG + "0"), 1u);
    EXPECT_EQ(ResultsOf("DisconnectAbility", "VantissePageA3"), Errors{ERR_OK});
}

// The data ability is started and filled between the page's OnStart and OnActive reports, so the
// insert is finished before the page reports itself active.
TEST_F(VisibilityChainsTest, APageInsertsIntoTheDataAbilityBeforeItsActiveReport)
{
    const uint64_t before = Start(PA, "VantissePageA3", Targets("Data", SB, "VantisseData"));
    ExpectExactly({"VantissePageA3", "VantisseData"}, {{1, "VantissePageA3:OnStart"}, {1, "VantisseData:OnStart"},
        {1, "VantisseData:Insert"}, {1, "VantissePageA3:OnActive"}}, before);
    auto calls = RequestsOf("DataAbility", "VantissePageA3");
    // Stops the test when the list has another size, because the next lines read its first
    // element.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arguments, "Insert " + DATA_URI);
    EXPECT_EQ(calls[0].result, ERR_OK);
}

// A1 takes "Page" with VantissePageB1 and passes "Service" with VantisseService on. B1 finds these
// as its own lists and makes the connection.
TEST_F(VisibilityChainsTest, AChainHandsTheRestOnThroughTheContextStartWithCodeOne)
{
    const uint64_t before = Start(PA, "VantissePageA1", Targets("Page,Service", SB + "," + SB,
        "VantissePageB1,VantisseService"));
    // The started page covers A1 (in its mission), which goes to the
    // background once B1 is active; B1 connects meanwhile.
    ExpectExactly({"VantissePageA1", "VantissePageB1"}, {{0, "VantissePageA1:Init"},
        {1, "VantissePageA1:OnStart"}, {1, "VantissePageA1:OnActive"}, {1, "VantissePageA1:OnInactive"},
        {0, "VantissePageB1:Init"}, {1, "VantissePageB1:OnStart"}, {1, "VantissePageB1:OnActive"},
        {1, "VantissePageA1:OnBackground"}}, before);
    // A second look at the same window with another choice of names. The service's reports and
    // A1's OnBackground may come in either order, so one common list would demand an order that is
    // not given.
    ExpectExactly({"VantissePageB1", "VantisseService"}, {{0, "VantissePageB1:Init"},
        {1, "VantissePageB1:OnStart"}, {1, "VantissePageB1:OnActive"}, {1, "VantisseService:OnStart"},
        {1, "VantisseService:OnConnect"}}, before);
    auto starts = RequestsOf("StartAbility", "VantissePageA1");
    ASSERT_EQ(starts.size(), 1u);
    // Code 1 and the T. entries together show that the start carried the remaining target with it
    // and was not a plain start.
    EXPECT_NE(starts[0].arguments.find(" requestCode=1"), std::string::npos) << starts[0].arguments;
    EXPECT_NE(starts[0].arguments.find("T.type=Service"), std::string::npos) << starts[0].arguments;
    EXPECT_NE(starts[0].arguments.find("T.targetAbility=VantisseService"), std::string::npos) << starts[0].arguments;
    EXPECT_EQ(ResultsOf("ConnectAbility", "VantissePageB1"), Errors{ERR_OK});
}

// Two bundles and two abilities but one type: after the cut the rest of the types is empty, so
// VantisseService is dropped although its bundle and name are still there.
TEST_F(VisibilityChainsTest, NothingIsHandedOnWhenOneRestIsEmpty)
{
    const uint64_t before = Start(PA, "VantissePageA3", Targets("Page", SB + "," + SB,
        "VantissePageB1,VantisseService"));
    ExpectExactly({"VantissePageA3", "VantissePageB1"}, {{1, "VantissePageA3:OnStart"},
        {1, "VantissePageA3:OnActive"}, {1, "VantissePageA3:OnInactive"}, {0, "VantissePageB1:Init"},
        {1, "VantissePageB1:OnStart"}, {1, "VantissePageB1:OnActive"}, {1, "VantissePageA3:OnBackground"}},
        before);
    auto starts = RequestsOf("StartAbility", "VantissePageA3");
    ASSERT_EQ(starts.size(), 1u);
    // The whole text is compared, so a request code or a handed-on T. entry would show up as a
    // difference.
    EXPECT_EQ(starts[0].arguments, "#Want;bundle=" + SB + ";ability=VantissePageB1;end");
    EXPECT_TRUE(RequestsOf("ConnectAbility").empty());
}

// The first type must match a known word letter for letter. An empty first entry is not skipped in
// favour of the "Page" behind it, and blanks are not trimmed.
TEST_F(VisibilityChainsTest, AKindThatIsNotExactlyAKnownWordActsOnNothing)
{
    struct Row {
        const char *name;
        const char *type;
    };
    const Row rows[] = {{"empty first entry", ",Page"}, {"lower case", "page"}, {"blank before", " Page"},
        {"blank after", "Page "}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const uint64_t before = Start(PA, "VantissePageA3", Targets(row.type, SB, "VantissePageB1"));
        // VantissePageB1 is named without any expected report, so its start would fail the row.
        ExpectExactly({"VantissePageA3", "VantissePageB1"}, {{1, "VantissePageA3:OnStart"},
            {1, "VantissePageA3:OnActive"}}, before);
        // The next start covers it.
        ASSERT_EQ(driver_.TerminateAbility(PA, "VantissePageA3"), ERR_OK);
        // The page's stop reports have to be over before the next row starts the same page and
        // takes its own starting number.
        Idle();
    }
    // Checked once after the loop, so the records of all four rows are covered together.
    ExpectNoPageRequests();
    EXPECT_TRUE(RequestsOf("ConnectAbility").empty());
    EXPECT_TRUE(RequestsOf("DataAbility").empty());
}

// The four connections go to one running service, so the code of its OnConnect report climbs from
// 1 to 4 and its OnStart comes once. The kind of target decides whether the work is done before or
// after the connect report.
TEST_F(VisibilityChainsTest, AServiceRunsTheStepForEachConnection)
{
    // Connected by the driver with a data target: it is connect-started
    // (no OnCommand) and inserts before its connect report.
    uint64_t before = driver_.LastSequence();
    ASSERT_EQ(driver_.ConnectAbility(SB, "VantisseService", Targets("Data", SB, "VantisseData")), ERR_OK);
    ExpectExactly({"VantisseService", "VantisseData"}, {{1, "VantisseService:OnStart"},
        {1, "VantisseData:OnStart"}, {1, "VantisseData:Insert"}, {1, "VantisseService:OnConnect"}}, before);
    // Without parameters: only the count goes on.
    before = driver_.LastSequence();
    ASSERT_EQ(driver_.ConnectAbility(SB, "VantisseService"), ERR_OK);
    // VantisseData is named too: without lists this connection must not cause a second insert.
    ExpectExactly({"VantisseService", "VantisseData"}, {{2, "VantisseService:OnConnect"}}, before);
    // A page target comes up after the connect report.
    before = driver_.LastSequence();
    ASSERT_EQ(driver_.ConnectAbility(SB, "VantisseService", Targets("Page", SB, "VantissePageB1")), ERR_OK);
    ExpectExactly({"VantisseService", "VantissePageB1"}, {{3, "VantisseService:OnConnect"},
        {0, "VantissePageB1:Init"}, {1, "VantissePageB1:OnStart"}, {1, "VantissePageB1:OnActive"}}, before);
    // The results cover the whole test, so a single entry shows that only the connection with a
    // page target led to a start.
    EXPECT_EQ(ResultsOf("StartAbility", "VantisseService"), Errors{ERR_OK});
    // A service target: connected with a callback the service made for the
    // call and dropped; the platform keeps it and calls it.
    before = driver_.LastSequence();
    ASSERT_EQ(driver_.ConnectAbility(SB, "VantisseService", Targets("Service", SB, "VantisseServiceA1")), ERR_OK);
    ExpectExactly({"VantisseService", "VantisseServiceA1"}, {{4, "VantisseService:OnConnect"},
        {1, "VantisseServiceA1:OnStart"}, {1, "VantisseServiceA1:OnConnect"}}, before);
    EXPECT_EQ(ResultsOf("ConnectAbility", "VantisseService"), Errors{ERR_OK});
    // The callback writes its line although the service kept no reference to it.
    EXPECT_EQ(LogLines(CONNECT_DONE_LOG + "0"), 1u);
}

// The page becomes active all the same. The refusal appears as the result of asking for the
// helper, and no data request follows it.
TEST_F(VisibilityChainsTest, WithoutADataHelperNothingIsInserted)
{
    // Set before the start, since the page asks for the helper on its way to becoming active.
    driver_.GetDevice().SetRefusal(Refusal::DATA_ABILITY_HELPER, true);
    const uint64_t before = Start(PA, "VantissePageA3", Targets("Data", SB, "VantisseData"));
    ExpectExactly({"VantissePageA3", "VantisseData"}, {{1, "VantissePageA3:OnStart"},
        {1, "VantissePageA3:OnActive"}}, before);
    EXPECT_TRUE(RequestsOf("DataAbility").empty());
    EXPECT_EQ(ResultsOf("DataAbilityHelper", "VantissePageA3"), Errors{ERR_REFUSED});
}

// The name in the event must match exactly: a trailing blank, lower case, a shortened name and an
// empty text all leave the page running.
TEST_F(VisibilityChainsTest, AControlEventForAnotherNameLeavesThePageRunning)
{
    StartActive(PA, "VantissePageA3");
    for (const char *data : {"VantissePageA3 ", "vantissepagea3", "VantissePageA", ""}) {
        Control(TERMINATE_EVENT, data);
    }
    const uint64_t before = Control(TERMINATE_EVENT, "VantissePageA3");
    // The first stop report answers the last event.
    ExpectExactly({"VantissePageA3"}, {{1, "VantissePageA3:OnInactive"}, {1, "VantissePageA3:OnBackground"},
        {1, "VantissePageA3:OnStop"}}, before);
    // One request after five events shows that the four other names did not lead to a failed
    // attempt either.
    EXPECT_EQ(RequestsOf("TerminateAbility", "VantissePageA3").size(), 1u);
}

// The same service is asked for twice. A page of its own bundle gets the connection, a page of the
// other bundle is denied it.
TEST_F(VisibilityChainsTest, AnInvisibleServiceIsReachedFromItsOwnBundleOnly)
{
    uint64_t before = Start(SB, "VantissePageB1", Targets("Service", SB, "VantisseServiceA1"));
    // A result of 0 means that the reports did not come in this order, so the test ends here
    // instead of going on with a wrong state.
    ASSERT_NE(AwaitInOrder({{1, "VantissePageB1:OnActive"}, {1, "VantisseServiceA1:OnStart"},
        {1, "VantisseServiceA1:OnConnect"}}, before), 0u);
    Idle();
    ASSERT_EQ(driver_.TerminateAbility(SB, "VantissePageB1"), ERR_OK);
    Idle();
    // Counts the lines with any result as a base value. After the denied request the number must
    // be the same, so not even a callback with an error may have come.
    const size_t connected = LogLines(CONNECT_DONE_LOG);

    before = Start(PA, "VantissePageA3", Targets("Service", SB, "VantisseServiceA1"));
    ExpectExactly({"VantissePageA3", "VantisseServiceA1"}, {{1, "VantissePageA3:OnStart"},
        {1, "VantissePageA3:OnActive"}}, before);
    EXPECT_EQ(ResultsOf("ConnectAbility", "VantissePageA3"), Errors{ERR_PERMISSION_DENIED});
    EXPECT_EQ(LogLines(CONNECT_DONE_LOG), connected) << "no callback";
}

// VantissePageA4 is requested three times: denied to a page of SB, allowed to a page of its own
// bundle PA, and allowed to the driver.
TEST_F(VisibilityChainsTest, AnInvisiblePageIsStartedFromItsOwnBundleAndByTheDriver)
{
    uint64_t before = Start(SB, "VantissePageB1", Targets("Page", PA, "VantissePageA4"));
    // Nothing is expected from VantissePageA4, so the denied request must not even have created
    // it.
    ExpectExactly({"VantissePageB1", "VantissePageA4"}, {{0, "VantissePageB1:Init"},
        {1, "VantissePageB1:OnStart"}, {1, "VantissePageB1:OnActive"}}, before);
    EXPECT_EQ(ResultsOf("StartAbility", "VantissePageB1"), Errors{ERR_PERMISSION_DENIED});

    before = Start(PA, "VantissePageA3", Targets("Page", PA, "VantissePageA4"));
    ASSERT_NE(AwaitInOrder({{1, "VantissePageA3:OnActive"}, {1, "VantissePageA4:OnStart"},
        {1, "VantissePageA4:OnActive"}}, before), 0u);
    EXPECT_EQ(ResultsOf("StartAbility", "VantissePageA3"), Errors{ERR_OK});

    StartActive(PA, "VantissePageA4");
}

// Here the service ends first, by the control event. The page is told through its callback with
// ERR_NOT_RUNNING, where an ordinary disconnect gives 0.
TEST_F(VisibilityChainsTest, AServiceThatEndsWhileConnectedTellsThePageAndLeavesNothingToDisconnect)
{
    uint64_t after = Start(PA, "VantissePageA3", Targets("Service", SB, "VantisseService"));
    ASSERT_NE(AwaitInOrder({{1, "VantisseService:OnConnect"}}, after), 0u);
    Idle();
    after = Control(TERMINATE_EVENT, "VantisseService");
    ExpectExactly({"VantisseService"}, {{1, "VantisseService:OnStop"}}, after);
    EXPECT_EQ(LogLines(DISCONNECT_DONE_LOG + std::to_string(ERR_NOT_RUNNING)), 1u);
    // The connection is already gone, so the page's own request finds nothing and gets the same
    // error as its result.
    Control(DISCONNECT_EVENT, "VantissePageA3");
    Idle();
    EXPECT_EQ(ResultsOf("DisconnectAbility", "VantissePageA3"), Errors{ERR_NOT_RUNNING});
}

// The request is still made and answered with ERR_NOT_RUNNING, which shows that the page does not
// check for a connection first.
TEST_F(VisibilityChainsTest, TheDisconnectEventBeforeAnyConnectionFindsNone)
{
    StartActive(SB, "VantissePageB1");
    Control(DISCONNECT_EVENT, "VantissePageB1");
    Idle();
    EXPECT_EQ(ResultsOf("DisconnectAbility", "VantissePageB1"), Errors{ERR_NOT_RUNNING});
    // Rules out the other way to end without a connection, a page that has no stub to disconnect.
    EXPECT_EQ(LogLines("stub_ is nullptr"), 0u) << "the page has its stub";
}

// The target step belongs to the first activation. Coming back to the foreground raises the
// OnActive code to 2 but does not insert again.
TEST_F(VisibilityChainsTest, ALaterActivationOnlyReports)
{
    const uint64_t started = Start(PA, "VantissePageA3", Targets("Data", SB, "VantisseData"));
    ASSERT_NE(AwaitInOrder({{1, "VantissePageA3:OnActive"}}, started), 0u);
    Idle();
    const uint64_t before = driver_.LastSequence();
    BackgroundAndBack(PA, "VantissePageA3");
    // VantisseData is named without an expected report, so a second insert would be noticed here
    // as well as in the request count.
    ExpectExactly({"VantissePageA3", "VantisseData"}, {{1, "VantissePageA3:OnInactive"},
        {1, "VantissePageA3:OnBackground"}, {1, "VantissePageA3:OnForeground"}, {2, "VantissePageA3:OnActive"}},
        before);
    EXPECT_EQ(RequestsOf("DataAbility", "VantissePageA3").size(), 1u);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
