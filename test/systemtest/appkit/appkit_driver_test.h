// A fresh device with the kit bundle installed, and the reports of its main
// ability.
#ifndef APPKIT_DRIVER_TEST_H
#define APPKIT_DRIVER_TEST_H

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "ability_errors.h"
#include "test_driver.h"

namespace QOVA {
namespace Platform {

constexpr std::chrono::seconds DEADLINE{20};
const std::string KIT_BUNDLE = "com.qova.ostrl.AppKit";
const std::string FIRST_REQUEST = "requ_com_qova_ostrl_appkit_first";
const std::string FIRST_RESPONSE = "resp_com_qova_ostrl_appkit_first";
const std::string FIRST_LIFECYCLE = "resp_com_qova_ostrl_appkit_first_lifecycle";

class KitDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_EQ(driver_.InstallBuilt("Talvern", TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    }

    // Starts MainAbility and waits until it is active.
    void StartMain()
    {
        ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({FIRST_LIFECYCLE, std::string("onStart"), {}}, DEADLINE));
        ASSERT_TRUE(driver_.WaitForNext({FIRST_LIFECYCLE, std::string("OnActive"), {}}, DEADLINE));
    }

    // Sends a command to MainAbility and waits for its verdict with the same
    // code after the cursor.
    std::optional<RecordedEvent> Ask(const std::string &data, int code)
    {
        if (!driver_.Publish(FIRST_REQUEST, code, data)) {
            return std::nullopt;
        }
        return driver_.WaitForNext({FIRST_RESPONSE, {}, code}, DEADLINE);
    }

    TestDriver driver_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // APPKIT_DRIVER_TEST_H
