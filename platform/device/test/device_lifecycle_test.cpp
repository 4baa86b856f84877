/*
 * Starts, stops and terminates abilities on a device and checks the order of their callbacks, the
 * states they pass through and the codes the requests get. A request is queued and carried out
 * later, so the tests wait for the device to be idle before they read results. They then compare
 * up to three records: the lifecycle steps, the texts the abilities reported themselves, and the
 * journal of requests. The fixture tests share device_ within one test; the last two build their
 * own devices, because they check what happens when a device ends, and read the captured log.
 */
#include <algorithm>

#include "device_test_support.h"

namespace QOVA {
namespace Platform {
namespace {

using Strings = std::vector<std::string>;

TEST_F(DeviceTest, StartingAPageRunsInitStartActiveWithTheStates)
{
    Start(PAGE_BUNDLE, "PageA");
    EXPECT_EQ(Steps(), (Strings{"PageA:Create", "PageA:Init", "PageA:OnStart", "PageA:OnActive"}));
    // The state each base callback leaves, read by the ability after it.
    auto reports = Reports("page:PageA:");
    // The page posts this task to its main thread, so its place among the callback reports is not
    // fixed. It is taken out here and awaited by a test of its own.
    reports.erase(std::remove(reports.begin(), reports.end(), "page:PageA:task ran"), reports.end());
    // The number after a callback is the state: 0 after Init and OnStop, 1 after OnStart,
    // OnInactive and OnForeground, 2 when active, 3 in the background.
    EXPECT_EQ(reports, (Strings{"page:PageA:Init own pointer yes", "page:PageA:Init:0",
        "page:PageA:process com.qova.devicetest.page " + std::to_string(device_.GetProcesses().at(0).pid),
        "page:PageA:OnStart:1", "page:PageA:OnActive:2"}));
    auto running = device_.GetRunningAbilities();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].state, AppExecFwk::ABILITY_STATE_ACTIVE);
    EXPECT_EQ(running[0].stackIndex, 0);
}

TEST_F(DeviceTest, APageStartedOverAnotherSendsTheCallerInactiveThenToTheBackground)
{
    Start(PAGE_BUNDLE, "PageA");
    Start(TWIN_BUNDLE, "PageA");
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    // Across processes: the caller is inactive before the new page starts,
    // and saves its state and goes to the background once it is active.
    std::vector<std::string> all;
    for (const auto &step : device_.GetLifecycleSteps()) {
        // Both pages are called PageA, so a step named by its ability would not tell them apart.
        // The bundle name labels it instead.
        all.push_back(std::string(step.bundleName == PAGE_BUNDLE ? "page" : "twin") + ":" + step.callback);
    }
    EXPECT_EQ(all, (Strings{"page:Create", "page:Init", "page:OnStart", "page:OnActive", "page:OnInactive",
        "twin:Create", "twin:Init", "twin:OnStart", "twin:OnActive", "page:OnSaveAbilityState",
        "page:OnBackground"}));
    EXPECT_EQ(Reports("page:PageA:OnBackground"), (Strings{"page:PageA:OnBackground:3"}));
    auto processes = device_.GetProcesses();
    ASSERT_EQ(processes.size(), 2u);
    EXPECT_NE(processes[0].pid, processes[1].pid);
}

TEST_F(DeviceTest, TerminatingTheTopPageBringsBackTheOneBelow)
{
    Start(PAGE_BUNDLE, "PageA");
    Start(PAGE_BUNDLE, "PageB");
    ASSERT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageB"), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    auto steps = Steps();
    // Only the last six steps belong to the termination; the starts of both pages come before
    // them. The page below is active again before the terminated one goes to the background and
    // stops.
    EXPECT_EQ(Strings(steps.end() - 6, steps.end()), (Strings{"PageB:OnInactive", "PageA:OnForeground",
        "PageA:OnActive", "PageB:OnBackground", "PageB:OnStop", "PageB:Destroyed"}));
    EXPECT_EQ(Reports("page:PageA:OnForeground"), (Strings{"page:PageA:OnForeground:1"}));
    EXPECT_EQ(Reports("page:PageB:OnStop"), (Strings{"page:PageB:OnStop:0"}));
    auto running = device_.GetRunningAbilities();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].abilityName, "PageA");
}

TEST_F(DeviceTest, ServiceStartsOnceAndTakesEveryCommandUntilStopped)
{
    Start(PAGE_BUNDLE, "LifecycleService");
    Start(PAGE_BUNDLE, "LifecycleService");
    ASSERT_EQ(device_.StopService(WantFor(PAGE_BUNDLE, "LifecycleService")), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    // The second start finds the service running and adds only an OnCommand: there is one Create,
    // one Init and one OnStart for two starts.
    EXPECT_EQ(Steps(), (Strings{"LifecycleService:Create", "LifecycleService:Init", "LifecycleService:OnStart",
        "LifecycleService:OnCommand", "LifecycleService:OnCommand", "LifecycleService:OnStop",
        "LifecycleService:Destroyed"}));
    // The digit after OnCommand counts the commands the service has taken, and the 2 after the
    // colon is its state, which stays active between them.
    EXPECT_EQ(Reports("page:LifecycleService:OnCommand"),
        (Strings{"page:LifecycleService:OnCommand1:2", "page:LifecycleService:OnCommand2:2"}));
    EXPECT_TRUE(device_.GetRunningAbilities().empty());
}

TEST_F(DeviceTest, TwoBundlesRegisteringOneClassNameEachGetTheirOwn)
{
    Start(TWIN_BUNDLE, "PageA");
    Start(PAGE_BUNDLE, "PageA");
    // Both bundles have a class called PageA. The prefix comes from the code that ran, so a mix-up
    // of the two registrations would show up as the wrong word.
    EXPECT_EQ(Reports("twin:PageA:OnStart"), (Strings{"twin:PageA:OnStart:1"}));
    EXPECT_EQ(Reports("page:PageA:OnStart"), (Strings{"page:PageA:OnStart:1"}));
}

TEST_F(DeviceTest, AFailedCreationIsAFailedStartAndTheCallerComesBack)
{
    struct Case {
        const char *ability;
        const char *step;
    };
    const Case cases[] = {{"NullAbility", "CreateFailed"}, {"Unregistered", "CreateFailed"}};
    Start(PAGE_BUNDLE, "PageA");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ability);
        Start(PAGE_BUNDLE, c.ability);
        auto steps = Steps();
        // The caller is already inactive when the creation fails, so it has to be made active
        // again. This also sets up the next case, which needs PageA active at the start.
        EXPECT_EQ(Strings(steps.end() - 3, steps.end()),
            (Strings{"PageA:OnInactive", std::string(c.ability) + ":" + c.step, "PageA:OnActive"}));
    }
    auto running = device_.GetRunningAbilities();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].state, AppExecFwk::ABILITY_STATE_ACTIVE);
}

TEST_F(DeviceTest, UnknownTargetsAreRefusedAtOnce)
{
    EXPECT_EQ(device_.StartAbility(WantFor("no.such.bundle", "PageA")), AppExecFwk::ERR_ABILITY_NOT_FOUND);
    EXPECT_EQ(device_.StartAbility(WantFor(PAGE_BUNDLE, "NoSuchAbility")), AppExecFwk::ERR_ABILITY_NOT_FOUND);
    // PageA is known but is a page, so the service call refuses it by type. A name that is not
    // installed gives "not found", a different code from the one for a known ability that is not
    // running.
    EXPECT_EQ(device_.StopService(WantFor(PAGE_BUNDLE, "PageA")), AppExecFwk::ERR_WRONG_ABILITY_TYPE);
    EXPECT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "Nothing"), AppExecFwk::ERR_ABILITY_NOT_FOUND);
    auto journal = device_.GetJournal();
    // Refused requests are journaled too, one entry for each of the four calls. The bundle name is
    // empty because the test asked, not an ability.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0].result, AppExecFwk::ERR_ABILITY_NOT_FOUND);
    EXPECT_TRUE(journal[0].bundleName.empty());
}

// A terminate or stop of an ability that is not running, or whose end was
// asked for already, is refused and journaled; a start still queued counts
// as running.
TEST_F(DeviceTest, EndingAnAbilityThatIsNotRunningIsRefused)
{
    using AppExecFwk::ERR_NOT_RUNNING;
    const AAFwk::Want service = WantFor(PAGE_BUNDLE, "LifecycleService");
    EXPECT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageA"), ERR_NOT_RUNNING);
    EXPECT_EQ(device_.StopService(service), ERR_NOT_RUNNING);
    // Asked right after the start, before it is carried out.
    ASSERT_EQ(device_.StartAbility(WantFor(PAGE_BUNDLE, "PageA")), ERR_OK);
    // The start is only queued here, yet it counts as running, so the request is accepted. Both
    // the start and the end are then carried out, and nothing is left running.
    EXPECT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageA"), ERR_OK);
    ASSERT_EQ(device_.StartAbility(service), ERR_OK);
    EXPECT_EQ(device_.StopService(service), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_TRUE(device_.GetRunningAbilities().empty());
    // Twice in a row: the second finds the first's end under way.
    Start(PAGE_BUNDLE, "PageA");
    Start(PAGE_BUNDLE, "LifecycleService");
    EXPECT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageA"), ERR_OK);
    // The answer is the same whether the first request is still queued or already carried out, so
    // the check does not depend on timing.
    EXPECT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageA"), ERR_NOT_RUNNING);
    EXPECT_EQ(device_.StopService(service), ERR_OK);
    EXPECT_EQ(device_.StopService(service), ERR_NOT_RUNNING);
    // The service's end was asked for through StopService, and that counts for a terminate of the
    // same ability as well.
    EXPECT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "LifecycleService"), ERR_NOT_RUNNING);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_TRUE(device_.GetRunningAbilities().empty());
    Strings results;
    for (const auto &entry : device_.GetJournal()) {
        if (entry.request == "TerminateAbility" || entry.request == "StopAbility") {
            results.push_back(entry.request + " " + (entry.result == ERR_OK ? "ok" : "refused"));
        }
    }
    // The nine results match the nine calls in order: two before any start, two on queued starts,
    // five in the last round. StopService is journaled as StopAbility.
    EXPECT_EQ(results, (Strings{"TerminateAbility refused", "StopAbility refused", "TerminateAbility ok",
        "StopAbility ok", "TerminateAbility ok", "TerminateAbility refused", "StopAbility ok", "StopAbility refused",
        "TerminateAbility refused"}));
}

TEST_F(DeviceTest, TerminateFromInsideACallbackIsQueuedAndRecorded)
{
    // Each asks from inside a different callback; the start runs to its end
    // before the request is carried out.
    for (const char *ability : {"TerminatingInInit", "TerminatingInStart", "SelfTerminating"}) {
        SCOPED_TRACE(ability);
        const std::string name = ability;
        // The steps pile up over the three rounds, so each round compares only those added since
        // this count.
        const size_t before = Steps().size();
        Start(PAGE_BUNDLE, name);
        ASSERT_TRUE(device_.WaitIdle(DEADLINE));
        auto steps = Steps();
        // The same eight steps for all three abilities. Even a request made in Init does not cut
        // the start short: OnStart and OnActive still run, and only then does the ending begin.
        EXPECT_EQ(Strings(steps.begin() + before, steps.end()), (Strings{name + ":Create", name + ":Init",
            name + ":OnStart", name + ":OnActive", name + ":OnInactive", name + ":OnBackground", name + ":OnStop",
            name + ":Destroyed"}));
        bool recorded = false;
        for (const auto &entry : device_.GetJournal()) {
            if (entry.request == "TerminateAbility" && entry.abilityName == name) {
                recorded = true;
                // The entry names the ability that asked, so the device knew the caller even in
                // the middle of its callback.
                EXPECT_EQ(entry.bundleName, PAGE_BUNDLE);
                EXPECT_EQ(entry.result, ERR_OK);
            }
        }
        EXPECT_TRUE(recorded);
    }
    // The request returned before any other callback ran.
    auto reports = Reports("page:SelfTerminating:");
    // The 0 is the code the ability got back from its request. The report stands before that of
    // OnInactive, so the call returned first and the ending came later from the queue.
    auto requested = std::find(reports.begin(), reports.end(), "page:SelfTerminating:terminate requested 0");
    auto inactive = std::find(reports.begin(), reports.end(), "page:SelfTerminating:OnInactive:1");
    ASSERT_NE(requested, reports.end());
    EXPECT_LT(requested, inactive);
}

TEST_F(DeviceTest, ACopyOfTheAbilityActsForTheRegisteredOne)
{
    Start(PAGE_BUNDLE, "CopyTerminating");
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    auto steps = Steps();
    ASSERT_FALSE(steps.empty());
    // The terminate went through a copy of the ability object and still ended the instance the
    // device runs.
    EXPECT_EQ(steps.back(), "CopyTerminating:Destroyed");
    EXPECT_TRUE(device_.GetRunningAbilities().empty());
}

TEST_F(DeviceTest, AnAbilityStartsAnotherThroughTheQueue)
{
    Start(PAGE_BUNDLE, "Starter");
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    // PageB gets an OnSetCaller between Init and OnStart, which a page started by the test does
    // not get: it comes only with a start by another ability.
    EXPECT_EQ(Steps(), (Strings{"Starter:Create", "Starter:Init", "Starter:OnStart", "Starter:OnActive",
        "Starter:OnInactive", "PageB:Create", "PageB:Init", "PageB:OnSetCaller", "PageB:OnStart", "PageB:OnActive",
        "Starter:OnSaveAbilityState", "Starter:OnBackground"}));
    std::vector<JournalEntry> starts;
    for (const auto &entry : device_.GetJournal()) {
        if (entry.request == "StartAbility") {
            starts.push_back(entry);
        }
    }
    ASSERT_EQ(starts.size(), 2u);
    // The first start came from the test and has no ability name; the second names Starter as the
    // one that asked. The target is found in the arguments.
    EXPECT_EQ(starts[0].abilityName, "");
    EXPECT_EQ(starts[1].abilityName, "Starter");
    EXPECT_NE(starts[1].arguments.find("PageB"), std::string::npos);
}

TEST_F(DeviceTest, ASingletonIsBroughtBackWithANewWant)
{
    Start(PAGE_BUNDLE, "Singleton");
    Start(PAGE_BUNDLE, "PageA");
    Start(PAGE_BUNDLE, "Singleton");
    auto steps = Steps();
    // No second Create: the running instance gets the new want while still in the background, and
    // then comes to the front. An ordinary page started twice gets two instances instead.
    EXPECT_EQ(Strings(steps.end() - 6, steps.end()), (Strings{"PageA:OnInactive", "Singleton:OnNewWant",
        "Singleton:OnForeground", "Singleton:OnActive", "PageA:OnSaveAbilityState", "PageA:OnBackground"}));
    EXPECT_EQ(device_.GetRunningAbilities().size(), 2u);
}

TEST_F(DeviceTest, ProcessInformationCanBeRefused)
{
    // Set before the start, because the page asks for its process information while it starts.
    device_.SetRefusal(Refusal::PROCESS_INFO, true);
    Start(PAGE_BUNDLE, "PageA");
    EXPECT_EQ(Reports("page:PageA:no process info"), (Strings{"page:PageA:no process info"}));
    auto journal = device_.GetJournal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().request, "GetProcessInfo");
    EXPECT_EQ(journal.back().result, AppExecFwk::ERR_REFUSED);
}

TEST_F(DeviceTest, TheMainThreadHasAnEventHandler)
{
    Start(PAGE_BUNDLE, "PageA");
    // Polled, since the posted task may run only after the start has been reported as done.
    EXPECT_TRUE(WaitFor([this] { return !Reports("page:PageA:task ran").empty(); }));
}

TEST_F(DeviceTest, OneInstanceOfSeveralCanBeTerminated)
{
    Start(PAGE_BUNDLE, "PageA");
    Start(PAGE_BUNDLE, "PageA");
    auto running = device_.GetRunningAbilities();
    ASSERT_EQ(running.size(), 2u);
    // The older instance, below the top: it stops without the top moving.
    uint64_t older = std::min(running[0].instanceId, running[1].instanceId);
    ASSERT_EQ(device_.TerminateInstance(older), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    running = device_.GetRunningAbilities();
    ASSERT_EQ(running.size(), 1u);
    EXPECT_NE(running[0].instanceId, older);
    EXPECT_EQ(running[0].state, AppExecFwk::ABILITY_STATE_ACTIVE);
    EXPECT_EQ(device_.TerminateInstance(older), AppExecFwk::ERR_NOT_RUNNING);

    JournalEntry entry;
    entry.request = "PublishCommonEvent";
    entry.arguments = "devicetest_broadcast";
    device_.RecordRequest(entry);
    auto journal = device_.GetJournal();
    EXPECT_EQ(journal.back().request, "PublishCommonEvent");
    // The entry was passed in without a sequence; the device numbers entries from 1, so the newest
    // one's number equals the size of the journal.
    EXPECT_EQ(journal.back().sequence, journal.size());
}

TEST(DeviceTeardown, StopsAndDestroysEveryAbility)
{
    // Declared outside the inner block so that it outlives the device. The two OnStop reports are
    // written while the device is being destroyed, and afterwards only the log is left to read.
    PeloraDFX::LogCapture capture;
    {
        Device device;
        ASSERT_EQ(device.InstallFromFile(std::string(TEST_BUNDLE_DIR) + "/DeviceTestPage.bundle"), ERR_OK);
        ASSERT_EQ(device.StartAbility(WantFor(PAGE_BUNDLE, "PageA")), ERR_OK);
        ASSERT_EQ(device.StartAbility(WantFor(PAGE_BUNDLE, "LifecycleService")), ERR_OK);
        ASSERT_TRUE(device.WaitIdle(DEADLINE));
    }
    EXPECT_TRUE(capture.HasPart("page:PageA:OnStop:0"));
    EXPECT_TRUE(capture.HasPart("page:LifecycleService:OnStop:0"));
}

TEST(DeviceProcesses, EachDeviceLoadsItsBundlesWithStateOfTheirOwn)
{
    PeloraDFX::LogCapture capture;
    for (int round = 0; round < 3; ++round) {
        Device device;
        ASSERT_EQ(device.InstallFromFile(std::string(TEST_BUNDLE_DIR) + "/DeviceTestPage.bundle"), ERR_OK);
        ASSERT_EQ(device.StartAbility(WantFor(PAGE_BUNDLE, "PageA")), ERR_OK);
        ASSERT_EQ(device.StartAbility(WantFor(PAGE_BUNDLE, "PageB")), ERR_OK);
        ASSERT_TRUE(device.WaitIdle(DEADLINE));
    }
    // A process-wide counter of the bundle starts again in every process.
    int first = 0;
    int second = 0;
    for (const auto &text : capture.Texts()) {
        // Each comparison adds 1 for a line that has the text and 0 otherwise. In every round
        // PageA is start number 1 and PageB number 2, which makes 3 of each. A counter carried
        // over would go on with 3 and 4 in the second round, and both sums would stay at 1.
        first += text.find("page:PageA start number 1") != std::string::npos;
        second += text.find("page:PageB start number 2") != std::string::npos;
    }
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
