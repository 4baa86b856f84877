// Intent cases: writing typed parameters and arrays and reading them back.
#include <cfloat>
#include <climits>

#include "app_log_wrapper.h"
#include "second_ability.h"
#include "second_ability_param_cases.h"

namespace QOVA {
namespace AppExecFwk {

using AAFwk::Want;
using namespace SecondCases;

namespace {

// n times step, in the precision of T.
template <typename T>
T Multiple(int n, T step)
{
    // Arithmetic on short or char is carried out in int, so the outer cast brings the product back
    // to T. For short, 5 times 999 gives 4995, which fits.
    return static_cast<T>(static_cast<T>(n) * step);
}

// 0, step, 2 step, ... (count values).
template <typename T>
std::vector<T> Multiples(int count, T step)
{
    std::vector<T> values;
    // Counting starts at 0, so Multiples(5, 999L) ends at 3996, not 4995. Each value is multiplied
    // afresh, which keeps rounding errors from adding up as they would with repeated addition.
    for (int n = 0; n < count; n++) {
        values.push_back(Multiple(n, step));
    }
    return values;
}

// The five array writes of one element type: Fill(n, x) is n copies of x.
template <typename T>
struct ArrayWrites {
    // These constants are static, so they take no place in the braces that initialise the objects
    // below.
    static constexpr size_t LARGE = 10000;
    static constexpr int GROWING = 5;
    static constexpr size_t SHARED = 5;

    // The objects below are filled by position, so the order getter, large, grown, shared must
    // stay in step with their braces.
    ArrayGetter<T> get;
    T large;             // the element of the large array
    // A plain function pointer accepts only lambdas without captures, and their return type must
    // be exactly T.
    T (*grown)(int n);   // the element of the n-th growing array
    T shared;            // the element of the array under three keys

    // Length and element advance together: INT_ARRAYS gives {1}, {2, 2} and so on up to five
    // fives. All lengths differ, so the arrays stay distinct even for bool and string, whose
    // element is the same each time.
    std::vector<std::vector<T>> Growing() const
    {
        std::vector<std::vector<T>> arrays;
        for (int n = 1; n <= GROWING; n++) {
            // The count comes first and the vector is constructed as if with parentheses, giving n
            // copies of the element and not a list of the two arguments.
            arrays.emplace_back(static_cast<size_t>(n), grown(n));
        }
        return arrays;
    }
    bool Empty() const { return StoredReadsBack(WholeArray(get), std::vector<T>()); }
    // Parentheses select the count-and-value constructor; braces could produce a two-element list
    // for a numeric T.
    bool Large() const { return StoredReadsBack(WholeArray(get), std::vector<T>(LARGE, large)); }
    // The last array of Growing() is the five-element one, so that is what must remain after the
    // overwrites.
    bool Overwritten() const { return LastWriteReadsBack(WholeArray(get), Growing()); }
    // The 1 matches the n at which Growing() starts; the numeric single-value cases pass 0 with
    // series that start at 0.
    bool FiveKeys() const { return KeysHoldTheirValues(WholeArray(get), 1, Growing()); }
    bool ThreeKeys() const { return ThreeKeysHold(WholeArray(get), std::vector<T>(SHARED, shared)); }
};

// The constant 5 fits a char and may stand in the braces as it is, but the lambda needs the cast,
// since returning n directly would make it return int.
const ArrayWrites<char> BYTE_ARRAYS{&Want::GetByteArrayParam, 5, [](int n) { return static_cast<char>(n); }, 5};
// The element is true throughout, so only the length tells the growing arrays apart.
const ArrayWrites<bool> BOOL_ARRAYS{&Want::GetBoolArrayParam, true, [](int) { return true; }, true};
// The large array holds the digit character U'5', while the growing ones hold the code points 1 to
// 5.
const ArrayWrites<char32_t> CHAR_ARRAYS{
    &Want::GetCharArrayParam, U'5', [](int n) { return static_cast<char32_t>(n); }, U'z'};
const ArrayWrites<int> INT_ARRAYS{&Want::GetIntArrayParam, 5, [](int n) { return n; }, 5};
// The growing arrays start with {99.9} and end with five copies of 5 times 99.9, computed in
// double.
const ArrayWrites<double> DOUBLE_ARRAYS{
    &Want::GetDoubleArrayParam, 99.9, [](int n) { return Multiple(n, 99.9); }, 99.9};
const ArrayWrites<float> FLOAT_ARRAYS{
    &Want::GetFloatArrayParam, 99.9f, [](int n) { return Multiple(n, 99.9f); }, 99.9f};
const ArrayWrites<long> LONG_ARRAYS{&Want::GetLongArrayParam, 999L, [](int n) { return Multiple(n, 999L); }, 999L};
// Without the explicit short, T would be deduced as int from 999 and the lambda would no longer
// convert to the function pointer. The largest element is 4995.
const ArrayWrites<short> SHORT_ARRAYS{
    &Want::GetShortArrayParam, 999, [](int n) { return Multiple<short>(n, 999); }, 999};
// The lambda builds a std::string because a bare literal would make it return a const char
// pointer, which does not match T.
const ArrayWrites<std::string> STRING_ARRAYS{
    &Want::GetStringArrayParam, "value", [](int) { return std::string("value"); }, "value"};

// The Char sequence, ending with a character beyond one byte.
const std::vector<char32_t> CHARS = {U'a', U'b', U',', U'&', U'\u4E2D'};
// The default of the Char reads that expect a stored value.
constexpr char32_t CHAR_ABSENT = U'\u6587';
// Used by both loops of WantSetParamBoolCase4, so the keys written are the keys read.
constexpr int BOOL_KEYS = 5;

// The strings "a", "aa", ... up to `count` letters.
std::vector<std::string> Letters(int count)
{
    std::vector<std::string> values;
    for (int n = 1; n <= count; n++) {
        // The count precedes the letter, so n = 3 appends "aaa".
        values.emplace_back(static_cast<size_t>(n), 'a');
    }
    return values;
}

}  // namespace

// 127 is the largest value of a signed 8-bit char.
void SecondAbility::WantSetParamByteCase1(int code)
{
    Report(code, StoredReadsBack(WithDefault<char>(&Want::GetByteParam, 0), static_cast<char>(127)));
}

// 128 lies just past a signed char and typically becomes -128 there, while an unsigned char keeps
// 128. The case expects the same converted char back.
void SecondAbility::WantSetParamByteCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault<char>(&Want::GetByteParam, 0), static_cast<char>(128)));
}

// The values written are 0 to 5, so 5 is the one that must remain.
void SecondAbility::WantSetParamByteCase3(int code)
{
    Report(code, LastWriteReadsBack(WithDefault<char>(&Want::GetByteParam, 0), Multiples<char>(6, 1)));
}

// 255 as a char is -1 or 255 depending on signedness. Neither lies in 0 to 5, so a missing key
// cannot pass for the stored 0.
void SecondAbility::WantSetParamByteCase4(int code)
{
    Report(code, KeysHoldTheirValues(WithDefault(&Want::GetByteParam, static_cast<char>(255)), 0,
        Multiples<char>(6, 1)));
}

void SecondAbility::WantSetParamByteCase5(int code)
{
    Report(code, ThreeKeysHold(WithDefault<char>(&Want::GetByteParam, 0), static_cast<char>(5)));
}

// The default is true, so the false must come from the stored parameter and not from a missing
// key.
void SecondAbility::WantSetParamBoolCase1(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetBoolParam, true), false));
}

// Storing true and reading it with a default of false is already the body of
// WantGetBoolParamCase2, which runs here under this case's code.
void SecondAbility::WantSetParamBoolCase2(int code)
{
    WantGetBoolParamCase2(code);
}

// The sequence ends with false, the opposite of the default.
void SecondAbility::WantSetParamBoolCase3(int code)
{
    Report(code, LastWriteReadsBack(WithDefault(&Want::GetBoolParam, true),
        std::vector<bool>{false, true, false, true, false}));
}

void SecondAbility::WantSetParamBoolCase4(int code)
{
    // Odd keys hold true; each read's default is the opposite of the value.
    Want want;
    // The stored values are false, true, false, true, false. All writes finish before the first
    // read, so each must survive the later ones.
    for (int i = 0; i < BOOL_KEYS; i++) {
        want.SetParam(Numbered(PARAM_KEY, i), i % 2 == 1);
    }
    bool verdict = true;
    // The loop may stop at the first mismatch because the reads are all it does.
    for (int i = 0; i < BOOL_KEYS && verdict; i++) {
        const bool expected = i % 2 == 1;
        verdict = want.GetBoolParam(Numbered(PARAM_KEY, i), !expected) == expected;
    }
    Report(code, verdict);
}

void SecondAbility::WantSetParamBoolCase5(int code)
{
    Report(code, ThreeKeysHold(WithDefault(&Want::GetBoolParam, false), true));
}

void SecondAbility::WantSetParamCharCase1(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetCharParam, U'z'), U' '));
}

void SecondAbility::WantSetParamCharCase2(int code)
{
    Want want;
    // Read before the write to show that the key starts out absent; the later U'0' must then come
    // from SetParam. That value is the digit character, not code point 0.
    const bool absent = want.GetCharParam(PARAM_KEY, CHAR_ABSENT) == CHAR_ABSENT;
    want.SetParam(PARAM_KEY, U'0');
    Report(code, absent && want.GetCharParam(PARAM_KEY, CHAR_ABSENT) == U'0');
}

// The last write is U+4E2D, so a value cut to a single byte would not match.
void SecondAbility::WantSetParamCharCase3(int code)
{
    Report(code, LastWriteReadsBack(WithDefault(&Want::GetCharParam, U'0'), CHARS));
}

void SecondAbility::WantSetParamCharCase4(int code)
{
    Want want;
    for (size_t i = 0; i < CHARS.size(); i++) {
        want.SetParam(Numbered(PARAM_KEY, static_cast<int>(i)), CHARS[i]);
    }
    bool verdict = true;
    for (size_t i = 0; i < CHARS.size(); i++) {
        const std::string key = Numbered(PARAM_KEY, static_cast<int>(i));
        if (verdict) {
            // The default U'0' does not occur in CHARS, so a missing key always fails here.
            verdict = want.GetCharParam(key, U'0') == CHARS[i];
        }
        // Logged for every key, even after a mismatch. Only the low byte is printed: the ASCII
        // characters appear as they are, while U+4E2D is reduced to 0x2D and shows as a hyphen.
        APP_LOGI("WantSetParamCharCase4 (%{public}c)", static_cast<unsigned char>(want.GetCharParam(key, U'0') & 0xFF));
    }
    Report(code, verdict);
}

void SecondAbility::WantSetParamCharCase5(int code)
{
    Report(code, ThreeKeysHold(WithDefault<char32_t>(&Want::GetCharParam, 0), U'5'));
}

void SecondAbility::WantSetParamIntCase1(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetIntParam, 0), INT_MAX));
}

// INT_MIN has no positive counterpart in int, so it has to be carried as it is.
void SecondAbility::WantSetParamIntCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetIntParam, 0), INT_MIN));
}

void SecondAbility::WantSetParamIntCase3(int code)
{
    Report(code, LastWriteReadsBack(WithDefault(&Want::GetIntParam, 0), Multiples(6, 1)));
}

// The default -1 lies outside the stored 0 to 5, which keeps a missing key apart from the stored
// 0.
void SecondAbility::WantSetParamIntCase4(int code)
{
    Report(code, KeysHoldTheirValues(WithDefault(&Want::GetIntParam, -1), 0, Multiples(6, 1)));
}

void SecondAbility::WantSetParamIntCase5(int code)
{
    Report(code, ThreeKeysHold(WithDefault(&Want::GetIntParam, 0), 5));
}

void SecondAbility::WantSetParamDoubleCase1(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetDoubleParam, 0.0), DBL_MAX));
}

// DBL_MIN is the smallest positive normal double, not the most negative one, so this checks that a
// tiny value does not collapse to the default 0.0.
void SecondAbility::WantSetParamDoubleCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetDoubleParam, 0.0), DBL_MIN));
}

// The values are 0 to 4 times 99.9, and the last of them must remain.
void SecondAbility::WantSetParamDoubleCase3(int code)
{
    Report(code, LastWriteReadsBack(WithDefault(&Want::GetDoubleParam, 0.0), Multiples(5, 99.9)));
}

// Since 0.0 is among the stored values, the default is -1.0.
void SecondAbility::WantSetParamDoubleCase4(int code)
{
    Report(code, KeysHoldTheirValues(WithDefault(&Want::GetDoubleParam, -1.0), 0, Multiples(5, 99.9)));
}

void SecondAbility::WantSetParamDoubleCase5(int code)
{
    Report(code, ThreeKeysHold(WithDefault(&Want::GetDoubleParam, 0.0), 99.9));
}

void SecondAbility::WantSetParamFloatCase1(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetFloatParam, 0.0f), FLT_MAX));
}

// FLT_MIN is likewise a tiny positive value, just above the range of subnormal floats.
void SecondAbility::WantSetParamFloatCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetFloatParam, 0.0f), FLT_MIN));
}

// Multiples works in float here, so the expected values carry float rounding and not that of
// double.
void SecondAbility::WantSetParamFloatCase3(int code)
{
    Report(code, LastWriteReadsBack(WithDefault(&Want::GetFloatParam, 0.0f), Multiples(5, 99.9f)));
}

void SecondAbility::WantSetParamFloatCase4(int code)
{
    Report(code, KeysHoldTheirValues(WithDefault(&Want::GetFloatParam, -1.0f), 0, Multiples(5, 99.9f)));
}

void SecondAbility::WantSetParamFloatCase5(int code)
{
    Report(code, ThreeKeysHold(WithDefault(&Want::GetFloatParam, 0.0f), 99.9f));
}

// The limits of a 32-bit long, kept as the values under test.
void SecondAbility::WantSetParamLongCase1(int code)
{
    Report(code, StoredReadsBack(WithDefault(&Want::GetLongParam, 0L), 2147483647L));
}

void SecondAbility::WantSetParamLongCase2(int code)
{
    // Written as a subtraction because 2147483648 does not fit a 32-bit long, so the literal
    // itself would take a wider type there.
    Report(code, StoredReadsBack(WithDefault(&Want::GetLongParam, 0L), -2147483647L - 1));
}

// The last value written is 4 times 999, that is 3996.
void SecondAbility::WantSetParamLongCase3(int code)
{
    Report(code, LastWriteReadsBack(WithDefault(&Want::GetLongParam, 0L), Multiples(5, 999L)));
}

// The stored values are 0, 999, 1998, 2997 and 3996, and -1 is none of them.
void SecondAbility::WantSetParamLongCase4(int code)
{
    Report(code, KeysHoldTheirValues(WithDefault(&Want::GetLongParam, -1L), 0, Multiples(5, 999L)));
}

void SecondAbility::WantSetParamLongCase5(int code)
{
    Report(code, ThreeKeysHold(WithDefault(&Want::GetLongParam, 0L), 999L));
}

void SecondAbility::WantSetParamShortCase1(int code)
{
    // The limit macro has type int after promotion, so the cast gives the expected value the
    // getter's type.
    Report(code, StoredReadsBack(WithDefault<short>(&Want::GetShortParam, 0), static_cast<short>(SHRT_MAX)));
}

void SecondAbility::WantSetParamShortCase2(int code)
{
    Report(code, StoredReadsBack(WithDefault<short>(&Want::GetShortParam, 0), static_cast<short>(SHRT_MIN)));
}

void SecondAbility::WantSetParamShortCase3(int code)
{
    Report(code, LastWriteReadsBack(WithDefault<short>(&Want::GetShortParam, 0), Multiples<short>(5, 999)));
}

// The series starts with 0, so the default is -1 and not 0.
void SecondAbility::WantSetParamShortCase4(int code)
{
    Report(code, KeysHoldTheirValues(WithDefault<short>(&Want::GetShortParam, -1), 0, Multiples<short>(5, 999)));
}

void SecondAbility::WantSetParamShortCase5(int code)
{
    Report(code, ThreeKeysHold(WithDefault<short>(&Want::GetShortParam, 0), static_cast<short>(999)));
}

void SecondAbility::WantSetParamStringCase1(int code)
{
    Report(code, StoredReadsBack(StringOf, std::string()));
}

void SecondAbility::WantSetParamStringCase2(int code)
{
    Report(code, StoredReadsBack(StringOf, LongText('a')));
}

// The last of the five strings is "aaaaa", the longest, and it must replace the shorter ones.
void SecondAbility::WantSetParamStringCase3(int code)
{
    Report(code, LastWriteReadsBack(StringOf, Letters(5)));
}

// Letters starts with one letter, and the 1 passed here goes with that start.
void SecondAbility::WantSetParamStringCase4(int code)
{
    Report(code, KeysHoldTheirValues(StringOf, 1, Letters(5)));
}

void SecondAbility::WantSetParamStringCase5(int code)
{
    Report(code, ThreeKeysHold(StringOf, PARAM_VALUE));
}

void SecondAbility::WantSetParamByteArrayCase1(int code)
{
    Report(code, BYTE_ARRAYS.Empty());
}

// The array is 10000 bytes, each with the value 5.
void SecondAbility::WantSetParamByteArrayCase2(int code)
{
    Report(code, BYTE_ARRAYS.Large());
}

void SecondAbility::WantSetParamByteArrayCase3(int code)
{
    Report(code, BYTE_ARRAYS.Overwritten());
}

void SecondAbility::WantSetParamByteArrayCase4(int code)
{
    Report(code, BYTE_ARRAYS.FiveKeys());
}

void SecondAbility::WantSetParamByteArrayCase5(int code)
{
    Report(code, BYTE_ARRAYS.ThreeKeys());
}

void SecondAbility::WantSetParamBoolArrayCase1(int code)
{
    Report(code, BOOL_ARRAYS.Empty());
}

void SecondAbility::WantSetParamBoolArrayCase2(int code)
{
    Report(code, BOOL_ARRAYS.Large());
}

// Five writes of one to five true values; the result has to be the array of length five.
void SecondAbility::WantSetParamBoolArrayCase3(int code)
{
    Report(code, BOOL_ARRAYS.Overwritten());
}

void SecondAbility::WantSetParamBoolArrayCase4(int code)
{
    Report(code, BOOL_ARRAYS.FiveKeys());
}

void SecondAbility::WantSetParamBoolArrayCase5(int code)
{
    Report(code, BOOL_ARRAYS.ThreeKeys());
}

void SecondAbility::WantSetParamCharArrayCase1(int code)
{
    Report(code, CHAR_ARRAYS.Empty());
}

// The stored array holds 10000 copies of U'5'.
void SecondAbility::WantSetParamCharArrayCase2(int code)
{
    Report(code, CHAR_ARRAYS.Large());
}

void SecondAbility::WantSetParamCharArrayCase3(int code)
{
    Report(code, CHAR_ARRAYS.Overwritten());
}

void SecondAbility::WantSetParamCharArrayCase4(int code)
{
    Report(code, CHAR_ARRAYS.FiveKeys());
}

void SecondAbility::WantSetParamCharArrayCase5(int code)
{
    Report(code, CHAR_ARRAYS.ThreeKeys());
}

void SecondAbility::WantSetParamIntArrayCase1(int code)
{
    Report(code, INT_ARRAYS.Empty());
}

void SecondAbility::WantSetParamIntArrayCase2(int code)
{
    Report(code, INT_ARRAYS.Large());
}

void SecondAbility::WantSetParamIntArrayCase3(int code)
{
    Report(code, INT_ARRAYS.Overwritten());
}

// The arrays run from {1} to five fives, so both length and content differ between keys.
void SecondAbility::WantSetParamIntArrayCase4(int code)
{
    Report(code, INT_ARRAYS.FiveKeys());
}

void SecondAbility::WantSetParamIntArrayCase5(int code)
{
    Report(code, INT_ARRAYS.ThreeKeys());
}

void SecondAbility::WantSetParamDoubleArrayCase1(int code)
{
    Report(code, DOUBLE_ARRAYS.Empty());
}

void SecondAbility::WantSetParamDoubleArrayCase2(int code)
{
    Report(code, DOUBLE_ARRAYS.Large());
}

void SecondAbility::WantSetParamDoubleArrayCase3(int code)
{
    Report(code, DOUBLE_ARRAYS.Overwritten());
}

// The first two arrays are {99.9} and two copies of 2 times 99.9.
void SecondAbility::WantSetParamDoubleArrayCase4(int code)
{
    Report(code, DOUBLE_ARRAYS.FiveKeys());
}

void SecondAbility::WantSetParamDoubleArrayCase5(int code)
{
    Report(code, DOUBLE_ARRAYS.ThreeKeys());
}

void SecondAbility::WantSetParamFloatArrayCase1(int code)
{
    Report(code, FLOAT_ARRAYS.Empty());
}

void SecondAbility::WantSetParamFloatArrayCase2(int code)
{
    Report(code, FLOAT_ARRAYS.Large());
}

void SecondAbility::WantSetParamFloatArrayCase3(int code)
{
    Report(code, FLOAT_ARRAYS.Overwritten());
}

void SecondAbility::WantSetParamFloatArrayCase4(int code)
{
    Report(code, FLOAT_ARRAYS.FiveKeys());
}

void SecondAbility::WantSetParamFloatArrayCase5(int code)
{
    Report(code, FLOAT_ARRAYS.ThreeKeys());
}

void SecondAbility::WantSetParamLongArrayCase1(int code)
{
    Report(code, LONG_ARRAYS.Empty());
}

// The array is 10000 copies of 999.
void SecondAbility::WantSetParamLongArrayCase2(int code)
{
    Report(code, LONG_ARRAYS.Large());
}

void SecondAbility::WantSetParamLongArrayCase3(int code)
{
    Report(code, LONG_ARRAYS.Overwritten());
}

void SecondAbility::WantSetParamLongArrayCase4(int code)
{
    Report(code, LONG_ARRAYS.FiveKeys());
}

void SecondAbility::WantSetParamLongArrayCase5(int code)
{
    Report(code, LONG_ARRAYS.ThreeKeys());
}

void SecondAbility::WantSetParamShortArrayCase1(int code)
{
    Report(code, SHORT_ARRAYS.Empty());
}

void SecondAbility::WantSetParamShortArrayCase2(int code)
{
    Report(code, SHORT_ARRAYS.Large());
}

// The elements rise from 999 to 4995 as the arrays grow, and the five copies of 4995 are written
// last.
void SecondAbility::WantSetParamShortArrayCase3(int code)
{
    Report(code, SHORT_ARRAYS.Overwritten());
}

void SecondAbility::WantSetParamShortArrayCase4(int code)
{
    Report(code, SHORT_ARRAYS.FiveKeys());
}

void SecondAbility::WantSetParamShortArrayCase5(int code)
{
    Report(code, SHORT_ARRAYS.ThreeKeys());
}

void SecondAbility::WantSetParamStringArrayCase1(int code)
{
    Report(code, STRING_ARRAYS.Empty());
}

void SecondAbility::WantSetParamStringArrayCase2(int code)
{
    Report(code, STRING_ARRAYS.Large());
}

// Every element is "value", so what changes from write to write is the number of strings.
void SecondAbility::WantSetParamStringArrayCase3(int code)
{
    Report(code, STRING_ARRAYS.Overwritten());
}

void SecondAbility::WantSetParamStringArrayCase4(int code)
{
    Report(code, STRING_ARRAYS.FiveKeys());
}

// The array shared by the three keys is five copies of "value".
void SecondAbility::WantSetParamStringArrayCase5(int code)
{
    Report(code, STRING_ARRAYS.ThreeKeys());
}

}  // namespace AppExecFwk
}  // namespace QOVA
