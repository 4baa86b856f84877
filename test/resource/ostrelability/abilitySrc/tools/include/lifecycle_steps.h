// The test steps a lifecycle test page takes on its activation, acting on the
// page and its three start parameters:
//   "shouldReturn"   the names of the pages that end themselves when active
//                    (matched as substrings: any separator, any longer word)
//   "targetBundle"   a bundle name, or in the chained form a list joined by ","
//   "targetAbility"  an ability name, or a list parallel to "targetBundle"
//
// ReadWantInfo takes the three from a start want (missing ones read as "").
// StartChained cuts the first name off both lists (the lists keep the rest)
// and, when both first names are non-empty, starts that ability with
// "shouldReturn" unchanged and, only when both rests are non-empty, the rests
// as its own "targetBundle" and "targetAbility". StartSingle starts the two
// target strings whole (a comma in them is no separator), handing on
// "shouldReturn" only. TerminateIfNamed asks for the page's own termination
// when its name occurs in "shouldReturn". Start and termination results are
// not looked at: the driver sees the outcome in the pages' reports.
//
// Header only and free of the common-event library: the error-test pages,
// which link none, use it too. Plain literals: no static initialiser.
#ifndef OSTREL_TOOLS_LIFECYCLE_STEPS_H
#define OSTREL_TOOLS_LIFECYCLE_STEPS_H

#include <string>

#include "ability.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {
namespace LifecycleSteps {

constexpr const char *SHOULD_RETURN = "shouldReturn";
constexpr const char *TARGET_BUNDLE = "targetBundle";
constexpr const char *TARGET_ABILITY = "targetAbility";
constexpr const char *LIST_SEPARATOR = ",";

// Cuts the first item off `str`: the text before the first `separator`, with
// `str` left holding what follows it; without a separator in it the whole of
// `str`, which becomes empty. An empty `str` or `separator` gives "" and
// leaves `str` as it was.
inline std::string Split(std::string &str, std::string separator)
{
    if (str.empty() || separator.empty()) {
        return std::string();
    }
    const std::string::size_type at = str.find(separator);
    if (at == std::string::npos) {
        std::string first;
        first.swap(str);
        return first;
    }
    std::string first = str.substr(0, at);
    str.erase(0, at + separator.size());
    return first;
}

// Copies `want`, then reads the three parameters from the copy, in order.
inline void ReadWantInfo(const AAFwk::Want &want, std::string &shouldReturn, std::string &targetBundle,
    std::string &targetAbility)
{
    AAFwk::Want copy(want);
    shouldReturn = copy.GetStringParam(SHOULD_RETURN);
    targetBundle = copy.GetStringParam(TARGET_BUNDLE);
    targetAbility = copy.GetStringParam(TARGET_ABILITY);
}

inline void StartChained(Ability &ability, const std::string &shouldReturn, std::string &targetBundle,
    std::string &targetAbility)
{
    const std::string bundle = Split(targetBundle, LIST_SEPARATOR);
    const std::string abilityName = Split(targetAbility, LIST_SEPARATOR);
    if (bundle.empty() || abilityName.empty()) {
        return;
    }
    AAFwk::Want want;
    want.SetElementName(bundle, abilityName);
    want.SetParam(SHOULD_RETURN, shouldReturn);
    if (!targetBundle.empty() && !targetAbility.empty()) {
        want.SetParam(TARGET_BUNDLE, targetBundle);
        want.SetParam(TARGET_ABILITY, targetAbility);
    }
    ability.StartAbility(want);
}

inline void StartSingle(Ability &ability, const std::string &shouldReturn, const std::string &targetBundle,
    const std::string &targetAbility)
{
    if (targetBundle.empty() || targetAbility.empty()) {
        return;
    }
    AAFwk::Want want;
    want.SetElementName(targetBundle, targetAbility);
    want.SetParam(SHOULD_RETURN, shouldReturn);
    ability.StartAbility(want);
}

// True when the termination was asked for.
inline bool TerminateIfNamed(Ability &ability, const std::string &shouldReturn)
{
    if (shouldReturn.find(ability.GetAbilityName()) == std::string::npos) {
        return false;
    }
    ability.TerminateAbility();
    return true;
}

}  // namespace LifecycleSteps
}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_TOOLS_LIFECYCLE_STEPS_H
