// WantParams and its boxed values: storing, queries, null safety, parcels.
#include "want_params.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QOVA::AAFwk;
using QOVA::Parcel;
using QOVA::sptr;

namespace {

TEST(BoxedValues, QueryAndUnboxAreNullSafe)
{
    // Query takes a plain pointer or an sptr, and the cast says which form a bare nullptr means.
    EXPECT_EQ(IString::Query(static_cast<IInterface*>(nullptr)), nullptr);
    EXPECT_EQ(IArray::Query(sptr<IInterface>()), nullptr);
    EXPECT_EQ(String::Unbox(nullptr), "");
    EXPECT_FALSE(Boolean::Unbox(nullptr));
    EXPECT_EQ(Byte::Unbox(nullptr), 0);
    EXPECT_EQ(Char::Unbox(nullptr), 0u);
    EXPECT_EQ(Short::Unbox(nullptr), 0);
    EXPECT_EQ(Integer::Unbox(nullptr), 0);
    EXPECT_EQ(Long::Unbox(nullptr), 0);
    EXPECT_EQ(Float::Unbox(nullptr), 0.0f);
    EXPECT_EQ(Double::Unbox(nullptr), 0.0);
    // The callback reports a failure if it runs at all, so a null array must be treated as having
    // no elements.
    Array::ForEach(nullptr, [](IInterface*) { ADD_FAILURE() << "visited an element of null"; });
}

TEST(BoxedValues, QueryAnswersOnlyTheOwnInterface)
{
    // Runs parallel to ids: the box at index i must implement the interface at index i, so a new
    // type has to be added to both at the same position.
    sptr<IInterface> boxes[] = {String::Box("s"), Boolean::Box(true), Byte::Box(1), Char::Box(2),
                                Short::Box(3), Integer::Box(4), Long::Box(5), Float::Box(6),
                                Double::Box(7), sptr<IArray>(new Array(1, g_IID_IInteger))};
    const Uuid ids[] = {g_IID_IString, g_IID_IBoolean, g_IID_IByte,  g_IID_IChar,   g_IID_IShort,
                        g_IID_IInteger, g_IID_ILong,   g_IID_IFloat, g_IID_IDouble, g_IID_IArray};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(boxes[i]->GetInterfaceId(), ids[i]);
        EXPECT_NE(boxes[i]->Query(g_IID_IInterface), nullptr);
        for (size_t j = 0; j < std::size(ids); ++j) {
            // Of the ten interface ids only the box's own may answer; the base interface is
            // checked separately above.
            EXPECT_EQ(boxes[i]->Query(ids[j]) != nullptr, i == j);
        }
    }
    // Index 4 holds a Short. Query doesn't convert between number types, so asking for an integer
    // gives null, and unboxing that gives 0 and not 3.
    EXPECT_EQ(IInteger::Query(boxes[4]), nullptr);
    EXPECT_EQ(Integer::Unbox(IInteger::Query(boxes[4])), 0);
    EXPECT_EQ(Long::Unbox(ILong::Query(boxes[6])), 5);
    // Exact comparison of floats is fine here, as the value is only stored and read back. The
    // temporary box lives until the end of the full expression, long enough for Unbox to read it.
    EXPECT_EQ(Float::Unbox(IFloat::Query(Float::Box(9999.99f))), 9999.99f);
}

TEST(BoxedValues, ArrayBoundsAndOrder)
{
    sptr<Array> array(new Array(3, g_IID_IString));
    EXPECT_EQ(array->GetLength(), 3);
    // Valid indexes are 0 to 2. Set reports a bad index by returning false, and Get by returning
    // null.
    EXPECT_FALSE(array->Set(-1, String::Box("x")));
    EXPECT_FALSE(array->Set(3, String::Box("x")));
    EXPECT_EQ(array->Get(3), nullptr);
    // A slot that hasn't been set reads as null, just like an index out of range.
    EXPECT_EQ(array->Get(0), nullptr);
    array->Set(0, String::Box("aa"));
    array->Set(2, String::Box("cc"));
    std::vector<std::string> seen;
    Array::ForEach(array, [&seen](IInterface* item) { seen.push_back(String::Unbox(IString::Query(item))); });
    // ForEach also visits slot 1, which was left unset; its null unboxes to "", so the positions
    // stay aligned.
    EXPECT_EQ(seen, (std::vector<std::string>{"aa", "", "cc"}));
    // A negative size is treated as 0.
    EXPECT_EQ(sptr<Array>(new Array(-5, g_IID_IInteger))->GetLength(), 0);
}

const std::string kPunctuationKey = "~!@#$%^&*()_+`-=:\"<>?;',./";

TEST(WantParamsMap, QueriesTable)
{
    WantParams params;
    EXPECT_TRUE(params.IsEmpty());
    EXPECT_EQ(params.Size(), 0);
    EXPECT_TRUE(params.KeySet().empty());
    EXPECT_FALSE(params.HasParam(""));
    EXPECT_EQ(params.GetParam("key"), nullptr);
    // Removing a key from an empty map must do nothing.
    params.Remove("key");
    EXPECT_EQ(params.GetParam("key"), nullptr);

    // Any text may serve as a key, including the empty string.
    for (const std::string& key : {std::string(""), kPunctuationKey, std::string("key")}) {
        params.SetParam(key, String::Box("value"));
        EXPECT_TRUE(params.HasParam(key));
    }
    EXPECT_EQ(params.Size(), 3);
    params.Remove("key");
    EXPECT_FALSE(params.HasParam("key"));
    EXPECT_EQ(params.GetParam("key"), nullptr);
    // Setting null leaves no entry behind: "" was stored by the loop above, and HasParam must now
    // be false.
    params.SetParam("", nullptr);
    EXPECT_FALSE(params.HasParam(""));
}

TEST(WantParamsMap, TenEntriesCopyAndKeySet)
{
    WantParams params;
    for (int i = 0; i < 10; ++i) {
        params.SetParam("key" + std::to_string(i), String::Box("value" + std::to_string(i)));
    }
    WantParams copy(params);
    EXPECT_EQ(copy.Size(), 10);
    // The keys are sorted as text, which puts key0 first and key9 last. This works because the
    // numbers have one digit; a "key10" would sort before "key2".
    EXPECT_EQ(*copy.KeySet().begin(), "key0");
    EXPECT_EQ(*copy.KeySet().rbegin(), "key9");
    EXPECT_EQ(copy.KeySet(), params.KeySet());
    copy.Remove("key0");
    // The copy has its own map, so removing from it must not touch the source.
    EXPECT_TRUE(params.HasParam("key0"));
    WantParams assigned;
    assigned = params;
    EXPECT_EQ(String::Unbox(IString::Query(assigned.GetParam("key7"))), "value7");
}

// Writes to a parcel and reads the same parcel back. The result is null if the data is refused, so
// callers check it before use.
std::unique_ptr<WantParams> RoundTrip(const WantParams& params)
{
    Parcel parcel;
    EXPECT_TRUE(params.Marshalling(parcel));
    return std::unique_ptr<WantParams>(WantParams::Unmarshalling(parcel));
}

// Box is the concrete class and Iface its interface. Both must be named in the call, since the
// parameter is a nested type that the compiler can't deduce from.
template <typename Box, typename Iface>
void ExpectSameScalar(const typename Iface::ValueType& value)
{
    WantParams params;
    params.SetParam("key", Box::Box(value));
    auto back = RoundTrip(params);
    ASSERT_NE(back, nullptr);
    Iface* read = Iface::Query(back->GetParam("key"));
    // A non-null answer is the proof that the type survived, because Query refuses a value of any
    // other type.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetValue(), value);
}

TEST(WantParamsParcel, ScalarsKeepTheirTypeAndLongsBecomeText)
{
    ExpectSameScalar<Boolean, IBoolean>(true);
    ExpectSameScalar<Byte, IByte>(9);
    ExpectSameScalar<Char, IChar>(122);
    ExpectSameScalar<Short, IShort>(99);
    ExpectSameScalar<Integer, IInteger>(999);
    ExpectSameScalar<Float, IFloat>(9999.99f);
    ExpectSameScalar<Double, IDouble>(99998888.99);

    WantParams params;
    params.SetParam("key", String::Box("value"));
    params.SetParam("long", Long::Box(9999));
    params.SetParam("", Integer::Box(123));
    auto back = RoundTrip(params);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(String::Unbox(IString::Query(back->GetParam("key"))), "value");
    // A long is sent as its decimal text, so the value read back is no ILong but a string "9999".
    EXPECT_EQ(ILong::Query(back->GetParam("long")), nullptr);
    EXPECT_EQ(String::Unbox(IString::Query(back->GetParam("long"))), "9999");
    EXPECT_EQ(Integer::Unbox(IInteger::Query(back->GetParam(""))), 123);
}

// T is deduced from values, while Box and Iface must be given. An element that no longer has the
// interface Iface is read as that box's default value.
template <typename Box, typename Iface, typename T>
std::vector<T> ReadBack(const std::vector<T>& values, const Uuid& id)
{
    sptr<Array> array(new Array(static_cast<long>(values.size()), id));
    for (size_t i = 0; i < values.size(); ++i) {
        array->Set(static_cast<long>(i), Box::Box(values[i]));
    }
    WantParams params;
    params.SetParam("key", static_cast<IArray*>(array.GetRefPtr()));
    auto back = RoundTrip(params);
    std::vector<T> read;
    if (back == nullptr) {
        // An empty result differs from the non-empty input, so the caller's comparison reports the
        // failed round trip.
        return read;
    }
    Array::ForEach(IArray::Query(back->GetParam("key")),
                   [&read](IInterface* item) { read.push_back(Box::Unbox(Iface::Query(item))); });
    return read;
}

TEST(WantParamsParcel, ArraysKeepTheirElements)
{
    const std::vector<std::string> strings{"aa", "bb", "cc"};
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_EQ((ReadBack<String, IString>(strings, g_IID_IString)), strings);
    const std::vector<bool> bools{false, true, true, false};
    EXPECT_EQ((ReadBack<Boolean, IBoolean>(bools, g_IID_IBoolean)), bools);
    const std::vector<char> bytes{1, 2, 3, 4};
    EXPECT_EQ((ReadBack<Byte, IByte>(bytes, g_IID_IByte)), bytes);
    const std::vector<char32_t> chars{49, 50, 51, 52};
    EXPECT_EQ((ReadBack<Char, IChar>(chars, g_IID_IChar)), chars);
    const std::vector<short> shorts{49, 50, 51, 52};
    EXPECT_EQ((ReadBack<Short, IShort>(shorts, g_IID_IShort)), shorts);
    const std::vector<int> ints{10, 20, 30, 40};
    EXPECT_EQ((ReadBack<Integer, IInteger>(ints, g_IID_IInteger)), ints);
    const std::vector<float> floats{100.1f, 200.1f, 300.1f, 400.1f};
    // Compared without tolerance, so the parcel has to carry each number bit for bit.
    EXPECT_EQ((ReadBack<Float, IFloat>(floats, g_IID_IFloat)), floats);
    const std::vector<double> doubles{100.1, 200.1, 300.1, 400.1};
    EXPECT_EQ((ReadBack<Double, IDouble>(doubles, g_IID_IDouble)), doubles);
    const std::vector<long> longs{100, 200, 300, 400};
    // The elements arrive as strings, so each ILong query gives null and unboxes to 0. The block
    // below reads the same kind of array as text and expects "100" to "400".
    EXPECT_EQ((ReadBack<Long, ILong>(longs, g_IID_ILong)), (std::vector<long>{0, 0, 0, 0}));
    std::vector<std::string> texts;
    for (long value : longs) {
        texts.push_back(std::to_string(value));
    }
    sptr<Array> array(new Array(4, g_IID_ILong));
    for (long i = 0; i < 4; ++i) {
        array->Set(i, Long::Box(longs[i]));
    }
    WantParams params;
    params.SetParam("key", static_cast<IArray*>(array.GetRefPtr()));
    auto back = RoundTrip(params);
    ASSERT_NE(back, nullptr);
    std::vector<std::string> read;
    Array::ForEach(IArray::Query(back->GetParam("key")),
                   [&read](IInterface* item) { read.push_back(String::Unbox(IString::Query(item))); });
    EXPECT_EQ(read, texts);
}

TEST(WantParamsParcel, TruncatedOrDamagedDataReadsAsNull)
{
    WantParams params;
    params.SetParam("key", String::Box("value"));
    // Both slots stay unset, so the parcel also covers an array with null elements.
    params.SetParam("ints", sptr<IArray>(new Array(2, g_IID_IInteger)));
    Parcel whole;
    ASSERT_TRUE(params.Marshalling(whole));
    const size_t size = whole.GetDataSize();
    const auto* bytes = reinterpret_cast<const uint8_t*>(whole.GetData());
    // Tries each shorter prefix in steps of 4 bytes, the parcel's alignment, so WriteBuffer adds
    // no padding. The full length is left out, as it would read correctly.
    for (size_t cut = 0; cut < size; cut += 4) {
        SCOPED_TRACE(cut);
        Parcel part;
        // With a cut of 0 the parcel simply stays empty, which must also read as null.
        if (cut > 0) {
            ASSERT_TRUE(part.WriteBuffer(bytes, cut));
        }
        std::unique_ptr<WantParams> back(WantParams::Unmarshalling(part));
        EXPECT_EQ(back, nullptr);
    }
    Parcel hugeCount;
    // Claims 2147483647 entries with no data behind them; the reader must give up and return null
    // rather than trust the count.
    hugeCount.WriteInt32(0x7FFFFFFF);
    EXPECT_EQ(std::unique_ptr<WantParams>(WantParams::Unmarshalling(hugeCount)), nullptr);
    Parcel unknownTag;
    unknownTag.WriteInt32(1);
    unknownTag.WriteString("key");
    // One entry with a valid key but a type tag that the reader doesn't know; the whole map is
    // refused, not just this entry.
    unknownTag.WriteInt32(77);
    EXPECT_EQ(std::unique_ptr<WantParams>(WantParams::Unmarshalling(unknownTag)), nullptr);
}

}  // namespace
