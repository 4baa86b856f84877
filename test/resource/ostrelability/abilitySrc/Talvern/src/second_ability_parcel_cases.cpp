// Intent cases: a want written into a parcel and read back keeps each part.
#include <vector>

#include "second_ability.h"
#include "second_ability_cases.h"
#include "utility/parcel.h"

namespace QOVA {
namespace AppExecFwk {

using AAFwk::Want;
using namespace SecondCases;

namespace {

// Round-trip checks of a Want through a Parcel: a want is filled, marshalled, read back and
// compared, and the outcome goes to Report with the caller's code. ThroughParcel does the writing
// and reading; the scalar, array and part helpers fill a fresh want and hand it over with a
// comparison. The scalar and array helpers store their value under this key, while
// PartThroughParcel leaves setting and reading to two callables. The copy is compared with the
// original want, not with the literal that was set.
const std::string KEY = "key";

// Marshals `want` into a new parcel and unmarshals it: `same(want, read)`
// when both steps succeeded, false otherwise.
template <typename Same>
bool ThroughParcel(const Want &want, Same same)
{
    Parcel parcel;
    // The result is kept instead of returned early, so reading is attempted even after a failed
    // write. The lambda tests `written` first, so `same` does not run on a want from a failed
    // write.
    bool written = want.Marshalling(parcel);
    // The lambda borrows `written`, `want` and `same` by reference, so it has to run before this
    // function returns.
    return TakeWant(Want::Unmarshalling(parcel), [&](const Want &read) { return written && same(want, read); });
}

// A typed parameter under KEY survives: the original read with default 0,
// the copy with default 1, so a lost value differs.
template <typename T>
bool ScalarThroughParcel(T value, T (Want::*get)(const std::string &, T) const)
{
    Want want;
    // T is deduced from both the value and the getter, and the two must agree exactly. That T also
    // selects the SetParam overload.
    want.SetParam(KEY, value);
    return ThroughParcel(want, [get](const Want &original, const Want &read) {
        // With 99 stored, an intact copy gives 99 == 99 and a lost one 99 == 1. If neither want
        // held the value, 0 == 1 still fails. The value must not be 1, because a lost copy would
        // then compare equal.
        return (original.*get)(KEY, T(0)) == (read.*get)(KEY, T(1));
    });
}

template <typename T>
bool ArrayThroughParcel(const std::vector<T> &value, std::vector<T> (Want::*get)(const std::string &) const)
{
    Want want;
    want.SetParam(KEY, value);
    // Vector equality covers length, order and each element, with no tolerance for floating-point
    // types.
    return ThroughParcel(
        want, [get](const Want &original, const Want &read) { return (original.*get)(KEY) == (read.*get)(KEY); });
}

// A part of the want survives, set by `setup` and read by `get`.
template <typename Setup, typename Get>
bool PartThroughParcel(Setup setup, Get get)
{
    Want want;
    setup(want);
    // Whatever `get` returns needs an operator==, since the two results are compared directly.
    return ThroughParcel(want, [&get](const Want &original, const Want &read) { return get(original) == get(read); });
}

}  // namespace

void SecondAbility::WantMarshallingCase1(int code)
{
    Want want;
    // Goes to ThroughParcel directly because the comparison is a member function, which is why
    // `this` is captured.
    Report(code, ThroughParcel(want, [this](const Want &original, const Want &read) {
        return CompareWantNoParams(original, read);
    }));
}

void SecondAbility::WantMarshallingCase2(int code)
{
    Report(code, PartThroughParcel([](Want &want) { want.SetAction("action"); },
        [](const Want &want) { return want.GetAction(); }));
}

void SecondAbility::WantMarshallingCase3(int code)
{
    Report(code, PartThroughParcel([](Want &want) { want.SetType("type"); },
        [](const Want &want) { return want.GetType(); }));
}

void SecondAbility::WantMarshallingCase4(int code)
{
    Report(code, PartThroughParcel([](Want &want) { want.SetFlags(99); },
        [](const Want &want) { return want.GetFlags(); }));
}

void SecondAbility::WantMarshallingCase5(int code)
{
    Report(code, PartThroughParcel(
        [](Want &want) {
            // Two entities are added so that losing just one of them also changes the compared
            // collection.
            want.AddEntity("first entity");
            want.AddEntity("second entity");
        },
        [](const Want &want) { return want.GetEntities(); }));
}

void SecondAbility::WantMarshallingCase6(int code)
{
    Report(code, PartThroughParcel(
        [](Want &want) { want.SetElement(ElementName("deviceId", "bundleName", "abilityName")); },
        [](const Want &want) { return want.GetElement(); }));
}

void SecondAbility::WantMarshallingCase7(int code)
{
    // ScalarThroughParcel would not do for true: its default for the copy, T(1), is also true, so
    // a lost value would match. Here both reads default to false.
    Report(code, PartThroughParcel([](Want &want) { want.SetParam(KEY, true); },
        [](const Want &want) { return want.GetBoolParam(KEY, false); }));
}

void SecondAbility::WantMarshallingCase8(int code)
{
    // The single false sits off centre, so a reversed array, true, false, true, true, would
    // differ.
    Report(code, ArrayThroughParcel(std::vector<bool>{true, true, false, true}, &Want::GetBoolArrayParam));
}

void SecondAbility::WantMarshallingCase9(int code)
{
    // The cast is needed: a plain 9 would deduce int while the getter deduces char, and the call
    // would not compile.
    Report(code, ScalarThroughParcel(char(9), &Want::GetByteParam));
}

void SecondAbility::WantMarshallingCase10(int code)
{
    Report(code, ArrayThroughParcel(std::vector<char>{1, 2, 3, 4}, &Want::GetByteArrayParam));
}

void SecondAbility::WantMarshallingCase11(int code)
{
    Report(code, ScalarThroughParcel(char32_t(97), &Want::GetCharParam));
}

void SecondAbility::WantMarshallingCase12(int code)
{
    Report(code, ArrayThroughParcel(std::vector<char32_t>{97, 98, 99, 100}, &Want::GetCharArrayParam));
}

void SecondAbility::WantMarshallingCase13(int code)
{
    Report(code, ScalarThroughParcel(99, &Want::GetIntParam));
}

void SecondAbility::WantMarshallingCase14(int code)
{
    // 99999 does not fit in 16 bits, so an element cut to that width would come back different.
    Report(code, ArrayThroughParcel(std::vector<int>{99, 999, 9999, 99999}, &Want::GetIntArrayParam));
}

void SecondAbility::WantMarshallingCase15(int code)
{
    // 99.9 has no exact binary form, so a detour through float would change the double and fail
    // the exact comparison.
    Report(code, ScalarThroughParcel(99.9, &Want::GetDoubleParam));
}

void SecondAbility::WantMarshallingCase16(int code)
{
    Report(code, ArrayThroughParcel(std::vector<double>{99.9, 999.9, 9999.9, 99999.9}, &Want::GetDoubleArrayParam));
}

void SecondAbility::WantMarshallingCase17(int code)
{
    Report(code, ScalarThroughParcel(99.9f, &Want::GetFloatParam));
}

void SecondAbility::WantMarshallingCase18(int code)
{
    Report(code, ArrayThroughParcel(std::vector<float>{99.9f, 999.9f, 9999.9f, 99999.9f}, &Want::GetFloatArrayParam));
}

void SecondAbility::WantMarshallingCase19(int code)
{
    Report(code, ScalarThroughParcel(99L, &Want::GetLongParam));
}

void SecondAbility::WantMarshallingCase20(int code)
{
    Report(code, ArrayThroughParcel(std::vector<long>{99, 999, 9999, 99999}, &Want::GetLongArrayParam));
}

void SecondAbility::WantMarshallingCase21(int code)
{
    Report(code, ScalarThroughParcel(short(98), &Want::GetShortParam));
}

void SecondAbility::WantMarshallingCase22(int code)
{
    Report(code, ArrayThroughParcel(std::vector<short>{98, 998, 998, 998}, &Want::GetShortArrayParam));
}

void SecondAbility::WantMarshallingCase23(int code)
{
    // The std::string is spelled out because overload resolution ranks a pointer-to-bool
    // conversion above a user-defined conversion to std::string.
    Report(code, PartThroughParcel([](Want &want) { want.SetParam(KEY, std::string("value")); },
        [](const Want &want) { return want.GetStringParam(KEY); }));
}

void SecondAbility::WantMarshallingCase24(int code)
{
    Report(code,
        ArrayThroughParcel(std::vector<std::string>{"aa", "bb", "cc", "dd"}, &Want::GetStringArrayParam));
}

}  // namespace AppExecFwk
}  // namespace QOVA
