// Ending a simulated process: from one of its abilities (EndProcess) or by
// the driver's kill. Each ability gets "Killed" and is released on its main
// thread; nothing of the process runs or answers afterwards; a new start
// makes a new process.
#include <algorithm>

#include "driven_device_support.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::ERR_ABILITY_NOT_FOUND;
using AppExecFwk::ERR_NOT_RUNNING;
using AppExecFwk::ERR_REFUSED;
using Strings = std::vector<std::string>;

class EndingTest : public DrivenDeviceTest {
protected:
    int PidOf(const std::string &bundle)
    {
        for (const auto &process : driver_.GetDevice().GetProcesses()) {
            if (process.bundleName == bundle) {
                return process.pid;
            }
        }
        return 0;
    }

    // Subscribers a fresh publish of `event` reached.
    size_t Receivers(const std::string &event)
    {
        EXPECT_TRUE(driver_.Publish(event));
        auto found = driver_.WaitForEvent({event, {}, {}}, DEADLINE, driver_.LastSequence() - 1);
        return found ? found->receivers : 0;
    }

    // "ability:callback" of the page bundle's steps from the `from`-th on.
    Strings PageSteps(size_t from = 0) const
    {
        Strings steps;
        auto all = driver_.LifecycleSteps();
        for (size_t i = from; i < all.size(); ++i) {
            if (all[i].bundleName == page_) {
                steps.push_back(all[i].abilityName + ":" + all[i].callback);
            }
        }
        return steps;
    }

    PeloraDFX::LogCapture log_;
};

TEST_F(EndingTest, EndProcessInOnStartEndsEveryAbilityOfTheProcess)
{
    Start(twin_, "PageA");
    Start(page_, "LifecycleService");
    Start(page_, "PageA");
    const int pid = PidOf(page_);
    const size_t before = driver_.LifecycleSteps().size();
    Start(page_, "PageB", {{"endProcess", "3"}});
    Strings steps = PageSteps(before);
    // No OnActive after the OnStart that ended it; "Killed" for each, newest
    // first, then each is released.
    // OnStart ran (its report came) but no step follows it from the platform.
    Await("page:PageB:OnStart");
    ASSERT_EQ(Strings(steps.begin(), steps.begin() + 6), (Strings{"PageA:OnInactive", "PageB:Create",
        "PageB:Init", "PageB:Killed", "PageA:Killed", "LifecycleService:Killed"}));
    Strings released(steps.begin() + 6, steps.end());
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (Strings{"LifecycleService:Destroyed", "PageA:Destroyed", "PageB:Destroyed"}));
    auto ended = Requests("EndProcess");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].abilityName, "PageB");
    EXPECT_EQ(ended[0].arguments, "status=3");
    // The twin's page below comes forward; the process is gone.
    EXPECT_EQ(Steps(twin_, "PageA").back(), "OnActive");
    EXPECT_EQ(PidOf(page_), 0);
    EXPECT_EQ(Receivers("devicetest_request_LifecycleService"), 0u);

    // A new start: a new process, with the library's statics of its own.
    Start(page_, "PageA");
    EXPECT_NE(PidOf(page_), pid);
    EXPECT_NE(PidOf(page_), 0);
    size_t firstStarts = 0;
    for (const auto &text : log_.Texts()) {
        firstStarts += text.find("page:LifecycleService start number 1") != std::string::npos ||
            text.find("page:PageA start number 1") != std::string::npos;
    }
    EXPECT_EQ(firstStarts, 2u) << "LifecycleService first in the old process, PageA first in the new one";
    EXPECT_EQ(Receivers("devicetest_request_PageA"), 2u);
}

TEST_F(EndingTest, TheDriversKillDoesTheSameAndRefusesWhatItCannotEnd)
{
    Start(page_, "PageA");
    Start(page_, "ConnectService");
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    Idle();
    EXPECT_EQ(Steps(page_, "PageA"), (Strings{"Create", "Init", "OnStart", "OnActive", "Killed", "Destroyed"}));
    EXPECT_EQ(Steps(page_, "ConnectService"), (Strings{"Create", "Init", "OnStart", "OnCommand", "Killed",
        "Destroyed"}));
    EXPECT_TRUE(driver_.GetDevice().GetRunningAbilities().empty());
    struct Row {
        const char *name;
        std::string bundle;
        ErrCode expected;
    };
    const Row rows[] = {
        {"ended already", page_, ERR_NOT_RUNNING},
        {"never started", twin_, ERR_NOT_RUNNING},
        {"the home screen", "com.qova.launcher", ERR_REFUSED},
        {"not installed", "com.qova.nosuch", ERR_ABILITY_NOT_FOUND},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(driver_.KillProcess(row.bundle), row.expected);
        EXPECT_EQ(Requests("KillProcess").back().result, row.expected);
    }
    EXPECT_EQ(Requests("KillProcess").front().arguments, page_);
}

TEST_F(EndingTest, ConnectionsEndWithTheProcessOnEitherSide)
{
    // The service's process ends: the connecting side hears ERR_NOT_RUNNING.
    Start(twin_, "PageA");
    Command("PageA", "connect " + page_ + " ConnectService");
    Await("twin:PageA:ConnectDone 0 remote com.qova.devicetest.twin:ipc");
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    uint64_t ended = Await("twin:PageA:DisconnectDone " + std::to_string(ERR_NOT_RUNNING) +
        " com.qova.devicetest.twin:ipc");
    Idle();
    EXPECT_EQ(Steps(page_, "ConnectService"), (Strings{"Create", "Init", "OnStart", "OnConnect", "Killed",
        "Destroyed"}));

    // The connecting process ends: the service gets OnDisconnect and, started
    // for the connection, stops.
    Command("PageA", "connect " + page_ + " ConnectService");
    uint64_t connected = Await("twin:PageA:ConnectDone 0 remote com.qova.devicetest.twin:ipc", ended);
    ASSERT_EQ(driver_.KillProcess(twin_), ERR_OK);
    AwaitInOrder({"page:ConnectService:OnDisconnect1 ", "page:ConnectService:OnStop"}, connected);
    Idle();
    EXPECT_EQ(Steps(twin_, "PageA").back(), "Destroyed");
}

TEST_F(EndingTest, AKilledPageThatSleepsIsReleasedOnceItsCallbackReturns)
{
    driver_.SetSleepMode(AppExecFwk::SleepClock::Mode::GATED);
    Start(page_, "PageA");
    Start(twin_, "PageA");
    Start(page_, "SleepyPage");
    ASSERT_EQ(driver_.GoHome(), ERR_OK);
    Await("page:SleepyPage:sleeping");
    ASSERT_TRUE(AppExecFwk::SleepClock::WaitForSleepers(1, DEADLINE));
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    // Killed at once, though its main thread is held in OnBackground; the
    // home screen stays in front.
    ASSERT_TRUE(driver_.WaitForStep({page_, "SleepyPage", "Killed"}, DEADLINE));
    ASSERT_TRUE(driver_.WaitForStep({page_, "PageA", "Killed"}, DEADLINE));
    EXPECT_EQ(Steps(page_, "SleepyPage").back(), "Killed");
    AppExecFwk::SleepClock::Release();
    // The callback in progress runs to its end (its own report comes); no
    // step of the platform follows it.
    Await("page:SleepyPage:OnBackground");
    ASSERT_TRUE(driver_.WaitForStep({page_, "SleepyPage", "Destroyed"}, DEADLINE));
    Idle();
    EXPECT_EQ(Steps(page_, "SleepyPage"), (Strings{"Create", "Init", "OnStart", "OnActive", "OnInactive",
        "OnSaveAbilityState", "Killed", "Destroyed"}));
    EXPECT_EQ(Steps(twin_, "PageA").back(), "OnBackground");
}

TEST_F(EndingTest, AKilledPageStartedForAResultAnswersARequesterThatStillRuns)
{
    // The requester comes forward: its result comes before its OnForeground.
    Start(twin_, "PageA");
    Command("PageA", "start-for-result " + page_ + " PageB 4");
    uint64_t after = Await("twin:PageA:started 0");
    Idle();
    size_t before = Steps(twin_, "PageA").size();
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    Await("twin:PageA:OnAbilityResult 4 -1 #Want;end", after);
    Idle();
    Strings steps = Steps(twin_, "PageA");
    EXPECT_EQ(Strings(steps.begin() + static_cast<long>(before), steps.end()),
        (Strings{"OnAbilityResult", "OnForeground", "OnActive"}));
    EXPECT_EQ(Steps(page_, "PageB").back(), "Destroyed");

    // A requester killed first gets nothing when the page ends: it was in
    // the background, so it is kept and comes back as a new instance that
    // is owed nothing.
    Command("PageA", "start-for-result " + page_ + " PageB 5");
    after = Await("twin:PageA:started 0", after);
    Idle();
    ASSERT_EQ(driver_.KillProcess(twin_), ERR_OK);
    Idle();
    ASSERT_EQ(driver_.TerminateAbility(page_, "PageB"), ERR_OK);
    Idle();
    steps = Steps(twin_, "PageA");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "OnAbilityResult"), 1);
    EXPECT_EQ(Strings(steps.end() - 7, steps.end()), (Strings{"Killed", "Destroyed", "Create", "Init", "OnStart",
        "OnRestoreAbilityState", "OnActive"}));
    EXPECT_EQ(Steps(page_, "PageB").back(), "Destroyed");
}

TEST_F(EndingTest, AConfigurationUpdateSkipsAnEndingProcess)
{
    // The page bundle's main thread sleeps in OnBackground, so the first
    // update waits there and the twin's ending waits behind both updates.
    driver_.SetSleepMode(AppExecFwk::SleepClock::Mode::GATED);
    Start(twin_, "PageA");
    Start(page_, "SleepyPage");
    ASSERT_EQ(driver_.GoHome(), ERR_OK);
    Await("page:SleepyPage:sleeping");
    ASSERT_TRUE(AppExecFwk::SleepClock::WaitForSleepers(1, DEADLINE));
    ASSERT_EQ(driver_.UpdateConfiguration({{"qova.system.language", "fr"}}), ERR_OK);
    ASSERT_TRUE(driver_.WaitForStep({twin_, "PageA", "OnConfigurationUpdated"}, DEADLINE));
    ASSERT_EQ(driver_.UpdateConfiguration({{"qova.system.language", "de"}}), ERR_OK);
    ASSERT_EQ(driver_.KillProcess(twin_), ERR_OK);
    AppExecFwk::SleepClock::Release();
    Idle();
    const Strings sleepy = Steps(page_, "SleepyPage");
    EXPECT_EQ(std::count(sleepy.begin(), sleepy.end(), "OnConfigurationUpdated"), 2);
    const Strings twin = Steps(twin_, "PageA");
    EXPECT_EQ(std::count(twin.begin(), twin.end(), "OnConfigurationUpdated"), 1);
    EXPECT_EQ(Strings(twin.end() - 3, twin.end()), (Strings{"OnConfigurationUpdated", "Killed", "Destroyed"}));
    // Neither the ability nor the application heard of the second one.
    const uint64_t last = driver_.LastSequence() + 1;
    EXPECT_TRUE(NoneBetween("twin:PageA:OnConfigurationUpdated qova.system.language=de", 0, last));
    EXPECT_TRUE(NoneBetween("twin:elements:OnConfigurationUpdated qova.system.language=de", 0, last));
    EXPECT_FALSE(NoneBetween("page:elements:OnConfigurationUpdated qova.system.language=de", 0, last));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
