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

    // Where an ability takes commands: its request and response events, and a
    // command that answers, sent to show that an earlier one stayed silent.
    struct CommandTarget {
        std::string request;
        std::string response;
        std::string probe;
    };

    // Publishes `data` on `event` with the next code and checks that only a
    // command on the target's request event reached a subscriber. When
    // `answers`, waits for the verdict "1" with that code; otherwise sends
    // the probe (with the code after) and finds no report between the command
    // and the probe's answer. `code` is left at the last code used.
    void ExpectCommandRow(const CommandTarget &target, const std::string &event, const std::string &data,
        bool answers, int &code)
    {
        const int rowCode = ++code;
        ASSERT_TRUE(driver_.Publish(event, rowCode, data));
        auto request = driver_.WaitForNext({event, data, rowCode}, DEADLINE);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->receivers, event == target.request ? 1u : 0u);
        if (answers) {
            auto answer = driver_.WaitForNext({target.response, {}, rowCode}, DEADLINE);
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->data, "1");
            return;
        }
        const int probeCode = ++code;
        ASSERT_TRUE(driver_.Publish(target.request, probeCode, target.probe));
        auto probe = driver_.WaitForNext({target.response, {}, probeCode}, DEADLINE);
        ASSERT_TRUE(probe);
        for (const auto &between : driver_.EventsBetween(request->sequence, probe->sequence)) {
            EXPECT_NE(between.name, target.response) << "code " << between.code;
        }
    }

    TestDriver driver_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // APPKIT_DRIVER_TEST_H
