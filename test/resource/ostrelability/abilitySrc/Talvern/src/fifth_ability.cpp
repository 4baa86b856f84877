/*
 * Runs a fixed table of WantParams checks on command and answers each check with a published
 * verdict. A load-time function registers the ability's factory; OnStart then subscribes a
 * FifthEventSubscriber, which parses an incoming event and hands its interface index, case index
 * and code to TestWantParams. That method looks the pair up in mapStKitFunc_, which the
 * constructor filled with functions bound to this object. A case builds its own local map, so
 * cases share no parameters and may run in any order. Value cases go through StoreAndRead or
 * MarshalAndRead, where the Boxing traits pick the box class for a C++ type.
 */
#include "fifth_ability.h"

#include <initializer_list>
#include <new>
#include <optional>
#include <set>
#include <vector>

#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "boxed_values.h"
#include "kit_event_names.h"
#include "test_utils.h"
#include "utility/parcel.h"
#include "want_params.h"

namespace QOVA {
namespace AppExecFwk {

// The constructor attribute makes the loader run this function when the binary holding it is
// loaded, so the factory is registered under its name without anyone calling it.
void RegisterAAFifthAbility() __attribute__((constructor));
void RegisterAAFifthAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("FifthAbility", []() -> Ability * {
        // The nothrow form covers only the memory of the object itself. The constructor also
        // builds the case table, whose allocations can still throw bad_alloc, so the catch turns
        // that failure into the same null result.
        try {
            return new (std::nothrow) FifthAbility();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

namespace {
using AAFwk::IArray;
using AAFwk::IInterface;
using AAFwk::WantParams;

// The key every value case stores under, and the values it stores.
const std::string PARAM_KEY = "key";
const std::string STRING_VALUE = "value";
// The scalars here all differ from their type's zero value. UnboxAs gives zero for a missing or
// mistyped parameter, so a lost value cannot be taken for the stored one; keep that when changing
// them.
constexpr bool BOOL_VALUE = true;
constexpr char BYTE_VALUE = 9;
// The type matters as much as the value: char32_t selects the Char box, while plain char selects
// Byte.
constexpr char32_t CHAR_VALUE = U'z';
constexpr short SHORT_VALUE = 99;
constexpr int INT_VALUE = 999;
constexpr long LONG_VALUE = 9999;
// The decimal text of LONG_VALUE, expected after a trip through a parcel; change the two together.
const std::string LONG_TEXT = "9999";
// The nearest float is 9999.990234375. Both sides of the later comparison are floats rounded this
// way, so exact equality is meaningful; comparing with the double 9999.99 would fail.
constexpr float FLOAT_VALUE = 9999.99f;
constexpr double DOUBLE_VALUE = 99998888.99;

const std::vector<std::string> STRING_ARRAY = {"aa", "bb", "cc"};
// The true elements carry the check, since an element that cannot be unboxed also reads as false.
const std::vector<bool> BOOL_ARRAY = {false, true, true, false};
const std::vector<char> BYTE_ARRAY = {1, 2, 3, 4};
const std::vector<char32_t> CHAR_ARRAY = {U'1', U'2', U'3', U'4'};
const std::vector<short> SHORT_ARRAY = {49, 50, 51, 52};
const std::vector<int> INT_ARRAY = {10, 20, 30, 40};
const std::vector<long> LONG_ARRAY = {100, 200, 300, 400};
// LONG_ARRAY as decimal texts, index for index; the two lists must change together.
const std::vector<std::string> LONG_ARRAY_TEXT = {"100", "200", "300", "400"};
const std::vector<float> FLOAT_ARRAY = {100.1f, 200.1f, 300.1f, 400.1f};
const std::vector<double> DOUBLE_ARRAY = {100.1, 200.1, 300.1, 400.1};

// The map keys of the query cases.
const std::string EMPTY_KEY;
// Used as a map key to show that a key needs neither letters nor digits.
const std::string PUNCTUATION_KEY = "~!@#$%^&*()_+`-=:\"<>?;',./";
// With ten entries the suffixes stay one digit long, so the sorted keys run from key0 to key9. An
// eleventh entry, key10, would sort between key1 and key2.
constexpr int FILLED_ENTRIES = 10;

// The box class, the interface and the interface id of each value type.
template <typename BoxClass, typename BoxInterface, const AAFwk::Uuid &kId>
struct BoxingOf {
    using Class = BoxClass;
    using Interface = BoxInterface;
    // A reference template argument must name an object with static storage, so ID is the global
    // interface id itself and not a copy.
    static constexpr const AAFwk::Uuid &ID = kId;
};
// Declared without a body on purpose of use: a value type that has no specialization below stops
// the build instead of being boxed wrongly.
template <typename T>
struct Boxing;
template <>
struct Boxing<std::string> : BoxingOf<AAFwk::String, AAFwk::IString, AAFwk::g_IID_IString> {};
template <>
struct Boxing<bool> : BoxingOf<AAFwk::Boolean, AAFwk::IBoolean, AAFwk::g_IID_IBoolean> {};
// A char is treated as a number of one byte, not as text; characters use the char32_t
// specialization.
template <>
struct Boxing<char> : BoxingOf<AAFwk::Byte, AAFwk::IByte, AAFwk::g_IID_IByte> {};
template <>
struct Boxing<char32_t> : BoxingOf<AAFwk::Char, AAFwk::IChar, AAFwk::g_IID_IChar> {};
template <>
struct Boxing<short> : BoxingOf<AAFwk::Short, AAFwk::IShort, AAFwk::g_IID_IShort> {};
template <>
struct Boxing<int> : BoxingOf<AAFwk::Integer, AAFwk::IInteger, AAFwk::g_IID_IInteger> {};
template <>
struct Boxing<long> : BoxingOf<AAFwk::Long, AAFwk::ILong, AAFwk::g_IID_ILong> {};
template <>
struct Boxing<float> : BoxingOf<AAFwk::Float, AAFwk::IFloat, AAFwk::g_IID_IFloat> {};
template <>
struct Boxing<double> : BoxingOf<AAFwk::Double, AAFwk::IDouble, AAFwk::g_IID_IDouble> {};

// A value asked for the interface of T and unboxed; T's zero value when the
// value is null or of another type.
template <typename T>
T UnboxAs(IInterface *value)
{
    // Query does the type check and its result goes straight into Unbox, with no test in between.
    // A caller therefore cannot tell a stored zero from a missing value.
    return Boxing<T>::Class::Unbox(Boxing<T>::Interface::Query(value));
}

// Makes `array` a new array of the values, in index order.
template <typename T>
void FillArray(const std::vector<T> &values, sptr<IArray> &array)
{
    // The element id and the boxes made below come from the same Boxing<T>, which keeps the
    // array's declared type and its contents in step. An array already held by the reference is
    // replaced; an empty vector gives an array of length 0.
    array = new AAFwk::Array(static_cast<long>(values.size()), Boxing<T>::ID);
    for (size_t i = 0; i < values.size(); i++) {
        array->Set(static_cast<long>(i), Boxing<T>::Class::Box(values[i]));
    }
}

// Appends every element of the array (possibly null), unboxed as T.
template <typename T>
void ReadArray(IArray *array, std::vector<T> &values)
{
    // Elements are appended, so the caller passes an empty vector. An element of another type
    // still adds a zero value: the length stays right and the comparison fails on the value
    // instead.
    AAFwk::Array::ForEach(array, [&values](IInterface *item) { values.push_back(UnboxAs<T>(item)); });
}

// Serves single values. For a vector the overload below is more specialized and wins overload
// resolution, so callers write the same call for both.
template <typename T>
void StoreValue(WantParams &params, const T &value)
{
    params.SetParam(PARAM_KEY, Boxing<T>::Class::Box(value));
}

template <typename T>
void StoreValue(WantParams &params, const std::vector<T> &values)
{
    // Declared as the interface type because FillArray replaces the pointer through a reference to
    // sptr<IArray>.
    sptr<IArray> array;
    FillArray(values, array);
    params.SetParam(PARAM_KEY, array);
}

// The parameter under the key, read as T or, for a vector, as an array of
// its element type.
template <typename T>
struct ParamReader {
    // T is the type to read, which need not be the type that was stored; a mismatch gives T's zero
    // value.
    static T Read(const WantParams &params)
    {
        return UnboxAs<T>(params.GetParam(PARAM_KEY));
    }
};
// Chosen for any vector type. If the parameter is no array the result stays empty, which cannot
// equal the expected lists, as they hold three or four elements.
template <typename T>
struct ParamReader<std::vector<T>> {
    static std::vector<T> Read(const WantParams &params)
    {
        std::vector<T> values;
        // Kept as one expression so that a temporary returned by GetParam lives until ReadArray
        // has finished with the raw pointer taken from it.
        ReadArray(IArray::Query(params.GetParam(PARAM_KEY)), values);
        return values;
    }
};

// The value stored under the key of an empty map, read back as R.
template <typename R, typename T>
R StoreAndRead(const T &value)
{
    // The caller names R and the compiler deduces T from the argument. No parcel is involved, so
    // StoreAndRead<long>(9999) gives the number 9999 back.
    WantParams params;
    StoreValue(params, value);
    return ParamReader<R>::Read(params);
}

// The value stored under the key of an empty map, written into a parcel,
// read back from the map the parcel gives as R; none when the parcel gives
// no map.
template <typename R, typename T>
std::optional<R> MarshalAndRead(const T &value)
{
    WantParams params;
    StoreValue(params, value);
    // One parcel serves both directions, so the map must be written before Unmarshalling reads
    // from it.
    Parcel parcel;
    params.Marshalling(parcel);
    // Unmarshalling hands over a raw pointer; the unique_ptr frees the rebuilt map on both ways
    // out.
    std::unique_ptr<WantParams> rebuilt(WantParams::Unmarshalling(parcel));
    if (rebuilt == nullptr) {
        // An empty optional compares unequal to every value, so a case that tests with ==
        // publishes "0" here without a check of its own.
        return std::nullopt;
    }
    // R may differ from T: a long 9999 is stored as T = long and read as R = std::string, giving
    // "9999". The result is returned by value, so it outlives the rebuilt map.
    return ParamReader<R>::Read(*rebuilt);
}

// The ten entries key0..key9 with the values value0..value9.
void FillEntries(WantParams &params)
{
    for (int i = 0; i < FILLED_ENTRIES; i++) {
        // The keys are distinct, so a map that was empty ends with exactly FILLED_ENTRIES entries.
        params.SetParam(PARAM_KEY + std::to_string(i), AAFwk::String::Box(STRING_VALUE + std::to_string(i)));
    }
}

// The bool is promoted to int, so the text is "1" for true and "0" for false. The code of the
// command goes back unchanged, which ties the answer to the request.
void PublishVerdict(int code, bool verdict)
{
    TestUtils::PublishEvent(APP_KIT_FIFTH_RESP_EVENT_NAME, code, std::to_string(verdict));
}
}  // namespace

// Builds the dispatch table: the outer key is the interface index and the place in the list
// selects the case. Inserting or reordering a function shifts the case numbers after it, so new
// cases belong at the end of a list.
FifthAbility::FifthAbility()
{
    using Case = void (FifthAbility::*)(int);
    auto cases = [this](std::initializer_list<Case> functions) {
        std::vector<std::function<void(int)>> list;
        for (Case function : functions) {
            // The member pointer is captured by value because the loop variable is gone when the
            // case runs. The captured this is valid for as long as the table, which is a member of
            // the same object.
            list.emplace_back([this, function](int code) { (this->*function)(code); });
        }
        return list;
    };
    // The keys are not contiguous: 285 and 288 have no list here, so a command for them finds no
    // case.
    mapStKitFunc_ = {
        {282,
            cases({&FifthAbility::WantParamsHasParamCase1, &FifthAbility::WantParamsHasParamCase2,
                &FifthAbility::WantParamsHasParamCase3, &FifthAbility::WantParamsHasParamCase4,
                &FifthAbility::WantParamsHasParamCase5})},
        {283, cases({&FifthAbility::WantParamsIsEmptyCase1, &FifthAbility::WantParamsIsEmptyCase2})},
        {284,
            cases({&FifthAbility::WantParamsMarshallingCase1, &FifthAbility::WantParamsMarshallingCase2,
                &FifthAbility::WantParamsMarshallingCase3, &FifthAbility::WantParamsMarshallingCase4,
                &FifthAbility::WantParamsMarshallingCase5, &FifthAbility::WantParamsMarshallingCase6,
                &FifthAbility::WantParamsMarshallingCase7, &FifthAbility::WantParamsMarshallingCase8,
                &FifthAbility::WantParamsMarshallingCase9, &FifthAbility::WantParamsMarshallingCase10,
                &FifthAbility::WantParamsMarshallingCase11, &FifthAbility::WantParamsMarshallingCase12,
                &FifthAbility::WantParamsMarshallingCase13, &FifthAbility::WantParamsMarshallingCase14,
                &FifthAbility::WantParamsMarshallingCase15, &FifthAbility::WantParamsMarshallingCase16,
                &FifthAbility::WantParamsMarshallingCase17, &FifthAbility::WantParamsMarshallingCase18})},
        {286,
            cases({&FifthAbility::WantParamsSizeCase1, &FifthAbility::WantParamsSizeCase2,
                &FifthAbility::WantParamsSizeCase3})},
        {287, cases({&FifthAbility::WantParamsCopyCase1, &FifthAbility::WantParamsCopyCase2})},
        {289, cases({&FifthAbility::WantParamsKeySetCase1, &FifthAbility::WantParamsKeySetCase2})},
        {290, cases({&FifthAbility::WantParamsRemoveCase1, &FifthAbility::WantParamsRemoveCase2})},
        {291,
            cases({&FifthAbility::WantParamsSetParamCase1, &FifthAbility::WantParamsSetParamCase2,
                &FifthAbility::WantParamsSetParamCase3, &FifthAbility::WantParamsSetParamCase4,
                &FifthAbility::WantParamsSetParamCase5, &FifthAbility::WantParamsSetParamCase6,
                &FifthAbility::WantParamsSetParamCase7, &FifthAbility::WantParamsSetParamCase8,
                &FifthAbility::WantParamsSetParamCase9, &FifthAbility::WantParamsSetParamCase10,
                &FifthAbility::WantParamsSetParamCase11, &FifthAbility::WantParamsSetParamCase12,
                &FifthAbility::WantParamsSetParamCase13, &FifthAbility::WantParamsSetParamCase14,
                &FifthAbility::WantParamsSetParamCase15, &FifthAbility::WantParamsSetParamCase16,
                &FifthAbility::WantParamsSetParamCase17, &FifthAbility::WantParamsSetParamCase18})},
    };
}

FifthAbility::~FifthAbility() = default;

void FifthAbility::Init(const std::shared_ptr<AbilityInfo> &abilityInfo,
    const std::shared_ptr<QOVAApplication> &application, std::shared_ptr<AbilityHandler> &handler,
    const sptr<IRemoteObject> &token)
{
    APP_LOGI("FifthAbility::Init");
    Ability::Init(abilityInfo, application, handler, token);
}

void FifthAbility::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("FifthAbility::onStart");
    Ability::OnStart(want);
    // Subscribing comes after the base class has started, so no command can reach a case earlier.
    // Nothing is published here; the first lifecycle report comes from OnActive.
    SubscribeEvent();
}

void FifthAbility::OnStop()
{
    APP_LOGI("FifthAbility::onStop");
    Ability::OnStop();
    // The subscriber holds a plain pointer to this ability, so its subscription is ended here,
    // before the stop is reported.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    // Lifecycle reports share the event name with the verdicts but carry the ability state as
    // their code. It is read after the base call, so it is the state that call left behind.
    TestUtils::PublishEvent(APP_KIT_FIFTH_RESP_EVENT_NAME, GetState(), "OnStop");
}

void FifthAbility::OnActive()
{
    APP_LOGI("FifthAbility::OnActive");
    Ability::OnActive();
    TestUtils::PublishEvent(APP_KIT_FIFTH_RESP_EVENT_NAME, GetState(), "OnActive");
}

// This hook and the ones for background, foreground, result, back press and new want only log and
// forward to the base class. A driver waiting for a report from them would get none.
void FifthAbility::OnInactive()
{
    APP_LOGI("FifthAbility::OnInactive");
    Ability::OnInactive();
}

void FifthAbility::OnBackground()
{
    APP_LOGI("FifthAbility::OnBackground");
    Ability::OnBackground();
}

void FifthAbility::OnForeground(const AAFwk::Want &want)
{
    APP_LOGI("FifthAbility::OnForeground");
    Ability::OnForeground(want);
}

void FifthAbility::OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData)
{
    APP_LOGI("FifthAbility::OnAbilityResult");
    Ability::OnAbilityResult(requestCode, resultCode, resultData);
}

void FifthAbility::OnBackPressed()
{
    APP_LOGI("FifthAbility::OnBackPressed");
    Ability::OnBackPressed();
}

void FifthAbility::OnNewWant(const AAFwk::Want &want)
{
    APP_LOGI("FifthAbility::OnNewWant");
    Ability::OnNewWant(want);
}

void FifthAbility::SubscribeEvent()
{
    std::vector<std::string> eventList = {APP_KIT_FIFTH_REQ_EVENT_NAME};
    EventFwk::MatchingSkills matchingSkills;
    for (const auto &event : eventList) {
        matchingSkills.AddEvent(event);
    }
    EventFwk::CommonEventSubscribeInfo subscribeInfo(matchingSkills);
    subscribeInfo.SetPriority(1);
    // The member keeps the subscriber because OnStop needs the same object to unsubscribe it.
    subscriber_ = std::make_shared<FifthEventSubscriber>(subscribeInfo, this);
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

void FifthAbility::TestWantParams(int apiIndex, int caseIndex, int code)
{
    APP_LOGI("FifthAbility::TestWantParams");
    // The result of RunKitCase is not used, so this method adds no report of its own when the
    // table has no such case.
    RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code);
}

// Absence is the expected answer, hence the negation; the next case stores the same key and
// expects the opposite.
void FifthAbility::WantParamsHasParamCase1(int code)
{
    WantParams params;
    PublishVerdict(code, !params.HasParam(EMPTY_KEY));
}

void FifthAbility::WantParamsHasParamCase2(int code)
{
    WantParams params;
    params.SetParam(EMPTY_KEY, AAFwk::String::Box(STRING_VALUE));
    PublishVerdict(code, params.HasParam(EMPTY_KEY));
}

// With the next case this forms the same absent and present pair for an ordinary key.
void FifthAbility::WantParamsHasParamCase3(int code)
{
    WantParams params;
    PublishVerdict(code, !params.HasParam(PARAM_KEY));
}

void FifthAbility::WantParamsHasParamCase4(int code)
{
    WantParams params;
    params.SetParam(PARAM_KEY, AAFwk::String::Box(STRING_VALUE));
    PublishVerdict(code, params.HasParam(PARAM_KEY));
}

void FifthAbility::WantParamsHasParamCase5(int code)
{
    WantParams params;
    params.SetParam(PUNCTUATION_KEY, AAFwk::String::Box(STRING_VALUE));
    PublishVerdict(code, params.HasParam(PUNCTUATION_KEY));
}

void FifthAbility::WantParamsIsEmptyCase1(int code)
{
    WantParams params;
    PublishVerdict(code, params.IsEmpty());
}

void FifthAbility::WantParamsIsEmptyCase2(int code)
{
    WantParams params;
    params.SetParam(PARAM_KEY, AAFwk::String::Box(STRING_VALUE));
    PublishVerdict(code, !params.IsEmpty());
}

void FifthAbility::WantParamsMarshallingCase1(int code)
{
    // Comparing the optional with the plain value covers two failures at once: no rebuilt map, and
    // a map with another value.
    PublishVerdict(code, MarshalAndRead<std::string>(STRING_VALUE) == STRING_VALUE);
}

void FifthAbility::WantParamsMarshallingCase2(int code)
{
    // BOOL_VALUE is true, so the value read back is itself the verdict; value_or turns a missing
    // map into false.
    PublishVerdict(code, MarshalAndRead<bool>(BOOL_VALUE).value_or(false));
}

void FifthAbility::WantParamsMarshallingCase3(int code)
{
    PublishVerdict(code, MarshalAndRead<char>(BYTE_VALUE) == BYTE_VALUE);
}

void FifthAbility::WantParamsMarshallingCase4(int code)
{
    PublishVerdict(code, MarshalAndRead<char32_t>(CHAR_VALUE) == CHAR_VALUE);
}

void FifthAbility::WantParamsMarshallingCase5(int code)
{
    PublishVerdict(code, MarshalAndRead<short>(SHORT_VALUE) == SHORT_VALUE);
}

void FifthAbility::WantParamsMarshallingCase6(int code)
{
    PublishVerdict(code, MarshalAndRead<int>(INT_VALUE) == INT_VALUE);
}

// A long comes back from a parcel as its decimal text.
void FifthAbility::WantParamsMarshallingCase7(int code)
{
    // Reading the result as long instead would ask a text for the long interface and yield 0.
    PublishVerdict(code, MarshalAndRead<std::string>(LONG_VALUE) == LONG_TEXT);
}

void FifthAbility::WantParamsMarshallingCase8(int code)
{
    PublishVerdict(code, MarshalAndRead<float>(FLOAT_VALUE) == FLOAT_VALUE);
}

void FifthAbility::WantParamsMarshallingCase9(int code)
{
    PublishVerdict(code, MarshalAndRead<double>(DOUBLE_VALUE) == DOUBLE_VALUE);
}

void FifthAbility::WantParamsMarshallingCase10(int code)
{
    // Vector equality needs the same length and the same element at each index, so a lost, added
    // or moved element gives "0".
    PublishVerdict(code, MarshalAndRead<std::vector<std::string>>(STRING_ARRAY) == STRING_ARRAY);
}

void FifthAbility::WantParamsMarshallingCase11(int code)
{
    PublishVerdict(code, MarshalAndRead<std::vector<bool>>(BOOL_ARRAY) == BOOL_ARRAY);
}

void FifthAbility::WantParamsMarshallingCase12(int code)
{
    PublishVerdict(code, MarshalAndRead<std::vector<char>>(BYTE_ARRAY) == BYTE_ARRAY);
}

void FifthAbility::WantParamsMarshallingCase13(int code)
{
    PublishVerdict(code, MarshalAndRead<std::vector<char32_t>>(CHAR_ARRAY) == CHAR_ARRAY);
}

void FifthAbility::WantParamsMarshallingCase14(int code)
{
    PublishVerdict(code, MarshalAndRead<std::vector<short>>(SHORT_ARRAY) == SHORT_ARRAY);
}

void FifthAbility::WantParamsMarshallingCase15(int code)
{
    PublishVerdict(code, MarshalAndRead<std::vector<int>>(INT_ARRAY) == INT_ARRAY);
}

// The elements of a long array come back from a parcel as their decimal texts.
void FifthAbility::WantParamsMarshallingCase16(int code)
{
    // Stored as {100, 200, 300, 400} and expected back as {"100", "200", "300", "400"}, hence the
    // different types on the two sides.
    PublishVerdict(code, MarshalAndRead<std::vector<std::string>>(LONG_ARRAY) == LONG_ARRAY_TEXT);
}

void FifthAbility::WantParamsMarshallingCase17(int code)
{
    PublishVerdict(code, MarshalAndRead<std::vector<float>>(FLOAT_ARRAY) == FLOAT_ARRAY);
}

void FifthAbility::WantParamsMarshallingCase18(int code)
{
    PublishVerdict(code, MarshalAndRead<std::vector<double>>(DOUBLE_ARRAY) == DOUBLE_ARRAY);
}

void FifthAbility::WantParamsSizeCase1(int code)
{
    WantParams params;
    PublishVerdict(code, params.Size() == 0);
}

void FifthAbility::WantParamsSizeCase2(int code)
{
    WantParams params;
    params.SetParam(PARAM_KEY, AAFwk::String::Box(STRING_VALUE));
    PublishVerdict(code, params.Size() == 1);
}

void FifthAbility::WantParamsSizeCase3(int code)
{
    WantParams params;
    FillEntries(params);
    PublishVerdict(code, params.Size() == FILLED_ENTRIES);
}

// The edge case of copying an empty map: both sizes must agree at 0.
void FifthAbility::WantParamsCopyCase1(int code)
{
    WantParams params;
    WantParams copy(params);
    PublishVerdict(code, copy.Size() == params.Size());
}

// Compares the count, then the smallest key, then the largest: 10, key0 and key9 for the filled
// map. The stored values play no part in the verdict.
void FifthAbility::WantParamsCopyCase2(int code)
{
    WantParams params;
    FillEntries(params);
    WantParams copy(params);
    bool result = copy.Size() == params.Size();
    if (result) {
        std::set<std::string> copyKeys = copy.KeySet();
        std::set<std::string> keys = params.KeySet();
        // The emptiness tests come first because begin() of an empty set must not be dereferenced.
        result = !copyKeys.empty() && !keys.empty() && *copyKeys.begin() == *keys.begin();
    }
    if (result) {
        std::set<std::string> copyKeys = copy.KeySet();
        std::set<std::string> keys = params.KeySet();
        // Reached only after both sets were found non-empty, so the last keys can be read without
        // a further test.
        result = *copyKeys.rbegin() == *keys.rbegin();
    }
    PublishVerdict(code, result);
}

void FifthAbility::WantParamsKeySetCase1(int code)
{
    WantParams params;
    PublishVerdict(code, params.KeySet().empty());
}

void FifthAbility::WantParamsKeySetCase2(int code)
{
    WantParams params;
    FillEntries(params);
    // The cast avoids comparing a signed count with the unsigned size of the set.
    PublishVerdict(code, params.KeySet().size() == static_cast<size_t>(FILLED_ENTRIES));
}

void FifthAbility::WantParamsRemoveCase1(int code)
{
    WantParams params;
    bool result = params.GetParam(PARAM_KEY) == nullptr;
    // Removing a key that was never stored must leave the map usable and the key still absent.
    params.Remove(PARAM_KEY);
    if (result) {
        result = params.GetParam(PARAM_KEY) == nullptr;
    }
    PublishVerdict(code, result);
}

void FifthAbility::WantParamsRemoveCase2(int code)
{
    WantParams params;
    params.SetParam(PARAM_KEY, AAFwk::String::Box(STRING_VALUE));
    bool result = params.GetParam(PARAM_KEY) != nullptr;
    params.Remove(PARAM_KEY);
    // The second look is taken only if the value was there before; otherwise a failed SetParam
    // would pass as a successful removal.
    if (result) {
        result = params.GetParam(PARAM_KEY) == nullptr;
    }
    PublishVerdict(code, result);
}

void FifthAbility::WantParamsSetParamCase1(int code)
{
    APP_LOGI("WantParamsSetParamCase1");
    // The SetParam cases use the same values as the marshalling cases but skip the parcel, so a
    // failure here points at storing or boxing, not at the parcel.
    PublishVerdict(code, StoreAndRead<std::string>(STRING_VALUE) == STRING_VALUE);
}

void FifthAbility::WantParamsSetParamCase2(int code)
{
    PublishVerdict(code, StoreAndRead<bool>(BOOL_VALUE));
}

void FifthAbility::WantParamsSetParamCase3(int code)
{
    PublishVerdict(code, StoreAndRead<char>(BYTE_VALUE) == BYTE_VALUE);
}

void FifthAbility::WantParamsSetParamCase4(int code)
{
    PublishVerdict(code, StoreAndRead<char32_t>(CHAR_VALUE) == CHAR_VALUE);
}

void FifthAbility::WantParamsSetParamCase5(int code)
{
    PublishVerdict(code, StoreAndRead<short>(SHORT_VALUE) == SHORT_VALUE);
}

void FifthAbility::WantParamsSetParamCase6(int code)
{
    PublishVerdict(code, StoreAndRead<int>(INT_VALUE) == INT_VALUE);
}

void FifthAbility::WantParamsSetParamCase7(int code)
{
    // Without a parcel the long keeps its type, so it is read as a long and not as text.
    PublishVerdict(code, StoreAndRead<long>(LONG_VALUE) == LONG_VALUE);
}

void FifthAbility::WantParamsSetParamCase8(int code)
{
    PublishVerdict(code, StoreAndRead<float>(FLOAT_VALUE) == FLOAT_VALUE);
}

void FifthAbility::WantParamsSetParamCase9(int code)
{
    PublishVerdict(code, StoreAndRead<double>(DOUBLE_VALUE) == DOUBLE_VALUE);
}

void FifthAbility::WantParamsSetParamCase10(int code)
{
    PublishVerdict(code, StoreAndRead<std::vector<std::string>>(STRING_ARRAY) == STRING_ARRAY);
}

void FifthAbility::WantParamsSetParamCase11(int code)
{
    PublishVerdict(code, StoreAndRead<std::vector<bool>>(BOOL_ARRAY) == BOOL_ARRAY);
}

void FifthAbility::WantParamsSetParamCase12(int code)
{
    PublishVerdict(code, StoreAndRead<std::vector<char>>(BYTE_ARRAY) == BYTE_ARRAY);
}

void FifthAbility::WantParamsSetParamCase13(int code)
{
    PublishVerdict(code, StoreAndRead<std::vector<char32_t>>(CHAR_ARRAY) == CHAR_ARRAY);
}

void FifthAbility::WantParamsSetParamCase14(int code)
{
    PublishVerdict(code, StoreAndRead<std::vector<short>>(SHORT_ARRAY) == SHORT_ARRAY);
}

void FifthAbility::WantParamsSetParamCase15(int code)
{
    PublishVerdict(code, StoreAndRead<std::vector<int>>(INT_ARRAY) == INT_ARRAY);
}

void FifthAbility::WantParamsSetParamCase16(int code)
{
    // Here too the elements stay longs, unlike in the marshalling case for the same array.
    PublishVerdict(code, StoreAndRead<std::vector<long>>(LONG_ARRAY) == LONG_ARRAY);
}

void FifthAbility::WantParamsSetParamCase17(int code)
{
    PublishVerdict(code, StoreAndRead<std::vector<float>>(FLOAT_ARRAY) == FLOAT_ARRAY);
}

void FifthAbility::WantParamsSetParamCase18(int code)
{
    PublishVerdict(code, StoreAndRead<std::vector<double>>(DOUBLE_ARRAY) == DOUBLE_ARRAY);
}

// The handler calls through fifthAbility_ without a null check, so the ability passed in must
// exist and outlive the subscription; SubscribeEvent passes itself.
FifthEventSubscriber::FifthEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, FifthAbility *ability)
    : CommonEventSubscriber(sp), fifthAbility_(ability)
{
    mapTestFunc_ = {
        {"WantParams", [this](int apiIndex, int caseIndex, int code) {
             fifthAbility_->TestWantParams(apiIndex, caseIndex, code);
         }},
    };
}

FifthEventSubscriber::~FifthEventSubscriber() = default;

void FifthEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    const std::string action = data.GetWant().GetAction();
    APP_LOGI("FifthEventSubscriber::OnReceiveEvent:event=%{public}s", action.c_str());
    APP_LOGI("FifthEventSubscriber::OnReceiveEvent:data=%{public}s", data.GetData().c_str());
    APP_LOGI("FifthEventSubscriber::OnReceiveEvent:code=%{public}d", data.GetCode());
    KitCommand command = ParsePlainCommand(action, APP_KIT_FIFTH_REQ_EVENT_NAME, data.GetData(), mapTestFunc_);
    // The handler is followed only for a RUN command. A REJECTED one is logged without a verdict,
    // and any other kind is passed over silently.
    if (command.kind == KitCommand::Kind::RUN) {
        (*command.handler)(command.apiIndex, command.caseIndex, data.GetCode());
    } else if (command.kind == KitCommand::Kind::REJECTED) {
        APP_LOGI("FifthEventSubscriber::OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
