/*
 * Turns a page's list of bodies into a table of callbacks, one for each named position in
 * INTERFACES. MakeKitContextCaseTable looks up the page's behaviour for a position and stores a
 * closure that logs the case and passes it to RunCase, which calls the ability and publishes what
 * it got with the code it was handed. Building the table calls nothing on the ability; that waits
 * until a closure runs. The closures of one table share a single CaseTarget, so C3 and B3 see the
 * same latch whichever of them runs first.
 */
#include "kit_context_cases.h"

#include <map>
#include <memory>

#include "app_log_wrapper.h"
#include "application_info.h"
#include "element_name.h"
#include "process_info.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// Plain literals: this file has no static initialiser.
constexpr const char *KIT_A_BUNDLE = "com.qova.ostrl.AppKitA";
constexpr const char *KIT_B_BUNDLE = "com.qova.ostrl.AppKitB";
constexpr const char *KIT_A_TARGET = "SecondAbility";
constexpr const char *KIT_B_TARGET = "MainAbility";
constexpr const char *DIR_NAME = "getDir";
constexpr int DIR_MODE = 0;
constexpr int START_REQUEST_CODE = 1;
// Must not exceed the size of KitContextBodies::at, because the table builder uses the same
// position to index both that array and Interface::cases.
constexpr size_t MAX_CASES = 3;

using TextGetter = std::string (AbilityContext::*)();
using ObjectProbe = bool (*)(AbilityContext &);

// Reducing the getter's result to a bool lets getters with different return types fit the one
// ObjectProbe signature, which a member pointer like TextGetter could not do.
bool HasBundleManager(AbilityContext &context)
{
    return context.GetBundleManager() != nullptr;
}

bool HasContext(AbilityContext &context)
{
    return context.GetContext() != nullptr;
}

bool HasAbilityManager(AbilityContext &context)
{
    return context.GetAbilityManager() != nullptr;
}

// One interface of the shared table: its cases by position (nullptr past
// its list), and the getter of its T or N bodies.
struct Interface {
    int index;
    // Names must be contiguous from position 0: the builder stops at the first nullptr, so a name
    // placed after one would get no case.
    const char *cases[MAX_CASES];
    TextGetter text;
    ObjectProbe object;
};

// Fifteen interfaces have three cases, one (203) has two and five have one: 45 + 2 + 5 = 52. The
// closures keep references to these elements, so the array needs static storage.
constexpr Interface INTERFACES[] = {
    {181, {"GetApplicationInfoCase1", "GetApplicationInfoCase2", "GetApplicationInfoCase3"}, nullptr, nullptr},
    {182, {"GetCacheDirCase1", "GetCacheDirCase2", "GetCacheDirCase3"}, &AbilityContext::GetCacheDir, nullptr},
    {183, {"GetCodeCacheDirCase1", "GetCodeCacheDirCase2", "GetCodeCacheDirCase3"}, &AbilityContext::GetCodeCacheDir,
        nullptr},
    {184, {"GetDatabaseDirCase1", "GetDatabaseDirCase2", "GetDatabaseDirCase3"}, &AbilityContext::GetDatabaseDir,
        nullptr},
    {185, {"GetDataDirCase1", "GetDataDirCase2", "GetDataDirCase3"}, &AbilityContext::GetDataDir, nullptr},
    {186, {"GetDirCase1", "GetDirCase2", "GetDirCase3"}, nullptr, nullptr},
    {188, {"GetBundleManagerCase1", nullptr, nullptr}, nullptr, &HasBundleManager},
    {192, {"GetBundleCodePathCase1", "GetBundleCodePathCase2", "GetBundleCodePathCase3"},
        &AbilityContext::GetBundleCodePath, nullptr},
    {193, {"GetBundleNameCase1", "GetBundleNameCase2", "GetBundleNameCase3"}, &AbilityContext::GetBundleName,
        nullptr},
    {194, {"GetBundleResourcePathCase1", "GetBundleResourcePathCase2", "GetBundleResourcePathCase3"},
        &AbilityContext::GetBundleResourcePath, nullptr},
    {196, {"GetApplicationContextCase1", nullptr, nullptr}, nullptr, nullptr},
    {197, {"GetCallingAbilityCase1", "GetCallingAbilityCase2", "GetCallingAbilityCase3"}, nullptr, nullptr},
    {198, {"GetContextCase1", nullptr, nullptr}, nullptr, &HasContext},
    {199, {"GetAbilityManagerCase1", nullptr, nullptr}, nullptr, &HasAbilityManager},
    {200, {"GetProcessInfoCase1", "GetProcessInfoCase2", "GetProcessInfoCase3"}, nullptr, nullptr},
    {201, {"GetAppTypeCase1", "GetAppTypeCase2", "GetAppTypeCase3"}, &AbilityContext::GetAppType, nullptr},
    {202, {"GetCallingBundleCase1", "GetCallingBundleCase2", "GetCallingBundleCase3"}, nullptr, nullptr},
    {203, {"StartAbilityCase1", "StartAbilityCase2", nullptr}, nullptr, nullptr},
    {204, {"TerminateAbilityCase1", nullptr, nullptr}, nullptr, nullptr},
    {205, {"GetElementNameCase1", "GetElementNameCase2", "GetElementNameCase3"}, nullptr, nullptr},
    {206, {"GetKivModuleInfoCase1", "GetKivModuleInfoCase2", "GetKivModuleInfoCase3"}, nullptr, nullptr},
};

// What one case acts on.
struct CaseTarget {
    Ability &ability;
    std::string abilityName;
    std::string response;
    int *latch;
};

// Starts `ability` of `bundle` with the int parameter "operator" 0 through
// the one-argument start.
void StartWithOperator(Ability &ability, AAFwk::Want &want, const char *bundle, const char *target)
{
    // Set on every call since the want may come back from an earlier start: in S2 the second call
    // replaces kit A's SecondAbility with kit B's MainAbility.
    want.SetElementName(bundle, target);
    want.SetParam("operator", 0);
    ability.StartAbility(want);
}

// Starts for a result (request code 1); reports "startAbility".
void StartForResult(const CaseTarget &target, const char *bundle, const char *ability, int code)
{
    // The ability name goes before the bundle name here, the reverse of this function's own
    // parameters. Both are strings, so a swap would still compile.
    AAFwk::Want want = TestUtils::MakeWant("", ability, bundle, {});
    // The qualified name selects AbilityContext's two-argument overload and bypasses virtual
    // dispatch, so an override further down the hierarchy is not run.
    target.ability.AbilityContext::StartAbility(want, START_REQUEST_CODE);
    TestUtils::PublishEvent(target.response, code, "startAbility");
}

// True when the latch lets a latched case report for `code`; it then holds
// `code`.
bool TakeLatch(int *latch, int code)
{
    // The first nonzero code claims the latch for good. Starting from 0, code 4 is accepted and
    // stored; a later 4 is accepted again, while 5 or 0 is refused. Code 0 on a fresh latch is
    // accepted but leaves it open. A null latch refuses everything.
    if (latch == nullptr || (*latch != 0 && *latch != code)) {
        return false;
    }
    *latch = code;
    return true;
}

template <typename Info, typename Text>
std::string TextOf(const std::shared_ptr<Info> &info, Text text)
{
    // The text is returned as a string of its own, so it stays valid after the temporary shared
    // pointer passed by the caller is gone.
    return info != nullptr ? text(*info) : std::string();
}

void RunCase(const CaseTarget &target, KitContextCase behaviour, const Interface &interface, int code)
{
    Ability &ability = target.ability;
    auto report = [&target, code](const std::string &data) { TestUtils::PublishEvent(target.response, code, data); };
    // A T or N body on an interface without its getter is an empty case.
    const bool noGetter = (behaviour == KitContextCase::T && interface.text == nullptr) ||
                          (behaviour == KitContextCase::N && interface.object == nullptr);
    // Calling through a null getter would be undefined behaviour. For example, T listed for 181,
    // whose text getter is null, ends up publishing nothing.
    if (noGetter) {
        behaviour = KitContextCase::NONE;
    }
    // There is no default branch, so a new KitContextCase value without a case here would be
    // logged but publish nothing.
    switch (behaviour) {
        case KitContextCase::NONE:
            return;
        case KitContextCase::A:
            return report(TextOf(ability.GetApplicationInfo(), [](const ApplicationInfo &i) { return i.name; }));
        case KitContextCase::T:
            return report((ability.*interface.text)());
        case KitContextCase::P:
            return report(TextOf(ability.GetProcessInfo(), [](const ProcessInfo &i) { return i.GetProcessName(); }));
        case KitContextCase::M:
            return report(TextOf(ability.GetElementName(), [](const ElementName &e) { return e.GetBundleName(); }));
        case KitContextCase::K:
            return report(TextOf(ability.GetKivModuleInfo(), [](const KivModuleInfo &i) { return i.moduleName; }));
        case KitContextCase::N:
            // The bool is promoted to int, which makes the text "1" or "0" rather than "true" or
            // "false".
            return report(std::to_string(interface.object(ability)));
        case KitContextCase::E:
            return report(ability.GetApplicationContext() != nullptr ? "1" : "");
        case KitContextCase::D1:
            return report(ability.GetDir(DIR_NAME, DIR_MODE));
        case KitContextCase::D2:
            ability.GetDir(DIR_NAME, DIR_MODE);
            return report(ability.GetDir(DIR_NAME, DIR_MODE));
        case KitContextCase::S1: {
            AAFwk::Want want;
            return StartWithOperator(ability, want, KIT_A_BUNDLE, KIT_A_TARGET);
        }
        case KitContextCase::S2: {
            AAFwk::Want want;
            StartWithOperator(ability, want, KIT_A_BUNDLE, KIT_A_TARGET);
            return StartWithOperator(ability, want, KIT_B_BUNDLE, KIT_B_TARGET);
        }
        case KitContextCase::R1:
            return StartForResult(target, KIT_A_BUNDLE, KIT_A_TARGET, code);
        case KitContextCase::R2:
            return StartForResult(target, KIT_B_BUNDLE, KIT_B_TARGET, code);
        case KitContextCase::X:
            ability.TerminateAbility();
            return report("TerminateAbility");
        case KitContextCase::C:
            return report(TextOf(ability.GetCallingAbility(), [](const ElementName &e) { return e.GetURI(); }));
        case KitContextCase::B:
            return report(ability.GetCallingBundle());
        case KitContextCase::C3: {
            std::shared_ptr<ElementName> caller = ability.GetCallingAbility();
            // The null test comes first so that a run without a caller does not claim the latch
            // and shut out later codes.
            if (caller != nullptr && TakeLatch(target.latch, code)) {
                report(caller->GetURI());
            }
            return;
        }
        case KitContextCase::B3:
            // Unlike C3, nothing is checked beforehand: an empty calling bundle is still published
            // and still claims the latch.
            if (TakeLatch(target.latch, code)) {
                report(ability.GetCallingBundle());
            }
            return;
    }
}

}  // namespace

KitCaseTable MakeKitContextCaseTable(Ability &ability, const std::string &abilityName, const std::string &response,
    const KitContextBodies *bodies, size_t count, int *latch)
{
    std::map<int, const KitContextBodies *> bodiesByIndex;
    for (size_t i = 0; i < count; i++) {
        // If an interface is listed twice, the later entry wins; an index that INTERFACES lacks is
        // never looked up. The pointers into `bodies` are used only during this call, as the
        // closures copy the behaviour itself.
        bodiesByIndex[bodies[i].index] = &bodies[i];
    }
    // One shared object serves all the closures. It copies the two strings, so the caller's may go
    // away, but only refers to the ability and the latch.
    auto target = std::make_shared<const CaseTarget>(CaseTarget{ability, abilityName, response, latch});
    KitCaseTable table;
    for (const Interface &interface : INTERFACES) {
        auto found = bodiesByIndex.find(interface.index);
        std::vector<std::function<void(int)>> &cases = table[interface.index];
        for (size_t position = 0; position < MAX_CASES && interface.cases[position] != nullptr; position++) {
            KitContextCase behaviour =
                found != bodiesByIndex.end() ? found->second->at[position] : KitContextCase::NONE;
            const char *name = interface.cases[position];
            // `interface` is captured by reference and `name` as a pointer; both lead to static
            // data, so they remain valid however long the table is kept.
            cases.push_back([target, behaviour, &interface, name](int code) {
                APP_LOGI("%{public}s::%{public}s", target->abilityName.c_str(), name);
                RunCase(*target, behaviour, interface, code);
            });
        }
    }
    return table;
}

}  // namespace AppExecFwk
}  // namespace QOVA
