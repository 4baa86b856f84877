// Want: accessors, entities, flags, typed parameters and their maps.
#include "want.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

using QOVA::Uri;
using QOVA::AAFwk::IString;
using QOVA::AAFwk::Want;
using QOVA::AAFwk::WantParams;
using QOVA::AppExecFwk::ElementName;

namespace {

// Sets values on a Want in memory and checks what its getters return, with no parcel or text form
// involved. The cases cover plain texts, the element, entities, flags, clearing, copying and typed
// parameters. CheckScalar and CheckArray run one shared sequence of writes and reads for each
// parameter type, with the getter passed as a member pointer. A getter answers an absent key, or
// the mismatched types tried here, with its default or an empty result, so the defaults and
// samples are chosen to tell a stored value from a missing one. The constants here are shared
// sample texts and are never changed.
const std::string kPunctuation = "~!@#$%^&*()_+`-={}|[]\\:\";'<>?,./";
const std::string kLong(65534, 'a');

TEST(WantDefaults, FreshWantIsEmpty)
{
    Want want;
    EXPECT_EQ(want.GetAction(), "");
    EXPECT_EQ(want.GetBundle(), "");
    EXPECT_EQ(want.GetType(), "");
    EXPECT_EQ(want.GetUriString(), "");
    EXPECT_TRUE(want.GetUri().Equals(Uri("")));
    EXPECT_EQ(want.GetFlags(), 0u);
    EXPECT_TRUE(want.GetEntities().empty());
    EXPECT_EQ(want.GetElement(), ElementName());
    EXPECT_TRUE(want.GetParams().IsEmpty());
}

TEST(WantAccessors, TextsComeBackUnchanged)
{
    // The last text is itself a complete text form of a want. The setters must store it as plain
    // characters and not parse it.
    const std::string texts[] = {"", "action", kPunctuation, kPunctuation + " \t", kLong, "#Want;action=action;end"};
    for (const auto& text : texts) {
        // Cut to 40 characters so that a failure with kLong does not flood the log.
        SCOPED_TRACE(text.substr(0, 40));
        Want want;
        want.SetAction(text).SetBundle(text).SetType(text);
        EXPECT_EQ(want.GetAction(), text);
        EXPECT_EQ(want.GetBundle(), text);
        EXPECT_EQ(want.GetType(), text);
        // The suffixes keep the three parts distinct even when text is empty, so a swap of device,
        // bundle and ability shows.
        want.SetElementName(text, text + "b", text + "c");
        EXPECT_EQ(want.GetElement().GetDeviceID(), text);
        EXPECT_EQ(want.GetElement().GetBundleName(), text + "b");
        EXPECT_EQ(want.GetElement().GetAbilityName(), text + "c");
        want.SetUri(text);
        EXPECT_EQ(want.GetUriString(), text);
        EXPECT_TRUE(want.GetUri().Equals(Uri(text)));
    }
}

TEST(WantAccessors, LaterSetterReplacesEarlier)
{
    Want want;
    want.SetType("type1").SetType("type2");
    EXPECT_EQ(want.GetType(), "type2");
    ElementName element("deviceId", "bundleName", "abilityName");
    for (int i = 0; i < 3; ++i) {
        element.SetDeviceID("deviceId" + std::to_string(i));
        // The same element object is changed and set again on each pass, so the want has to show
        // the newest device ID and not the one from the first call.
        want.SetElement(element);
        EXPECT_EQ(want.GetElement(), element);
    }
    // The two-argument form names bundle and ability only. The device ID left from the loop is not
    // checked here.
    want.SetElementName("bundleX", "abilityX");
    EXPECT_EQ(want.GetElement().GetBundleName(), "bundleX");
    EXPECT_EQ(want.GetElement().GetAbilityName(), "abilityX");
}

TEST(WantAccessors, CopyAndAssignKeepEverything)
{
    Want source;
    source.SetAction("WantCopyCase1").AddEntity("e").SetFlags(5).SetType("t").SetParam("key", 3);
    Want copy(source);
    // Declared on its own line so that the next one runs the assignment operator; an initialiser
    // would call the copy constructor a second time.
    Want assigned;
    assigned = source;
    for (const Want* want : {&copy, &assigned}) {
        EXPECT_EQ(want->GetAction(), "WantCopyCase1");
        EXPECT_EQ(want->GetEntities(), source.GetEntities());
        EXPECT_EQ(want->GetFlags(), 5u);
        EXPECT_EQ(want->GetIntParam("key", 0), 3);
    }
}

TEST(WantEntities, OrderPresenceAndRemoval)
{
    const std::string control = "~!@#$%^&*()_+`-=:\";'<>?,./\\|\a\b\f\n\r\t\v";
    // Guards the literal: 28 printable characters and 7 control characters make 35, so a mistyped
    // escape is caught before it weakens the test.
    ASSERT_EQ(control.size(), 35u);
    Want want;
    want.AddEntity("").AddEntity(control).AddEntity("entity2");
    // Entities keep the order in which they were added, and an empty text counts as an entity.
    EXPECT_EQ(want.GetEntities(), (std::vector<std::string>{"", control, "entity2"}));
    EXPECT_EQ(want.CountEntities(), 3);
    EXPECT_TRUE(want.HasEntity(""));
    EXPECT_TRUE(want.HasEntity(control));
    // "entity" is only the beginning of "entity2", so this fails if the lookup matches prefixes.
    EXPECT_FALSE(want.HasEntity("entity"));
    want.RemoveEntity(control);
    EXPECT_FALSE(want.HasEntity(control));
    // Removing an entity that was not added changes nothing: three were added and one removed, so
    // the count stays 2.
    want.RemoveEntity("absent");
    EXPECT_EQ(want.CountEntities(), 2);
    want.RemoveEntity("");
    want.RemoveEntity("entity2");
    EXPECT_EQ(want.CountEntities(), 0);
}

TEST(WantFlags, Table)
{
    // One operation and the flags expected straight after it. Steps build on the result of the
    // step before them in the same sequence.
    struct Step {
        char op;  // s set, a add, r remove
        unsigned int value;
        unsigned int expected;
    };
    // Flags behave as a bit set. In the first sequence adding 1 and then 2 gives 3, and removing 1
    // leaves 2. Adding 1024 to 32 gives 1056, and removing 1, a bit that is not set, leaves 1056.
    // Set replaces instead of combining: 64 followed by set 128 gives 128, while 128 followed by
    // add 64 gives 192.
    const std::vector<std::vector<Step>> sequences = {
        {{'a', 0, 0}, {'a', 1, 1}, {'a', 2, 3}, {'r', 0, 3}, {'r', 1, 2}, {'r', 2, 0}},
        {{'s', 0x7FFFFFFF, 0x7FFFFFFF}, {'r', 1, 0x7FFFFFFE}},
        {{'s', 0x7FFFFFFF, 0x7FFFFFFF}, {'r', 0, 0x7FFFFFFF}, {'r', 1, 0x7FFFFFFE}, {'r', 2, 0x7FFFFFFC}},
        {{'s', 32, 32}, {'a', 1024, 1056}, {'r', 1, 1056}, {'r', 1024, 32}},
        {{'s', 128, 128}, {'a', 64, 192}},
        {{'a', 64, 64}, {'s', 128, 128}},
        {{'a', 64, 64}, {'r', 128, 64}},
        {{'r', 0x7FFFFFFF, 0}},
        {{'a', 0xFFFFFFFF, 0xFFFFFFFF}, {'r', 0xFFFFFFFF, 0}},
    };
    for (size_t i = 0; i < sequences.size(); ++i) {
        SCOPED_TRACE(i);
        // A new want for each sequence, because flags left over from the previous one would change
        // the expected values.
        Want want;
        for (const auto& step : sequences[i]) {
            if (step.op == 's') want.SetFlags(step.value);
            if (step.op == 'a') want.AddFlags(step.value);
            if (step.op == 'r') want.RemoveFlags(step.value);
            EXPECT_EQ(want.GetFlags(), step.expected);
        }
    }
}

TEST(WantClear, ResetsToDefault)
{
    Want want;
    WantParams params;
    params.SetParam("keyString", QOVA::AAFwk::String::Box("valueString"));
    want.SetType("type").SetAction("action").SetFlags(1);
    want.SetElement(ElementName("deviceId", "bundleName", "abilityName"));
    want.SetParams(params).AddEntity("wantEntity").SetUri("scheme://x");
    Want::ClearWant(&want);
    // Clearing an already cleared want and clearing null must both be harmless.
    Want::ClearWant(&want);
    Want::ClearWant(nullptr);
    EXPECT_EQ(want.GetType(), "");
    EXPECT_EQ(want.GetAction(), "");
    EXPECT_EQ(want.GetFlags(), 0u);
    EXPECT_EQ(want.GetElement(), ElementName());
    // An absent string parameter reads as "", so this shows that "valueString" is gone.
    EXPECT_EQ(want.GetStringParam("keyString"), "");
    EXPECT_TRUE(want.GetEntities().empty());
    EXPECT_EQ(want.GetUriString(), "");
}

TEST(WantMainAbility, ActionEntityElement)
{
    // The empty element is tried too: the home action and home entity must be there whatever
    // element is passed, and the element must come back as given.
    for (const ElementName& element : {ElementName(), ElementName("deviceId", "bundleName", "abilityName")}) {
        std::unique_ptr<Want> want(Want::MakeMainAbility(element));
        ASSERT_NE(want, nullptr);
        EXPECT_EQ(want->GetAction(), Want::ACTION_HOME);
        EXPECT_TRUE(want->HasEntity(Want::ENTITY_HOME));
        EXPECT_EQ(want->GetElement(), element);
    }
}

// Scalar parameters: an absent key gives the default, a stored value comes
// back whatever the default, and a later write replaces it.
template <typename T>
void CheckScalar(const std::vector<T>& values, T defaultValue, T (Want::*get)(const std::string&, T) const)
{
    Want want;
    EXPECT_EQ((want.*get)("key", defaultValue), defaultValue);
    // Each value goes to the same key and is read at once, so a getter that keeps the first value,
    // or returns the default for a stored one, fails here.
    for (const T& value : values) {
        want.SetParam("key", value);
        EXPECT_EQ((want.*get)("key", defaultValue), value);
    }
    // Now all values are written under key0, key1 and so on before any is read, which shows that
    // parameters do not disturb each other.
    for (size_t i = 0; i < values.size(); ++i) {
        want.SetParam("key" + std::to_string(i), values[i]);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ((want.*get)("key" + std::to_string(i), defaultValue), values[i]);
    }
}

TEST(WantScalarParams, EveryTypeKeepsItsValues)
{
    // The type is spelled out because deduction would fail: for char, the default 7 would deduce
    // int while the getter says char. The default here is true, so the stored false must win over
    // it.
    CheckScalar<bool>({true, false, true}, true, &Want::GetBoolParam);
    CheckScalar<char>({0, 1, 127, static_cast<char>(128), 5}, 7, &Want::GetByteParam);
    CheckScalar<char32_t>({U' ', U'z', U'a', U',', U'&', 0x4E2D, 0}, U'0', &Want::GetCharParam);
    CheckScalar<short>({32767, -32768, 999, 3996}, 7, &Want::GetShortParam);
    // The lowest int is written as a subtraction because 2147483648 does not fit in int, and
    // negating that literal would give a wider type.
    CheckScalar<int>({2147483647, -2147483647 - 1, 0, 5}, -1, &Want::GetIntParam);
    CheckScalar<long>({2147483647L, -2147483648L, 9999L, 0L}, 7L, &Want::GetLongParam);
    // Floating values are compared exactly, with no tolerance, so a getter or setter that passes
    // through a narrower or rounded form fails.
    CheckScalar<float>({FLT_MAX, FLT_MIN, 99.9f, 10.99f, 3 * 99.9f}, 7.99f, &Want::GetFloatParam);
    CheckScalar<double>({DBL_MAX, DBL_MIN, 99.9, 299.70000000000005, 10.99}, 7.99, &Want::GetDoubleParam);
}

TEST(WantScalarParams, OverloadsPickTheArgumentsType)
{
    Want want;
    // C++ prefers converting a pointer to bool over building a std::string, so without a fitting
    // overload a literal would be stored as true. The bool read below checks that this does not
    // happen.
    want.SetParam("literal", "text");
    want.SetParam("int", 99);
    want.SetParam("long", 99L);
    want.SetParam("double", 99.9);
    want.SetParam("float", 99.9f);
    want.SetParam("byte", char(9));
    want.SetParam("char", char32_t(97));
    want.SetParam("short", short(98));
    EXPECT_EQ(want.GetStringParam("literal"), "text");
    EXPECT_FALSE(want.GetBoolParam("literal", false));
    EXPECT_EQ(want.GetIntParam("int", 0), 99);
    // Types are not widened or narrowed: 99 stored as int and read as long gives the default 1.
    // The same holds for long read as int and for double read as float.
    EXPECT_EQ(want.GetLongParam("int", 1), 1);
    EXPECT_EQ(want.GetLongParam("long", 0), 99);
    EXPECT_EQ(want.GetIntParam("long", 1), 1);
    EXPECT_EQ(want.GetDoubleParam("double", 0), 99.9);
    EXPECT_EQ(want.GetFloatParam("double", 1), 1.0f);
    EXPECT_EQ(want.GetFloatParam("float", 0), 99.9f);
    EXPECT_EQ(want.GetByteParam("byte", 0), 9);
    EXPECT_EQ(want.GetCharParam("char", 0), U'a');
    EXPECT_EQ(want.GetShortParam("short", 0), 98);
}

TEST(WantStringParams, EmptyLongAndAbsent)
{
    Want want;
    EXPECT_EQ(want.GetStringParam("key"), "");
    // The long text is followed by shorter ones, so leftovers of the old value would show. The
    // empty value reads the same as an absent key, so that pass cannot tell the two apart.
    for (const std::string& value : {std::string(), kLong, std::string("zxc"), std::string("value2")}) {
        want.SetParam("key", value);
        EXPECT_EQ(want.GetStringParam("key"), value);
    }
    EXPECT_EQ(want.GetStringParam("key1"), "");
}

// Runs one array getter through absent, empty, large and growing arrays. The sample must not be
// empty, because its first element fills the large array.
template <typename T>
void CheckArray(const std::vector<T>& sample, std::vector<T> (Want::*get)(const std::string&) const)
{
    Want want;
    EXPECT_TRUE((want.*get)("key").empty());
    want.SetParam("key", std::vector<T>{});
    // An empty array and an absent key look the same through the getter; telling them apart needs
    // a presence check.
    EXPECT_TRUE((want.*get)("key").empty());
    std::vector<T> large(10000, sample[0]);
    want.SetParam("key", large);
    EXPECT_EQ((want.*get)("key"), large);
    // Stores ever longer prefixes. "key" is overwritten each time and ends as the full sample,
    // while key1, key2 and so on keep their own lengths: for {1, 12, 127, ...} key2 holds {1, 12}.
    // The first pass also replaces 10000 elements by one, so old elements must not remain.
    for (size_t n = 1; n <= sample.size(); ++n) {
        std::vector<T> prefix(sample.begin(), sample.begin() + n);
        want.SetParam("key", prefix);
        want.SetParam("key" + std::to_string(n), prefix);
    }
    EXPECT_EQ((want.*get)("key"), sample);
    for (size_t n = 1; n <= sample.size(); ++n) {
        EXPECT_EQ((want.*get)("key" + std::to_string(n)), std::vector<T>(sample.begin(), sample.begin() + n));
    }
}

TEST(WantArrayParams, EveryTypeKeepsItsArrays)
{
    CheckArray<bool>({true, true, false, true, false}, &Want::GetBoolArrayParam);
    CheckArray<char>({1, 12, 127, static_cast<char>(200), 0}, &Want::GetByteArrayParam);
    CheckArray<char32_t>({U'z', U'a', U'b', 0x4E2D, 0}, &Want::GetCharArrayParam);
    CheckArray<short>({1, 12, 127, -32768, 32767}, &Want::GetShortArrayParam);
    CheckArray<int>({1, 12, 127, -2147483647 - 1, 2147483647}, &Want::GetIntArrayParam);
    CheckArray<long>({999, 1998, 2997, 3996, 4995}, &Want::GetLongArrayParam);
    CheckArray<float>({99.9f, 2 * 99.9f, 3 * 99.9f, 1.99f, 127.99f}, &Want::GetFloatArrayParam);
    CheckArray<double>({99.9, 199.8, 299.70000000000005, 399.6, 499.5}, &Want::GetDoubleArrayParam);
    CheckArray<std::string>({"1", "12", "127", "", "value"}, &Want::GetStringArrayParam);
}

TEST(WantArrayParams, ScalarAndArrayOfOtherTypeReadEmpty)
{
    Want want;
    want.SetParam("ints", std::vector<int>{1, 2});
    want.SetParam("scalar", 1);
    // No element conversion from int to long takes place; the result is empty and not {1, 2}.
    EXPECT_TRUE(want.GetLongArrayParam("ints").empty());
    EXPECT_TRUE(want.GetStringArrayParam("ints").empty());
    EXPECT_TRUE(want.GetIntArrayParam("scalar").empty());
    // The mismatch also works the other way: an array read as a scalar gives the default and not
    // its first element.
    EXPECT_EQ(want.GetIntParam("ints", 4), 4);
}

TEST(WantParamMaps, PresenceReplacementRemoval)
{
    Want want;
    EXPECT_FALSE(want.HasParameter("key"));
    want.SetParam("key1", std::string("value"));
    // "key1" must not make "key" present, so keys are compared whole.
    EXPECT_FALSE(want.HasParameter("key"));
    want.SetParam("key", std::string("value"));
    EXPECT_TRUE(want.HasParameter("key"));
    want.RemoveParam("key");
    want.RemoveParam("absent");
    EXPECT_FALSE(want.HasParameter("key"));

    WantParams first;
    first.SetParam("first", QOVA::AAFwk::String::Box("value1"));
    // Replacing drops what was there before: key1 is still set at this point and must be gone
    // afterwards.
    want.ReplaceParams(first);
    EXPECT_FALSE(want.HasParameter("key1"));
    EXPECT_TRUE(want.HasParameter("first"));
    WantParams empty;
    want.ReplaceParams(empty);
    EXPECT_TRUE(want.GetParams().IsEmpty());

    Want other;
    other.SetParam("key2", std::string("value"));
    // Sets key1 again so that the overload taking a Want has something to drop.
    want.SetParam("key1", std::string("value"));
    want.ReplaceParams(other);
    EXPECT_FALSE(want.HasParameter("key1"));
    EXPECT_TRUE(want.HasParameter("key2"));
    Want none;
    want.ReplaceParams(none);
    EXPECT_FALSE(want.HasParameter("key2"));

    for (int i = 0; i < 3; ++i) {
        WantParams params;
        params.SetParam("key" + std::to_string(i), QOVA::AAFwk::String::Box("value"));
        want.SetParams(params);
        EXPECT_TRUE(want.GetParams().HasParam("key" + std::to_string(i)));
        // SetParams replaces the map and does not merge into it: the size stays 1 on each pass
        // instead of growing to 3.
        EXPECT_EQ(want.GetParams().Size(), 1);
    }
    // The temporary Want lives until the end of the full expression, so its parameters can still
    // be copied here.
    EXPECT_FALSE(WantParams(Want().GetParams()).HasParam("key"));
}

}  // namespace
