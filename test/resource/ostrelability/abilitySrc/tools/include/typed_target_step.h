// The typed target step of the visibility bundles' pages and services, the
// base those classes share, and the connection callback they connect with.
//
// The step acts on the first entries of three parallel comma lists held by
// its ability: "type" (the kinds of the targets), "targetBundle" and
// "targetAbility". It cuts the first entry off each list, in this order (each
// list keeps its rest); when one of the three first entries is empty it does
// nothing more. Otherwise it builds a want addressed to (bundle, ability),
// carrying the three rests as the string parameters "targetBundle",
// "targetAbility" and "type" only when all three rests are non-empty, and
// hands the kind, the bundle, the ability and the want to the caller's act
// (start a page, connect to a service, insert into a data ability, or a kind
// of the caller's own). In every case it ends by emptying the three lists:
// what was not handed on is lost. Kinds are matched exactly ("Page",
// "Service", "Data"). Nothing of the step reports or logs; refused requests
// show only as reports the target never sends.
//
// TypedTargetAbility is the Ability with the three lists right after the
// base (empty at creation), filled by GetWantInfo and emptied by each step,
// so only the first step after a fill can act.
//
// AbilityConnectCallback only logs its two callbacks; it keeps nothing. It
// is owned through strong references only: the last one deletes it.
//
// Header only: every deliverable compiles its own copy. Plain literals: no
// static initialiser.
#ifndef OSTREL_TOOLS_TYPED_TARGET_STEP_H
#define OSTREL_TOOLS_TYPED_TARGET_STEP_H

#include <memory>
#include <new>
#include <string>
#include <utility>

#include "ability.h"
#include "ability_connect_callback_stub.h"
#include "app_log_wrapper.h"
#include "data_ability_helper.h"
#include "lifecycle_steps.h"
#include "stpageabilityevent.h"
#include "uri.h"
#include "values_bucket.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityConnectCallback : public AAFwk::AbilityConnectionStub {
public:
    void OnAbilityConnectDone(const ElementName &, const sptr<IRemoteObject> &, int resultCode) override
    {
        APP_LOGI("AbilityConnectCallback::OnAbilityConnectDone:resultCode = %{public}d", resultCode);
    }
    void OnAbilityDisconnectDone(const ElementName &, int resultCode) override
    {
        APP_LOGI("AbilityConnectCallback::OnAbilityDisconnectDone:resultCode = %{public}d", resultCode);
    }
};

namespace TypedTargetStep {

constexpr const char *TYPE = "type";
constexpr const char *TARGET_BUNDLE = "targetBundle";
constexpr const char *TARGET_ABILITY = "targetAbility";
constexpr const char *LIST_SEPARATOR = ",";
constexpr const char *PAGE = "Page";
constexpr const char *SERVICE = "Service";
constexpr const char *DATA = "Data";
constexpr const char *DATA_URI_PREFIX = "dataability:///";

// `act(kind, bundle, ability, want)` for the first target, then the lists
// are empty.
template <class Act>
void Run(std::string &type, std::string &targetBundle, std::string &targetAbility, Act &&act)
{
    const std::string bundle = LifecycleSteps::Split(targetBundle, LIST_SEPARATOR);
    const std::string ability = LifecycleSteps::Split(targetAbility, LIST_SEPARATOR);
    const std::string kind = LifecycleSteps::Split(type, LIST_SEPARATOR);
    if (!bundle.empty() && !ability.empty() && !kind.empty()) {
        AAFwk::Want want;
        want.SetElementName(bundle, ability);
        if (!targetBundle.empty() && !targetAbility.empty() && !type.empty()) {
            want.SetParam(TARGET_BUNDLE, targetBundle);
            want.SetParam(TARGET_ABILITY, targetAbility);
            want.SetParam(TYPE, type);
        }
        act(kind, bundle, ability, want);
    }
    type = "";
    targetBundle = "";
    targetAbility = "";
}

// "Data": an empty bucket inserted into "dataability:///<bundle>.<ability>"
// through a helper of the ability's context, when one can be made; with
// `release`, the helper is released after the insert. The helper goes at
// the end of the call.
inline void InsertData(Ability &caller, const std::string &bundle, const std::string &ability, bool release)
{
    const Uri uri(DATA_URI_PREFIX + bundle + "." + ability);
    std::shared_ptr<DataAbilityHelper> helper = DataAbilityHelper::Creator(caller.GetContext());
    if (helper == nullptr) {
        return;
    }
    helper->Insert(uri, NativeRdb::ValuesBucket());
    if (release) {
        helper->Release();
    }
}

// A new connection callback, or null when it cannot be allocated.
inline sptr<AbilityConnectCallback> NewConnectCallback()
{
    try {
        return sptr<AbilityConnectCallback>(new (std::nothrow) AbilityConnectCallback());
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

}  // namespace TypedTargetStep

class TypedTargetAbility : public Ability {
public:
    ~TypedTargetAbility() override = default;

    // The three lists from the want's string parameters of their names, in
    // this order, replacing what they held; a missing one reads as "".
    void GetWantInfo(const AAFwk::Want &want)
    {
        type = want.GetStringParam(TypedTargetStep::TYPE);
        targetBundle = want.GetStringParam(TypedTargetStep::TARGET_BUNDLE);
        targetAbility = want.GetStringParam(TypedTargetStep::TARGET_ABILITY);
    }

    std::string Split(std::string &str, std::string pattern)
    {
        return LifecycleSteps::Split(str, pattern);
    }

    // Nothing calls it: the step empties the lists itself.
    void Clear()
    {
        type = "";
        targetBundle = "";
        targetAbility = "";
    }

protected:
    template <class Act>
    void RunTypedTargetStep(Act &&act)
    {
        TypedTargetStep::Run(type, targetBundle, targetAbility, std::forward<Act>(act));
    }

    // A lifecycle report: the count, the ability's name and the word.
    void Report(int code, const std::string &word)
    {
        STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY, code, GetAbilityName() + word);
    }

    std::string type;
    std::string targetBundle;
    std::string targetAbility;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_TOOLS_TYPED_TARGET_STEP_H
