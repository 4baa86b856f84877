// Bundle manifests: what the build writes for every bundle it declares and
// what the device installs from.
//
// The text form, one entry a line ('#' starts a comment line):
//   deliverable libTalvern
//   bundle com.qova.ostrl.AppKit
//   library /abs/path/libTalvern.so
//   ability MainAbility page [standard|singletop|singleton] [visible|invisible] [uri=TEXT]
// Kinds: page, service, data. The launch mode is optional (standard), and so
// is the visibility (visible: abilities of other bundles may reach it). A data
// or service ability may name the URI data calls reach it by (uri=TEXT;
// docs/platform.md, "Data abilities"); the parser takes any TEXT, the device
// checks it at install.
//
// Form providers declare their forms, one line each:
//   form <ability> <module> <form> <dimensions>
// the ability a declared service of the bundle, the dimensions a comma list
// of distinct numbers 1 to 4 ("1,2,3,4"). Only the form manager reads them.
//
// Form hosts name what they may do:
//   permission <name>     (one line per permission)
//   system-app            (the bundle is a system application)
// A bundle without these lines has no permission and is no system
// application.
#ifndef QOVA_PLATFORM_BUNDLE_MANIFEST_H
#define QOVA_PLATFORM_BUNDLE_MANIFEST_H

#include <optional>
#include <string>
#include <vector>

#include "ability_info.h"

namespace QOVA {
namespace Platform {

struct AbilityManifest {
    std::string name;
    AppExecFwk::AbilityType type = AppExecFwk::AbilityType::PAGE;
    AppExecFwk::LaunchMode launchMode = AppExecFwk::LaunchMode::STANDARD;
    std::optional<std::string> uri;  // uri=TEXT, when given
    // Invisible: an ability of another bundle may not start, stop, connect
    // to or call it (docs/platform.md, "Visibility").
    bool visible = true;
};

// A form a provider declares.
struct FormManifest {
    std::string abilityName;
    std::string moduleName;
    std::string formName;
    std::vector<int> dimensions;  // in the order given
};

struct BundleManifest {
    std::string deliverable;  // the library's name without "lib" and ".so"
    std::string bundleName;
    std::string libraryPath;
    std::vector<AbilityManifest> abilities;

    // ---- forms
    std::vector<FormManifest> forms;

    // ---- permissions and the system-application flag
    std::vector<std::string> permissions;  // in the order given, each once
    bool systemApp = false;

    const AbilityManifest *FindAbility(const std::string &name) const;
};

// "1,2,3,4".
std::string FormDimensionsText(const std::vector<int> &dimensions);

// False with a message naming the line on malformed text; a manifest needs a
// bundle name, a library and at least one ability, each named once.
bool ParseBundleManifest(const std::string &text, BundleManifest &manifest, std::string &error);
bool ReadBundleManifest(const std::string &path, BundleManifest &manifest, std::string &error);
std::string FormatBundleManifest(const BundleManifest &manifest);

// The manifest files ("*.bundle") of `directory`, sorted by name.
std::vector<std::string> ListBundleManifests(const std::string &directory);
// Where the build writes its manifests: $QOVA_BUNDLE_DIR when set, else the
// build tree's bundles directory.
std::string DefaultBundleDirectory();

const char *AbilityTypeName(AppExecFwk::AbilityType type);
const char *LaunchModeName(AppExecFwk::LaunchMode mode);

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_BUNDLE_MANIFEST_H
