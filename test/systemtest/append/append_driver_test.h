// The append and configuration-update bundles on a fresh device: their
// abilities, and the reports they publish.
#ifndef APPEND_DRIVER_TEST_H
#define APPEND_DRIVER_TEST_H

#include <string>
#include <utility>
#include <vector>

#include "appkit_driver_test.h"

namespace QOVA {
namespace Platform {

const std::string APPEND_A = "com.qova.ostrl.AppAppendA";
const std::string APPEND_B = "com.qova.ostrl.AppAppendB";
const std::string TEST_PAGE_BUNDLE = "com.qova.devicetest.page";

// One ability of these bundles: where it takes commands and reports.
struct AppendAbility {
    std::string bundle;
    std::string ability;
    std::string request;
    std::string response;
    std::string lifecycle;
    int lifecycleCode;
};

const AppendAbility APPEND_A_MAIN = {APPEND_A, "MainAbility", "requ_com_qova_ostrl_appkit_first",
    "resp_com_qova_ostrl_appkit_first", "resp_com_qova_ostrl_appkit_first_lifecycle", 100};
const AppendAbility APPEND_A_SECOND = {APPEND_A, "SecondAbility", "requ_com_qova_ostrl_appkit_second",
    "resp_com_qova_ostrl_appkit_second", "resp_com_qova_ostrl_appkit_second_lifecycle", 200};
const AppendAbility APPEND_B_MAIN = {APPEND_B, "MainAbility", "requ_com_qova_ostrl_appkit_firstb",
    "resp_com_qova_ostrl_appkit_firstb", "resp_com_qova_ostrl_appkit_firstb_lifecycle", 300};

using Report = std::pair<int, std::string>;

class AppendDriverTest : public BundleDriverTest {
protected:
    // Waits from the cursor for the ability's lifecycle report `word`.
    std::optional<RecordedEvent> WaitReport(const AppendAbility &ability, const std::string &word)
    {
        return driver_.WaitForNext({ability.lifecycle, word, ability.lifecycleCode}, DEADLINE);
    }

    void StartPage(const AppendAbility &ability)
    {
        ASSERT_EQ(driver_.StartAbility(ability.bundle, ability.ability), ERR_OK);
        ASSERT_TRUE(WaitReport(ability, "onStart"));
        ASSERT_TRUE(WaitReport(ability, "OnActive"));
    }

    // The (code, data) of every report on `event` so far, in order.
    std::vector<Report> Reports(const std::string &event)
    {
        std::vector<Report> reports;
        for (const auto &recorded : driver_.Events()) {
            if (recorded.name == event) {
                reports.emplace_back(recorded.code, recorded.data);
            }
        }
        return reports;
    }

    // Starts the device test bundle's Starter page, which starts the
    // ability as its target.
    void StartThroughStarter(const AppendAbility &ability)
    {
        ASSERT_EQ(driver_.StartAbility(TEST_PAGE_BUNDLE, "Starter",
                      {{"targetBundle", ability.bundle}, {"targetAbility", ability.ability}}),
            ERR_OK);
    }

    bool Running(const std::string &bundle, const std::string &ability)
    {
        for (const auto &running : driver_.GetDevice().GetRunningAbilities()) {
            if (running.bundleName == bundle && running.abilityName == ability) {
                return true;
            }
        }
        return false;
    }
};

}  // namespace Platform
}  // namespace QOVA

#endif  // APPEND_DRIVER_TEST_H
