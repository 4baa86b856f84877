// The outside test driver's fixtures: a fresh device, the rows of a command
// table, and the kit bundle with the reports of its main ability.
#ifndef APPKIT_DRIVER_TEST_H
#define APPKIT_DRIVER_TEST_H

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <optional>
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

// A fresh device for every test, and the rows of a command table.
class BundleDriverTest : public ::testing::Test {
protected:
    // Installs the built bundles `deliverables`.
    void Install(std::initializer_list<const char *> deliverables)
    {
        for (const char *deliverable : deliverables) {
            std::string error;
            ASSERT_EQ(driver_.InstallBuilt(deliverable, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
    }

    // Where an ability takes commands: its request and response events, and a
    // command that answers, sent to show that an earlier one stayed silent.
    struct CommandTarget {
        std::string request;
        std::string response;
        std::string probe;
    };

    // Publishes `data` on `event` with `rowCode` and checks that only a
    // command on the target's request event reached a subscriber. When
    // `answer` is given, waits for the report with that code and checks its
    // data; otherwise sends the probe with `probeCode` and finds no report
    // between the command and the probe's answer.
    void ExpectReport(const CommandTarget &target, const std::string &event, const std::string &data, int rowCode,
        const std::optional<std::string> &answer, int probeCode)
    {
        ASSERT_TRUE(driver_.Publish(event, rowCode, data));
        auto request = driver_.WaitForNext({event, data, rowCode}, DEADLINE);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->receivers, event == target.request ? 1u : 0u);
        if (answer) {
            auto report = driver_.WaitForNext({target.response, {}, rowCode}, DEADLINE);
            ASSERT_TRUE(report);
            EXPECT_EQ(report->data, *answer);
            return;
        }
        ASSERT_TRUE(driver_.Publish(target.request, probeCode, target.probe));
        auto probe = driver_.WaitForNext({target.response, {}, probeCode}, DEADLINE);
        ASSERT_TRUE(probe);
        for (const auto &between : driver_.EventsBetween(request->sequence, probe->sequence)) {
            EXPECT_NE(between.name, target.response) << "code " << between.code;
        }
    }

    // ExpectReport with the next code, and the code after for a probe.
    // `code` is left at the last code used.
    void ExpectAnswerRow(const CommandTarget &target, const std::string &event, const std::string &data,
        const std::optional<std::string> &answer, int &code)
    {
        const int rowCode = ++code;
        const int probeCode = answer ? rowCode : ++code;
        ExpectReport(target, event, data, rowCode, answer, probeCode);
    }

    // ExpectAnswerRow where an answer is the verdict "1".
    void ExpectCommandRow(const CommandTarget &target, const std::string &event, const std::string &data,
        bool answers, int &code)
    {
        ExpectAnswerRow(target, event, data, answers ? std::optional<std::string>("1") : std::nullopt, code);
    }

    TestDriver driver_;
};

// The kit bundle installed, and its main ability.
class KitDriverTest : public BundleDriverTest {
protected:
    void SetUp() override { Install({"Talvern"}); }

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
};

}  // namespace Platform
}  // namespace QOVA

#endif  // APPKIT_DRIVER_TEST_H
