// The case table's rows of the parameter and operation cases.
#include "second_ability.h"

namespace QOVA {
namespace AppExecFwk {

// Registers the parameter and operation cases by giving AddCases a number and an ordered list of
// pointers to SecondAbility member functions. The methods are defined in other source files; here
// they are tied to their numbers by address and none is called directly. Within each row the
// pointers follow the order of their Case suffixes, so a list position and a suffix agree. The
// rows ascend from 38 to 83 but leave out 57 and 81, so a number cannot be worked out by counting
// rows.
void SecondAbility::AddParamCases()
{
    // The whole-map reads come first: an untouched want, one map, then three maps set in turn.
    AddCases(38, {&SecondAbility::WantGetParamsCase1, &SecondAbility::WantGetParamsCase2,
        &SecondAbility::WantGetParamsCase3});
    // From 39 to 56 each type takes two rows, with the single value on the odd number and its
    // array on the following even one: byte has 39 and 40, string has 55 and 56.
    AddCases(39, {&SecondAbility::WantGetByteParamCase1, &SecondAbility::WantGetByteParamCase2,
        &SecondAbility::WantGetByteParamCase3});
    // An array row of the getters lists the absent key, the stored array and the rewritten first
    // element, in that order.
    AddCases(40, {&SecondAbility::WantGetByteArrayParamCase1, &SecondAbility::WantGetByteArrayParamCase2,
        &SecondAbility::WantGetByteArrayParamCase3});
    AddCases(41, {&SecondAbility::WantGetBoolParamCase1, &SecondAbility::WantGetBoolParamCase2,
        &SecondAbility::WantGetBoolParamCase3});
    AddCases(42, {&SecondAbility::WantGetBoolArrayParamCase1, &SecondAbility::WantGetBoolArrayParamCase2,
        &SecondAbility::WantGetBoolArrayParamCase3});
    AddCases(43, {&SecondAbility::WantGetCharParamCase1, &SecondAbility::WantGetCharParamCase2,
        &SecondAbility::WantGetCharParamCase3});
    AddCases(44, {&SecondAbility::WantGetCharArrayParamCase1, &SecondAbility::WantGetCharArrayParamCase2,
        &SecondAbility::WantGetCharArrayParamCase3});
    // The types run byte, bool, char, int, double, float, long, short, string, and the write rows
    // from 58 onwards repeat this order.
    AddCases(45, {&SecondAbility::WantGetIntParamCase1, &SecondAbility::WantGetIntParamCase2,
        &SecondAbility::WantGetIntParamCase3});
    AddCases(46, {&SecondAbility::WantGetIntArrayParamCase1, &SecondAbility::WantGetIntArrayParamCase2,
        &SecondAbility::WantGetIntArrayParamCase3});
    AddCases(47, {&SecondAbility::WantGetDoubleParamCase1, &SecondAbility::WantGetDoubleParamCase2,
        &SecondAbility::WantGetDoubleParamCase3});
    AddCases(48, {&SecondAbility::WantGetDoubleArrayParamCase1, &SecondAbility::WantGetDoubleArrayParamCase2,
        &SecondAbility::WantGetDoubleArrayParamCase3});
    AddCases(49, {&SecondAbility::WantGetFloatParamCase1, &SecondAbility::WantGetFloatParamCase2,
        &SecondAbility::WantGetFloatParamCase3});
    AddCases(50, {&SecondAbility::WantGetFloatArrayParamCase1, &SecondAbility::WantGetFloatArrayParamCase2,
        &SecondAbility::WantGetFloatArrayParamCase3});
    AddCases(51, {&SecondAbility::WantGetLongParamCase1, &SecondAbility::WantGetLongParamCase2,
        &SecondAbility::WantGetLongParamCase3});
    AddCases(52, {&SecondAbility::WantGetLongArrayParamCase1, &SecondAbility::WantGetLongArrayParamCase2,
        &SecondAbility::WantGetLongArrayParamCase3});
    AddCases(53, {&SecondAbility::WantGetShortParamCase1, &SecondAbility::WantGetShortParamCase2,
        &SecondAbility::WantGetShortParamCase3});
    AddCases(54, {&SecondAbility::WantGetShortArrayParamCase1, &SecondAbility::WantGetShortArrayParamCase2,
        &SecondAbility::WantGetShortArrayParamCase3});
    // The string row is the one single-value getter row whose cases read without a caller-supplied
    // default.
    AddCases(55, {&SecondAbility::WantGetStringParamCase1, &SecondAbility::WantGetStringParamCase2,
        &SecondAbility::WantGetStringParamCase3});
    AddCases(56, {&SecondAbility::WantGetStringArrayParamCase1, &SecondAbility::WantGetStringArrayParamCase2,
        &SecondAbility::WantGetStringArrayParamCase3});
    // Writes begin here, with five cases a row instead of three. A write row is its read row plus
    // 19: byte goes from 39 to 58 and the string array from 56 to 75. Single values therefore now
    // sit on even numbers and arrays on odd ones.
    AddCases(58, {&SecondAbility::WantSetParamByteCase1, &SecondAbility::WantSetParamByteCase2,
        &SecondAbility::WantSetParamByteCase3, &SecondAbility::WantSetParamByteCase4,
        &SecondAbility::WantSetParamByteCase5});
    // In the array write rows the five entries are, in order, the empty array, the large one,
    // repeated overwriting, five keys and three keys, each answered by the type's ArrayWrites
    // object.
    AddCases(59, {&SecondAbility::WantSetParamByteArrayCase1, &SecondAbility::WantSetParamByteArrayCase2,
        &SecondAbility::WantSetParamByteArrayCase3, &SecondAbility::WantSetParamByteArrayCase4,
        &SecondAbility::WantSetParamByteArrayCase5});
    // The second entry runs the body of WantGetBoolParamCase2 from row 41, so a change to that
    // method affects both rows.
    AddCases(60, {&SecondAbility::WantSetParamBoolCase1, &SecondAbility::WantSetParamBoolCase2,
        &SecondAbility::WantSetParamBoolCase3, &SecondAbility::WantSetParamBoolCase4,
        &SecondAbility::WantSetParamBoolCase5});
    AddCases(61, {&SecondAbility::WantSetParamBoolArrayCase1, &SecondAbility::WantSetParamBoolArrayCase2,
        &SecondAbility::WantSetParamBoolArrayCase3, &SecondAbility::WantSetParamBoolArrayCase4,
        &SecondAbility::WantSetParamBoolArrayCase5});
    AddCases(62, {&SecondAbility::WantSetParamCharCase1, &SecondAbility::WantSetParamCharCase2,
        &SecondAbility::WantSetParamCharCase3, &SecondAbility::WantSetParamCharCase4,
        &SecondAbility::WantSetParamCharCase5});
    AddCases(63, {&SecondAbility::WantSetParamCharArrayCase1, &SecondAbility::WantSetParamCharArrayCase2,
        &SecondAbility::WantSetParamCharArrayCase3, &SecondAbility::WantSetParamCharArrayCase4,
        &SecondAbility::WantSetParamCharArrayCase5});
    // For int, double, float, long and short, the first two entries store extreme values of the
    // type or of a fixed width, and the other three cover overwriting and several keys.
    AddCases(64, {&SecondAbility::WantSetParamIntCase1, &SecondAbility::WantSetParamIntCase2,
        &SecondAbility::WantSetParamIntCase3, &SecondAbility::WantSetParamIntCase4,
        &SecondAbility::WantSetParamIntCase5});
    AddCases(65, {&SecondAbility::WantSetParamIntArrayCase1, &SecondAbility::WantSetParamIntArrayCase2,
        &SecondAbility::WantSetParamIntArrayCase3, &SecondAbility::WantSetParamIntArrayCase4,
        &SecondAbility::WantSetParamIntArrayCase5});
    AddCases(66, {&SecondAbility::WantSetParamDoubleCase1, &SecondAbility::WantSetParamDoubleCase2,
        &SecondAbility::WantSetParamDoubleCase3, &SecondAbility::WantSetParamDoubleCase4,
        &SecondAbility::WantSetParamDoubleCase5});
    AddCases(67, {&SecondAbility::WantSetParamDoubleArrayCase1, &SecondAbility::WantSetParamDoubleArrayCase2,
        &SecondAbility::WantSetParamDoubleArrayCase3, &SecondAbility::WantSetParamDoubleArrayCase4,
        &SecondAbility::WantSetParamDoubleArrayCase5});
    AddCases(68, {&SecondAbility::WantSetParamFloatCase1, &SecondAbility::WantSetParamFloatCase2,
        &SecondAbility::WantSetParamFloatCase3, &SecondAbility::WantSetParamFloatCase4,
        &SecondAbility::WantSetParamFloatCase5});
    AddCases(69, {&SecondAbility::WantSetParamFloatArrayCase1, &SecondAbility::WantSetParamFloatArrayCase2,
        &SecondAbility::WantSetParamFloatArrayCase3, &SecondAbility::WantSetParamFloatArrayCase4,
        &SecondAbility::WantSetParamFloatArrayCase5});
    AddCases(70, {&SecondAbility::WantSetParamLongCase1, &SecondAbility::WantSetParamLongCase2,
        &SecondAbility::WantSetParamLongCase3, &SecondAbility::WantSetParamLongCase4,
        &SecondAbility::WantSetParamLongCase5});
    AddCases(71, {&SecondAbility::WantSetParamLongArrayCase1, &SecondAbility::WantSetParamLongArrayCase2,
        &SecondAbility::WantSetParamLongArrayCase3, &SecondAbility::WantSetParamLongArrayCase4,
        &SecondAbility::WantSetParamLongArrayCase5});
    AddCases(72, {&SecondAbility::WantSetParamShortCase1, &SecondAbility::WantSetParamShortCase2,
        &SecondAbility::WantSetParamShortCase3, &SecondAbility::WantSetParamShortCase4,
        &SecondAbility::WantSetParamShortCase5});
    AddCases(73, {&SecondAbility::WantSetParamShortArrayCase1, &SecondAbility::WantSetParamShortArrayCase2,
        &SecondAbility::WantSetParamShortArrayCase3, &SecondAbility::WantSetParamShortArrayCase4,
        &SecondAbility::WantSetParamShortArrayCase5});
    // Here the first two entries are an empty and a long text, in place of numeric limits.
    AddCases(74, {&SecondAbility::WantSetParamStringCase1, &SecondAbility::WantSetParamStringCase2,
        &SecondAbility::WantSetParamStringCase3, &SecondAbility::WantSetParamStringCase4,
        &SecondAbility::WantSetParamStringCase5});
    AddCases(75, {&SecondAbility::WantSetParamStringArrayCase1, &SecondAbility::WantSetParamStringArrayCase2,
        &SecondAbility::WantSetParamStringArrayCase3, &SecondAbility::WantSetParamStringArrayCase4,
        &SecondAbility::WantSetParamStringArrayCase5});
    // The presence checks close with a three-key case, which shares its loop helper with the last
    // entries of rows 77 and 78.
    AddCases(76, {&SecondAbility::WantHasParameterCase1, &SecondAbility::WantHasParameterCase2,
        &SecondAbility::WantHasParameterCase3, &SecondAbility::WantHasParameterCase4,
        &SecondAbility::WantHasParameterCase5});
    // Rows 77 and 78 hold the same kind of replacement checks for two argument types, a WantParams
    // map here and another Want in the next row.
    AddCases(77, {&SecondAbility::WantReplaceParamsWantParamsCase1, &SecondAbility::WantReplaceParamsWantParamsCase2,
        &SecondAbility::WantReplaceParamsWantParamsCase3, &SecondAbility::WantReplaceParamsWantParamsCase4,
        &SecondAbility::WantReplaceParamsWantParamsCase5});
    AddCases(78, {&SecondAbility::WantReplaceParamsWantCase1, &SecondAbility::WantReplaceParamsWantCase2,
        &SecondAbility::WantReplaceParamsWantCase3, &SecondAbility::WantReplaceParamsWantCase4,
        &SecondAbility::WantReplaceParamsWantCase5});
    // The second entry forwards to WantHasParameterCase4 of row 76, so both numbers depend on that
    // one body.
    AddCases(79, {&SecondAbility::WantRemoveParamCase1, &SecondAbility::WantRemoveParamCase2,
        &SecondAbility::WantRemoveParamCase3});
    // From here on the rows concern the want's operation and no longer its parameters.
    AddCases(80, {&SecondAbility::WantGetOperationCase1, &SecondAbility::WantGetOperationCase2,
        &SecondAbility::WantGetOperationCase3});
    // This is the only row with four entries; the others have three or five.
    AddCases(82, {&SecondAbility::WantOperationEqualsCase1, &SecondAbility::WantOperationEqualsCase2,
        &SecondAbility::WantOperationEqualsCase3, &SecondAbility::WantOperationEqualsCase4});
    // The clone cases build on the comparison of row 82, because they judge a clone with
    // OperationEquals.
    AddCases(83, {&SecondAbility::WantCloneOperationCase1, &SecondAbility::WantCloneOperationCase2,
        &SecondAbility::WantCloneOperationCase3});
}

}  // namespace AppExecFwk
}  // namespace QOVA
