// Intent cases: parameter presence, replacement and removal.
#include "boxed_values.h"
#include "second_ability.h"
#include "second_ability_param_cases.h"
#include "want_params.h"

namespace QOVA {
namespace AppExecFwk {

using AAFwk::Want;
using AAFwk::WantParams;
using namespace SecondCases;

namespace {

// Checks how parameters appear in and disappear from a want: plain HasParameter lookups,
// ReplaceParams with either a WantParams map or another want, and RemoveParam. Each case starts
// from a fresh want, folds its conditions into one bool and passes it to Report. MapOf supplies
// one-entry maps, and EachKeyPresentAfter drives three-key cases by running a caller's step and
// then looking the key up.
constexpr int KEYS = 3;
const std::string KEY1 = "key1";
const std::string KEY2 = "key2";

// A map holding `key` with the boxed string `value`.
WantParams MapOf(const std::string &key, const std::string &value)
{
    WantParams params;
    params.SetParam(key, AAFwk::String::Box(value));
    return params;
}

// Runs `step` for key0, key1 and key2 in turn; after each step the key must
// be present, until the first one that is not (the steps go on).
template <typename Step>
bool EachKeyPresentAfter(const Want &want, Step step)
{
    // The step changes the want through its own captured reference, so it must write to the same
    // object that is passed here as const.
    bool verdict = true;
    for (int i = 0; i < KEYS; i++) {
        const std::string key = Numbered(PARAM_KEY, i);
        step(key);
        if (verdict) {
            verdict = want.HasParameter(key);
        }
    }
    return verdict;
}

}  // namespace

void SecondAbility::WantHasParameterCase1(int code)
{
    Want want;
    Report(code, !want.HasParameter(PARAM_KEY));
}

// A stored parameter must not make a different key look present.
void SecondAbility::WantHasParameterCase2(int code)
{
    Want want;
    want.SetParam(KEY1, PARAM_VALUE);
    Report(code, !want.HasParameter(PARAM_KEY));
}

void SecondAbility::WantHasParameterCase3(int code)
{
    Want want;
    want.SetParam(PARAM_KEY, PARAM_VALUE);
    Report(code, want.HasParameter(PARAM_KEY));
}

// The check before the removal matters: without it, a SetParam that stored nothing would also end
// with the key absent.
void SecondAbility::WantHasParameterCase4(int code)
{
    Want want;
    want.SetParam(PARAM_KEY, PARAM_VALUE);
    const bool before = want.HasParameter(PARAM_KEY);
    want.RemoveParam(PARAM_KEY);
    Report(code, before && !want.HasParameter(PARAM_KEY));
}

void SecondAbility::WantHasParameterCase5(int code)
{
    Want want;
    Report(code, EachKeyPresentAfter(want, [&want](const std::string &key) { want.SetParam(key, PARAM_VALUE); }));
}

void SecondAbility::WantReplaceParamsWantParamsCase1(int code)
{
    Want want;
    WantParams empty;
    want.ReplaceParams(empty);
    Report(code, want.GetParams().IsEmpty());
}

// The key must be seen first, so that its absence afterwards is the work of the empty replacement.
void SecondAbility::WantReplaceParamsWantParamsCase2(int code)
{
    Want want;
    want.SetParams(MapOf(PARAM_KEY, PARAM_VALUE));
    const bool before = want.HasParameter(PARAM_KEY);
    WantParams empty;
    want.ReplaceParams(empty);
    Report(code, before && !want.HasParameter(PARAM_KEY));
}

void SecondAbility::WantReplaceParamsWantParamsCase3(int code)
{
    Want want;
    WantParams params = MapOf(PARAM_KEY, PARAM_VALUE);
    want.ReplaceParams(params);
    Report(code, want.HasParameter(PARAM_KEY));
}

// The second replacement must drop key1, which shows that the new map takes the place of the old
// one and is not merged into it.
void SecondAbility::WantReplaceParamsWantParamsCase4(int code)
{
    Want want;
    WantParams first = MapOf(KEY1, "value1");
    WantParams second = MapOf(KEY2, "value2");
    want.ReplaceParams(first);
    want.ReplaceParams(second);
    Report(code, !want.HasParameter(KEY1) && want.HasParameter(KEY2));
}

// Each map holds just the current key, and only that key is looked up after its replacement.
void SecondAbility::WantReplaceParamsWantParamsCase5(int code)
{
    Want want;
    Report(code, EachKeyPresentAfter(want, [&want](const std::string &key) {
        WantParams params = MapOf(key, PARAM_VALUE);
        want.ReplaceParams(params);
    }));
}

void SecondAbility::WantReplaceParamsWantCase1(int code)
{
    Want want;
    Want other;
    want.ReplaceParams(other);
    Report(code, want.GetParams().IsEmpty());
}

void SecondAbility::WantReplaceParamsWantCase2(int code)
{
    Want want;
    Want other;
    other.SetParam(PARAM_KEY, PARAM_VALUE);
    want.ReplaceParams(other);
    Report(code, want.HasParameter(PARAM_KEY));
}

// Replacing from a want without parameters must clear the parameter the target had.
void SecondAbility::WantReplaceParamsWantCase3(int code)
{
    Want want;
    Want other;
    want.SetParam(PARAM_KEY, PARAM_VALUE);
    want.ReplaceParams(other);
    Report(code, !want.HasParameter(PARAM_KEY));
}

void SecondAbility::WantReplaceParamsWantCase4(int code)
{
    Want want;
    Want other;
    want.SetParam(KEY1, PARAM_VALUE);
    other.SetParam(KEY2, PARAM_VALUE);
    want.ReplaceParams(other);
    Report(code, !want.HasParameter(KEY1) && want.HasParameter(KEY2));
}

// The source want is never cleared, so it gathers keys and the replacements carry one, two and
// then three entries.
void SecondAbility::WantReplaceParamsWantCase5(int code)
{
    Want want;
    Want other;
    Report(code, EachKeyPresentAfter(want, [&want, &other](const std::string &key) {
        other.SetParam(key, PARAM_VALUE);
        want.ReplaceParams(other);
    }));
}

// Removing a key that was never set must leave it absent.
void SecondAbility::WantRemoveParamCase1(int code)
{
    Want want;
    want.RemoveParam(PARAM_KEY);
    Report(code, !want.HasParameter(PARAM_KEY));
}

// Set, look up, remove and look up again is the sequence of WantHasParameterCase4, so that body
// runs under this case's code.
void SecondAbility::WantRemoveParamCase2(int code)
{
    WantHasParameterCase4(code);
}

void SecondAbility::WantRemoveParamCase3(int code)
{
    Want want;
    bool verdict = true;
    for (int i = 0; i < KEYS; i++) {
        const std::string key = Numbered(PARAM_KEY, i);
        want.SetParam(key, PARAM_VALUE);
        // Once verdict is false this is false too and the lookup is skipped, but the set and the
        // removal still run for the remaining keys.
        const bool before = verdict && want.HasParameter(key);
        want.RemoveParam(key);
        if (verdict) {
            verdict = before && !want.HasParameter(key);
        }
    }
    Report(code, verdict);
}

}  // namespace AppExecFwk
}  // namespace QOVA
