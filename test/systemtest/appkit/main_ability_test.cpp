// The kit bundle's main ability on the simulated device: its registration,
// its command subscriber, its lifecycle reports and its cases.
#include <algorithm>
#include <memory>
#include <vector>

#include "ability.h"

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
    ASSERT_NE(std::find(expected.begin(), expected.end(), "KitTestAbilityManager"), expected.end());
    ASSERT_NE(std::find(expected.begin(), expected.end(), "FifthAbility"), expected.end());
    ASSERT_NE(std::find(expected.begin(), expected.end(), "FourthAbility"), expected.end());
    ASSERT_NE(std::find(expected.begin(), expected.end(), "SecondAbility"), expected.end());
    ASSERT_NE(std::find(expected.begin(), expected.end(), "SixthAbility"), expected.end());
    ASSERT_NE(std::find(expected.begin(), expected.end(), "ThirdAbility"), expected.end());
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

// Commands that must run a case and commands that must stay silent. A
// silent one is shown silent by a probe sent after it: the probe's answer
// comes first, with no verdict between the command and it.
TEST_F(MainAbilityTest, CommandParsingOfThePlainSubscriber)
{
    struct Row {
        const char *event;
        const char *data;
        bool answers;
        bool logsError;  // the command error line with the whole data
    };
    const Row rows[] = {
        {"requ_com_qova_ostrl_appkit_first", "Ability_154_0", true, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_154_0_9", true, false},   // extra parts
        {"requ_com_qova_ostrl_appkit_first", "Ability_154_0_", true, false},    // trailing separator
        {"requ_com_qova_ostrl_appkit_first", "Ability_154abc_0x", true, false}, // trailing letters
        {"requ_com_qova_ostrl_appkit_first", "Ability_ +154_+0", true, false},  // space and sign
        {"requ_com_qova_ostrl_appkit_first", "Ability_154", false, false},      // too few parts
        {"requ_com_qova_ostrl_appkit_first", "Ability", false, false},
        {"requ_com_qova_ostrl_appkit_first", "", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Want_1_2", false, true},          // unknown key
        {"requ_com_qova_ostrl_appkit_first", "ability_154_0", false, true},
        {"requ_com_qova_ostrl_appkit_first", "Ability_154_-1", false, false},   // negative case index
        {"requ_com_qova_ostrl_appkit_first", "Ability_154_5", false, false},    // beyond the list
        {"requ_com_qova_ostrl_appkit_first", "Ability_154_1", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_155_1", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_158_1", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_159_1", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_171_2", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_999_0", false, false},    // no such interface
        {"requ_com_qova_ostrl_appkit_first", "Ability_156_0", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_-154_0", false, false},
        {"requ_com_qova_ostrl_appkit_first", "Ability_x_0", false, true},       // not a number
        {"requ_com_qova_ostrl_appkit_first", "Ability_154_y", false, true},
        {"requ_com_qova_ostrl_appkit_first", "Ability_99999999999_0", false, true},  // out of int range
        {"requ_com_qova_ostrl_appkit_first", "Ability_154_-99999999999", false, true},
        {"requ_com_qova_ostrl_appkit_firstb", "Ability_154_0", false, false},   // another event
        {"requ_com_qova_ostrl_appkit_firs", "Ability_154_0", false, false},
    };
    PeloraDFX::LogCapture log;
    StartMain();
    int code = 1000;
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.event) + " " + row.data);
        const int rowCode = code + 1;
        ExpectCommandRow({FIRST_REQUEST, FIRST_RESPONSE, "Ability_154_0"}, row.event, row.data, row.answers, code);
        const std::string error = std::string("OnReceiveEvent: CommonEventData error(") + row.data + ")";
        EXPECT_EQ(log.HasPart(error), row.logsError) << error;
        if (row.event == FIRST_REQUEST) {
            EXPECT_TRUE(log.HasPart(std::string("FirstEventSubscriber::OnReceiveEvent:data=") + row.data));
            EXPECT_TRUE(log.HasPart("FirstEventSubscriber::OnReceiveEvent:code=" + std::to_string(rowCode)));
        }
    }
}

// Each case that sets a want, on a fresh instance: GetWantCase1 reports "1"
// before it and "0" after it.
TEST_F(MainAbilityTest, SettingAWantEndsTheEmptyWant)
{
    const char *const setters[] = {"Ability_157_1", "Ability_157_2", "Ability_171_0", "Ability_171_1"};
    int code = 0;
    for (const char *setter : setters) {
        SCOPED_TRACE(setter);
        StartMain();
        auto before = Ask("Ability_157_0", ++code);
        ASSERT_TRUE(before);
        EXPECT_EQ(before->data, "1");
        auto set = Ask(setter, ++code);
        ASSERT_TRUE(set);
        EXPECT_EQ(set->data, "1");
        auto after = Ask("Ability_157_0", ++code);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->data, "0");
        ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({FIRST_LIFECYCLE, std::string("OnStop"), {}}, DEADLINE));
    }
}

// Started, covered by another page, uncovered, terminated: every report on
// the lifecycle event, in order, with the state after the base callback.
TEST_F(MainAbilityTest, LifecycleReportsInOrder)
{
    const std::string pageBundle = "com.qova.devicetest.page";
    std::string error;
    ASSERT_EQ(driver_.InstallBuilt("DeviceTestPage", TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    PeloraDFX::LogCapture log;

    StartMain();
    ASSERT_EQ(driver_.StartAbility(pageBundle, "PageA"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({FIRST_LIFECYCLE, std::string("OnBackground"), {}}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(pageBundle, "PageA"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({FIRST_LIFECYCLE, std::string("OnActive"), {}}, DEADLINE));
    ASSERT_EQ(driver_.TerminateAbility(KIT_BUNDLE, "MainAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({FIRST_LIFECYCLE, std::string("OnStop"), {}}, DEADLINE));
    // No request reaches the stopped ability.
    ASSERT_TRUE(driver_.Publish(FIRST_REQUEST, 1, "Ability_154_0"));
    auto late = driver_.WaitForNext({FIRST_REQUEST, {}, 1}, DEADLINE);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->receivers, 0u);

    using Report = std::pair<std::string, int>;
    const std::vector<Report> expected = {
        {"onStart", 1}, {"OnActive", 2},                       // started
        {"OnInactive", 1}, {"OnBackground", 3},                // PageA on top
        {"OnForeground", 1}, {"OnActive", 2},                  // PageA gone
        {"OnInactive", 1}, {"OnBackground", 3}, {"OnStop", 0}, // terminated
    };
    std::vector<Report> reports;
    for (const auto &event : driver_.Events()) {
        if (event.name == FIRST_LIFECYCLE) {
            reports.emplace_back(event.data, event.code);
        }
    }
    EXPECT_EQ(reports, expected);

    const char *const lines[] = {"MainAbility::Init", "MainAbility::onStart", "MainAbility::OnActive",
        "MainAbility::OnInactive", "MainAbility::OnBackground", "MainAbility::OnForeground", "MainAbility::OnStop"};
    for (const char *line : lines) {
        EXPECT_TRUE(log.HasPart(std::string("] ") + line)) << line;
    }
    EXPECT_TRUE(log.HasPart("[main_ability(Init):"));
}

// MainAbility starts nothing for a result and is started in standard mode
// (no new wants): these reports are checked on an instance made by the
// bundle's registered factory (the back key on the device: below).
TEST_F(MainAbilityTest, ReportsOfCallbacksTheDeviceDoesNotCall)
{
    StartMain();  // loads the bundle
    std::unique_ptr<AppExecFwk::Ability> ability(
        AppExecFwk::AbilityLoader::GetInstance().Create(KIT_BUNDLE, "MainAbility"));
    ASSERT_NE(ability, nullptr);
    AAFwk::Want want;
    want.SetAction("action.kit").SetElementName(KIT_BUNDLE, "MainAbility");
    struct Row {
        std::function<void()> call;
        std::string event;
        std::string data;
    };
    const Row rows[] = {
        {[&] { ability->OnBackPressed(); }, "resp_com_qova_ostrl_appkit_first_onbackpressed", ""},
        {[&] { ability->OnNewWant(want); }, "resp_com_qova_ostrl_appkit_first_onnewwant", want.ToUri()},
        {[&] { ability->OnAbilityResult(5, 6, want); }, "resp_com_qova_ostrl_appkit_first_onabilityresult",
            want.ToUri()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.event);
        row.call();
        auto report = driver_.WaitForNext({row.event, {}, {}}, DEADLINE);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->code, 0);
        EXPECT_EQ(report->data, row.data);
    }
}

// The back key on the device: the report, then the page ends as the base
// callback asks.
TEST_F(MainAbilityTest, TheBackKeyIsReportedAndEndsTheAbility)
{
    StartMain();
    ASSERT_EQ(driver_.PressBack(), ERR_OK);
    auto pressed = driver_.WaitForNext({"resp_com_qova_ostrl_appkit_first_onbackpressed", std::string(), 0}, DEADLINE);
    ASSERT_TRUE(pressed);
    auto stopped = driver_.WaitForNext({FIRST_LIFECYCLE, std::string("OnStop"), {}}, DEADLINE);
    ASSERT_TRUE(stopped);
    EXPECT_LT(pressed->sequence, stopped->sequence);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
