// A device torn down while a page sleeps for real in OnBackground: the
// device waits the teardown wait, abandons that process, names it, ends the
// others and returns. The sleeping thread is left to the end of the
// program, so this test has a program of its own.
#include <chrono>

#include "device_test_support.h"
#include "sleep_clock.h"

namespace QOVA {
namespace Platform {
namespace {

TEST(DeviceTeardown, AProcessThatStaysBusyIsAbandonedAndTheOthersEnd)
{
    using AppExecFwk::SleepClock;
    PeloraDFX::LogCapture log;
    SleepClock::SetMode(SleepClock::Mode::REAL);
    auto device = std::make_unique<Device>();
    for (const char *name : {"DeviceTestPage.bundle", "DeviceTestTwin.bundle"}) {
        std::string error;
        ASSERT_EQ(device->InstallFromFile(std::string(TEST_BUNDLE_DIR) + "/" + name, &error), ERR_OK) << error;
    }
    // Long enough for the twin's OnStop on a loaded machine.
    device->SetTeardownWait(std::chrono::seconds(2));
    ASSERT_EQ(device->StartAbility(WantFor(TWIN_BUNDLE, "PageA")), ERR_OK);
    ASSERT_EQ(device->StartAbility(WantFor(PAGE_BUNDLE, "SleepyPage")), ERR_OK);
    AAFwk::Want home;
    home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
    ASSERT_EQ(device->StartAbility(home), ERR_OK);
    // 1000 s in OnBackground, for real.
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));

    device.reset();
    // Returned while the page still sleeps.
    EXPECT_TRUE(SleepClock::WaitForSleepers(1, std::chrono::milliseconds(0)));
    EXPECT_TRUE(log.HasPart("process " + std::string(PAGE_BUNDLE)));
    EXPECT_TRUE(log.HasPart("abandoned with SleepyPage"));
    // The twin's page ended normally; the sleeping page got no OnStop.
    EXPECT_TRUE(log.HasPart("twin:PageA:OnStop:0"));
    EXPECT_FALSE(log.HasPart("page:SleepyPage:OnStop"));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
