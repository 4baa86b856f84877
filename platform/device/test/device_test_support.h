// What the device tests share: a fresh device with the test bundles
// installed, the reports the bundles log, and waits with deadlines.
#ifndef QOVA_DEVICE_TEST_SUPPORT_H
#define QOVA_DEVICE_TEST_SUPPORT_H

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "device.h"
#include "log_capture.h"
#include "want.h"

namespace QOVA {
namespace Platform {

// Fixture and helpers that drive a Device and read back what happened. SetUp installs both
// bundles, Start launches an ability and blocks until the device is idle, and a test then compares
// Steps, taken from the device's own record, or Reports, taken from captured log text.
constexpr const char *PAGE_BUNDLE = "com.qova.devicetest.page";
constexpr const char *TWIN_BUNDLE = "com.qova.devicetest.twin";
constexpr std::chrono::seconds DEADLINE(30);

// The condition is tested before the clock, so it runs at least once and one that already holds
// succeeds even with a zero deadline.
inline bool WaitFor(const std::function<bool()> &condition, std::chrono::milliseconds deadline = DEADLINE)
{
    auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline AAFwk::Want WantFor(const std::string &bundle, const std::string &ability)
{
    AAFwk::Want want;
    want.SetElementName(bundle, ability);
    return want;
}

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body.
        for (const char *name : {"DeviceTestPage.bundle", "DeviceTestTwin.bundle"}) {
            std::string error;
            ASSERT_EQ(device_.InstallFromFile(std::string(TEST_BUNDLE_DIR) + "/" + name, &error), ERR_OK) << error;
        }
    }

    // A failed ASSERT leaves only this helper; the calling test runs on unless it checks
    // HasFatalFailure().
    void Start(const std::string &bundle, const std::string &ability)
    {
        ASSERT_EQ(device_.StartAbility(WantFor(bundle, ability)), ERR_OK);
        ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    }

    // "Ability:Callback" of every lifecycle step of the given bundle.
    std::vector<std::string> Steps(const std::string &bundle = PAGE_BUNDLE) const
    {
        std::vector<std::string> steps;
        for (const auto &step : device_.GetLifecycleSteps()) {
            if (step.bundleName == bundle) {
                steps.push_back(step.abilityName + ":" + step.callback);
            }
        }
        return steps;
    }

    // The bundles' own reports, "<word>:<ability>:<callback>:<state>".
    std::vector<std::string> Reports(const std::string &prefix) const
    {
        std::vector<std::string> reports;
        for (const auto &text : capture_.Texts()) {
            // Drops everything through the first "] ": "[x] page:PageA" becomes "page:PageA". Text
            // without that mark is compared whole.
            auto at = text.find("] ");
            std::string body = at == std::string::npos ? text : text.substr(at + 2);
            if (body.compare(0, prefix.size(), prefix) == 0) {
                reports.push_back(body);
            }
        }
        return reports;
    }

    // Declared before device_, so it is destroyed after it and still exists during the device's
    // destructor.
    PeloraDFX::LogCapture capture_;
    Device device_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_DEVICE_TEST_SUPPORT_H
