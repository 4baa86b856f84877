// Connections to services, through the test abilities' connection commands
// (test_connection.h): the service's steps, the callbacks with the thread
// they ran on, the journal, refusals and the ends of either side.
#include "ability_connect_callback_stub.h"
#include "driven_device_support.h"
#include "event_runner.h"
#include "want.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::ERR_ABILITY_NOT_FOUND;
using AppExecFwk::ERR_INVALID_PARAMETER;
using AppExecFwk::ERR_NOT_RUNNING;
using AppExecFwk::ERR_REFUSED;
using AppExecFwk::ERR_WRONG_ABILITY_TYPE;
using Strings = std::vector<std::string>;

// As text, because the connection reports carry the result code inside a string.
const std::string NOT_RUNNING = std::to_string(ERR_NOT_RUNNING);
// The runner name that ends a connection report when the callback ran in the page bundle's
// process.
const std::string PAGE_IPC = "com.qova.devicetest.page:ipc";

class ConnectionsTest : public DrivenDeviceTest {
protected:
    void SetUp() override
    {
        DrivenDeviceTest::SetUp();
        // Comes after the base set-up, and gives each test a running PageA to send its connection
        // commands to.
        Start(page_, "PageA");
    }

    // PageA's command with the page bundle's ability as target.
    void Connect(const std::string &how, const std::string &service, const std::string &tag = "")
    {
        // The tag is left out with its blank when empty; the service then reports "OnConnect1 "
        // with a trailing blank, which the tests' expected strings keep.
        Command("PageA", how + " " + page_ + " " + service + (tag.empty() ? "" : " " + tag));
    }

    JournalEntry LastRequest(const std::string &request) const
    {
        // Without a matching request a default entry comes back, so the caller's comparison fails
        // instead of reading the back of an empty list.
        auto entries = Requests(request);
        return entries.empty() ? JournalEntry() : entries.back();
    }
};

TEST_F(ConnectionsTest, AServiceNotRunningIsStartedForTheConnectionAndStoppedAfterIt)
{
    Connect("connect", "ConnectService", "first");
    // The returned position marks the last of the three events; later waits take it as their
    // starting point, so that they look at newer events.
    uint64_t done = AwaitInOrder({"page:ConnectService:OnStart", "page:ConnectService:OnConnect1 first",
        "page:PageA:ConnectDone 0 remote " + PAGE_IPC});
    // Awaited without a starting point: the command's own report and the ConnectDone callback have
    // no fixed order between them.
    Await("page:PageA:connect 1");
    Idle();
    EXPECT_EQ(Steps(page_, "ConnectService"), (Strings{"Create", "Init", "OnStart", "OnConnect"}));
    auto request = LastRequest("ConnectAbility");
    EXPECT_EQ(request.abilityName, "PageA");
    EXPECT_EQ(request.result, ERR_OK);
    EXPECT_NE(request.arguments.find("T.tag=first"), std::string::npos) << request.arguments;
    EXPECT_NE(request.arguments.find(" connection=1"), std::string::npos) << request.arguments;
    auto connected = LastRequest("ConnectDone");
    EXPECT_EQ(connected.arguments, page_ + "/ConnectService result=0");
    EXPECT_EQ(connected.abilityName, "PageA");

    Command("PageA", "disconnect");
    uint64_t disconnect = Await("page:ConnectService:OnDisconnect1 first", done);
    // This wait and the next both start from the service's OnDisconnect, which leaves the order of
    // DisconnectDone and OnStop open.
    Await("page:PageA:DisconnectDone 0 " + PAGE_IPC, disconnect);
    Await("page:ConnectService:OnStop", disconnect);
    Idle();
    EXPECT_EQ(Steps(page_, "ConnectService"),
        (Strings{"Create", "Init", "OnStart", "OnConnect", "OnDisconnect", "OnStop", "Destroyed"}));
    EXPECT_EQ(LastRequest("DisconnectDone").arguments, page_ + "/ConnectService result=0");
}

TEST_F(ConnectionsTest, AStartedServiceGetsOnConnectOnlyAndStaysAfterTheDisconnect)
{
    // The explicit start is what keeps the service: the steps below show an OnCommand from it, and
    // no OnStop after the connection ends.
    Start(page_, "ConnectService");
    Connect("connect", "ConnectService");
    Await("page:PageA:ConnectDone 0 remote " + PAGE_IPC);
    Command("PageA", "disconnect");
    Await("page:PageA:DisconnectDone 0 " + PAGE_IPC);
    Idle();
    EXPECT_EQ(Steps(page_, "ConnectService"),
        (Strings{"Create", "Init", "OnStart", "OnCommand", "OnConnect", "OnDisconnect"}));
    // A start of a connected service gives OnCommand only; the service then
    // stays when its connection ends.
    Connect("connect", "LifecycleService");
    // The inner wait runs first and supplies the starting point. PageA has already reported the
    // same ConnectDone text for ConnectService, and a search from the beginning would find that
    // one.
    Await("page:PageA:ConnectDone 0 remote " + PAGE_IPC, Await("page:LifecycleService:OnConnect1 "));
    Start(page_, "LifecycleService");
    Command("PageA", "disconnect");
    Await("page:LifecycleService:OnDisconnect1 ");
    Idle();
    EXPECT_EQ(Steps(page_, "LifecycleService"),
        (Strings{"Create", "Init", "OnStart", "OnConnect", "OnCommand", "OnDisconnect"}));
}

TEST_F(ConnectionsTest, EveryConnectMakesAConnectionAndOneDisconnectEndsThemAllInOrder)
{
    Connect("connect", "ConnectService");
    Await("page:ConnectService:OnConnect1 ");
    Command("PageA", "connect-again");
    uint64_t second = Await("page:ConnectService:OnConnect2 ");
    // Both connects report the same text, so the second wait starts where the first match was
    // found; one report can't count twice.
    Await("page:PageA:ConnectDone 0 remote " + PAGE_IPC, Await("page:PageA:ConnectDone 0 remote " + PAGE_IPC));
    Command("PageA", "disconnect");
    uint64_t first = Await("page:ConnectService:OnDisconnect1 ", second);
    uint64_t next = Await("page:ConnectService:OnDisconnect2 ", first);
    uint64_t done = Await("page:PageA:DisconnectDone 0 " + PAGE_IPC, first);
    // The later of the two positions is the start: with the first DisconnectDone at 14 and
    // OnDisconnect2 at 12, the search goes on from 14. The match is therefore a second report, and
    // it follows the second OnDisconnect.
    Await("page:PageA:DisconnectDone 0 " + PAGE_IPC, std::max(done, next));
    Await("page:ConnectService:OnStop", next);
    Idle();
    auto requests = Requests("ConnectAbility");
    ASSERT_EQ(requests.size(), 2u);
    // Equal arguments include the connection number, so both requests were journaled for the same
    // connection object.
    EXPECT_EQ(requests[0].arguments, requests[1].arguments) << "one object, one number";

    // Nothing is left to disconnect.
    Command("PageA", "disconnect");
    // The command reports "disconnected" even with nothing to end. The first match belongs to the
    // earlier disconnect, the second to this one.
    Await("page:PageA:disconnected", Await("page:PageA:disconnected"));
    Idle();
    EXPECT_EQ(LastRequest("DisconnectAbility").result, ERR_NOT_RUNNING);
    size_t disconnectDones = 0;
    for (const auto &event : driver_.Events()) {
        // The comparison adds 1 for a match and 0 otherwise. A total of two means that the second,
        // empty disconnect brought no further callback.
        disconnectDones += event.data == "page:PageA:DisconnectDone 0 " + PAGE_IPC;
    }
    EXPECT_EQ(disconnectDones, 2u);
    EXPECT_EQ(Steps(page_, "ConnectService").back(), "Destroyed");
}

// Each row must report "connect 0" and leave the expected journal result; the checks after the
// loop cover all rows together, so a single ConnectDone or service step from one of them fails the
// test.
TEST_F(ConnectionsTest, RefusedConnectsGiveFalseAndNeverACallback)
{
    struct Row {
        const char *name;
        std::string command;
        ErrCode journaled;  // ERR_OK: no journal entry at all
    };
    const std::string target = " " + page_ + " ";
    const Row rows[] = {
        {"null object", "connect-null" + target + "ConnectService", ERR_INVALID_PARAMETER},
        {"unknown bundle", "connect com.qova.nosuch ConnectService", ERR_ABILITY_NOT_FOUND},
        {"empty names", "connect", ERR_ABILITY_NOT_FOUND},
        {"page target", "connect" + target + "PageB", ERR_WRONG_ABILITY_TYPE},
        {"data target", "connect" + target + "DataTarget", ERR_WRONG_ABILITY_TYPE},
        {"switch on", "connect" + target + "ConnectService", ERR_REFUSED},
        {"unattached context", "connect-unattached" + target + "ConnectService", ERR_OK},
        {"requester's process ending", "end-connect" + target + "ConnectService", ERR_NOT_RUNNING},
    };
    uint64_t after = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Set anew for each row, so the refusal holds for the "switch on" row and is lifted for
        // the next. The row is found by its name: renaming it in the table alone would leave the
        // switch off.
        driver_.GetDevice().SetRefusal(Refusal::CONNECT_ABILITY, std::string(row.name) == "switch on");
        // The journal grows over the rows, so each row is judged by its increase: one entry more,
        // or none for the unattached context.
        const size_t journaled = Requests("ConnectAbility").size();
        Command("PageA", row.command);
        // All rows give the same report, so each wait starts behind the previous row's match.
        after = Await("page:PageA:connect 0", after);
        Idle();
        auto requests = Requests("ConnectAbility");
        if (row.journaled == ERR_OK) {
            EXPECT_EQ(requests.size(), journaled);
        } else {
            ASSERT_EQ(requests.size(), journaled + 1);
            EXPECT_EQ(requests.back().result, row.journaled);
        }
    }
    EXPECT_TRUE(Requests("ConnectDone").empty());
    EXPECT_TRUE(Steps(page_, "ConnectService").empty());
}

// Separates two cases that both hand over a null remote: a service that could not be created gives
// the not-running code, one whose OnConnect returned nothing gives 0.
TEST_F(ConnectionsTest, TheConnectDoneOfAServiceThatFailsOrReturnsNothing)
{
    struct Row {
        const char *service;
        std::string report;
        Strings steps;
    };
    const Row rows[] = {
        {"NullService", "ConnectDone " + NOT_RUNNING + " null " + PAGE_IPC, {"CreateFailed"}},
        {"NullConnectService", "ConnectDone 0 null " + PAGE_IPC, {"Create", "Init", "OnStart", "OnConnect"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.service);
        Connect("connect", row.service);
        // No starting point is needed, since the two rows' reports differ in their result code.
        Await(std::string("page:PageA:") + row.report);
        Idle();
        EXPECT_EQ(Steps(page_, row.service), row.steps);
    }
    // The first ConnectDone entry is NullService's because its row runs first; reordering the rows
    // would break this check.
    auto failed = Requests("ConnectDone").front();
    EXPECT_EQ(failed.arguments, page_ + "/NullService result=" + NOT_RUNNING);
    EXPECT_EQ(failed.result, ERR_NOT_RUNNING);
}

TEST_F(ConnectionsTest, AServiceThatEndsWhileConnectedTellsTheConnectingSide)
{
    struct Row {
        const char *how;
        // A pointer to a member function, so one loop body can end the service in either way.
        ErrCode (TestDriver::*end)(const std::string &, const std::string &);
    };
    const Row rows[] = {{"terminated", &TestDriver::TerminateAbility}, {"stopped", &TestDriver::StopService}};
    uint64_t after = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.how);
        Connect("connect", "ConnectService");
        after = Await("page:PageA:ConnectDone 0 remote " + PAGE_IPC, after);
        // The parentheses around the member selection are required, since a call binds tighter
        // than ".*".
        ASSERT_EQ((driver_.*row.end)(page_, "ConnectService"), ERR_OK);
        // The result code tells the cases apart: a requested disconnect reports 0, a service that
        // ended by itself reports not running.
        after = Await("page:PageA:DisconnectDone " + NOT_RUNNING + " " + PAGE_IPC, after);
        Idle();
        EXPECT_EQ(Steps(page_, "ConnectService").back(), "Destroyed");
    }
    // Covers the steps of both rounds: a service that is ended from its own side gets no
    // OnDisconnect.
    for (const auto &step : Steps(page_, "ConnectService")) {
        EXPECT_NE(step, "OnDisconnect");
    }
    // The connection is over: disconnecting finds nothing.
    Command("PageA", "disconnect");
    Await("page:PageA:disconnected");
    Idle();
    EXPECT_EQ(Requests("DisconnectAbility").back().result, ERR_NOT_RUNNING);
}

// When the page ends, its connection is taken down for it: the service sees OnDisconnect and
// stops, while the page's connection object goes without a DisconnectDone.
TEST_F(ConnectionsTest, AConnectingPageThatEndsDisconnectsAndHearsNothingMore)
{
    Connect("connect", "ConnectService");
    Await("page:PageA:ConnectDone 0 remote " + PAGE_IPC);
    ASSERT_EQ(driver_.TerminateAbility(page_, "PageA"), ERR_OK);
    uint64_t disconnected = Await("page:ConnectService:OnDisconnect1 ");
    Await("page:ConnectService:OnStop", disconnected);
    uint64_t gone = Await("page:PageA:ConnectionGone");
    Idle();
    // The range runs from the first event to the one where the connection object went. The journal
    // check below adds that the callback was not even requested.
    EXPECT_TRUE(NoneBetween("page:PageA:DisconnectDone 0 " + PAGE_IPC, 0, gone + 1));
    EXPECT_TRUE(Requests("DisconnectDone").empty());
}

// The runner belongs to whoever connects, not to the service: ConnectService is in the page
// bundle, yet the twin's callback names the twin's runner. The second half uses a service as the
// connecting side.
TEST_F(ConnectionsTest, TheCallbacksRunOnTheConnectingProcesssRunner)
{
    Start(twin_, "PageA");
    Command("PageA", "connect " + page_ + " ConnectService");
    Await("twin:PageA:ConnectDone 0 remote com.qova.devicetest.twin:ipc");
    Start(page_, "LifecycleService");
    Command("LifecycleService", "connect " + page_ + " ConnectService");
    Await("page:LifecycleService:ConnectDone 0 remote " + PAGE_IPC);
    Await("page:ConnectService:OnConnect2 ");
}

TEST_F(ConnectionsTest, TheContextRouteAndALocalObjectWork)
{
    Connect("connect-context", "ConnectService");
    Await("page:PageA:ConnectDone 0 remote " + PAGE_IPC, Await("page:ConnectService:OnConnect1 "));
    // A local object dropped by its caller lives until its disconnect-done.
    Connect("connect-local", "ConnectService");
    Await("page:PageA:connect-local 1");
    // Starts from OnConnect2, because the context's connection has already produced the same
    // ConnectDone text.
    AwaitInOrder({"page:PageA:ConnectDone 0 remote " + PAGE_IPC, "page:PageA:DisconnectDone 0 " + PAGE_IPC,
        "page:PageA:ConnectionGone"}, Await("page:ConnectService:OnConnect2 "));
    Idle();
    // The last step is OnDisconnect, not OnStop or Destroyed: one connection ended while the other
    // still holds the service.
    EXPECT_EQ(Steps(page_, "ConnectService").back(), "OnDisconnect") << "the context's connection stays";
}

TEST_F(ConnectionsTest, AConnectDoneComesWhileTheCallersCommandSleeps)
{
    // In this mode the command's sleep lasts until Release(), so the test decides when it ends
    // instead of relying on timing.
    driver_.SetSleepMode(AppExecFwk::SleepClock::Mode::GATED);
    Connect("connect-sleep", "ConnectService");
    // Makes sure that the command is asleep before the callback is awaited. If ConnectDone needed
    // the sleeping thread, the next wait could not succeed, since the release comes after it.
    ASSERT_TRUE(AppExecFwk::SleepClock::WaitForSleepers(1, DEADLINE));
    uint64_t done = Await("page:PageA:ConnectDone 0 remote " + PAGE_IPC);
    AppExecFwk::SleepClock::Release();
    // Positions in the event order are compared, so a smaller number means an earlier report.
    EXPECT_LT(done, Await("page:PageA:slept"));
}

// The driver's side, with a connection object of the test's own.
class RecordingConnection : public AAFwk::AbilityConnectionStub {
public:
    void OnAbilityConnectDone(const AppExecFwk::ElementName &element, const sptr<IRemoteObject> &remote,
        int result) override
    {
        Note("connected " + element.GetURI() + " " + std::to_string(result) + (remote ? " remote" : " null"));
    }
    void OnAbilityDisconnectDone(const AppExecFwk::ElementName &element, int result) override
    {
        Note("disconnected " + element.GetURI() + " " + std::to_string(result));
    }
    Strings Calls()
    {
        // The copy is made under the lock, so the test can compare it while callbacks may still
        // add entries.
        std::lock_guard<std::mutex> lock(mutex_);
        return calls_;
    }

private:
    void Note(const std::string &call)
    {
        // Read on the calling thread, which is the one delivering the callback. An entry then
        // looks like "connected /<bundle>/ConnectService 0 remote on system:ipc".
        auto runner = AppExecFwk::EventRunner::Current();
        std::lock_guard<std::mutex> lock(mutex_);
        calls_.push_back(call + " on " + (runner ? runner->GetName() : ""));
    }
    std::mutex mutex_;
    Strings calls_;
};

TEST_F(ConnectionsTest, TheDriversConnectionsRunOnTheSystemRunner)
{
    sptr<RecordingConnection> connection = new RecordingConnection();
    AAFwk::Want want;
    want.SetElementName(page_, "ConnectService");
    Device &device = driver_.GetDevice();
    ASSERT_EQ(device.ConnectAbility(want, connection), ERR_OK);
    // Lets the connect finish before the disconnect is requested, so the recorded calls have one
    // possible order.
    Idle();
    ASSERT_EQ(device.DisconnectAbility(connection), ERR_OK);
    Idle();
    EXPECT_EQ(connection->Calls(), (Strings{"connected /" + page_ + "/ConnectService 0 remote on system:ipc",
        "disconnected /" + page_ + "/ConnectService 0 on system:ipc"}));
    EXPECT_EQ(device.DisconnectAbility(connection), ERR_NOT_RUNNING);
    EXPECT_EQ(device.ConnectAbility(want, nullptr), ERR_INVALID_PARAMETER);
    EXPECT_EQ(device.DisconnectAbility(nullptr), ERR_INVALID_PARAMETER);
    // The requester is the test and not an ability, so the journal entry has no ability name.
    EXPECT_TRUE(Requests("ConnectDone").front().abilityName.empty());

    // TestDriver: one new object per connect, one disconnect for all.
    ASSERT_EQ(driver_.ConnectAbility(page_, "ConnectService", {{"tag", "a"}}), ERR_OK);
    ASSERT_EQ(driver_.ConnectAbility(page_, "ConnectService", {{"tag", "b"}}), ERR_OK);
    // The count starts at 1 again although this service was connected before: it stopped with its
    // last connection, and this is a new instance.
    AwaitInOrder({"page:ConnectService:OnConnect1 a", "page:ConnectService:OnConnect2 b"});
    ASSERT_EQ(driver_.DisconnectAbility(page_, "ConnectService"), ERR_OK);
    // A single disconnect ends both connections in the order they were made, and the service stops
    // after the last of them.
    AwaitInOrder({"page:ConnectService:OnDisconnect1 a", "page:ConnectService:OnDisconnect2 b",
        "page:ConnectService:OnStop"});
    EXPECT_EQ(driver_.DisconnectAbility(page_, "ConnectService"), ERR_NOT_RUNNING);
    EXPECT_EQ(driver_.ConnectAbility(page_, "PageB"), ERR_WRONG_ABILITY_TYPE);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
