// Intent cases: reading the parameter map and typed parameters back.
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

// Reads a want's parameters back, first as a whole WantParams map and then through the typed
// getters for single values and arrays. The typed getters mostly follow one pattern of three
// cases: an absent key, one stored value, and a series of writes. A getter is wrapped by
// WithDefault, WholeArray or StringOf into a reader, which a shared check such as StoredReadsBack
// receives along with the expected values. The resulting bool goes to Report, and the array
// constants below serve as both the stored values and the starting point for the rewritten ones.
constexpr int PARAM_MAPS = 3;

// The start array with its first element replaced by each of `firsts`.
template <typename T>
std::vector<std::vector<T>> FirstRewritten(const std::vector<T> &start, const std::vector<T> &firsts)
{
    std::vector<std::vector<T>> arrays;
    // The start array must hold at least one element, because element 0 is assigned below.
    std::vector<T> working = start;
    for (const T &first : firsts) {
        // Only element 0 changes and push_back stores a copy, so each result keeps the start's
        // tail: INT_ARRAY with 0, 1 and 2 gives {0, 12, 127}, {1, 12, 127} and {2, 12, 127}.
        working[0] = first;
        arrays.push_back(working);
    }
    return arrays;
}

// The three array cases of one type: absent, stored, first element rewritten.
template <typename T>
bool ArrayAbsent(ArrayGetter<T> get)
{
    // T comes from the getter, which gives the expected empty vector the matching element type.
    return AbsentReads(WholeArray(get), std::vector<T>());
}

template <typename T>
bool ArrayStored(ArrayGetter<T> get, const std::vector<T> &start)
{
    return StoredReadsBack(WholeArray(get), start);
}

// T is deduced from the getter and the start array, which lets callers pass the replacement values
// as a plain braced list.
template <typename T>
bool ArrayRewritten(ArrayGetter<T> get, const std::vector<T> &start, const std::vector<T> &firsts)
{
    return EachWriteReadsBack(WholeArray(get), FirstRewritten(start, firsts));
}

// The values stay within 0 to 127, so they mean the same whether char is signed or unsigned on the
// platform.
const std::vector<char> BYTE_ARRAY = {1, 12, 127};
const std::vector<bool> BOOL_ARRAY = {true, true, false};
const std::vector<char32_t> CHAR_ARRAY = {U'z', U'a', U'b'};
const std::vector<int> INT_ARRAY = {1, 12, 127};
const std::vector<double> DOUBLE_ARRAY = {1.99, 12.99, 127.99};
// The f suffix keeps the values in float precision; 1.99 and 1.99f are different numbers.
const std::vector<float> FLOAT_ARRAY = {1.99f, 12.99f, 127.99f};
const std::vector<long> LONG_ARRAY = {1L, 12L, 127L};
const std::vector<short> SHORT_ARRAY = {1, 12, 127};
const std::vector<std::string> STRING_ARRAY = {"1", "12", "127"};

}  // namespace

// The map is copied out of an untouched want, and the copy must be empty.
void SecondAbility::WantGetParamsCase1(int code)
{
    Want want;
    WantParams params(want.GetParams());
    Report(code, params.IsEmpty());
}

void SecondAbility::WantGetParamsCase2(int code)
{
    WantParams params;
    params.SetParam(PARAM_KEY, AAFwk::String::Box(PARAM_VALUE));
    Want want;
    want.SetParams(params);
    Report(code, want.GetParams().HasParam(PARAM_KEY));
}

// Every round sets a new map with one key of its own and looks up only that key. The maps keep
// being set after a failure, but the verdict stays false.
void SecondAbility::WantGetParamsCase3(int code)
{
    Want want;
    bool verdict = true;
    for (int i = 0; i < PARAM_MAPS; i++) {
        WantParams params;
        const std::string key = Numbered(PARAM_KEY, i);
        params.SetParam(key, AAFwk::String::Box(PARAM_VALUE));
        want.SetParams(params);
        if (verdict) {
            verdict = want.GetParams().HasParam(key);
        }
    }
    Report(code, verdict);
}

// The default is also the expected value, since nothing is stored under the key. It is spelled as
// char(7) so that it has the getter's type and not int.
void SecondAbility::WantGetByteParamCase1(int code)
{
    Report(code, AbsentReads(WithDefault<char>(&Want::GetByteParam, 7), char(7)));
}

// The stored 10 differs from the default 7, so a read that fell back to the default could not
// pass.
void SecondAbility::WantGetByteParamCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault<char>(&Want::GetByteParam, 7), char(10)));
}

// None of 0, 1 and 2 equals the default 7, so a lost write would show.
void SecondAbility::WantGetByteParamCase3(int code)
{
    Report(code, EachWriteReadsBack(WithDefault<char>(&Want::GetByteParam, 7), std::vector<char>{0, 1, 2}));
}

void SecondAbility::WantGetByteArrayParamCase1(int code)
{
    Report(code, ArrayAbsent(&Want::GetByteArrayParam));
}

void SecondAbility::WantGetByteArrayParamCase2(int code)
{
    Report(code, ArrayStored(&Want::GetByteArrayParam, BYTE_ARRAY));
}

void SecondAbility::WantGetByteArrayParamCase3(int code)
{
    Report(code, ArrayRewritten(&Want::GetByteArrayParam, BYTE_ARRAY, {0, 1, 2}));
}

// With no value stored, the caller's default of true must come back, not a plain false.
void SecondAbility::WantGetBoolParamCase1(int code)
{
    Want want;
    Report(code, want.GetBoolParam(PARAM_KEY, true));
}

// The default is the opposite of the stored value, so true can only come from the parameter.
void SecondAbility::WantGetBoolParamCase2(int code)
{
    Want want;
    want.SetParam(PARAM_KEY, true);
    Report(code, want.GetBoolParam(PARAM_KEY, false));
}

// The values alternate, so each one differs from the one before it.
void SecondAbility::WantGetBoolParamCase3(int code)
{
    Report(code, EachWriteReadsBack(WithDefault(&Want::GetBoolParam, false), std::vector<bool>{true, false, true}));
}

void SecondAbility::WantGetBoolArrayParamCase1(int code)
{
    Report(code, ArrayAbsent(&Want::GetBoolArrayParam));
}

void SecondAbility::WantGetBoolArrayParamCase2(int code)
{
    Report(code, ArrayStored(&Want::GetBoolArrayParam, BOOL_ARRAY));
}

// Starting from {true, true, false}, the arrays are {false, true, false}, {true, true, false} and
// {false, true, false}.
void SecondAbility::WantGetBoolArrayParamCase3(int code)
{
    // The first element is inverted in each iteration.
    Report(code, ArrayRewritten(&Want::GetBoolArrayParam, BOOL_ARRAY, {false, true, false}));
}

void SecondAbility::WantGetCharParamCase1(int code)
{
    Report(code, AbsentReads(WithDefault(&Want::GetCharParam, U'a'), U'a'));
}

// The default U'b' differs from the stored U'a', so the two outcomes can be told apart.
void SecondAbility::WantGetCharParamCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetCharParam, U'b'), U'a'));
}

// These are the code points 0, 1 and 2, not digits; a stored zero character must come back as
// itself and not as the default U'a'.
void SecondAbility::WantGetCharParamCase3(int code)
{
    Report(code, EachWriteReadsBack(WithDefault(&Want::GetCharParam, U'a'), std::vector<char32_t>{0, 1, 2}));
}

void SecondAbility::WantGetCharArrayParamCase1(int code)
{
    Report(code, ArrayAbsent(&Want::GetCharArrayParam));
}

void SecondAbility::WantGetCharArrayParamCase2(int code)
{
    Report(code, ArrayStored(&Want::GetCharArrayParam, CHAR_ARRAY));
}

// The first array is {0, U'a', U'b'}, so a zero character at the front must not cut the array
// short.
void SecondAbility::WantGetCharArrayParamCase3(int code)
{
    Report(code, ArrayRewritten(&Want::GetCharArrayParam, CHAR_ARRAY, {0, 1, 2}));
}

void SecondAbility::WantGetIntParamCase1(int code)
{
    Report(code, AbsentReads(WithDefault(&Want::GetIntParam, 7), 7));
}

void SecondAbility::WantGetIntParamCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetIntParam, 7), 10));
}

// The series includes 0, which must count as a stored value and not as a missing one, for which
// the read would give 7.
void SecondAbility::WantGetIntParamCase3(int code)
{
    Report(code, EachWriteReadsBack(WithDefault(&Want::GetIntParam, 7), std::vector<int>{0, 1, 2}));
}

void SecondAbility::WantGetIntArrayParamCase1(int code)
{
    Report(code, ArrayAbsent(&Want::GetIntArrayParam));
}

void SecondAbility::WantGetIntArrayParamCase2(int code)
{
    Report(code, ArrayStored(&Want::GetIntArrayParam, INT_ARRAY));
}

// The second array equals INT_ARRAY itself, because its first element is already 1.
void SecondAbility::WantGetIntArrayParamCase3(int code)
{
    Report(code, ArrayRewritten(&Want::GetIntArrayParam, INT_ARRAY, {0, 1, 2}));
}

// Default and expected value are the same literal, so they are identical even though 7.99 has no
// exact binary form.
void SecondAbility::WantGetDoubleParamCase1(int code)
{
    Report(code, AbsentReads(WithDefault(&Want::GetDoubleParam, 7.99), 7.99));
}

void SecondAbility::WantGetDoubleParamCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetDoubleParam, 7.99), 10.99));
}

// Unlike 7.99, the values 0.0, 1.0 and 2.0 are exact in binary.
void SecondAbility::WantGetDoubleParamCase3(int code)
{
    Report(code, EachWriteReadsBack(WithDefault(&Want::GetDoubleParam, 7.99), std::vector<double>{0.0, 1.0, 2.0}));
}

void SecondAbility::WantGetDoubleArrayParamCase1(int code)
{
    Report(code, ArrayAbsent(&Want::GetDoubleArrayParam));
}

void SecondAbility::WantGetDoubleArrayParamCase2(int code)
{
    Report(code, ArrayStored(&Want::GetDoubleArrayParam, DOUBLE_ARRAY));
}

// The arrays mix exact and inexact elements, the first being {0.0, 12.99, 127.99}.
void SecondAbility::WantGetDoubleArrayParamCase3(int code)
{
    Report(code, ArrayRewritten(&Want::GetDoubleArrayParam, DOUBLE_ARRAY, {0.0, 1.0, 2.0}));
}

void SecondAbility::WantGetFloatParamCase1(int code)
{
    Report(code, AbsentReads(WithDefault(&Want::GetFloatParam, 7.99f), 7.99f));
}

void SecondAbility::WantGetFloatParamCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetFloatParam, 7.99f), 10.99f));
}

// All literals carry the f suffix, so no value passes through double on its way into the vector.
void SecondAbility::WantGetFloatParamCase3(int code)
{
    Report(code, EachWriteReadsBack(WithDefault(&Want::GetFloatParam, 7.99f), std::vector<float>{0.0f, 1.0f, 2.0f}));
}

void SecondAbility::WantGetFloatArrayParamCase1(int code)
{
    Report(code, ArrayAbsent(&Want::GetFloatArrayParam));
}

void SecondAbility::WantGetFloatArrayParamCase2(int code)
{
    Report(code, ArrayStored(&Want::GetFloatArrayParam, FLOAT_ARRAY));
}

void SecondAbility::WantGetFloatArrayParamCase3(int code)
{
    Report(code, ArrayRewritten(&Want::GetFloatArrayParam, FLOAT_ARRAY, {0.0f, 1.0f, 2.0f}));
}

void SecondAbility::WantGetLongParamCase1(int code)
{
    Report(code, AbsentReads(WithDefault(&Want::GetLongParam, 7L), 7L));
}

void SecondAbility::WantGetLongParamCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetLongParam, 7L), 10L));
}

// A stored 0 must be told apart from the default 7.
void SecondAbility::WantGetLongParamCase3(int code)
{
    Report(code, EachWriteReadsBack(WithDefault(&Want::GetLongParam, 7L), std::vector<long>{0L, 1L, 2L}));
}

void SecondAbility::WantGetLongArrayParamCase1(int code)
{
    Report(code, ArrayAbsent(&Want::GetLongArrayParam));
}

void SecondAbility::WantGetLongArrayParamCase2(int code)
{
    Report(code, ArrayStored(&Want::GetLongArrayParam, LONG_ARRAY));
}

void SecondAbility::WantGetLongArrayParamCase3(int code)
{
    Report(code, ArrayRewritten(&Want::GetLongArrayParam, LONG_ARRAY, {0L, 1L, 2L}));
}

// A bare 7 is an int, so the expected value is converted to short to match the getter.
void SecondAbility::WantGetShortParamCase1(int code)
{
    Report(code, AbsentReads(WithDefault<short>(&Want::GetShortParam, 7), short(7)));
}

void SecondAbility::WantGetShortParamCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault<short>(&Want::GetShortParam, 7), short(10)));
}

void SecondAbility::WantGetShortParamCase3(int code)
{
    Report(code, EachWriteReadsBack(WithDefault<short>(&Want::GetShortParam, 7), std::vector<short>{0, 1, 2}));
}

void SecondAbility::WantGetShortArrayParamCase1(int code)
{
    Report(code, ArrayAbsent(&Want::GetShortArrayParam));
}

void SecondAbility::WantGetShortArrayParamCase2(int code)
{
    Report(code, ArrayStored(&Want::GetShortArrayParam, SHORT_ARRAY));
}

// The int literals can be braced into shorts because they are constants that fit.
void SecondAbility::WantGetShortArrayParamCase3(int code)
{
    Report(code, ArrayRewritten(&Want::GetShortArrayParam, SHORT_ARRAY, {0, 1, 2}));
}

// StringOf is passed without a default, unlike the WithDefault readers, so the expected value for
// an absent key is the empty string.
void SecondAbility::WantGetStringParamCase1(int code)
{
    Report(code, AbsentReads(StringOf, std::string()));
}

void SecondAbility::WantGetStringParamCase2(int code)
{
    Report(code, StoredReadsBack(StringOf, std::string("zxc")));
}

// The values are numbered from 0 to 2, so each write carries a text of its own.
void SecondAbility::WantGetStringParamCase3(int code)
{
    std::vector<std::string> values;
    for (int i = 0; i < PARAM_MAPS; i++) {
        values.push_back(Numbered(PARAM_VALUE, i));
    }
    Report(code, EachWriteReadsBack(StringOf, values));
}

void SecondAbility::WantGetStringArrayParamCase1(int code)
{
    Report(code, ArrayAbsent(&Want::GetStringArrayParam));
}

void SecondAbility::WantGetStringArrayParamCase2(int code)
{
    Report(code, ArrayStored(&Want::GetStringArrayParam, STRING_ARRAY));
}

// The arrays are {"0", "12", "127"}, {"1", "12", "127"} and {"2", "12", "127"}; the second equals
// the start array.
void SecondAbility::WantGetStringArrayParamCase3(int code)
{
    Report(code, ArrayRewritten<std::string>(&Want::GetStringArrayParam, STRING_ARRAY, {"0", "1", "2"}));
}

}  // namespace AppExecFwk
}  // namespace QOVA
