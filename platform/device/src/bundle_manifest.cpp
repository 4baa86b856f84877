/*
 * Turns the line-based manifest text into a BundleManifest and back, and finds the manifest files
 * on disk. Parsing splits each line into words and picks a branch by the first one; helpers check
 * the rest and report a failure as false with a message. Everything collects in a local result
 * that replaces the caller's manifest at the very end, after the checks that need the whole text.
 * The two name tables serve both directions, so parser and formatter share their words.
 */
#include "bundle_manifest.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>

namespace QOVA {
namespace Platform {
namespace {
using AppExecFwk::AbilityType;
using AppExecFwk::LaunchMode;

struct TypeName {
    AbilityType type;
    const char *name;
};
// Read by the parser and by AbilityTypeName. A kind without an entry here is written as "unknown",
// which the parser refuses.
constexpr TypeName TYPE_NAMES[] = {
    {AbilityType::PAGE, "page"}, {AbilityType::SERVICE, "service"}, {AbilityType::DATA, "data"}};

struct ModeName {
    LaunchMode mode;
    const char *name;
};
constexpr ModeName MODE_NAMES[] = {
    {LaunchMode::STANDARD, "standard"}, {LaunchMode::SINGLETOP, "singletop"}, {LaunchMode::SINGLETON, "singleton"}};

constexpr const char *VISIBLE = "visible";
constexpr const char *INVISIBLE = "invisible";

// Splits at white space, so no word is empty or holds a space, and a carriage return at the line's
// end is dropped. There is no quoting: a path with a space becomes two words.
std::vector<std::string> Words(const std::string &line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// The words after the kind: [launch mode] [visible|invisible], in this order.
bool ParseAbilityOptions(const std::vector<std::string> &words, AbilityManifest &ability, std::string &problem)
{
    bool modeGiven = false;
    bool visibilityGiven = false;
    // Words 0 to 2 are the entry, the name and the kind.
    for (size_t i = 3; i < words.size(); ++i) {
        const std::string &word = words[i];
        auto mode = std::find_if(std::begin(MODE_NAMES), std::end(MODE_NAMES),
            [&](const ModeName &entry) { return word == entry.name; });
        // A mode counts only while neither option has been seen, which fixes the order: "singleton
        // invisible" passes, "invisible singleton" fails at its second word.
        if (mode != std::end(MODE_NAMES) && !modeGiven && !visibilityGiven) {
            ability.launchMode = mode->mode;
            modeGiven = true;
        } else if ((word == VISIBLE || word == INVISIBLE) && !visibilityGiven) {
            ability.visible = word == VISIBLE;
            visibilityGiven = true;
        } else {
            // A known word can land here by being repeated or late, and gets another message than
            // a word that is in neither list.
            const bool known = mode != std::end(MODE_NAMES) || word == VISIBLE || word == INVISIBLE;
            problem = (known ? "'" + word + "' out of place" : "unknown launch mode or visibility '" + word + "'") +
                " (a launch mode, then visible or invisible)";
            return false;
        }
    }
    return true;
}

// Returns false in every case, so a caller can fill the error and leave in one statement.
bool Fail(std::string &error, int lineNumber, const std::string &message)
{
    error = "line " + std::to_string(lineNumber) + ": " + message;
    return false;
}

// ---- form lines

// "1,2,3,4": distinct numbers 1 to 4; false for anything else.
bool ParseDimensions(const std::string &text, std::vector<int> &dimensions)
{
    dimensions.clear();
    std::istringstream in(text);
    std::string item;
    // getline gives no empty item after a final comma: "1,2," yields 1 and 2, and the return below
    // catches the comma. An inner gap as in "1,,2" does yield an empty item, refused by its size.
    while (std::getline(in, item, ',')) {
        if (item.size() != 1 || item[0] < '1' || item[0] > '4') {
            return false;
        }
        int dimension = item[0] - '0';
        if (std::find(dimensions.begin(), dimensions.end(), dimension) != dimensions.end()) {
            return false;
        }
        dimensions.push_back(dimension);
    }
    // The emptiness test comes first because back() must not be called on an empty text, which
    // leaves no dimensions.
    return !dimensions.empty() && text.back() != ',';
}

bool ParseFormLine(const std::vector<std::string> &words, int lineNumber, FormManifest &form, std::string &error)
{
    // A space inside the dimensions splits them, so "1, 2" makes six words and fails here.
    if (words.size() != 5) {
        return Fail(error, lineNumber, "'form' takes an ability, a module, a form name and its dimensions");
    }
    form.abilityName = words[1];
    form.moduleName = words[2];
    form.formName = words[3];
    if (!ParseDimensions(words[4], form.dimensions)) {
        return Fail(error, lineNumber, "form dimensions '" + words[4] + "' are not distinct numbers 1 to 4 ("
            "1,2,3,4)");
    }
    return true;
}

// ---- permission and system-app lines

bool ParseGrantLine(const std::vector<std::string> &words, int lineNumber, BundleManifest &manifest,
    std::string &error)
{
    // The caller passes two keys, so whatever is not "system-app" is handled as a permission
    // below.
    if (words[0] == "system-app") {
        if (words.size() != 1) {
            return Fail(error, lineNumber, "'system-app' takes no value");
        }
        if (manifest.systemApp) {
            return Fail(error, lineNumber, "'system-app' given twice");
        }
        manifest.systemApp = true;
        return true;
    }
    if (words.size() != 2) {
        return Fail(error, lineNumber, "'permission' takes one name");
    }
    auto &permissions = manifest.permissions;
    if (std::find(permissions.begin(), permissions.end(), words[1]) != permissions.end()) {
        return Fail(error, lineNumber, "permission '" + words[1] + "' given twice");
    }
    permissions.push_back(words[1]);
    return true;
}

// Each form's ability is a declared service.
bool CheckForms(const BundleManifest &manifest, const std::vector<int> &lines, std::string &error)
{
    // Entry i of `lines` is the line of form i, so both lists must grow together. The check waits
    // for the whole text, since a form may stand above its ability.
    for (size_t i = 0; i < manifest.forms.size(); ++i) {
        const std::string &name = manifest.forms[i].abilityName;
        const AbilityManifest *ability = manifest.FindAbility(name);
        if (ability == nullptr || ability->type != AbilityType::SERVICE) {
            return Fail(error, lines[i], "form ability '" + name + "' is no service of the bundle");
        }
    }
    return true;
}
}  // namespace

// The reverse of ParseDimensions: {1, 3} gives "1,3", and an empty list gives "".
std::string FormDimensionsText(const std::vector<int> &dimensions)
{
    std::string text;
    for (int dimension : dimensions) {
        text += (text.empty() ? "" : ",") + std::to_string(dimension);
    }
    return text;
}

// The pointer goes into `abilities`, so it lasts until that vector changes or the manifest ends.
// Null when no name matches.
const AbilityManifest *BundleManifest::FindAbility(const std::string &name) const
{
    for (const auto &ability : abilities) {
        if (ability.name == name) {
            return &ability;
        }
    }
    return nullptr;
}

const char *AbilityTypeName(AbilityType type)
{
    for (const auto &entry : TYPE_NAMES) {
        if (entry.type == type) {
            return entry.name;
        }
    }
    return "unknown";
}

const char *LaunchModeName(LaunchMode mode)
{
    for (const auto &entry : MODE_NAMES) {
        if (entry.mode == mode) {
            return entry.name;
        }
    }
    return "unknown";
}

bool ParseBundleManifest(const std::string &text, BundleManifest &manifest, std::string &error)
{
    BundleManifest result;
    std::set<std::string> names;
    std::vector<int> formLines;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        auto words = Words(line);
        // A '#' counts at the start of the first word; later in a line it is an ordinary
        // character.
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        const std::string &key = words[0];
        if (key == "deliverable" || key == "bundle" || key == "library") {
            if (words.size() != 2) {
                return Fail(error, lineNumber, "'" + key + "' takes one value");
            }
            std::string &field = key == "deliverable" ? result.deliverable
                : key == "bundle" ? result.bundleName : result.libraryPath;
            // Empty stands for not given yet, which works because a word has at least one
            // character.
            if (!field.empty()) {
                return Fail(error, lineNumber, "'" + key + "' given twice");
            }
            field = words[1];
        } else if (key == "ability") {
            constexpr const char *URI_PREFIX = "uri=";
            std::optional<std::string> uri;
            // The URI is taken off the end before the options are read, so ParseAbilityOptions
            // sees only the rest. "ability Store data uri=x" has four words, gives "x" and leaves
            // three. A URI followed by another word stays in and fails as an unknown option.
            if (words.size() > 3 && words.back().compare(0, 4, URI_PREFIX) == 0) {
                uri = words.back().substr(4);
                words.pop_back();
            }
            if (words.size() < 3) {
                return Fail(error, lineNumber,
                    "'ability' takes a name, a kind, an optional launch mode, an optional visibility and an "
                    "optional uri=TEXT");
            }
            AbilityManifest ability;
            ability.name = words[1];
            auto type = std::find_if(std::begin(TYPE_NAMES), std::end(TYPE_NAMES),
                [&](const TypeName &entry) { return words[2] == entry.name; });
            if (type == std::end(TYPE_NAMES)) {
                return Fail(error, lineNumber, "unknown ability kind '" + words[2] + "' (page, service or data)");
            }
            ability.type = type->type;
            std::string problem;
            if (!ParseAbilityOptions(words, ability, problem)) {
                return Fail(error, lineNumber, problem);
            }
            ability.uri = uri;
            if (!names.insert(ability.name).second) {
                return Fail(error, lineNumber, "ability '" + ability.name + "' given twice");
            }
            result.abilities.push_back(ability);
        } else if (key == "permission" || key == "system-app") {
            if (!ParseGrantLine(words, lineNumber, result, error)) {
                return false;
            }
        } else if (key == "form") {
            FormManifest form;
            if (!ParseFormLine(words, lineNumber, form, error)) {
                return false;
            }
            result.forms.push_back(form);
            formLines.push_back(lineNumber);
        } else {
            return Fail(error, lineNumber, "unknown entry '" + key + "'");
        }
    }
    // There is no line to name here, as these entries are missing from the whole text. A missing
    // 'deliverable' is accepted.
    if (result.bundleName.empty() || result.libraryPath.empty() || result.abilities.empty()) {
        error = "a manifest needs 'bundle', 'library' and at least one 'ability'";
        return false;
    }
    if (!CheckForms(result, formLines, error)) {
        return false;
    }
    // Reached after every check, so on failure the caller's manifest is unchanged.
    manifest = std::move(result);
    return true;
}

bool ReadBundleManifest(const std::string &path, BundleManifest &manifest, std::string &error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!ParseBundleManifest(text.str(), manifest, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

std::string FormatBundleManifest(const BundleManifest &manifest)
{
    std::ostringstream out;
    if (!manifest.deliverable.empty()) {
        out << "deliverable " << manifest.deliverable << "\n";
    }
    out << "bundle " << manifest.bundleName << "\n";
    out << "library " << manifest.libraryPath << "\n";
    for (const auto &ability : manifest.abilities) {
        // The launch mode is written even when it is standard. The URI goes last, the one place
        // where the parser looks for it.
        out << "ability " << ability.name << " " << AbilityTypeName(ability.type) << " "
            << LaunchModeName(ability.launchMode);
        if (!ability.visible) {
            out << " " << INVISIBLE;
        }
        if (ability.uri) {
            out << " uri=" << *ability.uri;
        }
        out << "\n";
    }
    for (const auto &permission : manifest.permissions) {
        out << "permission " << permission << "\n";
    }
    if (manifest.systemApp) {
        out << "system-app\n";
    }
    for (const auto &form : manifest.forms) {
        out << "form " << form.abilityName << " " << form.moduleName << " " << form.formName << " "
            << FormDimensionsText(form.dimensions) << "\n";
    }
    return out.str();
}

std::vector<std::string> ListBundleManifests(const std::string &directory)
{
    std::vector<std::string> paths;
    DIR *dir = opendir(directory.c_str());
    if (dir == nullptr) {
        // A directory that cannot be opened gives an empty list, like one without manifests.
        return paths;
    }
    const std::string suffix = ".bundle";
    while (dirent *entry = readdir(dir)) {
        std::string name = entry->d_name;
        // Strictly longer than the suffix, so a file named just ".bundle" is left out.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            paths.push_back(directory + "/" + name);
        }
    }
    closedir(dir);
    // readdir promises no order; sorting keeps the list stable for the same files.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string DefaultBundleDirectory()
{
    const char *fromEnvironment = std::getenv("QOVA_BUNDLE_DIR");
    // A variable set to nothing counts as not set.
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        return fromEnvironment;
    }
#ifdef QOVA_BUILD_BUNDLE_DIR
    return QOVA_BUILD_BUNDLE_DIR;
#else
    // Relative, so it depends on the working directory.
    return "bundles";
#endif
}

}  // namespace Platform
}  // namespace QOVA
