// The kit bundle's main ability on the simulated device: its registration,
// its command subscriber, its lifecycle reports and its cases.
#include <algorithm>
#include <vector>

#include "ability_loader.h"
#include "appkit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

// The order in which the bundle's sources are linked, and so registered.
const std::vector<std::string> LINK_ORDER = {"FifthAbility", "FourthAbility", "KitTestAbilityManager",
    "MainAbility", "SecondAbility", "SixthAbility", "ThirdAbility"};

std::vector<std::string> InstalledAbilities(TestDriver &driver)
{
    std::vector<std::string> names;
    for (const auto &bundle : driver.GetDevice().GetInstalledBundles()) {
        if (bundle.bundleName == KIT_BUNDLE) {
            for (const auto &ability : bundle.abilities) {
                names.push_back(ability.name);
            }
        }
    }
    return names;
}

using MainAbilityTest = KitDriverTest;

TEST_F(MainAbilityTest, AbilitiesRegisterInLinkOrder)
{
    StartMain();
    const std::vector<std::string> installed = InstalledAbilities(driver_);
    std::vector<std::string> expected;
    for (const auto &name : LINK_ORDER) {
        if (std::find(installed.begin(), installed.end(), name) != installed.end()) {
            expected.push_back(name);
        }
    }
    ASSERT_NE(std::find(expected.begin(), expected.end(), "MainAbility"), expected.end());
    EXPECT_EQ(installed, expected);
    EXPECT_EQ(AppExecFwk::AbilityLoader::GetInstance().GetAbilityNames(KIT_BUNDLE), expected);
}

// Every case in one run, in an order where GetWantCase1 comes before any
// case that sets a want, and once more after.
TEST_F(MainAbilityTest, CasesReportTheirVerdictWithTheEventCode)
{
    struct Row {
        const char *data;
        const char *verdict;
    };
    const Row rows[] = {
        {"Ability_157_0", "1"},  // GetWantCase1: nothing set yet
        {"Ability_154_0", "1"},  // GetAbilityNameCase1
        {"Ability_155_0", "1"},  // GetAbilityPackageCase1
        {"Ability_158_0", "1"},  // GetWindowCase1
        {"Ability_159_0", "1"},  // DumpCase1
        {"Ability_157_1", "1"},  // GetWantCase2
        {"Ability_157_2", "1"},  // GetWantCase3
        {"Ability_171_0", "1"},  // SetWantCase1
        {"Ability_171_1", "1"},  // SetWantCase2
        {"Ability_157_0", "0"},  // GetWantCase1 after SetWant
    };
    PeloraDFX::LogCapture log;
    StartMain();
    int code = 100;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        auto answer = Ask(row.data, ++code);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->data, row.verdict);
    }
    EXPECT_TRUE(log.HasPart("] MainAbility::GetWindowCase1"));
    EXPECT_TRUE(log.HasPart("] MainAbility::DumpCase1"));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
