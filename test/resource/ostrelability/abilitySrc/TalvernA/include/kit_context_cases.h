// The context-getter cases of the kit A and kit B pages.
//
// All three pages (kit A's MainAbility and SecondAbility, kit B's
// MainAbility) have the same 52 cases: the same interface indices (181-186,
// 188, 192-194, 196-206), lists of the same lengths and the same case names
// at the same positions (GetApplicationInfoCase1 ... GetKivModuleInfoCase3;
// the table is in kit_context_cases.cpp). A page says only which positions
// have a body and which behaviour each body has (KitContextBodies); every
// other position is an empty case that publishes nothing.
//
// Every case logs "<ability>::<case name>". A case that reports publishes
// once, on the page's response event with the command's code:
//   A  the application information's name ("" when null)
//   T  the interface's text getter (GetCacheDir, GetBundleName, ...), as given
//   P  the process information's process name ("" when null)
//   M  the element name's bundle name ("" when null)
//   K  the module information's module name ("" when null)
//   N  "1" when the interface's getter (GetBundleManager, GetContext,
//      GetAbilityManager) gave an object, else "0"
//   E  "1" when GetApplicationContext gave an object, else ""
//   D1 GetDir("getDir", 0); D2 the second of two such calls
//   S1 starts SecondAbility of "com.qova.ostrl.AppKitA" with the int
//      parameter "operator" 0; no report. S2 then also MainAbility of
//      "com.qova.ostrl.AppKitB", the same want re-addressed
//   R1 starts SecondAbility of "com.qova.ostrl.AppKitA" with request code
//      1, reports "startAbility"; R2 the same for kit B's MainAbility
//   X  terminates the page, then reports "TerminateAbility"
//   C  the calling ability's URI ("" when none); B the calling bundle
//   C3 the calling ability's URI, nothing when there is none; B3 the calling
//      bundle. Both through the page's latch: they report only while it is 0
//      or equal to the command's code, and set it to that code.
// Results of starts and terminations are not looked at.
#ifndef TALVERN_A_KIT_CONTEXT_CASES_H
#define TALVERN_A_KIT_CONTEXT_CASES_H

#include <cstddef>
#include <string>
#include <utility>

#include "ability.h"
#include "app_log_wrapper.h"
#include "kit_command.h"
#include "kit_plain_ability.h"

namespace QOVA {
namespace AppExecFwk {

enum class KitContextCase { NONE, A, T, P, M, K, N, E, D1, D2, S1, S2, R1, R2, X, C, B, C3, B3 };

// A page's bodies for one interface, by position (NONE: empty case).
// Positions past the interface's list are not read.
struct KitContextBodies {
    int index;
    KitContextCase at[3];
};

// The page's response event and where its result, back-key and new-want
// reports go (code 0).
struct KitContextEvents {
    std::string response;
    std::string abilityResult;
    std::string backPressed;
    std::string newWant;
};

// The 52 cases of `ability`: every position of every interface, with the
// bodies in `bodies[0 .. count)`. `latch` is the page's latch for C3 and B3
// (may be null when it has neither). The table refers to `ability` and
// `latch`, which must outlive it.
KitCaseTable MakeKitContextCaseTable(Ability &ability, const std::string &abilityName, const std::string &response,
    const KitContextBodies *bodies, size_t count, int *latch);

// A kit A or kit B page: the plain page with the context cases and the
// reports of OnAbilityResult (the result want's URI), OnBackPressed (empty
// text) and OnNewWant (the new want's URI), each after the base callback.
template <typename Derived>
class KitContextPage : public KitPlainAbility<Derived> {
protected:
    using Base = KitPlainAbility<Derived>;

    KitContextPage(KitAbilityNames names, KitContextEvents events) : Base(std::move(names)), events_(std::move(events))
    {
    }

    // Fills the case table; called by the page's constructor.
    template <size_t N>
    void FillCases(const KitContextBodies (&bodies)[N], int *latch = nullptr)
    {
        this->mapStKitFunc_ =
            MakeKitContextCaseTable(*this, this->Names().abilityName, events_.response, bodies, N, latch);
    }

    void OnBackPressed() override
    {
        APP_LOGI("%{public}s::OnBackPressed", this->Names().abilityName.c_str());
        Ability::OnBackPressed();
        TestUtils::PublishEvent(events_.backPressed, 0, "");
    }

    void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData) override
    {
        APP_LOGI("%{public}s::OnAbilityResult", this->Names().abilityName.c_str());
        Ability::OnAbilityResult(requestCode, resultCode, resultData);
        TestUtils::PublishEvent(events_.abilityResult, 0, resultData.ToUri());
    }

    void OnNewWant(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s::OnNewWant", this->Names().abilityName.c_str());
        Ability::OnNewWant(want);
        TestUtils::PublishEvent(events_.newWant, 0, want.ToUri());
    }

private:
    KitContextEvents events_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_A_KIT_CONTEXT_CASES_H
