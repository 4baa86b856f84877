// Installing and uninstalling through the form tools and the device's
// bundle installer (system ability 401): the printed lines, the package-path
// rule and the verdicts, uninstalling a form provider while a host holds
// its form, and no device at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "form_test_events.h"
#include "install_tool_status_receiver.h"
#include "log_capture.h"
#include "form_tools_test_support.h"
#include "system_test_form_util.h"
#include "test_driver.h"

namespace QOVA {
namespace STtools {
namespace {

using namespace std::chrono_literals;
using AppExecFwk::InstallFlag;
using Util = SystemTestFormUtil;

// Runs the form tools' install and uninstall calls, and the device's installer proxy directly,
// against a simulated device, then compares what was printed, what the device journaled and which
// bundles and processes are left. A verdict does not come back from the call itself but through a
// status receiver fed by another thread, so the tests wait for the device to be idle, or for the
// receiver's event, before they look. The last test builds no driver, which leaves the tools
// without a device.
constexpr auto DEADLINE = 30s;
const std::string HOST_A = "com.qova.formtest.host.a";
const std::string PROVIDER = "com.qova.formtest.provider";
const std::string PAGE = "com.qova.devicetest.page";

// An absent line gets lines.size(), one past the last index, and a repeated line gets its first
// position. With 8 lines a missing one gives 8, so a result below lines.size() means the line was
// printed.
size_t IndexOf(const Lines &lines, const std::string &line)
{
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// gtest builds a new fixture object for each test, so no test sees the driver of another.
class InstallTools : public ::testing::Test {
protected:
    void SetUp() override { driver_.GetDevice().SetPackageDirectory(TEST_BUNDLE_DIR); }

    std::vector<Platform::JournalEntry> Journaled(const std::string &request) const
    {
        // The qualification is needed: this member hides the free function of the same name, and
        // an unqualified call would find the one-argument member.
        return STtools::Journaled(driver_, request);
    }

    void Install(const std::string &name)
    {
        std::string error;
        ASSERT_EQ(driver_.InstallBuilt(name, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    }

    Platform::TestDriver driver_;
};

TEST_F(InstallTools, InstallPrintsItsLinesAndInstalls)
{
    // The wait for idle belongs inside the captured call: the installer thread and the receiver's
    // end may print after Install has returned, and lines printed after the capture would be
    // missed.
    Lines lines = Printed([this] {
        Util::Install("DeviceTestFormHost_a", InstallFlag::NORMAL);
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    });
    // The installing thread's lines in order, the installer thread's in
    // order, and the receiver's end last.
    const Lines installing = {"get bundle manager proxy success.", "get bundle installer proxy success.",
        "create status receiver instance", "TestWaitCompleted [SUCCESS]"};
    const Lines installer = {"create status receiver instance", "on status notify progress is 100",
        "on finished result is 0 [SUCCESS]", "TestCompleted [SUCCESS]"};
    // Both sequences hold 4 lines and share the creation of the receiver, printed once: 4 + 4 - 1
    // = 7, and the receiver's end makes 8. How the threads interleave is left open, so just the
    // order within a sequence is checked.
    ASSERT_EQ(lines.size(), 8u) << testing::PrintToString(lines);
    for (const Lines *order : {&installing, &installer}) {
        for (size_t i = 1; i < order->size(); ++i) {
            EXPECT_LT(IndexOf(lines, (*order)[i - 1]), IndexOf(lines, (*order)[i])) << (*order)[i];
        }
    }
    EXPECT_EQ(lines.back(), "destroy status receiver instance");
    EXPECT_TRUE(driver_.GetDevice().IsInstalled(HOST_A));
    auto installs = Journaled("Install");
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs[0].arguments, "path=/system/vendor/DeviceTestFormHost_a.kiv");
    EXPECT_EQ(installs[0].result, 0);
    EXPECT_EQ(driver_.StartAbility(HOST_A, "FormTestHost"), ERR_OK) << "an installed bundle starts";
}

// A receiver of the test's own: the verdict is awaited for its own key.
struct Verdict {
    int code;
    const char *message;
};

// Waits on the receiver's own event with the verdict's message and code, and turns the wait's 0
// for success into true.
bool AwaitVerdict(const sptr<InstallToolStatusReceiver> &receiver, const Verdict &verdict)
{
    return InstallToolStatusReceiver::TestWaitCompleted(receiver->GetEvent(), verdict.message, verdict.code, 1) == 0;
}

TEST_F(InstallTools, PackagePathsAndVerdicts)
{
    Install("DeviceTestPage");
    const Verdict bad = {AppExecFwk::ERR_INSTALL_BAD_PATH, "[FAILED] malformed package path"};
    const Verdict missing = {AppExecFwk::ERR_INSTALL_NO_PACKAGE, "[FAILED] no such package"};
    const Verdict already = {AppExecFwk::ERR_INSTALL_ALREADY_EXIST, "[FAILED] already installed"};
    const Verdict success = {0, "[SUCCESS]"};
    struct Case {
        const char *name;
        std::string path;
        InstallFlag flag;
        Verdict verdict;
    };
    // The rule looks at the name between the directory and .kiv: /system/vendor/..kiv holds a
    // single dot as its name, and /system/vendor/...kiv holds two. The rows with another directory
    // or extension name the twin bundle, which the last row can install, so their refusal comes
    // from the path and not from an unknown package.
    const Case cases[] = {
        {"empty name", "/system/vendor/.kiv", InstallFlag::NORMAL, bad},
        {"parent", "/system/vendor/../x.kiv", InstallFlag::NORMAL, bad},
        {"two components", "/system/vendor/a/b.kiv", InstallFlag::NORMAL, bad},
        {"dot", "/system/vendor/..kiv", InstallFlag::NORMAL, bad},
        {"dot dot", "/system/vendor/...kiv", InstallFlag::NORMAL, bad},
        {"blank", "/system/vendor/a b.kiv", InstallFlag::NORMAL, bad},
        {"another directory", "/etc/DeviceTestTwin.kiv", InstallFlag::NORMAL, bad},
        {"another extension", "/system/vendor/DeviceTestTwin.so", InstallFlag::NORMAL, bad},
        {"no such package", "/system/vendor/NoSuchBundle.kiv", InstallFlag::NORMAL, missing},
        {"installed, normal", "/system/vendor/DeviceTestPage.kiv", InstallFlag::NORMAL, already},
        {"installed, replaced", "/system/vendor/DeviceTestPage.kiv", InstallFlag::REPLACE_EXISTING, success},
        {"by bundle name", "/system/vendor/com.qova.devicetest.twin.kiv", InstallFlag::NORMAL, success},
    };
    auto installer = Util::GetInstallerProxy();
    ASSERT_NE(installer, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new receiver for each row keeps an earlier row's verdict from answering this row's
        // wait.
        sptr<InstallToolStatusReceiver> receiver(new InstallToolStatusReceiver());
        AppExecFwk::InstallParam param;
        param.installFlag = c.flag;
        Printed([&] {
            // True says that the request was taken, even for a malformed path; the refusal arrives
            // later as the verdict.
            ASSERT_TRUE(installer->Install(c.path, param, receiver));
            EXPECT_TRUE(AwaitVerdict(receiver, c.verdict));
        });
        // Earlier rows left entries of their own, so the newest is read. Refused requests are
        // journaled too, with the path as given and the verdict's code as the result.
        auto installs = Journaled("Install");
        ASSERT_FALSE(installs.empty());
        EXPECT_EQ(installs.back().arguments, "path=" + c.path);
        EXPECT_EQ(installs.back().result, c.verdict.code);
    }
    EXPECT_TRUE(driver_.GetDevice().IsInstalled("com.qova.devicetest.twin"));
    // Of the rows, just the one with REPLACE_EXISTING removes a bundle, so a single entry is
    // expected, naming the bundle and not the package file.
    ASSERT_EQ(Journaled("Uninstall").size(), 1u) << "the replacement uninstalled first";
    EXPECT_EQ(Journaled("Uninstall")[0].arguments, PAGE);
    EXPECT_FALSE(installer->Install("/system/vendor/DeviceTestPage.kiv", AppExecFwk::InstallParam(), nullptr))
        << "no receiver";
}

TEST_F(InstallTools, UninstallVerdicts)
{
    Install("DeviceTestPage");
    auto installer = Util::GetInstallerProxy();
    ASSERT_NE(installer, nullptr);
    struct Case {
        const char *name;
        std::string bundle;
        Verdict verdict;
    };
    // The first two rows depend on their order: the first removes the page bundle, so that the
    // second finds it gone.
    const Case cases[] = {
        {"installed", PAGE, {0, "[SUCCESS]"}},
        {"no longer installed", PAGE, {AppExecFwk::ERR_UNINSTALL_NOT_INSTALLED, "[FAILED] not installed"}},
        {"never installed", "com.qova.none", {AppExecFwk::ERR_UNINSTALL_NOT_INSTALLED, "[FAILED] not installed"}},
        {"the home screen", "com.qova.launcher",
            {AppExecFwk::ERR_UNINSTALL_NOT_INSTALLED, "[FAILED] not installed"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        sptr<InstallToolStatusReceiver> receiver(new InstallToolStatusReceiver());
        Printed([&] {
            ASSERT_TRUE(installer->Uninstall(c.bundle, AppExecFwk::InstallParam(), receiver));
            EXPECT_TRUE(AwaitVerdict(receiver, c.verdict));
        });
    }
    EXPECT_FALSE(driver_.GetDevice().IsInstalled(PAGE));
}

TEST_F(InstallTools, UninstallWithoutNameCallsNothing)
{
    // Both proxies are fetched before the name is looked at, so their success lines come first.
    // The empty name then ends the call before a receiver is created or a request reaches the
    // device.
    Lines lines = Printed([] { Util::Uninstall(""); });
    const Lines expected = {"get bundle manager proxy success.", "get bundle installer proxy success.",
        "bundelname is null."};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(Journaled("Uninstall").empty());
}

TEST_F(InstallTools, UninstallEndsTheProcessWithoutOnStop)
{
    Install("DeviceTestPage");
    ASSERT_EQ(driver_.StartAbility(PAGE, "PageA"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForStep({PAGE, "PageA", "OnActive"}, DEADLINE));
    Lines lines = Printed([this] {
        Util::Uninstall(PAGE);
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    });
    EXPECT_EQ(IndexOf(lines, "on finished result is 0 [SUCCESS]") < lines.size(), true);
    EXPECT_TRUE(driver_.WaitForStep({PAGE, "PageA", "Destroyed"}, DEADLINE));
    Lines steps;
    for (const auto &step : driver_.LifecycleSteps()) {
        if (step.bundleName == PAGE) {
            steps.push_back(step.callback);
        }
    }
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "OnStop"), 0);
    // Being killed takes the place of the OnStop callback, and Destroyed closes the record.
    // Indexing from the end relies on at least two steps, which the waits for OnActive and
    // Destroyed provide.
    EXPECT_EQ(steps.end()[-2], "Killed");
    EXPECT_EQ(steps.back(), "Destroyed");
    EXPECT_FALSE(driver_.GetDevice().IsInstalled(PAGE));
    EXPECT_EQ(driver_.StartAbility(PAGE, "PageA"), AppExecFwk::ERR_ABILITY_NOT_FOUND);
    // Installed again, it starts in a new process.
    const int oldPid = driver_.LifecycleSteps().back().pid;
    Printed([] { Util::Install("DeviceTestPage", InstallFlag::NORMAL); });
    ASSERT_EQ(driver_.StartAbility(PAGE, "PageA"), ERR_OK);
    auto active = driver_.WaitForStep({PAGE, "PageA", "OnActive"}, DEADLINE, driver_.LifecycleSteps().size());
    ASSERT_TRUE(active);
    EXPECT_NE(active->pid, oldPid);
}

TEST_F(InstallTools, UninstallOfAProviderTellsTheHosts)
{
    Install("DeviceTestFormProvider");
    Install("DeviceTestFormHost_a");
    ASSERT_EQ(driver_.StartAbility(HOST_A, "FormTestHost"), ERR_OK);
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    ASSERT_TRUE(driver_.Publish(std::string(AppExecFwk::FORM_HOST_REQUEST_PREFIX) + "a", 0, "acquire 0"));
    auto updated = driver_.WaitForEvent({AppExecFwk::FORM_HOST_REPORT, {}, {}}, DEADLINE);
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    auto forms = driver_.GetForms();
    ASSERT_EQ(forms.size(), 1u);
    const std::string id = std::to_string(forms[0].formId);
    ASSERT_TRUE(driver_.WaitForStep({PROVIDER, "FormTestProvider", "OnConnect"}, DEADLINE));

    PeloraDFX::LogCapture capture;
    Printed([this] {
        Util::Uninstall(PROVIDER);
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    });
    // The form's id is part of the awaited text: for form 5 it is "a:OnFormUninstall - 5 main
    // alive", so a report about another form would not end the wait.
    auto told = driver_.WaitForEvent(
        {AppExecFwk::FORM_HOST_REPORT, std::string("a:OnFormUninstall - ") + id + " main alive", {}}, DEADLINE);
    EXPECT_TRUE(told);
    EXPECT_TRUE(capture.HasPart("FormTestHost a:OnFormUninstall - " + id)) << "the host's log line";
    EXPECT_TRUE(driver_.GetForms().empty());
    Lines steps;
    for (const auto &step : driver_.LifecycleSteps()) {
        if (step.bundleName == PROVIDER) {
            steps.push_back(step.callback);
        }
    }
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "OnStop"), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Killed"), 1);
    EXPECT_EQ(steps.back(), "Destroyed");
    EXPECT_TRUE(driver_.GetDevice().IsInstalled(HOST_A));
}

// A plain test without the fixture, so no driver has provided a bundle manager. Install and
// Uninstall print the same three lines because both stop at the missing proxy, before the bundle
// matters.
TEST(InstallToolsWithoutDevice, PrintTheirFailures)
{
    const Lines expected = {"fail to get bundle manager proxy.", "bundle mgr proxy is nullptr.",
        "get bundle installer Failure."};
    EXPECT_EQ(Printed([] { Util::Install("DeviceTestPage", InstallFlag::NORMAL); }), expected);
    EXPECT_EQ(Printed([] { Util::Uninstall("com.qova.devicetest.page"); }), expected);
    // Called directly, the getter prints the first line alone; the other two come from the callers
    // that find its result null.
    EXPECT_EQ(Printed([] { EXPECT_EQ(Util::GetBundleMgrProxy(), nullptr); }),
        Lines{"fail to get bundle manager proxy."});
}

}  // namespace
}  // namespace STtools
}  // namespace QOVA
