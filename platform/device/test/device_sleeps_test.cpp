// The bundles' sleeps through the sleep clock on the device: recorded with
// the thread and length, journaled with the ability, held or let through by
// the clock's mode, and holding back their process's later steps.
#include "driven_device_support.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::SleepClock;
using Strings = std::vector<std::string>;

class SleepsTest : public DrivenDeviceTest {
protected:
    // SleepyPage sleeps 1000 s in OnBackground; a home start sends it there.
    void SendSleepyPageToTheBackground()
    {
        Start(page_, "SleepyPage");
        ASSERT_EQ(driver_.GoHome(), ERR_OK);
    }
};

TEST_F(SleepsTest, AnInstantSleepIsRecordedAndJournaledWithItsAbility)
{
    driver_.SetSleepMode(SleepClock::Mode::INSTANT);
    SendSleepyPageToTheBackground();
    AwaitInOrder({"page:SleepyPage:sleeping", "page:SleepyPage:OnBackground"});
    Idle();
    auto taken = SleepClock::Taken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].thread, page_ + ":main");
    EXPECT_EQ(taken[0].length, std::chrono::seconds(1000));
    auto sleeps = Requests("Sleep");
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_EQ(sleeps[0].arguments, "ms=1000000");
    EXPECT_EQ(sleeps[0].abilityName, "SleepyPage");
    EXPECT_EQ(Steps(page_, "SleepyPage").back(), "OnBackground");
}

TEST_F(SleepsTest, AGatedSleepHoldsTheCallbackAndTheProcessUntilReleased)
{
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    Start(page_, "PageA");
    SendSleepyPageToTheBackground();
    uint64_t sleeping = Await("page:SleepyPage:sleeping");
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    // Held: a step of the same process waits behind it, while a request of
    // the driver's is still answered at once.
    ASSERT_EQ(driver_.TerminateAbility(page_, "PageA"), ERR_OK);
    Command("SleepyPage", "ping");
    uint64_t pong = Await("page:SleepyPage:pong", sleeping);
    EXPECT_TRUE(NoneBetween("page:SleepyPage:OnBackground", sleeping, pong + 1));
    EXPECT_TRUE(NoneBetween("page:PageA:OnStop", sleeping, pong + 1));
    EXPECT_FALSE(driver_.WaitIdle(std::chrono::milliseconds(0)));
    SleepClock::Release();
    AwaitInOrder({"page:SleepyPage:OnBackground", "page:PageA:OnStop"}, pong);
    Idle();
    EXPECT_EQ(SleepClock::Taken().size(), 1u);
}

TEST_F(SleepsTest, AModeChangeLetsAHeldSleepGo)
{
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    SendSleepyPageToTheBackground();
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    driver_.SetSleepMode(SleepClock::Mode::INSTANT);
    Await("page:SleepyPage:OnBackground");
    Idle();
}

TEST(SleepsDriver, TheDriverLetsHeldSleepsGoAtItsEndAndLeavesTheClockReal)
{
    {
        TestDriver driver;
        std::string error;
        ASSERT_EQ(driver.InstallBuilt("DeviceTestPage", TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        driver.SetSleepMode(SleepClock::Mode::GATED);
        ASSERT_EQ(driver.StartAbility("com.qova.devicetest.page", "SleepyPage"), ERR_OK);
        ASSERT_EQ(driver.GoHome(), ERR_OK);
        ASSERT_TRUE(SleepClock::WaitForSleepers(1, std::chrono::seconds(30)));
    }
    EXPECT_EQ(SleepClock::GetMode(), SleepClock::Mode::REAL);
    EXPECT_FALSE(SleepClock::WaitForSleepers(1, std::chrono::milliseconds(0)));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
