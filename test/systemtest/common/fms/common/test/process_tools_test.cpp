// The form tools' process, ability-manager and app-manager operations:
// without a device, against the simulated device (its ability manager 180,
// its app manager 501, its process table and program start), and against
// fakes of the test's own where the device has no such state. No test here
// signals or starts a process of the machine: they look at the device's
// journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <string>
#include <vector>

#include "ability_connect_callback_stub.h"
#include "ability_errors.h"
#include "form_test_events.h"
#include "form_tools_test_support.h"
#include "iremote_stub.h"
#include "iservice_registry.h"
#include "log_capture.h"
#include "sleep_clock.h"
#include "system_ability_definition.h"
#include "system_processes.h"
#include "system_test_form_util.h"
#include "test_driver.h"

namespace QOVA {
namespace STtools {
namespace {

using namespace std::chrono_literals;
using AppExecFwk::RunningProcessInfo;
using AppExecFwk::SleepClock;
using Util = SystemTestFormUtil;

// Calls the process, ability and app operations of the form tools and checks their return codes,
// the manager references they fill in, their log lines and the delays they sleep. Managers are
// looked up by id in the process-wide system ability manager, so a test decides what an operation
// finds by registering a fake, building a driver or doing neither. The sleep clock is shared in
// the same way: it records requested lengths, and its instant mode lets tests check delays without
// waiting for them. On the device, journal entries and lifecycle steps show the order of what
// happened.
constexpr auto DEADLINE = 30s;
const std::string PAGE = "com.qova.devicetest.page";
const std::string TWIN = "com.qova.devicetest.twin";
const std::string LAUNCHER = "com.qova.launcher";

AAFwk::Want WantOf(const std::string &bundle, const std::string &ability)
{
    AAFwk::Want want;
    want.SetElementName(bundle, ability);
    return want;
}

// The lengths (ms) the sleep clock recorded.
std::vector<long> SleptMs()
{
    std::vector<long> lengths;
    for (const auto &sleep : SleepClock::Taken()) {
        // The cast cuts fractions of a millisecond off. The lengths stay in the order they were
        // recorded, so comparing the list also checks which delay came first.
        lengths.push_back(static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(sleep.length).count()));
    }
    return lengths;
}

// A stand-in manager of the test's own, answering as set.
class FakeAbilityManager : public IRemoteStub<AAFwk::IAbilityManager> {
public:
    FakeAbilityManager() : IRemoteStub<AAFwk::IAbilityManager>(AAFwk::IAbilityManager::GetDescriptor()) {}
    int StartAbility(const AAFwk::Want &, int) override { return 0; }
    int StopServiceAbility(const AAFwk::Want &) override { return 0; }
    int ConnectAbility(const AAFwk::Want &, const sptr<AAFwk::IAbilityConnection> &,
        const sptr<IRemoteObject> &) override
    {
        return 0;
    }
    int DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &) override { return 0; }
    int RemoveMissionStack(int) override { return 0; }
    int GetAllStackInfo(AAFwk::StackInfo &info) override
    {
        // The one answer of this fake that varies. It is copied out, so a test can set new stacks
        // between calls while the fake stays registered.
        info = stacks;
        return 0;
    }
    int MoveMissionToTop(int32_t) override { return 0; }
    AAFwk::StackInfo stacks;
};

class FakeAppManager : public IRemoteStub<AppExecFwk::IAppMgr> {
public:
    FakeAppManager() : IRemoteStub<AppExecFwk::IAppMgr>(AppExecFwk::IAppMgr::GetDescriptor()) {}
    int GetAllRunningProcesses(std::vector<RunningProcessInfo> &info) override
    {
        info = processes;
        return 0;
    }
    // The null takes KillApplication past the lookup of the app manager and into its separate
    // failure for a missing IAmsMgr.
    sptr<AppExecFwk::IAmsMgr> GetAmsMgr() override { return nullptr; }
    std::vector<RunningProcessInfo> processes;
};

// Registers a fake under an id for the test's length.
class Registered {
public:
    Registered(int32_t id, sptr<IRemoteObject> object) : id_(id), object_(std::move(object))
    {
        SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager()->AddSystemAbility(id_, object_);
    }
    // Takes the fake out again when the scope ends, also after a failed assertion. Left
    // registered, it would be found by later tests in the same process, including those that need
    // no manager at all.
    ~Registered()
    {
        SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager()->RemoveSystemAbility(id_, object_);
    }

private:
    int32_t id_;
    sptr<IRemoteObject> object_;
};

// Both callbacks do nothing: the tests need a connection object to pass along and watch the
// service's own lifecycle steps instead.
class DoneConnection : public AAFwk::AbilityConnectionStub {
public:
    void OnAbilityConnectDone(const AppExecFwk::ElementName &, const sptr<IRemoteObject> &, int) override {}
    void OnAbilityDisconnectDone(const AppExecFwk::ElementName &, int) override {}
};

TEST(ProcessToolsWithoutDevice, EveryOperationGives22AndLeavesTheReferenceNull)
{
    // Instant mode is set by hand because no driver exists here, and it is set back to real at the
    // end since the clock outlives the test.
    SleepClock::SetMode(SleepClock::Mode::INSTANT);
    // Cleared so that the list checked below holds just this test's sleeps: the 300 of
    // RemoveStack, but neither its 400 nor the 100 passed to other operations.
    SleepClock::ClearTaken();
    PeloraDFX::LogCapture capture;
    const std::string noAbilityMs = "failed to get ability manager service";
    const std::string noAppMs = "failed to get app manager service";
    sptr<FakeAbilityManager> fakeAbilityMs = new FakeAbilityManager();
    sptr<FakeAppManager> fakeAppMs = new FakeAppManager();
    struct Case {
        const char *name;
        std::function<int(sptr<AAFwk::IAbilityManager> &, sptr<AppExecFwk::IAppMgr> &)> call;
        // A reference is enough here. The two named strings outlive the table, and the temporary
        // string made from RemoveStack's literal lives as long as the table, because it is bound
        // to a reference member during aggregate initialization.
        const std::string &line;
    };
    const AAFwk::Want want = WantOf(PAGE, "PageA");
    sptr<AAFwk::IAbilityConnection> connection = new DoneConnection();
    // Starts at a value that is neither 0 nor -1, so the -1 found later must have been written by
    // GetTopAbilityRecordId.
    int64_t id = 5;
    const Case cases[] = {
        {"StartAbility", [&](auto &ams, auto &) { return Util::StartAbility(want, ams, 100); }, noAbilityMs},
        {"StopServiceAbility", [&](auto &, auto &) { return Util::StopServiceAbility(want); }, noAbilityMs},
        {"ConnectAbility", [&](auto &, auto &) { return Util::ConnectAbility(want, connection, nullptr); },
            noAbilityMs},
        {"DisconnectAbility", [&](auto &, auto &) { return Util::DisconnectAbility(connection); }, noAbilityMs},
        {"RemoveStack", [&](auto &ams, auto &) { return Util::RemoveStack(1, ams, 300, 400); },
            "RemoveStack abilityMs nullptr"},
        {"GetTopAbilityRecordId", [&](auto &ams, auto &) { return Util::GetTopAbilityRecordId(id, ams); },
            noAbilityMs},
        {"GetRunningProcessInfo",
            [&](auto &, auto &app) {
                std::vector<RunningProcessInfo> list;
                return Util::GetRunningProcessInfo(list, app, 100);
            },
            noAppMs},
        {"KillApplication", [&](auto &, auto &app) { return Util::KillApplication(PAGE, app, 100); }, noAppMs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        capture.Clear();
        // Each case starts with references to fakes that are not registered anywhere. An operation
        // that simply kept a reference it was given would call the fake and get 0 instead of the
        // expected error.
        sptr<AAFwk::IAbilityManager> abilityMs = fakeAbilityMs;
        sptr<AppExecFwk::IAppMgr> appMs = fakeAppMs;
        EXPECT_EQ(c.call(abilityMs, appMs), ERR_INVALID_VALUE);
        // The leading ")]" ties the match to the start of the message, right after the log prefix.
        // The capture is cleared per case because several cases expect the same line.
        EXPECT_TRUE(capture.HasPart(")]" + c.line)) << c.line;
        // These three take the ability manager by reference; the stop, connect and disconnect
        // calls have no such parameter, so there is nothing to check for them.
        if (std::string(c.name) == "StartAbility" || std::string(c.name) == "RemoveStack" ||
            std::string(c.name) == "GetTopAbilityRecordId") {
            EXPECT_EQ(abilityMs, nullptr) << "replaced";
        }
        if (std::string(c.name) == "GetRunningProcessInfo" || std::string(c.name) == "KillApplication") {
            EXPECT_EQ(appMs, nullptr) << "replaced";
        }
    }
    EXPECT_EQ(id, -1);
    // Only RemoveStack slept: its home delay, even without a manager.
    EXPECT_EQ(SleptMs(), std::vector<long>{300});
    // This operation returns the process record itself and has no error code, so a missing manager
    // shows as an empty name and pid 0.
    sptr<AppExecFwk::IAppMgr> appMs;
    RunningProcessInfo info = Util::GetAppProcessInfoByName(PAGE, appMs, 0);
    EXPECT_EQ(info.processName, "");
    EXPECT_EQ(info.pid, 0);
    SleepClock::SetMode(SleepClock::Mode::REAL);
}

TEST(ProcessToolsFakes, ReadWhatTheManagersGive)
{
    sptr<FakeAbilityManager> abilityMs = new FakeAbilityManager();
    sptr<FakeAppManager> appMs = new FakeAppManager();
    Registered registeredAbilityMs(ABILITY_MGR_SERVICE_ID, abilityMs);
    Registered registeredAppMs(APP_MGR_SERVICE_ID, appMs);
    // The top record: stack 1's first mission's first record.
    AAFwk::MissionStackInfo home{0, {{0, {{0, "/home", "", "", 2}}}}};
    struct Case {
        const char *name;
        std::vector<AAFwk::MissionStackInfo> stacks;
        int64_t expected;
    };
    // Stack 1 is found by its id, not its position. In the third row its first mission, 3, has no
    // records, and the answer is -1 although mission 4 holds record 9: later missions are not
    // searched. In the last row the first record's id is -7 and comes back unchanged, so a
    // negative id is not taken for a missing one.
    const Case cases[] = {
        {"no stack 1", {home}, -1},
        {"stack 1 without missions", {home, {1, {}}}, -1},
        {"a first mission without records", {home, {1, {{3, {}}, {4, {{9, "/b/a", "b", "a", 2}}}}}}, -1},
        {"the first record", {home, {1, {{3, {{-7, "/b/a", "b", "a", 2}, {8, "/b/c", "b", "c", 3}}}}}}, -7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        abilityMs->stacks.missionStackInfos = c.stacks;
        // None of the rows expects 0, so an id that was left untouched would fail the comparison.
        int64_t id = 0;
        sptr<AAFwk::IAbilityManager> reference;
        EXPECT_EQ(Util::GetTopAbilityRecordId(id, reference), 0);
        EXPECT_EQ(id, c.expected);
        EXPECT_NE(reference, nullptr);
    }
    // The last process of the name wins.
    appMs->processes = {{"x", 1, AppExecFwk::AppProcessState::APP_STATE_READY},
        {"y", 2, AppExecFwk::AppProcessState::APP_STATE_READY},
        {"x", 3, AppExecFwk::AppProcessState::APP_STATE_BACKGROUND}};
    sptr<AppExecFwk::IAppMgr> reference;
    EXPECT_EQ(Util::GetAppProcessInfoByName("x", reference, 0).pid, 3);
    EXPECT_EQ(Util::GetAppProcessInfoByName("z", reference, 0).pid, 0);
    // No IAmsMgr: its own line and 22.
    PeloraDFX::LogCapture capture;
    // The app manager is found this time, so the error comes from the null that the fake's
    // GetAmsMgr returns.
    EXPECT_EQ(Util::KillApplication("x", reference, 0), ERR_INVALID_VALUE);
    EXPECT_TRUE(capture.HasPart(")]failed to get ams mgr"));
}

TEST(ProcessTools, MakeWantCarriesTheOperatorArray)
{
    const std::vector<std::string> operators = {"StartAbility", "", "x y"};
    // The ability comes before the bundle here, the reverse of WantOf. The empty string and the
    // one with a blank show that the operators travel as separate elements and are not joined and
    // split again.
    AAFwk::Want want = Util::MakeWant("dev", "Ability", "com.b", operators);
    EXPECT_EQ(want.GetElement().GetDeviceID(), "dev");
    EXPECT_EQ(want.GetElement().GetBundleName(), "com.b");
    EXPECT_EQ(want.GetElement().GetAbilityName(), "Ability");
    EXPECT_EQ(want.GetStringArrayParam("operator"), operators);
}

// Gives each test its own driver with the page and twin bundles installed and sleeps that take no
// time. A fatal failure during this setup keeps the test body from running.
class ProcessToolsOnDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"DeviceTestPage", "DeviceTestTwin"}) {
            std::string error;
            ASSERT_EQ(driver_.InstallBuilt(name, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
        driver_.SetSleepMode(SleepClock::Mode::INSTANT);
    }

    std::vector<Platform::JournalEntry> Journaled(const std::string &request) const
    {
        return STtools::Journaled(driver_, request);
    }

    // The index of the first journal entry of `request` after `after`.
    size_t JournalIndex(const std::string &request, size_t after = 0) const
    {
        // The search includes position `after` itself, so a journal size taken earlier covers
        // exactly the entries added since. If nothing matches, the size of this snapshot is
        // returned, which callers must compare before they use it as an index.
        auto journal = driver_.Journal();
        for (size_t i = after; i < journal.size(); ++i) {
            if (journal[i].request == request) {
                return i;
            }
        }
        return journal.size();
    }

    std::vector<std::string> StepsOf(const std::string &bundle) const
    {
        std::vector<std::string> steps;
        for (const auto &step : driver_.LifecycleSteps()) {
            if (step.bundleName == bundle) {
                steps.push_back(step.callback);
            }
        }
        return steps;
    }

    // The assertion returns from this helper alone: a timeout is recorded as a failure, but the
    // calling test goes on.
    void Idle() { ASSERT_TRUE(driver_.WaitIdle(DEADLINE)); }

    Platform::TestDriver driver_;
};

TEST_F(ProcessToolsOnDevice, StartAbilityPutsThePageOnTop)
{
    sptr<AAFwk::IAbilityManager> abilityMs;
    PeloraDFX::LogCapture capture;
    EXPECT_EQ(Util::StartAbility(WantOf(PAGE, "PageA"), abilityMs, 500), 0);
    EXPECT_NE(abilityMs, nullptr);
    EXPECT_TRUE(capture.HasPart(")]start ability successfully."));
    Idle();
    // StartAbility, then its sleep, journaled in that order, for no ability.
    size_t start = JournalIndex("StartAbility");
    // Searching from the start entry proves the order. If that entry were missing, start would
    // equal the journal's size, this search would find nothing and give the size too, and the
    // assertion below would stop the test before either index is used.
    size_t sleep = JournalIndex("Sleep", start);
    auto journal = driver_.Journal();
    ASSERT_LT(sleep, journal.size());
    EXPECT_EQ(journal[start].bundleName, "");
    EXPECT_EQ(journal[sleep].arguments, "ms=500");
    auto running = driver_.GetDevice().GetRunningAbilities();
    // The ability name is enough to find it: the twin bundle has a PageA as well, but this test
    // has not started it.
    auto page = std::find_if(running.begin(), running.end(), [](const auto &r) { return r.abilityName == "PageA"; });
    ASSERT_NE(page, running.end());
    EXPECT_EQ(page->stackIndex, 0);
    int64_t id = 0;
    // Ties the tool's answer to the device's own record: the page at stack index 0 is the one
    // whose instance id is returned.
    EXPECT_EQ(Util::GetTopAbilityRecordId(id, abilityMs), 0);
    EXPECT_EQ(id, static_cast<int64_t>(page->instanceId));

    capture.Clear();
    EXPECT_EQ(Util::StartAbility(WantOf(PAGE, "NoSuchAbility"), abilityMs, 0), AppExecFwk::ERR_ABILITY_NOT_FOUND);
    EXPECT_TRUE(capture.HasPart(")]failed to start ability."));
}

TEST_F(ProcessToolsOnDevice, TheLineOfAStartComesAfterItsSleep)
{
    // Gated sleeps block until they are released, which holds StartAbility between its request and
    // its log line. The call therefore runs on a second thread while this one looks at the log.
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    PeloraDFX::LogCapture capture;
    auto started = std::async(std::launch::async, [] {
        sptr<AAFwk::IAbilityManager> abilityMs;
        return Util::StartAbility(WantOf(PAGE, "PageA"), abilityMs, 500);
    });
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    EXPECT_FALSE(capture.HasPart("start ability successfully."));
    SleepClock::Release();
    EXPECT_EQ(started.get(), 0);
    EXPECT_TRUE(capture.HasPart("start ability successfully."));
}

TEST_F(ProcessToolsOnDevice, NoPageMeansNoTopRecord)
{
    int64_t id = 0;
    sptr<AAFwk::IAbilityManager> abilityMs;
    // Having no page is not an error: the call succeeds with 0 and reports the absence through the
    // id alone.
    EXPECT_EQ(Util::GetTopAbilityRecordId(id, abilityMs), 0);
    EXPECT_EQ(id, -1);
}

TEST_F(ProcessToolsOnDevice, StopServiceAndConnections)
{
    ASSERT_EQ(driver_.StartAbility(PAGE, "LifecycleService"), ERR_OK);
    Idle();
    EXPECT_EQ(Util::StopServiceAbility(WantOf(PAGE, "LifecycleService")), 0);
    EXPECT_TRUE(driver_.WaitForStep({PAGE, "LifecycleService", "OnStop"}, DEADLINE));
    EXPECT_EQ(Util::StopServiceAbility(WantOf(PAGE, "PageA")), AppExecFwk::ERR_WRONG_ABILITY_TYPE);

    // The same object goes to both calls, since DisconnectAbility is given nothing else to tell
    // which connection to end.
    sptr<AAFwk::IAbilityConnection> connection = new DoneConnection();
    EXPECT_EQ(Util::ConnectAbility(WantOf(PAGE, "ConnectService"), connection, nullptr), 0);
    EXPECT_TRUE(driver_.WaitForStep({PAGE, "ConnectService", "OnConnect"}, DEADLINE));
    Idle();
    EXPECT_EQ(Util::DisconnectAbility(connection), 0);
    EXPECT_TRUE(driver_.WaitForStep({PAGE, "ConnectService", "OnDisconnect"}, DEADLINE));
    EXPECT_EQ(Util::ConnectAbility(WantOf(PAGE, "PageA"), connection, nullptr), AppExecFwk::ERR_WRONG_ABILITY_TYPE);
    Idle();
    auto connects = Journaled("ConnectAbility");
    ASSERT_FALSE(connects.empty());
    EXPECT_EQ(connects[0].bundleName, "") << "for no ability";
}

TEST_F(ProcessToolsOnDevice, RemoveStackGoesHomeThenEndsEveryPage)
{
    ASSERT_EQ(driver_.StartAbility(PAGE, "PageA"), ERR_OK);
    ASSERT_EQ(driver_.StartAbility(TWIN, "PageA"), ERR_OK);
    Idle();
    // Marks the end of the setup's entries. Without it, the search for the trip home would find
    // the StartAbility of the first page.
    const size_t before = driver_.Journal().size();
    sptr<AAFwk::IAbilityManager> abilityMs;
    EXPECT_EQ(Util::RemoveStack(1, abilityMs, 200, 300), 0);
    Idle();
    size_t home = JournalIndex("StartAbility", before);
    size_t remove = JournalIndex("RemoveMissionStack", before);
    EXPECT_LT(home, remove) << "home first";
    EXPECT_EQ(driver_.Journal()[remove].arguments, "id=1");
    for (const auto &bundle : {PAGE, TWIN}) {
        auto steps = StepsOf(bundle);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "OnStop"), 1) << bundle;
    }
    EXPECT_TRUE(driver_.GetDevice().GetRunningAbilities().empty());
    // The first delay follows the trip home and the second follows the removal, so the list keeps
    // the order of the arguments, 200 and then 300.
    EXPECT_EQ(SleptMs(), (std::vector<long>{200, 300}));
    EXPECT_EQ(Util::RemoveStack(5, abilityMs, 0, 0), AppExecFwk::ERR_INVALID_PARAMETER);
}

TEST_F(ProcessToolsOnDevice, RunningProcesses)
{
    ASSERT_EQ(driver_.StartAbility(PAGE, "PageA"), ERR_OK);
    Idle();
    std::vector<RunningProcessInfo> list;
    sptr<AppExecFwk::IAppMgr> appMs;
    EXPECT_EQ(Util::GetRunningProcessInfo(list, appMs, 250), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].processName, LAUNCHER);
    EXPECT_EQ(list[1].processName, PAGE);
    RunningProcessInfo page = Util::GetAppProcessInfoByName(PAGE, appMs, 0);
    EXPECT_EQ(page.pid, list[1].pid);
    RunningProcessInfo unknown = Util::GetAppProcessInfoByName("com.qova.none", appMs, 0);
    EXPECT_EQ(unknown.processName, "");
    EXPECT_EQ(unknown.pid, 0);
    // The two lookups by name passed a delay of 0 and left no entry, so the 250 of the first call
    // stands alone.
    EXPECT_EQ(SleptMs(), std::vector<long>{250});
}

TEST_F(ProcessToolsOnDevice, KillApplicationEndsTheProcessWithoutOnStop)
{
    ASSERT_EQ(driver_.StartAbility(PAGE, "PageA"), ERR_OK);
    Idle();
    const int oldPid = driver_.GetDevice().GetProcesses()[0].pid;
    sptr<AppExecFwk::IAppMgr> appMs;
    PeloraDFX::LogCapture capture;
    EXPECT_EQ(Util::KillApplication(PAGE, appMs, 100), 0);
    EXPECT_TRUE(capture.HasPart(")]kill application:" + PAGE + " successfully."));
    EXPECT_TRUE(driver_.WaitForStep({PAGE, "PageA", "Destroyed"}, DEADLINE));
    auto steps = StepsOf(PAGE);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "OnStop"), 0);
    EXPECT_EQ(steps.end()[-2], "Killed");
    Idle();
    // The log is not cleared before this second kill, which works because its failure line differs
    // in wording from the earlier success line.
    EXPECT_EQ(Util::KillApplication(PAGE, appMs, 0), AppExecFwk::ERR_ABILITY_NOT_FOUND);
    EXPECT_TRUE(capture.HasPart(")]failed to kill application:" + PAGE + "."));
    EXPECT_EQ(Util::KillApplication(LAUNCHER, appMs, 0), AppExecFwk::ERR_REFUSED);
    ASSERT_EQ(driver_.StartAbility(PAGE, "PageA"), ERR_OK);
    Idle();
    EXPECT_NE(driver_.GetDevice().GetProcesses()[0].pid, oldPid);
    EXPECT_EQ(SleptMs(), std::vector<long>{100});
}

TEST_F(ProcessToolsOnDevice, KillApplicationDropsTheHostsFormCallbacks)
{
    for (const char *name : {"DeviceTestFormProvider", "DeviceTestFormHost_a"}) {
        std::string error;
        ASSERT_EQ(driver_.InstallBuilt(name, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    }
    const std::string host = "com.qova.formtest.host.a";
    ASSERT_EQ(driver_.StartAbility(host, "FormTestHost"), ERR_OK);
    Idle();
    ASSERT_TRUE(driver_.Publish(std::string(AppExecFwk::FORM_HOST_REQUEST_PREFIX) + "a", 0, "acquire 0"));
    ASSERT_TRUE(driver_.WaitForEvent({AppExecFwk::FORM_HOST_REPORT, {}, {}}, DEADLINE));
    Idle();
    ASSERT_EQ(driver_.GetForms().size(), 1u);
    const int64_t formId = driver_.GetForms()[0].formId;
    sptr<AppExecFwk::IAppMgr> appMs;
    EXPECT_EQ(Util::KillApplication(host, appMs, 0), 0);
    EXPECT_TRUE(driver_.WaitForStep({host, "FormTestHost", "Destroyed"}, DEADLINE));
    Idle();
    // Entries from here on belong to the update. The form is still known although its host is
    // gone, so UpdateForm succeeds and the provider is asked for new data.
    const size_t before = driver_.Journal().size();
    EXPECT_EQ(driver_.UpdateForm(formId), ERR_OK);
    Idle();
    auto journal = driver_.Journal();
    // Shows that the update really went through. Without it, the check that no host callback was
    // called would also pass if nothing had happened at all.
    bool providerAsked = false;
    for (size_t i = before; i < journal.size(); ++i) {
        providerAsked = providerAsked || journal[i].request == "FormProvider.OnUpdate";
        EXPECT_NE(journal[i].request, "FormCallback.OnUpdate") << "the host's callback went with its process";
    }
    EXPECT_TRUE(providerAsked);
}

TEST_F(ProcessToolsOnDevice, KillServiceEndsSimulatedProcessesOnly)
{
    ASSERT_EQ(driver_.StartAbility(PAGE, "PageA"), ERR_OK);
    Idle();
    Util::KillService(LAUNCHER);
    Util::KillService("com.qova.none");
    Util::KillService("sh");
    std::vector<std::string> names = {PAGE, TWIN};
    Util::KillBundleProcess(names);
    EXPECT_TRUE(driver_.WaitForStep({PAGE, "PageA", "Destroyed"}, DEADLINE));
    Idle();
    struct Row {
        std::string arguments;
        ErrCode result;
    };
    // The rows follow the calls above: three single kills, then the two names of the list in their
    // order. A request that ends nothing is journaled as well, so 5 names give 5 entries, while
    // just the started page's entry has ERR_OK.
    const std::vector<Row> expected = {
        {"name=" + LAUNCHER + " signal=9", AppExecFwk::ERR_REFUSED},
        {"name=com.qova.none signal=9", AppExecFwk::ERR_NOT_RUNNING},
        {"name=sh signal=9", AppExecFwk::ERR_NOT_RUNNING},
        {"name=" + PAGE + " signal=9", ERR_OK},
        {"name=" + TWIN + " signal=9", AppExecFwk::ERR_NOT_RUNNING},
    };
    auto kills = Journaled("KillProcess");
    ASSERT_EQ(kills.size(), expected.size());
    for (size_t i = 0; i < kills.size(); ++i) {
        EXPECT_EQ(kills[i].arguments, expected[i].arguments);
        EXPECT_EQ(kills[i].result, expected[i].result);
    }
    auto steps = StepsOf(PAGE);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "OnStop"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Killed"), 1);
}

TEST_F(ProcessToolsOnDevice, StartServiceHandsOnlyPlainNamesToTheDevice)
{
    PeloraDFX::LogCapture capture;
    struct Case {
        const char *name;
        bool started;
    };
    const Case cases[] = {
        {"fms", true}, {"../bin/sh", false}, {"a/b", false}, {"", false}, {".", false}, {"..", false},
        {"sh -c x", false}, {"x;y", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the refusal logged for one name would still be there when the next is
        // checked.
        capture.Clear();
        Util::StartService(c.name, 10);
        EXPECT_EQ(capture.HasPart("not a program name"), !c.started);
    }
    auto starts = Journaled("StartProgram");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments, "path=/system/bin/fms");
    // The parentheses make this a count and a value: 8 cases give 8 entries of 10, where braces
    // would make a list of the two numbers 8 and 10.
    EXPECT_EQ(SleptMs(), std::vector<long>(std::size(cases), 10)) << "the delay is slept either way";
    // The device itself refuses any other path.
    EXPECT_EQ(AppExecFwk::SystemProcesses::StartProgram("/system/bin/../x"), AppExecFwk::ERR_INVALID_PARAMETER);
    EXPECT_EQ(AppExecFwk::SystemProcesses::StartProgram("/bin/sh"), AppExecFwk::ERR_INVALID_PARAMETER);
    // Still the one entry of fms: a path that the device refuses is not journaled, unlike a
    // refused kill.
    EXPECT_EQ(Journaled("StartProgram").size(), 1u);
}

}  // namespace
}  // namespace STtools
}  // namespace QOVA
