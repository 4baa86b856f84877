// The configuration-update bundles on the simulated device: the lifecycle
// trails their abilities report, configuration updates, and the one command
// "StartNextAbility".
#include "append_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string CONFIGURATION = "com.qova.ostrl.ConfigurationUpdated";
const std::string CONFIGURATION_SINGLETON = "com.qova.ostrl.ConfigurationUpdatedSingleton";
const std::string MAIN_REQUEST = "requ_com_qova_ostrl_appkit_main";
const std::string MAIN_LIFECYCLE = "resp_com_qova_ostrl_appkit_main_lifecycle";

class ConfigurationTest : public BundleDriverTest {
protected:
    // Waits from the cursor for (code, data) on the lifecycle event.
    void Expect(int code, const std::string &data)
    {
        ASSERT_TRUE(driver_.WaitForNext({MAIN_LIFECYCLE, data, code}, DEADLINE)) << code << " " << data;
    }

    void Configure() { ASSERT_EQ(driver_.UpdateConfiguration({{"qova.system.language", "en"}}), ERR_OK); }

    std::vector<Report> Trail()
    {
        std::vector<Report> reports;
        for (const auto &event : driver_.Events()) {
            if (event.name == MAIN_LIFECYCLE) {
                reports.emplace_back(event.code, event.data);
            }
        }
        return reports;
    }
};

// Started, given two updates, then the second page started over it, given
// an update there, and ended: every report in order.
TEST_F(ConfigurationTest, TrailsOfBothPages)
{
    Install({"NorvishTest"});
    ASSERT_EQ(driver_.StartAbility(CONFIGURATION, "MainAbility"), ERR_OK);
    Expect(100, "OnStartOnActive");
    Configure();
    Configure();
    Expect(100, "Updated");
    Expect(100, "Updated");
    ASSERT_TRUE(driver_.Publish(MAIN_REQUEST, 9, "StartNextAbility"));
    Expect(100, "OnBackground");
    Configure();
    Expect(200, "Updated");
    ASSERT_EQ(driver_.TerminateAbility(CONFIGURATION, "SecondAbility"), ERR_OK);
    Expect(200, "OnInactiveOnBackgroundOnStop");
    ASSERT_EQ(driver_.TerminateAbility(CONFIGURATION, "MainAbility"), ERR_OK);
    Expect(100, "OnInactiveOnBackgroundOnStop");
    const std::vector<Report> expected = {
        {100, "OnStart"}, {100, "OnStartOnActive"},
        {100, "Updated"}, {100, "Updated"},  // never the word twice
        {100, "OnInactive"}, {200, "OnStart"}, {200, "OnStartOnActive"}, {100, "OnBackground"},
        {100, "Updated"}, {200, "Updated"},  // between callbacks: the trails below are unchanged
        {200, "OnInactive"}, {100, "OnForeground"}, {100, "OnInactiveOnBackgroundOnForegroundOnActive"},
        {200, "OnBackground"}, {200, "OnInactiveOnBackgroundOnStop"},
        {100, "OnInactive"}, {100, "OnBackground"}, {100, "OnInactiveOnBackgroundOnStop"},
    };
    EXPECT_EQ(Trail(), expected);
}

// Only the exact word starts the second page; each time it is sent, a new
// one starts.
TEST_F(ConfigurationTest, OnlyStartNextAbilityStartsTheSecondPage)
{
    Install({"NorvishTest"});
    PeloraDFX::LogCapture log;
    ASSERT_EQ(driver_.StartAbility(CONFIGURATION, "MainAbility"), ERR_OK);
    Expect(100, "OnStartOnActive");
    for (const char *data : {"startnextability", "", "StartNextAbility ", "StartNextAbility_1", "Ability_0_0"}) {
        SCOPED_TRACE(data);
        ASSERT_TRUE(driver_.Publish(MAIN_REQUEST, 3, data));
        auto request = driver_.WaitForNext({MAIN_REQUEST, std::string(data), 3}, DEADLINE);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->receivers, 1u);
    }
    ASSERT_TRUE(driver_.Publish(MAIN_REQUEST, 4, "StartNextAbility"));
    auto first = driver_.WaitForNext({MAIN_LIFECYCLE, std::string("OnStart"), 200}, DEADLINE);
    ASSERT_TRUE(first);
    ASSERT_TRUE(driver_.Publish(MAIN_REQUEST, 5, "StartNextAbility"));
    Expect(200, "OnStart");
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    // Nothing started before the exact word, and the other data was logged.
    for (const auto &event : driver_.EventsBetween(0, first->sequence)) {
        EXPECT_FALSE(event.name == MAIN_LIFECYCLE && event.code == 200) << event.data;
    }
    for (const char *data : {"startnextability", "", "StartNextAbility ", "StartNextAbility_1"}) {
        EXPECT_TRUE(log.HasPart(std::string("OnReceiveEvent: CommonEventData error(") + data + ")")) << data;
    }
    size_t seconds = 0;
    for (const auto &ability : driver_.GetDevice().GetRunningAbilities()) {
        seconds += ability.abilityName == "SecondAbility" ? 1 : 0;
    }
    EXPECT_EQ(seconds, 2u);
}

// The singleton bundle's page reports with code 300, takes no command, and
// a second start brings it forward without a new trail.
TEST_F(ConfigurationTest, SingletonReportsAndIgnoresRequests)
{
    Install({"NorvishSingletonTest"});
    PeloraDFX::LogCapture log;
    ASSERT_EQ(driver_.StartAbility(CONFIGURATION_SINGLETON, "MainAbility"), ERR_OK);
    Expect(300, "OnStartOnActive");
    ASSERT_TRUE(driver_.Publish(MAIN_REQUEST, 2, "StartNextAbility"));
    auto request = driver_.WaitForNext({MAIN_REQUEST, std::string("StartNextAbility"), 2}, DEADLINE);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->receivers, 0u);
    Configure();
    Expect(300, "Updated");
    ASSERT_EQ(driver_.TerminateAbility(CONFIGURATION_SINGLETON, "MainAbility"), ERR_OK);
    Expect(300, "OnInactiveOnBackgroundOnStop");
    const std::vector<Report> expected = {
        {300, "OnStart"}, {300, "OnStartOnActive"}, {300, "Updated"},
        {300, "OnInactive"}, {300, "OnBackground"}, {300, "OnInactiveOnBackgroundOnStop"},
    };
    EXPECT_EQ(Trail(), expected);
    EXPECT_TRUE(log.HasPart("] MainAbility::OnConfigurationUpdated"));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
