// Append A's preferences-directory case on directories the device never
// gives: the verdict rests on the bundle name and the fragment
// "com.qova.ostrl.AppAppendA/files/MainAbility/preferences".
#include <gtest/gtest.h>

#include <string>

#include "main_ability.h"
#include "test_driver.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

const std::string RESPONSE = "resp_com_qova_ostrl_appkit_first";
const std::string FRAGMENT = "com.qova.ostrl.AppAppendA/files/MainAbility/preferences";

// MainAbility with the two getters the case reads given.
class GivenDirectory : public MainAbility {
public:
    // Takes both strings by value and moves them into the members, so a row's own strings stay
    // intact.
    GivenDirectory(std::string dir, std::string bundle) : dir_(std::move(dir)), bundle_(std::move(bundle)) {}

    std::string GetPreferencesDir() override { return dir_; }
    std::string GetBundleName() override
    {
        // Counts calls, so a row can tell a verdict reached without asking for the bundle name
        // from one reached after asking.
        bundleAsked_++;
        return bundle_;
    }

    int bundleAsked_ = 0;

private:
    std::string dir_;
    std::string bundle_;
};

TEST(AppendPreferencesDir, VerdictByBundleNameAndFragment)
{
    struct Row {
        const char *name;
        std::string dir;
        std::string bundle;
        const char *verdict;
        int bundleAsked;
    };
    // In the second row the directory holds the bundle name but lacks "/MainAbility", so the
    // fragment alone decides "0". In the fourth the fragment is there but "com.qova.other" is not,
    // so the name decides.
    const Row rows[] = {
        {"the device's form", "/qova/data/com.qova.ostrl.AppAppendA/files/MainAbility/preferences",
            "com.qova.ostrl.AppAppendA", "1", 1},
        {"bundle name without the fragment", "/qova/data/com.qova.ostrl.AppAppendA/files/preferences",
            "com.qova.ostrl.AppAppendA", "0", 1},
        {"empty directory", "", "com.qova.ostrl.AppAppendA", "0", 0},
        {"fragment without the bundle name", "/x/" + FRAGMENT, "com.qova.other", "0", 1},
        {"empty bundle name counts as contained", "/x/" + FRAGMENT, "", "1", 1},
    };
    Platform::TestDriver driver;
    int code = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        GivenDirectory page(row.dir, row.bundle);
        // Interface 9, case 0 is what "Ability_9_0" selects, called here directly on the page. The
        // codes run from 1 to 5, tying each report to its row.
        page.TestAbility(9, 0, ++code);
        // The data is left open, so a wrong verdict fails the comparison below with its text
        // instead of running into the timeout.
        auto report = driver.WaitForNext({RESPONSE, {}, code}, std::chrono::seconds(20));
        ASSERT_TRUE(report);
        EXPECT_EQ(report->data, row.verdict);
        EXPECT_EQ(page.bundleAsked_, row.bundleAsked);
    }
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
