// Want and ElementName through a parcel and back.
#include <gtest/gtest.h>

#include <memory>

#include "want.h"

using QOVA::Parcel;
using QOVA::AAFwk::Want;
using QOVA::AppExecFwk::ElementName;

namespace {

// Writes a Want or an ElementName into a Parcel and checks that reading the parcel gives back an
// equal value, and that cut-off data gives null. RoundTrip carries the Want cases: it writes and
// reads one local parcel and takes ownership of the raw pointer that Unmarshalling returns. A
// failed write is recorded there but does not stop the read, so callers assert that the result is
// not null before they use it. One case uses no parcel and covers string parameters read as long.
std::unique_ptr<Want> RoundTrip(const Want& want)
{
    Parcel parcel;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(want.Marshalling(parcel));
    return std::unique_ptr<Want>(Want::Unmarshalling(parcel));
}

TEST(WantParcel, EveryPartSurvives)
{
    Want want;
    auto plain = RoundTrip(want);
    ASSERT_NE(plain, nullptr);
    // The untouched want makes the trip first. The same object is then filled, so its empty state
    // has to be checked before the setters run.
    EXPECT_EQ(plain->ToUri(), "#Want;end");

    want.SetAction("action").SetType("type").SetFlags(99).AddEntity("first entity").AddEntity("second entity");
    want.SetElement(ElementName("deviceId", "bundleName", "abilityName")).SetUri("scheme://host/path");
    auto back = RoundTrip(want);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAction(), "action");
    EXPECT_EQ(back->GetType(), "type");
    EXPECT_EQ(back->GetFlags(), 99u);
    EXPECT_EQ(back->GetEntities(), want.GetEntities());
    EXPECT_EQ(back->GetElement(), want.GetElement());
    EXPECT_EQ(back->GetUriString(), "scheme://host/path");
    EXPECT_TRUE(back->OperationEquals(want));
}

TEST(WantParcel, TypedParametersSurvive)
{
    Want want;
    want.SetParam("bool", true);
    want.SetParam("bools", std::vector<bool>{true, true, false, true});
    want.SetParam("byte", char(9));
    want.SetParam("bytes", std::vector<char>{1, 2, 3, 4});
    want.SetParam("char", char32_t(97));
    want.SetParam("chars", std::vector<char32_t>{97, 98, 99, 100});
    want.SetParam("int", 99);
    want.SetParam("ints", std::vector<int>{99, 999, 9999, 99999});
    want.SetParam("double", 99.9);
    want.SetParam("doubles", std::vector<double>{99.9, 999.9, 9999.9, 99999.9});
    want.SetParam("float", 99.9f);
    want.SetParam("floats", std::vector<float>{99.9f, 999.9f, 9999.9f, 99999.9f});
    want.SetParam("long", 99L);
    want.SetParam("longs", std::vector<long>{99, 999, 9999, 99999});
    want.SetParam("short", short(98));
    want.SetParam("shorts", std::vector<short>{98, 998, 998, 998});
    want.SetParam("string", std::string("value"));
    want.SetParam("strings", std::vector<std::string>{"aa", "bb", "cc", "dd"});
    auto back = RoundTrip(want);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetBoolParam("bool", false), true);
    EXPECT_EQ(back->GetBoolArrayParam("bools"), want.GetBoolArrayParam("bools"));
    // The two defaults differ on purpose: a key missing on both sides would compare 1 with 0 and
    // fail instead of passing by accident.
    EXPECT_EQ(back->GetByteParam("byte", 1), want.GetByteParam("byte", 0));
    EXPECT_EQ(back->GetByteArrayParam("bytes"), want.GetByteArrayParam("bytes"));
    EXPECT_EQ(back->GetCharParam("char", 1), want.GetCharParam("char", 0));
    EXPECT_EQ(back->GetCharArrayParam("chars"), want.GetCharArrayParam("chars"));
    EXPECT_EQ(back->GetIntParam("int", 1), want.GetIntParam("int", 0));
    EXPECT_EQ(back->GetIntArrayParam("ints"), want.GetIntArrayParam("ints"));
    EXPECT_EQ(back->GetDoubleParam("double", 1), want.GetDoubleParam("double", 0));
    EXPECT_EQ(back->GetDoubleArrayParam("doubles"), want.GetDoubleArrayParam("doubles"));
    EXPECT_EQ(back->GetFloatParam("float", 1), want.GetFloatParam("float", 0));
    EXPECT_EQ(back->GetFloatArrayParam("floats"), want.GetFloatArrayParam("floats"));
    EXPECT_EQ(back->GetLongParam("long", 1), want.GetLongParam("long", 0));
    EXPECT_EQ(back->GetLongArrayParam("longs"), want.GetLongArrayParam("longs"));
    EXPECT_EQ(back->GetShortParam("short", 1), want.GetShortParam("short", 0));
    EXPECT_EQ(back->GetShortArrayParam("shorts"), want.GetShortArrayParam("shorts"));
    EXPECT_EQ(back->GetStringParam("string"), "value");
    EXPECT_EQ(back->GetStringArrayParam("strings"), want.GetStringArrayParam("strings"));
    // Nine scalars and nine arrays, each under its own key, make 18. A lost, merged or extra key
    // changes the count even where the getters agree.
    EXPECT_EQ(back->GetParams().Size(), 18);
}

TEST(WantParcel, LongTextThatIsNotANumberIsNoLong)
{
    Want want;
    // Empty text, trailing letters, a leading space, a number too large for long and a leading
    // plus sign must each give the default. The default 7 equals none of these numbers, so a
    // partial parse such as 12 from "12a" is noticed.
    for (const char* text : {"", "12a", " 12", "99999999999999999999999", "+1"}) {
        want.SetParam("key", std::string(text));
        EXPECT_EQ(want.GetLongParam("key", 7), 7) << text;
    }
    want.SetParam("key", std::string("-2147483648"));
    EXPECT_EQ(want.GetLongParam("key", 7), -2147483648L);
    // One element that is no number must empty the whole result; a partial {1} would fail.
    want.SetParam("key", std::vector<std::string>{"1", "x"});
    EXPECT_TRUE(want.GetLongArrayParam("key").empty());
}

TEST(WantParcel, TruncatedDataReadsAsNull)
{
    Want want;
    want.SetAction("action").AddEntity("entity").SetParam("key", std::vector<int>{1, 2, 3});
    Parcel whole;
    ASSERT_TRUE(want.Marshalling(whole));
    const auto* bytes = reinterpret_cast<const uint8_t*>(whole.GetData());
    // Each proper prefix in steps of 4 bytes must be refused. The loop stops before the full size,
    // since the complete data is valid.
    for (size_t cut = 0; cut < whole.GetDataSize(); cut += 4) {
        SCOPED_TRACE(cut);
        Parcel part;
        // At cut 0 nothing is written, so the freshly made parcel itself is the empty case.
        if (cut > 0) {
            ASSERT_TRUE(part.WriteBuffer(bytes, cut));
        }
        // The unique_ptr frees an object returned by mistake, so a failing check does not leak.
        EXPECT_EQ(std::unique_ptr<Want>(Want::Unmarshalling(part)), nullptr);
    }
}

TEST(ElementNameValue, UriEqualityAndParcel)
{
    const ElementName element("deviceId", "bundleName", "abilityName");
    EXPECT_EQ(element.GetURI(), "deviceId/bundleName/abilityName");
    EXPECT_EQ(ElementName().GetURI(), "");
    // Only the wholly empty element gives "". With just the device missing, the leading slash
    // stays, so the bundle cannot be taken for a device.
    EXPECT_EQ(ElementName("", "bundle", "ability").GetURI(), "/bundle/ability");
    EXPECT_NE(element, ElementName("deviceId", "bundleName", "other"));
    ElementName changed = element;
    changed.SetDeviceID("deviceId1");
    EXPECT_NE(changed, element);
    changed.ClearElement();
    EXPECT_EQ(changed, ElementName());

    Parcel parcel;
    ASSERT_TRUE(element.Marshalling(parcel));
    std::unique_ptr<ElementName> back(ElementName::Unmarshalling(parcel));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, element);
    Parcel empty;
    EXPECT_EQ(std::unique_ptr<ElementName>(ElementName::Unmarshalling(empty)), nullptr);
}

}  // namespace
