// The kit bundle's intent-parameter ability: tests the typed parameter map
// of wants (boxed values and arrays, queries, copies, removal, parcels).
// Commands "WantParams_<interface>_<case>" on
// "requ_com_qova_ostrl_appkit_fifth"; verdicts and the OnActive and OnStop
// reports on "resp_com_qova_ostrl_appkit_fifth".
#ifndef TALVERN_FIFTH_ABILITY_H
#define TALVERN_FIFTH_ABILITY_H

#include <memory>
#include <string>

#include "ability.h"
#include "common_event_manager.h"
#include "kit_command.h"

namespace QOVA {
namespace AppExecFwk {

// Turns command events into runs of numbered test cases on one ability. The subscriber looks up
// the handler for a command's key and passes on the interface index, case index and event code.
// The ability then finds the member to run in its own table by those two indices. The two objects
// point at each other, the ability through a shared pointer and the subscriber through a raw one,
// so the ability has to outlive every delivery.
class FifthAbility;

// The plain command subscriber of FifthAbility: key "WantParams".
class FifthEventSubscriber : public EventFwk::CommonEventSubscriber {
public:
    // `ability` has to be non-null and already able to take commands, because the stored pointer
    // is documented as never null.
    FifthEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, FifthAbility *ability);
    ~FifthEventSubscriber() override;

    // In the plain form, "WantParams_282_0" splits into the key, interface 282 and case 0, while
    // the event code travels separately. "WantParams_282" has too few parts and is dropped without
    // a log line.
    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;

private:
    FifthAbility *fifthAbility_;  // not owned, never null
    // A parsed KitCommand carries a plain pointer to its handler, so entries must stay in place
    // between parsing and the call.
    KitHandlerMap mapTestFunc_;
};

class FifthAbility : public Ability {
public:
    FifthAbility();
    ~FifthAbility() override;

    // Commands can arrive as soon as the subscription exists, so the case table has to be filled
    // before this is called.
    void SubscribeEvent();
    // The dispatcher: runs case `caseIndex` of interface `apiIndex` with `code`.
    void TestWantParams(int apiIndex, int caseIndex, int code);

    // HasParam (282)
    void WantParamsHasParamCase1(int code);
    // The case members share the shape void(int), which lets one table hold them all; the argument
    // is the event code of the command.
    void WantParamsHasParamCase2(int code);
    void WantParamsHasParamCase3(int code);
    void WantParamsHasParamCase4(int code);
    void WantParamsHasParamCase5(int code);
    // IsEmpty (283)
    void WantParamsIsEmptyCase1(int code);
    void WantParamsIsEmptyCase2(int code);
    // Marshalling and Unmarshalling (284)
    void WantParamsMarshallingCase1(int code);
    void WantParamsMarshallingCase2(int code);
    void WantParamsMarshallingCase3(int code);
    void WantParamsMarshallingCase4(int code);
    void WantParamsMarshallingCase5(int code);
    void WantParamsMarshallingCase6(int code);
    void WantParamsMarshallingCase7(int code);
    void WantParamsMarshallingCase8(int code);
    void WantParamsMarshallingCase9(int code);
    void WantParamsMarshallingCase10(int code);
    void WantParamsMarshallingCase11(int code);
    void WantParamsMarshallingCase12(int code);
    void WantParamsMarshallingCase13(int code);
    void WantParamsMarshallingCase14(int code);
    void WantParamsMarshallingCase15(int code);
    void WantParamsMarshallingCase16(int code);
    void WantParamsMarshallingCase17(int code);
    void WantParamsMarshallingCase18(int code);
    // Size (286)
    void WantParamsSizeCase1(int code);
    void WantParamsSizeCase2(int code);
    void WantParamsSizeCase3(int code);
    // Copy constructor (287)
    void WantParamsCopyCase1(int code);
    void WantParamsCopyCase2(int code);
    // KeySet (289)
    void WantParamsKeySetCase1(int code);
    void WantParamsKeySetCase2(int code);
    // Remove (290)
    void WantParamsRemoveCase1(int code);
    void WantParamsRemoveCase2(int code);
    // SetParam and GetParam (291)
    void WantParamsSetParamCase1(int code);
    void WantParamsSetParamCase2(int code);
    void WantParamsSetParamCase3(int code);
    void WantParamsSetParamCase4(int code);
    void WantParamsSetParamCase5(int code);
    void WantParamsSetParamCase6(int code);
    void WantParamsSetParamCase7(int code);
    void WantParamsSetParamCase8(int code);
    void WantParamsSetParamCase9(int code);
    void WantParamsSetParamCase10(int code);
    void WantParamsSetParamCase11(int code);
    void WantParamsSetParamCase12(int code);
    void WantParamsSetParamCase13(int code);
    void WantParamsSetParamCase14(int code);
    void WantParamsSetParamCase15(int code);
    void WantParamsSetParamCase16(int code);
    void WantParamsSetParamCase17(int code);
    void WantParamsSetParamCase18(int code);

protected:
    void OnBackPressed() override;
    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override;
    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnBackground() override;
    void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData) override;
    void OnNewWant(const AAFwk::Want &want) override;

private:
    // A case's position in its interface's vector is its case index, counted from 0. With the 18
    // cases of 284 entered in declared order, "WantParams_284_17" reaches Case18; inserting one
    // earlier would shift the commands after it.
    KitCaseTable mapStKitFunc_;
    // Keeps the subscriber at hand for unsubscribing; its raw back pointer avoids an ownership
    // cycle.
    std::shared_ptr<FifthEventSubscriber> subscriber_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_FIFTH_ABILITY_H
