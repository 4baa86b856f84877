// The kit bundle's intent ability: tests the platform's Want. Commands
// "Want_<interface>_<case>" on "requ_com_qova_ostrl_appkit_second"; verdicts
// and lifecycle reports on "resp_com_qova_ostrl_appkit_second".
//
// Every case makes its own objects, checks one behaviour and publishes one
// report with the request's code and "1" (held) or "0". The case table is
// filled by the constructor, one family of interfaces per source file
// (AddWantCases: interfaces 0 to 36; AddParamCases: 38 to 83), and never changed afterwards.
#ifndef TALVERN_SECOND_ABILITY_H
#define TALVERN_SECOND_ABILITY_H

#include <initializer_list>
#include <memory>
#include <string>

#include "ability.h"
#include "common_event_manager.h"
#include "kit_command.h"

namespace QOVA {
namespace AppExecFwk {

// Declared ahead because the subscriber takes and stores a pointer to the ability, while the
// ability in turn holds the subscriber. The type is still incomplete inside the subscriber's class
// body, so nothing there can call through the pointer inline. Code that does belongs in a source
// file.
class SecondAbility;

// The plain command subscriber of SecondAbility: key "Want".
class SecondEventSubscriber : public EventFwk::CommonEventSubscriber {
public:
    // `ability` must not be null and is kept as a bare pointer, which does not keep the ability
    // alive. The ability must therefore outlive every delivery made to this subscriber.
    SecondEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, SecondAbility *ability);
    // Destroying the subscriber leaves the ability untouched, since `owner_` is not owning.
    ~SecondEventSubscriber() override;

    // Entry point of a test command, called by the platform for a received event. The text names
    // the row and the column of the case table, and the event's code travels along to label the
    // verdict. For example, "Want_38_0" sent with code 5 asks for interface 38, case index 0, and
    // the verdict comes back with code 5.
    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;

private:
    // Members are initialised in declaration order, whatever order a constructor's initialiser
    // list uses, so this pointer is set before `handlers_` is built.
    SecondAbility *owner_;  // not owned, never null
    // Maps a command's key to a function taking the interface index, the case index and the code.
    // A command with a key that is not in the map has no handler to run.
    KitHandlerMap handlers_;
};

// Every case has the signature void(int), so one pointer-to-member type fits them all and the
// table can hold them side by side. A case returns nothing; its outcome is visible only in the
// report it publishes. Adding one takes a declaration here, a definition in its family's source
// file and an entry in its interface's list. Append it to that list, because inserting it earlier
// shifts the indices that existing commands use.
class SecondAbility : public Ability {
public:
    // Must stay public and callable without arguments, because NewKitAbility creates an ability
    // with `new AbilityT()`. Filling the table here means it is complete before the finished
    // object can be given a command to dispatch.
    SecondAbility();
    // Releasing `subscriber_` gives up only this ability's share and is not an unsubscription.
    // Another holder would keep the subscriber alive with its `owner_` still pointing here, so the
    // subscription has to end before the ability does.
    ~SecondAbility() override;

    // Connects the command event to this ability. From then on the path of a command is the
    // subscriber's OnReceiveEvent, its handler for the key, TestWant, and finally one case member.
    void SubscribeEvent();
    // The dispatcher: runs case `caseIndex` of interface `apiIndex` with `code`.
    void TestWant(int apiIndex, int caseIndex, int code);
    // Action, flags, type, entities (in order) and element equal; URI, bundle
    // and parameters are not compared.
    bool CompareWantNoParams(const AAFwk::Want &first, const AAFwk::Want &second);

    // Copies, entities, flags and clearing (second_ability_entity_flag_cases.cpp).
    void WantCopyCase1(int code);
    // Assignment is kept apart from the copy case above because copy construction and copy
    // assignment are separate operations in C++. One can lose a field that the other carries over.
    void WantAssignCase1(int code);
    // Case names count from 1 and table indices from 0. With a row listed in declared order,
    // command index 0 runs Case1 and index 2 runs Case3.
    void WantAddEntityCase1(int code); void WantAddEntityCase2(int code); void WantAddEntityCase3(int code);
    // Flags are a bit set, so adding merges bits: 1 with 2 added gives 3, and adding 2 again still
    // gives 3.
    void WantAddFlagsCase1(int code); void WantAddFlagsCase2(int code); void WantAddFlagsCase3(int code);
    void WantClearWantCase1(int code); void WantClearWantCase2(int code);
    void WantCountEntitiesCase1(int code); void WantCountEntitiesCase2(int code);
    void WantGetEntitiesCase1(int code); void WantGetEntitiesCase2(int code); void WantGetEntitiesCase3(int code);
    void WantGetFlagsCase1(int code); void WantGetFlagsCase2(int code); void WantGetFlagsCase3(int code);
    void WantHasEntityCase1(int code); void WantHasEntityCase2(int code); void WantHasEntityCase3(int code);
    void WantHasEntityCase4(int code);
    void WantRemoveEntityCase1(int code); void WantRemoveEntityCase2(int code); void WantRemoveEntityCase3(int code);
    void WantRemoveEntityCase4(int code); void WantRemoveEntityCase5(int code);
    // Removing clears bits and is not a subtraction: 3 without 1 is 2, but 2 without 1 stays 2,
    // because that bit was not set.
    void WantRemoveFlagsCase1(int code); void WantRemoveFlagsCase2(int code); void WantRemoveFlagsCase3(int code);
    void WantRemoveFlagsCase4(int code); void WantRemoveFlagsCase5(int code);
    // Setting replaces the whole value instead of merging: 4 set over 3 gives 4, where adding it
    // would give 7.
    void WantSetFlagsCase1(int code); void WantSetFlagsCase2(int code); void WantSetFlagsCase3(int code);
    void WantSetFlagsCase4(int code); void WantSetFlagsCase5(int code); void WantSetFlagsCase6(int code);
    void WantSetFlagsCase7(int code); void WantSetFlagsCase8(int code); void WantSetFlagsCase9(int code);
    // The longest flag family: its eleven cases take indices 0 to 10, so the case part of a
    // command can have two digits.
    void WantSetFlagsCase10(int code); void WantSetFlagsCase11(int code);

    // Formatting of MIME types, types and URIs (second_ability_format_cases.cpp).
    void WantFormatMimeTypeCase1(int code); void WantFormatMimeTypeCase2(int code);
    // MIME type and subtype names ignore case by standard, so "Text/Plain" and "text/plain" name
    // the same type. Plain string comparison tells them apart, which is why a normal form matters.
    void WantFormatMimeTypeCase3(int code); void WantFormatMimeTypeCase4(int code);
    void WantFormatTypeCase1(int code); void WantFormatTypeCase2(int code); void WantFormatTypeCase3(int code);
    void WantFormatTypeCase4(int code);
    void WantFormatUriCase1(int code); void WantFormatUriCase2(int code); void WantFormatUriCase3(int code);
    void WantFormatUriCase4(int code);
    void WantFormatUriAndTypeCase1(int code); void WantFormatUriAndTypeCase2(int code);
    void WantFormatUriAndTypeCase3(int code); void WantFormatUriAndTypeCase4(int code);
    void WantGetSchemeCase1(int code); void WantGetSchemeCase2(int code); void WantGetSchemeCase3(int code);
    void WantGetSchemeCase4(int code);

    // Accessors and the main-ability want (second_ability_accessor_cases.cpp).
    void WantGetActionCase1(int code); void WantGetActionCase2(int code); void WantGetActionCase3(int code);
    void WantGetBundleCase1(int code); void WantGetBundleCase2(int code); void WantGetBundleCase3(int code);
    void WantGetElementCase1(int code); void WantGetElementCase2(int code); void WantGetElementCase3(int code);
    void WantGetUriCase1(int code); void WantGetUriCase2(int code); void WantGetUriCase3(int code);
    void WantGetUriStringCase1(int code); void WantGetUriStringCase2(int code); void WantGetUriStringCase3(int code);
    void WantGetUriStringCase4(int code);
    void WantGetTypeCase1(int code); void WantGetTypeCase2(int code); void WantGetTypeCase3(int code);
    void WantMakeMainAbilityCase1(int code); void WantMakeMainAbilityCase2(int code);
    void WantSetActionCase1(int code); void WantSetActionCase2(int code); void WantSetActionCase3(int code);
    void WantSetActionCase4(int code); void WantSetActionCase5(int code);
    void WantSetBundleCase1(int code); void WantSetBundleCase2(int code); void WantSetBundleCase3(int code);
    void WantSetBundleCase4(int code); void WantSetBundleCase5(int code);
    void WantSetElementCase1(int code); void WantSetElementCase2(int code); void WantSetElementCase3(int code);
    // All cases share one parameter list and cannot be overloaded, so the parameter types of the
    // overload under test are spelled out in the case name. This is the two-string form, bundle
    // and ability.
    void WantSetElementNameStringStringCase1(int code); void WantSetElementNameStringStringCase2(int code);
    void WantSetElementNameStringStringCase3(int code); void WantSetElementNameStringStringCase4(int code);
    void WantSetElementNameStringStringCase5(int code);
    // The three-string form puts the device first, then bundle and ability. All three are strings,
    // so swapped arguments still compile and show up only in a failed comparison.
    void WantSetElementNameStringStringStringCase1(int code);
    void WantSetElementNameStringStringStringCase2(int code);
    void WantSetElementNameStringStringStringCase3(int code);
    void WantSetElementNameStringStringStringCase4(int code);
    void WantSetElementNameStringStringStringCase5(int code);
    void WantSetTypeCase1(int code); void WantSetTypeCase2(int code); void WantSetTypeCase3(int code);
    void WantSetTypeCase4(int code);
    void WantSetUriCase1(int code); void WantSetUriCase2(int code); void WantSetUriCase3(int code);
    void WantSetUriCase4(int code);
    void WantSetUriAndTypeCase1(int code); void WantSetUriAndTypeCase2(int code);
    void WantSetUriAndTypeCase3(int code); void WantSetUriAndTypeCase4(int code);

    // Parcel round trips (second_ability_parcel_cases.cpp).
    void WantMarshallingCase1(int code); void WantMarshallingCase2(int code); void WantMarshallingCase3(int code);
    // CompareWantNoParams skips the URI, the bundle and the parameters. A round trip that is meant
    // to prove one of those has to compare it separately, or its loss would go unnoticed.
    void WantMarshallingCase4(int code); void WantMarshallingCase5(int code); void WantMarshallingCase6(int code);
    void WantMarshallingCase7(int code); void WantMarshallingCase8(int code); void WantMarshallingCase9(int code);
    void WantMarshallingCase10(int code); void WantMarshallingCase11(int code); void WantMarshallingCase12(int code);
    void WantMarshallingCase13(int code); void WantMarshallingCase14(int code); void WantMarshallingCase15(int code);
    void WantMarshallingCase16(int code); void WantMarshallingCase17(int code); void WantMarshallingCase18(int code);
    void WantMarshallingCase19(int code); void WantMarshallingCase20(int code); void WantMarshallingCase21(int code);
    void WantMarshallingCase22(int code); void WantMarshallingCase23(int code); void WantMarshallingCase24(int code);

    // The text form (second_ability_uri_text_cases.cpp).
    void WantParseUriCase1(int code); void WantParseUriCase2(int code); void WantParseUriCase3(int code);
    void WantParseUriCase4(int code); void WantParseUriCase5(int code); void WantParseUriCase6(int code);
    void WantParseUriCase7(int code); void WantParseUriCase8(int code); void WantParseUriCase9(int code);
    void WantParseUriCase10(int code); void WantParseUriCase11(int code); void WantParseUriCase12(int code);
    void WantParseUriCase13(int code); void WantParseUriCase14(int code); void WantParseUriCase15(int code);
    void WantParseUriCase16(int code); void WantParseUriCase17(int code); void WantParseUriCase18(int code);
    void WantParseUriCase19(int code); void WantParseUriCase20(int code); void WantParseUriCase21(int code);
    void WantParseUriCase22(int code); void WantParseUriCase23(int code);
    // Each interface has its own row, so case indices start again at 0: these 23 cases use 0 to
    // 22, as the 23 of ParseUri do in theirs.
    void WantToUriCase1(int code); void WantToUriCase2(int code); void WantToUriCase3(int code);
    void WantToUriCase4(int code); void WantToUriCase5(int code); void WantToUriCase6(int code);
    void WantToUriCase7(int code); void WantToUriCase8(int code); void WantToUriCase9(int code);
    void WantToUriCase10(int code); void WantToUriCase11(int code); void WantToUriCase12(int code);
    void WantToUriCase13(int code); void WantToUriCase14(int code); void WantToUriCase15(int code);
    void WantToUriCase16(int code); void WantToUriCase17(int code); void WantToUriCase18(int code);
    void WantToUriCase19(int code); void WantToUriCase20(int code); void WantToUriCase21(int code);
    void WantToUriCase22(int code); void WantToUriCase23(int code);
    // The first "Want" is the prefix shared by the case names, and the rest, WantParseUri, is the
    // interface. It is separate from the ParseUri family above.
    void WantWantParseUriCase1(int code); void WantWantParseUriCase2(int code); void WantWantParseUriCase3(int code);

    // Typed parameters read back (second_ability_param_read_cases.cpp).
    void WantGetParamsCase1(int code); void WantGetParamsCase2(int code); void WantGetParamsCase3(int code);
    void WantGetByteParamCase1(int code); void WantGetByteParamCase2(int code); void WantGetByteParamCase3(int code);
    void WantGetByteArrayParamCase1(int code); void WantGetByteArrayParamCase2(int code);
    void WantGetByteArrayParamCase3(int code);
    void WantGetBoolParamCase1(int code); void WantGetBoolParamCase2(int code); void WantGetBoolParamCase3(int code);
    // std::vector<bool> packs its elements, and indexing a non-const one yields a proxy rather
    // than a bool. Copy an element into a `bool`, because an `auto` copy still refers to the
    // vector.
    void WantGetBoolArrayParamCase1(int code); void WantGetBoolArrayParamCase2(int code);
    void WantGetBoolArrayParamCase3(int code);
    void WantGetCharParamCase1(int code); void WantGetCharParamCase2(int code); void WantGetCharParamCase3(int code);
    void WantGetCharArrayParamCase1(int code); void WantGetCharArrayParamCase2(int code);
    void WantGetCharArrayParamCase3(int code);
    void WantGetIntParamCase1(int code); void WantGetIntParamCase2(int code); void WantGetIntParamCase3(int code);
    void WantGetIntArrayParamCase1(int code); void WantGetIntArrayParamCase2(int code);
    void WantGetIntArrayParamCase3(int code);
    void WantGetDoubleParamCase1(int code); void WantGetDoubleParamCase2(int code);
    void WantGetDoubleParamCase3(int code);
    void WantGetDoubleArrayParamCase1(int code); void WantGetDoubleArrayParamCase2(int code);
    void WantGetDoubleArrayParamCase3(int code);
    // Compare a float with a float: 0.1f widened to double is about 0.1000000015 and does not
    // equal 0.1. Values such as 0.5 are exact in both types.
    void WantGetFloatParamCase1(int code); void WantGetFloatParamCase2(int code); void WantGetFloatParamCase3(int code);
    void WantGetFloatArrayParamCase1(int code); void WantGetFloatArrayParamCase2(int code);
    void WantGetFloatArrayParamCase3(int code);
    // The width of `long` depends on the target, 32 bits on 32-bit systems and 64 on 64-bit
    // Linux-like ones, so a value beyond the 32-bit range does not fit everywhere.
    void WantGetLongParamCase1(int code); void WantGetLongParamCase2(int code); void WantGetLongParamCase3(int code);
    void WantGetLongArrayParamCase1(int code); void WantGetLongArrayParamCase2(int code);
    void WantGetLongArrayParamCase3(int code);
    void WantGetShortParamCase1(int code); void WantGetShortParamCase2(int code); void WantGetShortParamCase3(int code);
    void WantGetShortArrayParamCase1(int code); void WantGetShortArrayParamCase2(int code);
    void WantGetShortArrayParamCase3(int code);
    void WantGetStringParamCase1(int code); void WantGetStringParamCase2(int code);
    void WantGetStringParamCase3(int code);
    void WantGetStringArrayParamCase1(int code); void WantGetStringArrayParamCase2(int code);
    void WantGetStringArrayParamCase3(int code);

    // Typed parameters and arrays written (second_ability_param_write_cases.cpp).
    void WantSetParamByteCase1(int code); void WantSetParamByteCase2(int code); void WantSetParamByteCase3(int code);
    void WantSetParamByteCase4(int code); void WantSetParamByteCase5(int code);
    // Vector equality needs the same length and the same order: {1, 2} equals neither {2, 1} nor
    // {1, 2, 0}.
    void WantSetParamByteArrayCase1(int code); void WantSetParamByteArrayCase2(int code);
    void WantSetParamByteArrayCase3(int code); void WantSetParamByteArrayCase4(int code);
    void WantSetParamByteArrayCase5(int code);
    void WantSetParamBoolCase1(int code); void WantSetParamBoolCase2(int code); void WantSetParamBoolCase3(int code);
    void WantSetParamBoolCase4(int code); void WantSetParamBoolCase5(int code);
    void WantSetParamBoolArrayCase1(int code); void WantSetParamBoolArrayCase2(int code);
    void WantSetParamBoolArrayCase3(int code); void WantSetParamBoolArrayCase4(int code);
    void WantSetParamBoolArrayCase5(int code);
    void WantSetParamCharCase1(int code); void WantSetParamCharCase2(int code); void WantSetParamCharCase3(int code);
    void WantSetParamCharCase4(int code); void WantSetParamCharCase5(int code);
    void WantSetParamCharArrayCase1(int code); void WantSetParamCharArrayCase2(int code);
    void WantSetParamCharArrayCase3(int code); void WantSetParamCharArrayCase4(int code);
    void WantSetParamCharArrayCase5(int code);
    void WantSetParamIntCase1(int code); void WantSetParamIntCase2(int code); void WantSetParamIntCase3(int code);
    void WantSetParamIntCase4(int code); void WantSetParamIntCase5(int code);
    void WantSetParamIntArrayCase1(int code); void WantSetParamIntArrayCase2(int code);
    void WantSetParamIntArrayCase3(int code); void WantSetParamIntArrayCase4(int code);
    void WantSetParamIntArrayCase5(int code);
    void WantSetParamDoubleCase1(int code); void WantSetParamDoubleCase2(int code);
    void WantSetParamDoubleCase3(int code); void WantSetParamDoubleCase4(int code);
    void WantSetParamDoubleCase5(int code);
    void WantSetParamDoubleArrayCase1(int code); void WantSetParamDoubleArrayCase2(int code);
    void WantSetParamDoubleArrayCase3(int code); void WantSetParamDoubleArrayCase4(int code);
    void WantSetParamDoubleArrayCase5(int code);
    void WantSetParamFloatCase1(int code); void WantSetParamFloatCase2(int code); void WantSetParamFloatCase3(int code);
    void WantSetParamFloatCase4(int code); void WantSetParamFloatCase5(int code);
    void WantSetParamFloatArrayCase1(int code); void WantSetParamFloatArrayCase2(int code);
    void WantSetParamFloatArrayCase3(int code); void WantSetParamFloatArrayCase4(int code);
    void WantSetParamFloatArrayCase5(int code);
    // The setter is chosen by the argument's static type. A bare 5 is an int and picks the int
    // overload, so this family needs 5L or a `long` variable to test what its name says.
    void WantSetParamLongCase1(int code); void WantSetParamLongCase2(int code); void WantSetParamLongCase3(int code);
    void WantSetParamLongCase4(int code); void WantSetParamLongCase5(int code);
    void WantSetParamLongArrayCase1(int code); void WantSetParamLongArrayCase2(int code);
    void WantSetParamLongArrayCase3(int code); void WantSetParamLongArrayCase4(int code);
    void WantSetParamLongArrayCase5(int code);
    // C++ has no short literal, so the value must come from a `short` variable or a cast.
    // Otherwise the int overload is the one exercised.
    void WantSetParamShortCase1(int code); void WantSetParamShortCase2(int code); void WantSetParamShortCase3(int code);
    void WantSetParamShortCase4(int code); void WantSetParamShortCase5(int code);
    void WantSetParamShortArrayCase1(int code); void WantSetParamShortArrayCase2(int code);
    void WantSetParamShortArrayCase3(int code); void WantSetParamShortArrayCase4(int code);
    void WantSetParamShortArrayCase5(int code);
    // Pass a std::string, not a bare literal. A pointer converts to bool by a built-in conversion,
    // which C++ prefers to constructing a std::string, so "x" could be stored as true.
    void WantSetParamStringCase1(int code); void WantSetParamStringCase2(int code);
    void WantSetParamStringCase3(int code); void WantSetParamStringCase4(int code);
    void WantSetParamStringCase5(int code);
    void WantSetParamStringArrayCase1(int code); void WantSetParamStringArrayCase2(int code);
    void WantSetParamStringArrayCase3(int code); void WantSetParamStringArrayCase4(int code);
    void WantSetParamStringArrayCase5(int code);

    // Presence, replacement and removal (second_ability_param_map_cases.cpp).
    void WantHasParameterCase1(int code); void WantHasParameterCase2(int code); void WantHasParameterCase3(int code);
    void WantHasParameterCase4(int code); void WantHasParameterCase5(int code);
    // The two replacement families differ in the source of the new parameters, a WantParams here
    // and another Want below. The name carries the type for the same reason as in the element-name
    // cases.
    void WantReplaceParamsWantParamsCase1(int code); void WantReplaceParamsWantParamsCase2(int code);
    void WantReplaceParamsWantParamsCase3(int code); void WantReplaceParamsWantParamsCase4(int code);
    void WantReplaceParamsWantParamsCase5(int code);
    void WantReplaceParamsWantCase1(int code); void WantReplaceParamsWantCase2(int code);
    void WantReplaceParamsWantCase3(int code); void WantReplaceParamsWantCase4(int code);
    void WantReplaceParamsWantCase5(int code);
    // Reading with a default cannot prove a removal: a stored 0 and a missing key both read as 0
    // when the default is 0. A presence check tells them apart.
    void WantRemoveParamCase1(int code); void WantRemoveParamCase2(int code); void WantRemoveParamCase3(int code);

    // Operations (second_ability_operation_cases.cpp).
    void WantGetOperationCase1(int code); void WantGetOperationCase2(int code); void WantGetOperationCase3(int code);
    void WantOperationEqualsCase1(int code); void WantOperationEqualsCase2(int code);
    void WantOperationEqualsCase3(int code); void WantOperationEqualsCase4(int code);
    void WantCloneOperationCase1(int code); void WantCloneOperationCase2(int code);
    void WantCloneOperationCase3(int code);

protected:
    // These callbacks are protected here, yet the platform can still reach them through the
    // Ability base, since access is checked against the type used in the call.
    void OnBackPressed() override;
    // `handler` is a non-const reference to the shared pointer. The parameter types must match the
    // base exactly, or `override` stops the build.
    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override;
    // `want` is the request that started this ability, not a test subject, since the cases build
    // their own objects.
    void OnStart(const AAFwk::Want &want) override;
    // Lifecycle reports share one event with the verdicts here, whereas MainAbility gives them an
    // event of their own. A listener waiting for a verdict must therefore match code and data, not
    // take the next report that arrives.
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnBackground() override;
    // `requestCode` and `resultCode` belong to starting another ability for a result. Neither is
    // the `code` that a test command carries.
    void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData) override;
    // Called when a further want reaches an instance that already exists, so it comes without a
    // second OnStart.
    void OnNewWant(const AAFwk::Want &want) override;

private:
    using CaseMember = void (SecondAbility::*)(int);

    // Sets the row of `apiIndex`: case index k runs cases[k] on this ability.
    void AddCases(int apiIndex, std::initializer_list<CaseMember> cases);
    // AddCases sets a whole row, so one call must list all cases of its interface. The indices
    // used here and in AddParamCases must stay disjoint.
    void AddWantCases();
    // Index 37 falls in neither range. Keep the gap rather than renumbering, since interface
    // numbers are part of the command text that senders use.
    void AddParamCases();

    // Rows are indexed by interface, entries by case. The entries run on this particular object,
    // so they are of no use to another instance.
    KitCaseTable mapStKitFunc_;
    // Members are destroyed in reverse order of declaration, so this share is released before the
    // table goes.
    std::shared_ptr<SecondEventSubscriber> subscriber_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SECOND_ABILITY_H
