/*
 * Walks through a chain of abilities, one step per ability. The want brings comma-separated lists
 * of bundles and abilities; a step takes the first of each, starts that pair with the rest, and
 * ends the current ability if the return text names it. GetWantInfo must fill the fields before
 * Follow, which uses them up and clears them.
 */
#include "kit_start_chain.h"

#include "ability.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
// Plain literals: this file has no static initialiser.
constexpr const char *SHOULD_RETURN = "shouldReturn";
constexpr const char *TARGET_BUNDLE = "targetBundle";
constexpr const char *TARGET_ABILITY = "targetAbility";
constexpr const char *LIST_SEPARATOR = ",";
}  // namespace

void KitStartChain::GetWantInfo(const AAFwk::Want &want)
{
    AAFwk::Want copy(want);
    shouldReturn_ = copy.GetStringParam(SHOULD_RETURN);
    targetBundle_ = copy.GetStringParam(TARGET_BUNDLE);
    targetAbility_ = copy.GetStringParam(TARGET_ABILITY);
}

// Cuts the first piece off list, so repeated calls walk through it: "a,b" returns "a" and leaves
// "b"; the next call returns "b" and leaves nothing.
std::string KitStartChain::Split(std::string &list, std::string separator)
{
    if (list.empty() || separator.empty()) {
        return std::string();
    }
    const size_t at = list.find(separator);
    if (at == std::string::npos) {
        std::string first;
        first.swap(list);
        return first;
    }
    std::string first = list.substr(0, at);
    list = list.substr(at + separator.size());
    return first;
}

void KitStartChain::Clear()
{
    shouldReturn_.clear();
    targetBundle_.clear();
    targetAbility_.clear();
}

void KitStartChain::Follow(Ability &ability)
{
    const std::string bundle = Split(targetBundle_, LIST_SEPARATOR);
    const std::string abilityName = Split(targetAbility_, LIST_SEPARATOR);
    if (!bundle.empty() && !abilityName.empty()) {
        AAFwk::Want want;
        want.SetElementName(bundle, abilityName);
        want.SetParam(SHOULD_RETURN, shouldReturn_);
        // The rest travels only as pairs; when either list has run out, the next ability gets no
        // targets and the chain ends there.
        if (!targetBundle_.empty() && !targetAbility_.empty()) {
            want.SetParam(TARGET_BUNDLE, targetBundle_);
            want.SetParam(TARGET_ABILITY, targetAbility_);
        }
        ability.StartAbility(want);
    }
    if (shouldReturn_.find(ability.GetAbilityName()) != std::string::npos) {
        ability.TerminateAbility();
    }
    Clear();
}

}  // namespace AppExecFwk
}  // namespace QOVA
