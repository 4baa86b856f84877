// The test pages' commands on starts, callers, missions and the context
// getters (test_events.h lists them). Each runs on the delivery thread and
// reports what it saw.
#include <cstdlib>
#include <sstream>
#include <vector>

#include "application_info.h"
#include "data_ability_helper.h"
#include "element_name.h"
#include "sleep_clock.h"
#include "uri.h"
#include "values_bucket.h"
#include "test_page.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

std::string UriOf(const std::shared_ptr<ElementName> &element)
{
    // The fallback keeps an empty pointer from being dereferenced, so the getters and the "caller"
    // command can pass on whatever pointer they got.
    return element ? element->GetURI() : std::string("(none)");
}

// Each getter of the context as text; "(none)" for an empty pointer.
struct Getter {
    const char *name;
    // A plain function pointer: a lambda converts to it as long as it captures nothing, which is
    // why the page comes in as an argument.
    std::string (*read)(TestPage &page);
};
// The "getters" command walks this table from top to bottom, so the order here is the order of the
// reports, and a new entry adds a report without a change in RunCommand.
const Getter GETTERS[] = {
    {"ApplicationInfo", [](TestPage &p) {
         auto info = p.GetApplicationInfo();
         return info ? info->name + "," + info->bundleName : std::string("(none)");
     }},
    {"KivModuleInfo", [](TestPage &p) {
         auto info = p.GetKivModuleInfo();
         return info ? info->name + "," + info->moduleName : std::string("(none)");
     }},
    {"DataDir", [](TestPage &p) { return p.GetDataDir(); }},
    {"CacheDir", [](TestPage &p) { return p.GetCacheDir(); }},
    {"CodeCacheDir", [](TestPage &p) { return p.GetCodeCacheDir(); }},
    {"DatabaseDir", [](TestPage &p) { return p.GetDatabaseDir(); }},
    {"Dir", [](TestPage &p) {
         // Asks twice with the same arguments and gives the path when both answers agree; a
         // directory that changes between calls shows as "(differs)".
         std::string first = p.GetDir("getDir", 0);
         return first == p.GetDir("getDir", 0) ? first : std::string("(differs)");
     }},
    {"PreferencesDir", [](TestPage &p) { return p.GetPreferencesDir(); }},
    {"BundleCodePath", [](TestPage &p) { return p.GetBundleCodePath(); }},
    {"BundleResourcePath", [](TestPage &p) { return p.GetBundleResourcePath(); }},
    {"AppType", [](TestPage &p) { return p.GetAppType(); }},
    {"BundleManager", [](TestPage &p) { return std::string(p.GetBundleManager() ? "object" : "(none)"); }},
    {"ApplicationContext", [](TestPage &p) {
         auto context = p.GetApplicationContext();
         return context ? context->GetBundleName() + "," + UriOf(context->GetElementName()) : std::string("(none)");
     }},
    {"ElementName", [](TestPage &p) { return UriOf(p.GetElementName()); }},
    {"CallingAbility", [](TestPage &p) { return UriOf(p.GetCallingAbility()); }},
    {"CallingBundle", [](TestPage &p) { return p.GetCallingBundle(); }},
    {"DisplayOrientation", [](TestPage &p) { return std::to_string(p.GetDisplayOrientation()); }},
    {"IsFirstInMission", [](TestPage &p) { return std::string(p.IsFirstInMission() ? "true" : "false"); }},
};

AAFwk::Want WantFor(const std::string &bundle, const std::string &ability)
{
    AAFwk::Want want;
    want.SetElementName(bundle, ability);
    return want;
}

}  // namespace

std::vector<std::string> CommandWords(const std::string &command)
{
    std::istringstream in(command);
    std::vector<std::string> words;
    // Extraction skips runs of blanks, so no word is empty: "start  B A" gives three words, and an
    // empty or blank command gives none.
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// True means that the command was recognised, not that its call succeeded; the outcome is in the
// report. The word count is part of the match for several verbs: "start B" has two words instead
// of three and falls through to the final false.
bool TestPage::RunCommand(const std::string &command)
{
    const auto words = CommandWords(command);
    if (words.empty()) {
        return false;
    }
    const std::string &verb = words[0];
    if (verb == "getters") {
        for (const auto &getter : GETTERS) {
            Report(std::string("get ") + getter.name + "=" + getter.read(*this));
        }
    } else if (verb == "caller") {
        Report("caller " + UriOf(GetCallingAbility()) + " bundle=" + GetCallingBundle());
    } else if (verb == "colour") {
        // The mode is the platform part's: a copy sets it for the original.
        int before = GetColorMode();
        TestPage copy;
        // The mode is set on the copy, but both reported values are read from this page. With mode
        // 0 before, "colour 1" reports "colour 0 1" when the two share the mode. A missing number
        // counts as 0.
        copy = *this;
        copy.SetColorMode(words.size() > 1 ? std::atoi(words[1].c_str()) : 0);
        Report("colour " + std::to_string(before) + " " + std::to_string(GetColorMode()));
    } else if (verb == "first") {
        Report(std::string("first ") + (IsFirstInMission() ? "true" : "false"));
    } else if (verb == "remove-mission") {
        // Makes no report of its own, unlike the other verbs, so its effect has to be read
        // elsewhere, for instance from the lifecycle reports.
        TerminateAndRemoveMission();
    } else if (verb == "start" && words.size() == 3) {
        Report("started " + std::to_string(StartAbility(WantFor(words[1], words[2]))));
    } else if (verb == "start-context" && words.size() == 3) {
        Report("started " + std::to_string(GetContext()->StartAbility(WantFor(words[1], words[2]), -1)));
    } else if (verb == "stop" && words.size() == 3) {
        // The result is a yes or no here, reported as 1 or 0, where the start commands report a
        // result code.
        Report(std::string("stopped ") + (StopAbility(WantFor(words[1], words[2])) ? "1" : "0"));
    } else if (verb == "insert" && words.size() == 2) {
        auto helper = DataAbilityHelper::Creator(GetContext());
        // Without a helper, Insert is not called and -2 is reported in place of its result.
        Report("inserted " + std::to_string(helper ? helper->Insert(Uri(words[1]), NativeRdb::ValuesBucket()) : -2));
    } else if (verb == "busy-main") {
        // Holds the main thread in N sleeps of 1 s through the clock.
        const int sleeps = words.size() > 1 ? std::atoi(words[1].c_str()) : 1;
        // The task may run after this command has returned, so the count is captured by value,
        // while the page is captured by pointer and must still exist then. "busy-main 3" reports
        // "main busy" once and then sleeps three times.
        mainHandler_->PostTask([this, sleeps] {
            Report("main busy");
            for (int i = 0; i < sleeps; ++i) {
                SleepClock::SleepFor(std::chrono::seconds(1));
            }
        });
    } else if (verb == "start-for-result" && words.size() == 4) {
        Report("started " +
            std::to_string(StartAbilityForResult(WantFor(words[1], words[2]), std::atoi(words[3].c_str()))));
    } else if (verb == "start-setting" && words.size() == 3) {
        auto setting = AAFwk::AbilityStartSetting::GetEmptySetting();
        Report("started " + std::to_string(StartAbility(WantFor(words[1], words[2]), *setting)));
    } else if (verb == "start-all" && words.size() % 2 == 1) {
        std::vector<AAFwk::Want> wants;
        // The verb plus pairs makes an odd count: "start-all B1 A1 B2 A2" has five words, and i
        // takes 1 and 3. The verb alone also passes and hands over an empty list.
        for (size_t i = 1; i + 1 < words.size(); i += 2) {
            wants.push_back(WantFor(words[i], words[i + 1]));
        }
        // The report after this call says that it returned; it carries no result code.
        StartAbilities(wants);
        Report("started all");
    } else {
        return false;
    }
    return true;
}

}  // namespace AppExecFwk
}  // namespace QOVA
