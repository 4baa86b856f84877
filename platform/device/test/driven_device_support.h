// Device tests driven as the outside driver drives bundles: a TestDriver
// with the device's test bundles installed, commands published to the test
// abilities, their reports awaited with a deadline.
#ifndef QOVA_DRIVEN_DEVICE_SUPPORT_H
#define QOVA_DRIVEN_DEVICE_SUPPORT_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_driver.h"

namespace QOVA {
namespace Platform {

class DrivenDeviceTest : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds DEADLINE{30};
    const std::string page_ = "com.qova.devicetest.page";
    const std::string twin_ = "com.qova.devicetest.twin";

    void SetUp() override
    {
        for (const char *name : {"DeviceTestPage", "DeviceTestTwin"}) {
            std::string error;
            ASSERT_EQ(driver_.InstallBuilt(name, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
    }

    // Publishes `command` to the test ability's own request event.
    void Command(const std::string &ability, const std::string &command)
    {
        ASSERT_TRUE(driver_.Publish("devicetest_request_" + ability, 0, command));
    }

    // The sequence of the first report `data` after sequence `after` (0 and
    // a failure when none comes within the deadline).
    uint64_t Await(const std::string &data, uint64_t after = 0)
    {
        auto found = driver_.WaitForEvent({"devicetest_report", data, {}}, DEADLINE, after);
        EXPECT_TRUE(found) << "no report \"" << data << "\"";
        return found ? found->sequence : 0;
    }

    // Awaits the reports in this order, each after the one before.
    uint64_t AwaitInOrder(const std::vector<std::string> &reports, uint64_t after = 0)
    {
        for (const auto &report : reports) {
            after = Await(report, after);
            if (after == 0) {
                break;
            }
        }
        return after;
    }

    // True when no report `data` lies between the two sequences.
    bool NoneBetween(const std::string &data, uint64_t from, uint64_t to) const
    {
        for (const auto &event : driver_.EventsBetween(from, to)) {
            if (event.name == "devicetest_report" && event.data == data) {
                return false;
            }
        }
        return true;
    }

    // Starts an ability and waits until the device is quiet.
    void Start(const std::string &bundle, const std::string &ability,
        const std::map<std::string, std::string> &params = {})
    {
        ASSERT_EQ(driver_.StartAbility(bundle, ability, params), ERR_OK);
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    }

    void Idle()
    {
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    }

    // "Callback" of each lifecycle step of one ability, in order.
    std::vector<std::string> Steps(const std::string &bundle, const std::string &ability) const
    {
        std::vector<std::string> steps;
        for (const auto &step : driver_.LifecycleSteps()) {
            if (step.bundleName == bundle && step.abilityName == ability) {
                steps.push_back(step.callback);
            }
        }
        return steps;
    }

    // The journal entries of one request, in order.
    std::vector<JournalEntry> Requests(const std::string &request) const
    {
        std::vector<JournalEntry> entries;
        for (const auto &entry : driver_.Journal()) {
            if (entry.request == request) {
                entries.push_back(entry);
            }
        }
        return entries;
    }

    TestDriver driver_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_DRIVEN_DEVICE_SUPPORT_H
