/*
 * Tests the bundle manifest's text form: what parses, what is refused with which message, and
 * whether formatted text reads back the same. Accepted texts are mostly parsed, formatted and
 * parsed again, so parser and formatter have to agree. Refused ones are rows in a table, matched
 * by a fragment of the message, usually with its line number; a fixed head before the tested line
 * makes that number predictable. The visibility cases go through a real Device and a temporary
 * file instead of calling the parser directly.
 */
#include <cstdlib>
#include <unistd.h>

#include <gtest/gtest.h>

#include "bundle_manifest.h"
#include "device.h"

namespace QOVA {
namespace Platform {
namespace {

TEST(BundleManifest, ParsesAndFormatsBack)
{
    const std::string text = "# comment\n"
                              "deliverable Talvern\n"
                              "bundle com.qova.ostrl.AppKit\n"
                              "library /tmp/libTalvern.so\n"
                              "ability MainAbility page\n"
                              "ability Service service singleton\n";
    BundleManifest manifest;
    std::string error;
    ASSERT_TRUE(ParseBundleManifest(text, manifest, error)) << error;
    EXPECT_EQ(manifest.deliverable, "Talvern");
    EXPECT_EQ(manifest.bundleName, "com.qova.ostrl.AppKit");
    EXPECT_EQ(manifest.libraryPath, "/tmp/libTalvern.so");
    ASSERT_EQ(manifest.abilities.size(), 2u);
    EXPECT_EQ(manifest.abilities[0].type, AppExecFwk::AbilityType::PAGE);
    // The line "ability MainAbility page" names no launch mode, so this pins the default.
    EXPECT_EQ(manifest.abilities[0].launchMode, AppExecFwk::LaunchMode::STANDARD);
    EXPECT_EQ(manifest.abilities[1].type, AppExecFwk::AbilityType::SERVICE);
    EXPECT_EQ(manifest.abilities[1].launchMode, AppExecFwk::LaunchMode::SINGLETON);

    BundleManifest again;
    ASSERT_TRUE(ParseBundleManifest(FormatBundleManifest(manifest), again, error)) << error;
    // Compares two formatted texts rather than the input, whose comment line need not come back.
    EXPECT_EQ(FormatBundleManifest(again), FormatBundleManifest(manifest));
}

TEST(BundleManifest, RejectsMalformedText)
{
    struct Case {
        const char *name;
        const char *text;
        const char *message;
    };
    const Case cases[] = {
        {"empty", "", "needs"},
        {"no ability", "bundle b\nlibrary l\n", "needs"},
        {"unknown kind", "bundle b\nlibrary l\nability A widget\n", "line 3: unknown ability kind"},
        {"unknown mode", "bundle b\nlibrary l\nability A page sometimes\n", "line 3: unknown launch mode"},
        {"twice", "bundle b\nlibrary l\nability A page\nability A service\n", "line 4: ability 'A' given twice"},
        {"two bundles", "bundle b\nbundle c\n", "line 2: 'bundle' given twice"},
        {"unknown entry", "colour blue\n", "line 1: unknown entry"},
        {"extra value", "bundle b c\n", "line 1: 'bundle' takes one value"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        BundleManifest manifest;
        std::string error;
        EXPECT_FALSE(ParseBundleManifest(c.text, manifest, error));
        // Only a fragment is matched, so the rest of the message may change freely; on failure the
        // full text is printed.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(BundleManifest, AbilityLinesMayEndInAUri)
{
    struct Case {
        const char *line;
        const char *uri;  // nullptr: none
        AppExecFwk::LaunchMode mode;
    };
    // The uri comes last, with or without a launch mode before it. "uri=" and no uri at all are
    // different cases: the first gives an empty string, the second no value.
    const Case cases[] = {
        {"ability D data uri=dataability:///x.y", "dataability:///x.y", AppExecFwk::LaunchMode::STANDARD},
        {"ability D data singleton uri=a", "a", AppExecFwk::LaunchMode::SINGLETON},
        {"ability D data uri=", "", AppExecFwk::LaunchMode::STANDARD},
        {"ability D data", nullptr, AppExecFwk::LaunchMode::STANDARD},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        BundleManifest manifest;
        std::string error;
        // A failed ASSERT leaves the whole test, so later rows are not tried; it also guards the
        // at(0) below.
        ASSERT_TRUE(ParseBundleManifest(std::string("bundle b\nlibrary l\n") + c.line + "\n", manifest, error))
            << error;
        const AbilityManifest &ability = manifest.abilities.at(0);
        EXPECT_EQ(ability.launchMode, c.mode);
        ASSERT_EQ(ability.uri.has_value(), c.uri != nullptr);
        if (c.uri != nullptr) {
            EXPECT_EQ(*ability.uri, c.uri);
        }
        BundleManifest again;
        ASSERT_TRUE(ParseBundleManifest(FormatBundleManifest(manifest), again, error)) << error;
        // Compares the optionals themselves, so a formatter that dropped an empty "uri=" would be
        // caught.
        EXPECT_EQ(again.abilities.at(0).uri, ability.uri);
    }
    BundleManifest manifest;
    std::string error;
    // "standard" is a valid mode, so it is the further word "extra" that has to be refused, on the
    // third line.
    EXPECT_FALSE(ParseBundleManifest("bundle b\nlibrary l\nability D data standard extra uri=a\n", manifest, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
}

TEST(BundleManifest, AbilitiesMayBeInvisible)
{
    struct Case {
        const char *line;
        bool installs;
        bool visible;
        AppExecFwk::LaunchMode mode;
        const char *message;  // of a refused install
    };
    // The accepted rows fix the order after the kind: launch mode, visibility, uri. "invisible
    // singleton" is refused although both words are valid, because they are swapped. In refused
    // rows the visible and mode columns are fillers, as the loop goes on before reading them.
    const Case cases[] = {
        {"ability X page invisible", true, false, AppExecFwk::LaunchMode::STANDARD, ""},
        {"ability X page singleton invisible", true, false, AppExecFwk::LaunchMode::SINGLETON, ""},
        {"ability X service standard visible uri=a", true, true, AppExecFwk::LaunchMode::STANDARD, ""},
        {"ability X page", true, true, AppExecFwk::LaunchMode::STANDARD, ""},
        {"ability X page hidden", false, true, AppExecFwk::LaunchMode::STANDARD, "'hidden'"},
        {"ability X page invisible singleton", false, true, AppExecFwk::LaunchMode::STANDARD,
            "'singleton' out of place"},
        {"ability X page invisible visible", false, true, AppExecFwk::LaunchMode::STANDARD, "'visible' out of place"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // mkstemp overwrites the X's, so the template is a writable array made anew for each row.
        char path[] = "/tmp/qova-manifest-XXXXXX";
        int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        const std::string text = std::string("bundle b\nlibrary /tmp/libX.so\n") + c.line + "\n";
        ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(fd);
        // A new device for each row, so that bundle "b" from the row before is not already
        // installed.
        Device device;
        std::string error;
        ErrCode result = device.InstallFromFile(path, &error);
        // Removed before the result is checked, since a failed ASSERT further down would leave the
        // test and the file behind.
        unlink(path);
        if (!c.installs) {
            EXPECT_NE(result, ERR_OK);
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(result, ERR_OK) << error;
        // Copied, so that `ability` does not point into a list that may be a temporary.
        const BundleManifest installed = device.GetInstalledBundles().at(0);
        const AbilityManifest &ability = installed.abilities.at(0);
        EXPECT_EQ(ability.visible, c.visible);
        EXPECT_EQ(ability.launchMode, c.mode);
        // The formatted manifest reads back the same.
        BundleManifest again;
        ASSERT_TRUE(ParseBundleManifest(FormatBundleManifest(installed), again, error));
        EXPECT_EQ(again.abilities.at(0).visible, c.visible);
    }
}

TEST(BundleManifest, FormLinesNameAServiceAndItsDimensions)
{
    const std::string head = "bundle b\nlibrary l\nability Provider service\nability Page page\n";
    BundleManifest manifest;
    std::string error;
    // One service may carry several forms, and they are expected in the order of their lines.
    ASSERT_TRUE(ParseBundleManifest(head + "form Provider formmodule001 Form_Js001 1,2,3,4\n"
        "form Provider other Second 3\n", manifest, error)) << error;
    ASSERT_EQ(manifest.forms.size(), 2u);
    EXPECT_EQ(manifest.forms[0].abilityName, "Provider");
    EXPECT_EQ(manifest.forms[0].moduleName, "formmodule001");
    EXPECT_EQ(manifest.forms[0].formName, "Form_Js001");
    EXPECT_EQ(manifest.forms[0].dimensions, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(manifest.forms[1].dimensions, std::vector<int>{3});
    BundleManifest again;
    ASSERT_TRUE(ParseBundleManifest(FormatBundleManifest(manifest), again, error)) << error;
    EXPECT_EQ(FormatBundleManifest(again), FormatBundleManifest(manifest));
    // The round trip alone would pass if the formatter lost the same detail both times; this pins
    // the exact line.
    EXPECT_NE(FormatBundleManifest(again).find("form Provider formmodule001 Form_Js001 1,2,3,4\n"),
        std::string::npos);

    struct Case {
        const char *line;
        const char *message;
    };
    // With the accepted "1,2,3,4" above, these rows bound the dimensions: values 1 to 4, none
    // repeated, no empty item at either end. "12" is read as one number out of range, not as 1 and
    // 2. A page and an undeclared ability get the same message.
    const Case cases[] = {
        {"form Provider m f", "line 5: 'form' takes"},
        {"form Provider m f 1 2", "line 5: 'form' takes"},
        {"form Provider m f 0", "line 5: form dimensions '0'"},
        {"form Provider m f 5", "line 5: form dimensions '5'"},
        {"form Provider m f 1,1", "line 5: form dimensions '1,1'"},
        {"form Provider m f 1,", "line 5: form dimensions '1,'"},
        {"form Provider m f ,1", "line 5: form dimensions ',1'"},
        {"form Provider m f 12", "line 5: form dimensions '12'"},
        {"form Page m f 1", "line 5: form ability 'Page' is no service"},
        {"form Nobody m f 1", "line 5: form ability 'Nobody' is no service"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // `manifest` is reused from row to row; nothing reads it after a refused parse.
        EXPECT_FALSE(ParseBundleManifest(head + c.line + "\n", manifest, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The ability may be declared after its form.
    EXPECT_TRUE(ParseBundleManifest("bundle b\nlibrary l\nform Late m f 2\nability Late service\n", manifest,
        error)) << error;
}

TEST(BundleManifest, PermissionAndSystemAppLines)
{
    const std::string head = "bundle b\nlibrary l\nability Host page\n";
    BundleManifest manifest;
    std::string error;
    ASSERT_TRUE(ParseBundleManifest(head, manifest, error)) << error;
    // Neither line is required: a manifest without them has no permissions and is no system app.
    EXPECT_TRUE(manifest.permissions.empty());
    EXPECT_FALSE(manifest.systemApp);
    // The system-app line stands between two permissions to show that the kinds may be mixed while
    // the permissions keep their order.
    ASSERT_TRUE(ParseBundleManifest(head + "permission qova.permission.REQUIRE_FORM\nsystem-app\npermission x\n",
        manifest, error)) << error;
    EXPECT_EQ(manifest.permissions, (std::vector<std::string>{"qova.permission.REQUIRE_FORM", "x"}));
    EXPECT_TRUE(manifest.systemApp);
    BundleManifest again;
    ASSERT_TRUE(ParseBundleManifest(FormatBundleManifest(manifest), again, error)) << error;
    EXPECT_EQ(again.permissions, manifest.permissions);
    EXPECT_TRUE(again.systemApp);

    struct Case {
        const char *lines;
        const char *message;
    };
    const Case cases[] = {
        {"permission\n", "line 4: 'permission' takes one name"},
        {"permission a b\n", "line 4: 'permission' takes one name"},
        {"permission a\npermission a\n", "line 5: permission 'a' given twice"},
        {"system-app yes\n", "line 4: 'system-app' takes no value"},
        {"system-app\nsystem-app\n", "line 5: 'system-app' given twice"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines);
        // Rows bring their own line ends, because some hold two lines.
        EXPECT_FALSE(ParseBundleManifest(head + c.lines, manifest, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(BundleManifest, MissingFileIsAnError)
{
    BundleManifest manifest;
    std::string error;
    // A missing file is an error with a message, whereas listing a missing directory just gives an
    // empty list.
    EXPECT_FALSE(ReadBundleManifest("/nonexistent/x.bundle", manifest, error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    EXPECT_TRUE(ListBundleManifests("/nonexistent").empty());
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
