/*
 * Pins down the byte layout of a parcel and how it behaves at its limits. A table of writers with
 * expected bytes fixes the little-endian format, and round trips read values back in the order
 * they were written, since a parcel stores no type tags. A helper that hands raw bytes to a parcel
 * as a foreign buffer supplies short and damaged input. Other tests cover the growth rule and
 * capacity limit, replacing the allocator, and the table of object offsets kept beside the data.
 * Some log messages are compared as well, so changing their wording breaks tests.
 */
#include "utility/parcel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "log_capture.h"

using namespace QOVA;
using QOVA::PeloraDFX::LogCapture;
using Bytes = std::vector<uint8_t>;

namespace {

// Copies the bytes out, so a saved result can be compared after later writes to the parcel. A
// parcel without a buffer returns a data pointer of 0, which becomes an empty vector here.
Bytes ContentOf(const Parcel& parcel)
{
    const auto* data = reinterpret_cast<const uint8_t*>(parcel.GetData());
    return data == nullptr ? Bytes() : Bytes(data, data + parcel.GetDataSize());
}

// Makes `parcel` read exactly `bytes` (a heap copy it releases itself).
void Adopt(Parcel& parcel, const Bytes& bytes)
{
    // malloc(0) may return null, which the next check would take for a failed allocation, so an
    // empty input still gets one byte. ParseFrom is told the real size, 0.
    void* copy = malloc(bytes.empty() ? 1 : bytes.size());
    ASSERT_NE(copy, nullptr);
    if (!bytes.empty()) {
        memcpy(copy, bytes.data(), bytes.size());
    }
    // From here the parcel owns the copy, so the tests do not free it. The ASSERT macros return
    // from this helper only, which is also why it must return void.
    ASSERT_TRUE(parcel.ParseFrom(reinterpret_cast<uintptr_t>(copy), bytes.size()));
}

// Writes itself as one int32, or fails after writing a marker.
class Record : public Parcelable {
public:
    // The remote flag goes to Parcelable and decides whether the parcel records an offset and
    // undoes a failed write. The counter is optional; when given, it must outlive the object.
    Record(int32_t value, bool remote = false, bool marshals = true, int* destroyed = nullptr)
        : Parcelable(remote), value_(value), marshals_(marshals), destroyed_(destroyed)
    {
    }
    ~Record() override
    {
        if (destroyed_ != nullptr) {
            ++*destroyed_;
        }
    }
    bool Marshalling(Parcel& parcel) const override
    {
        // The int32 goes out before the failure is reported, so a failing record leaves 4 stray
        // bytes that show whether the parcel rolls back.
        parcel.WriteInt32(marshals_ ? value_ : 0x55);
        return marshals_;
    }

private:
    int32_t value_;
    bool marshals_;
    int* destroyed_;
};

// ---------------------------------------------------------------------------
// Golden bytes of every writer.

struct WriterCase {
    const char* name;
    // Returns the writer's own result, so a refused write stops the test before any bytes are
    // compared.
    std::function<bool(Parcel&)> write;
    Bytes bytes;
};

// Builds the table once and returns a reference to it. The record is static as well, because the
// WriteParcelable case uses its address inside a lambda that captures nothing.
const std::vector<WriterCase>& WriterCases()
{
    static const Record record(7);
    // Multi-byte values are little-endian, and the aligned 8- and 16-bit scalars widen to 4 bytes:
    // -2 as int16 becomes FE FF FF FF. WriteString stores a length without the terminator, then
    // the text, a zero and padding to 4, so "abcd" takes 4 + 8 = 12 bytes. Bool and int16 vectors
    // store each element in 4 bytes but pad by the unwidened element size, so 3 bools end with 1
    // extra byte (4 + 12 + 1 = 17) and one int16 with 2 (4 + 4 + 2 = 10).
    static const std::vector<WriterCase> cases = {
        {"WriteBool true", [](Parcel& p) { return p.WriteBool(true); }, {1, 0, 0, 0}},
        {"WriteBool false", [](Parcel& p) { return p.WriteBool(false); }, {0, 0, 0, 0}},
        {"WriteInt8 -1", [](Parcel& p) { return p.WriteInt8(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"WriteInt16 -2", [](Parcel& p) { return p.WriteInt16(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"WriteInt32", [](Parcel& p) { return p.WriteInt32(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
        {"WriteUint8 255", [](Parcel& p) { return p.WriteUint8(0xFF); }, {0xFF, 0, 0, 0}},
        {"WriteUint16", [](Parcel& p) { return p.WriteUint16(0xFFFE); }, {0xFE, 0xFF, 0, 0}},
        {"WriteUint32", [](Parcel& p) { return p.WriteUint32(0x89ABCDEFu); }, {0xEF, 0xCD, 0xAB, 0x89}},
        {"WriteFloat 1.0", [](Parcel& p) { return p.WriteFloat(1.0f); }, {0, 0, 0x80, 0x3F}},
        {"WriteInt64 -2", [](Parcel& p) { return p.WriteInt64(-2); },
         {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"WriteUint64", [](Parcel& p) { return p.WriteUint64(0x0102030405060708ull); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"WriteDouble 1.0", [](Parcel& p) { return p.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"WritePointer", [](Parcel& p) { return p.WritePointer(0x1234); }, {0x34, 0x12, 0, 0, 0, 0, 0, 0}},
        {"WriteBoolUnaligned", [](Parcel& p) { return p.WriteBoolUnaligned(true); }, {1}},
        {"WriteInt8Unaligned", [](Parcel& p) { return p.WriteInt8Unaligned(-1); }, {0xFF}},
        {"WriteUint8Unaligned", [](Parcel& p) { return p.WriteUint8Unaligned(0x7F); }, {0x7F}},
        {"WriteInt16Unaligned", [](Parcel& p) { return p.WriteInt16Unaligned(-2); }, {0xFE, 0xFF}},
        {"WriteUint16Unaligned", [](Parcel& p) { return p.WriteUint16Unaligned(0x1234); }, {0x34, 0x12}},
        {"WriteBuffer 5", [](Parcel& p) { return p.WriteBuffer("\x01\x02\x03\x04\x05", 5); },
         {1, 2, 3, 4, 5, 0, 0, 0}},
        {"WriteBuffer 4", [](Parcel& p) { return p.WriteBuffer("\x01\x02\x03\x04", 4); }, {1, 2, 3, 4}},
        {"WriteUnpadBuffer 1", [](Parcel& p) { return p.WriteUnpadBuffer("\x09", 1); }, {9, 0, 0, 0}},
        {"WriteBufferAddTerminator 1", [](Parcel& p) { return p.WriteBufferAddTerminator("abcX", 4, 1); },
         {'a', 'b', 'c', 0}},
        {"WriteBufferAddTerminator 2", [](Parcel& p) { return p.WriteBufferAddTerminator("abcdef", 6, 2); },
         {'a', 'b', 'c', 'd', 0, 0, 0, 0}},
        {"WriteCString", [](Parcel& p) { return p.WriteCString("abcd"); }, {'a', 'b', 'c', 'd', 0, 0, 0, 0}},
        {"WriteCString empty", [](Parcel& p) { return p.WriteCString(""); }, {0, 0, 0, 0}},
        {"WriteString abc", [](Parcel& p) { return p.WriteString("abc"); }, {3, 0, 0, 0, 'a', 'b', 'c', 0}},
        {"WriteString empty", [](Parcel& p) { return p.WriteString(""); }, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"WriteString abcd", [](Parcel& p) { return p.WriteString("abcd"); },
         {4, 0, 0, 0, 'a', 'b', 'c', 'd', 0, 0, 0, 0}},
        {"WriteString16 ab", [](Parcel& p) { return p.WriteString16(u"ab"); },
         {2, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0}},
        {"WriteString16 a", [](Parcel& p) { return p.WriteString16(u"a"); }, {1, 0, 0, 0, 'a', 0, 0, 0}},
        {"WriteString16 empty", [](Parcel& p) { return p.WriteString16(u""); }, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"WriteString16 non-ASCII", [](Parcel& p) { return p.WriteString16(u"\u4e2d"); },
         {1, 0, 0, 0, 0x2D, 0x4E, 0, 0}},
        {"WriteString8WithLength null", [](Parcel& p) { return p.WriteString8WithLength(nullptr, 5); },
         {0xFF, 0xFF, 0xFF, 0xFF}},
        {"WriteString8WithLength 2", [](Parcel& p) { return p.WriteString8WithLength("abcdef", 2); },
         {2, 0, 0, 0, 'a', 'b', 0, 0}},
        {"WriteString16WithLength null", [](Parcel& p) { return p.WriteString16WithLength(nullptr, 5); },
         {0xFF, 0xFF, 0xFF, 0xFF}},
        {"WriteString16WithLength 1", [](Parcel& p) { return p.WriteString16WithLength(u"abc", 1); },
         {1, 0, 0, 0, 'a', 0, 0, 0}},
        {"WriteParcelable null", [](Parcel& p) { return p.WriteParcelable(nullptr); }, {0, 0, 0, 0}},
        {"WriteParcelable", [](Parcel& p) { return p.WriteParcelable(&record); }, {1, 0, 0, 0, 7, 0, 0, 0}},
        {"WriteStrongParcelable null", [](Parcel& p) { return p.WriteStrongParcelable(nullptr); }, {0, 0, 0, 0}},
        {"WriteBoolVector 3", [](Parcel& p) { return p.WriteBoolVector({true, false, true}); },
         {3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"WriteBoolVector 4", [](Parcel& p) { return p.WriteBoolVector({false, false, false, true}); },
         {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"WriteInt8Vector", [](Parcel& p) { return p.WriteInt8Vector({-1, 2, 3}); }, {3, 0, 0, 0, 0xFF, 2, 3, 0}},
        {"WriteUInt8Vector", [](Parcel& p) { return p.WriteUInt8Vector({1, 2, 3, 4, 5}); },
         {5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0}},
        {"WriteInt16Vector odd", [](Parcel& p) { return p.WriteInt16Vector({-1}); },
         {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {"WriteInt16Vector even", [](Parcel& p) { return p.WriteInt16Vector({1, 2}); },
         {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
        {"WriteUInt16Vector", [](Parcel& p) { return p.WriteUInt16Vector({1, 2, 3}); },
         {3, 0, 0, 0, 1, 0, 2, 0, 3, 0, 0, 0}},
        {"WriteInt32Vector", [](Parcel& p) { return p.WriteInt32Vector({1, -1}); },
         {2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"WriteInt32Vector empty", [](Parcel& p) { return p.WriteInt32Vector({}); }, {0, 0, 0, 0}},
        {"WriteUInt32Vector", [](Parcel& p) { return p.WriteUInt32Vector({0xFFFFFFFEu}); },
         {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"WriteFloatVector", [](Parcel& p) { return p.WriteFloatVector({1.0f}); }, {1, 0, 0, 0, 0, 0, 0x80, 0x3F}},
        {"WriteInt64Vector", [](Parcel& p) { return p.WriteInt64Vector({-2}); },
         {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"WriteUInt64Vector", [](Parcel& p) { return p.WriteUInt64Vector({1}); },
         {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"WriteDoubleVector", [](Parcel& p) { return p.WriteDoubleVector({1.0}); },
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"WriteStringVector", [](Parcel& p) { return p.WriteStringVector({"a", ""}); },
         {2, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"WriteString16Vector", [](Parcel& p) { return p.WriteString16Vector({u"a"}); },
         {1, 0, 0, 0, 1, 0, 0, 0, 'a', 0, 0, 0}},
    };
    return cases;
}

TEST(ParcelWireFormat, GoldenBytesOfEveryWriter)
{
    // Each case gets a fresh parcel, so its bytes start at offset 0 and no earlier case shifts
    // them.
    for (const auto& c : WriterCases()) {
        SCOPED_TRACE(c.name);
        Parcel parcel;
        ASSERT_TRUE(c.write(parcel));
        EXPECT_EQ(ContentOf(parcel), c.bytes);
        EXPECT_EQ(parcel.GetWritePosition(), c.bytes.size());
    }
}

// The padding is written as zero even over a buffer that held other bytes.
TEST(ParcelWireFormat, PaddingIsZeroedOverOldBytes)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteUint64(~0ull));
    ASSERT_TRUE(parcel.WriteUint64(~0ull));
    // Going back to 0 leaves sixteen 0xFF bytes in the buffer, and the writes below land on them.
    ASSERT_TRUE(parcel.RewindWrite(0));
    ASSERT_TRUE(parcel.WriteString("a"));
    ASSERT_TRUE(parcel.WriteBoolVector({true}));
    // The string fills bytes 0 to 7: length, 'a', terminator at 5 and padding at 6 and 7, where a
    // skipped write would show 0xFF. The vector adds 4 for the count, 4 for the element and 3 of
    // padding, 19 in all.
    EXPECT_EQ(ContentOf(parcel), (Bytes{1, 0, 0, 0, 'a', 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
}

// ---------------------------------------------------------------------------
// Round trips.

TEST(ParcelRoundTrip, ScalarsByValueAndByReference)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteBool(true));
    ASSERT_TRUE(parcel.WriteInt8(-128));
    ASSERT_TRUE(parcel.WriteInt16(-32768));
    ASSERT_TRUE(parcel.WriteInt32(INT32_MIN));
    ASSERT_TRUE(parcel.WriteInt64(INT64_MIN));
    ASSERT_TRUE(parcel.WriteUint8(255));
    ASSERT_TRUE(parcel.WriteUint16(65535));
    ASSERT_TRUE(parcel.WriteUint32(UINT32_MAX));
    ASSERT_TRUE(parcel.WriteUint64(UINT64_MAX));
    ASSERT_TRUE(parcel.WriteFloat(-1.5f));
    ASSERT_TRUE(parcel.WriteDouble(2.25));
    ASSERT_TRUE(parcel.WritePointer(UINTPTR_MAX));
    // The unaligned forms add no padding: 64 bytes precede them and they take 1 + 1 + 1 + 2 + 2,
    // so the end is 71.
    ASSERT_TRUE(parcel.WriteBoolUnaligned(true));
    ASSERT_TRUE(parcel.WriteInt8Unaligned(-3));
    ASSERT_TRUE(parcel.WriteUint8Unaligned(250));
    ASSERT_TRUE(parcel.WriteInt16Unaligned(-300));
    ASSERT_TRUE(parcel.WriteUint16Unaligned(60000));
    size_t end = parcel.GetWritePosition();

    EXPECT_TRUE(parcel.ReadBool());
    EXPECT_EQ(parcel.ReadInt8(), -128);
    EXPECT_EQ(parcel.ReadInt16(), -32768);
    EXPECT_EQ(parcel.ReadInt32(), INT32_MIN);
    EXPECT_EQ(parcel.ReadInt64(), INT64_MIN);
    EXPECT_EQ(parcel.ReadUint8(), 255);
    EXPECT_EQ(parcel.ReadUint16(), 65535);
    EXPECT_EQ(parcel.ReadUint32(), UINT32_MAX);
    EXPECT_EQ(parcel.ReadUint64(), UINT64_MAX);
    EXPECT_EQ(parcel.ReadFloat(), -1.5f);
    EXPECT_EQ(parcel.ReadDouble(), 2.25);
    EXPECT_EQ(parcel.ReadPointer(), UINTPTR_MAX);
    EXPECT_TRUE(parcel.ReadBoolUnaligned());
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    EXPECT_TRUE(parcel.ReadInt8Unaligned(i8));
    EXPECT_TRUE(parcel.ReadUint8Unaligned(u8));
    EXPECT_TRUE(parcel.ReadInt16Unaligned(i16));
    EXPECT_TRUE(parcel.ReadUint16Unaligned(u16));
    EXPECT_EQ(i8, -3);
    EXPECT_EQ(u8, 250);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u16, 60000);
    EXPECT_EQ(parcel.GetReadPosition(), end);

    // The second pass uses the overloads that return success and fill a reference. It stops after
    // the double, at byte 56, so the pointer and the unaligned values are not read again.
    ASSERT_TRUE(parcel.RewindRead(0));
    bool b = false;
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    EXPECT_TRUE(parcel.ReadBool(b));
    EXPECT_TRUE(parcel.ReadInt8(i8));
    EXPECT_TRUE(parcel.ReadInt16(i16));
    EXPECT_TRUE(parcel.ReadInt32(i32));
    EXPECT_TRUE(parcel.ReadInt64(i64));
    EXPECT_TRUE(parcel.ReadUint8(u8));
    EXPECT_TRUE(parcel.ReadUint16(u16));
    EXPECT_TRUE(parcel.ReadUint32(u32));
    EXPECT_TRUE(parcel.ReadUint64(u64));
    EXPECT_TRUE(parcel.ReadFloat(f));
    EXPECT_TRUE(parcel.ReadDouble(d));
    EXPECT_TRUE(b);
    EXPECT_EQ(i8, -128);
    EXPECT_EQ(i16, -32768);
    EXPECT_EQ(i32, INT32_MIN);
    EXPECT_EQ(i64, INT64_MIN);
    EXPECT_EQ(u8, 255);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(u32, UINT32_MAX);
    EXPECT_EQ(u64, UINT64_MAX);
    EXPECT_EQ(f, -1.5f);
    EXPECT_EQ(d, 2.25);
}

TEST(ParcelRoundTrip, Int8OfMinusOneReadsSignedAndUnsigned)
{
    Parcel parcel;
    // -1 is stored sign-extended as FF FF FF FF. Each reader narrows those 4 bytes to its own
    // type, giving -1 for int8 and 255 for uint8.
    ASSERT_TRUE(parcel.WriteInt8(-1));
    EXPECT_EQ(parcel.ReadInt8(), -1);
    ASSERT_TRUE(parcel.RewindRead(0));
    EXPECT_EQ(parcel.ReadUint8(), 255);
}

TEST(ParcelRoundTrip, Strings)
{
    // The explicit length 10 keeps the embedded zero and the text after it. Reading it back works
    // only if the reader goes by the length prefix and does not stop at the first zero. The
    // 5000-character string also needs more than 4096 bytes of buffer.
    const std::string texts[] = {"", "a", "abc", "abcd", std::string("nul\0inside", 10), std::string(5000, 'x')};
    // 0xD800 is an unpaired surrogate, so these 3000 units are not valid UTF-16. They must come
    // back unchanged, as the parcel carries units and does not check the encoding.
    const std::u16string texts16[] = {u"", u"a", u"ab", u"\u4e2d\u6587", std::u16string(3000, u'\xd800')};
    Parcel parcel;
    for (const auto& text : texts) {
        ASSERT_TRUE(parcel.WriteString(text));
    }
    for (const auto& text : texts16) {
        ASSERT_TRUE(parcel.WriteString16(text));
    }
    ASSERT_TRUE(parcel.WriteCString("c string"));
    ASSERT_TRUE(parcel.WriteString8WithLength("abcdef", 3));
    ASSERT_TRUE(parcel.WriteString8WithLength(nullptr, 3));
    ASSERT_TRUE(parcel.WriteString16WithLength(u"abcdef", 4));
    ASSERT_TRUE(parcel.WriteString16WithLength(nullptr, 4));

    for (const auto& text : texts) {
        std::string read;
        EXPECT_TRUE(parcel.ReadString(read));
        EXPECT_EQ(read, text);
    }
    for (const auto& text : texts16) {
        EXPECT_EQ(parcel.ReadString16(), text);
    }
    // A C string has no length prefix; its reader finds the zero and then skips the padding, here
    // 9 bytes rounded up to 12.
    EXPECT_STREQ(parcel.ReadCString(), "c string");
    int32_t length = 0;
    EXPECT_EQ(parcel.ReadString8WithLength(length), "abc");
    EXPECT_EQ(length, 3);
    // A null string is stored as the length -1 alone, with no terminator or padding, so reading it
    // moves the position by 4 and reports -1. An empty string differs: it has length 0 and takes 8
    // bytes.
    size_t before = parcel.GetReadPosition();
    EXPECT_EQ(parcel.ReadString8WithLength(length), "");
    EXPECT_EQ(length, -1);
    EXPECT_EQ(parcel.GetReadPosition(), before + 4);
    EXPECT_EQ(parcel.ReadString16WithLength(length), u"abcd");
    EXPECT_EQ(length, 4);
    EXPECT_EQ(parcel.ReadString16WithLength(length), u"");
    EXPECT_EQ(length, -1);
    EXPECT_EQ(parcel.GetReadableBytes(), 0u);
}

TEST(ParcelRoundTrip, StringOfLengthMinusOneReadsEmpty)
{
    Parcel parcel;
    // The length argument does not matter for a null pointer: -1 is written whatever it says.
    ASSERT_TRUE(parcel.WriteString8WithLength(nullptr, 0));
    ASSERT_TRUE(parcel.WriteString16WithLength(nullptr, 0));
    std::string text = "old";
    // The plain reader reports failure for length -1 and clears the old text, but the 4 bytes of
    // the length stay consumed. Two such strings therefore leave the position at 8.
    EXPECT_FALSE(parcel.ReadString(text));
    EXPECT_EQ(text, "");
    std::u16string text16 = u"old";
    EXPECT_FALSE(parcel.ReadString16(text16));
    EXPECT_EQ(text16, u"");
    EXPECT_EQ(parcel.GetReadPosition(), 8u);
}

TEST(ParcelRoundTrip, Buffers)
{
    const uint8_t data[] = {1, 2, 3, 4, 5};
    Parcel parcel;
    // Both buffer writers pad 5 bytes to 8, so the second copy starts at 8 and the integer at 16.
    ASSERT_TRUE(parcel.WriteBuffer(data, 5));
    EXPECT_EQ(parcel.GetWritePosition(), 8u);
    ASSERT_TRUE(parcel.WriteUnpadBuffer(data, 5));
    ASSERT_TRUE(parcel.WriteInt32(99));

    const uint8_t* read = parcel.ReadBuffer(5);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(memcmp(read, data, 5), 0);
    EXPECT_EQ(parcel.GetReadPosition(), 5u);
    // ReadBuffer moved by 5 only and left the 3 padding bytes unread, so the test steps to 8
    // itself. ReadUnpadBuffer does skip them: 8 + 5 = 13, rounded up to 16.
    ASSERT_TRUE(parcel.RewindRead(8));
    read = parcel.ReadUnpadBuffer(5);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(memcmp(read, data, 5), 0);
    EXPECT_EQ(parcel.GetReadPosition(), 16u);
    EXPECT_EQ(parcel.ReadInt32(), 99);
}

// Pairs a writer and a reader as pointers to Parcel members, so one helper can test vectors of
// different element types.
template <typename T>
struct VectorIo {
    bool (Parcel::*write)(const std::vector<T>&);
    bool (Parcel::*read)(std::vector<T>*);
};

// Writes all the vectors into one parcel before reading them in the same order, so a reader that
// stops short or runs on spoils what comes after it.
template <typename T>
void ExpectVectorRoundTrip(VectorIo<T> io, const std::vector<std::vector<T>>& values)
{
    Parcel parcel;
    for (const auto& value : values) {
        ASSERT_TRUE((parcel.*io.write)(value));
        // A marker after each vector shows the reader ends where the writer did.
        ASSERT_TRUE(parcel.WriteInt32(0x5A5A5A5A));
    }
    for (const auto& value : values) {
        // Starts with three elements so that the reader has to replace old content, most visibly
        // when the stored vector is empty.
        std::vector<T> read(3);
        ASSERT_TRUE((parcel.*io.read)(&read));
        EXPECT_EQ(read, value);
        int32_t marker = 0;
        ASSERT_TRUE(parcel.ReadInt32(marker));
        EXPECT_EQ(marker, 0x5A5A5A5A);
    }
    EXPECT_EQ(parcel.GetReadableBytes(), 0u);
    // With no bytes left, a reader given a real vector would succeed with an empty one, because a
    // missing count is read as 0. The failure here therefore comes from the null destination
    // alone.
    EXPECT_FALSE((parcel.*io.read)(nullptr));
}


}  // namespace

TEST(ParcelRoundTrip, VectorsOfEveryType)
{
    // Counts that are and are not multiples of 4 exercise every padding.
    ExpectVectorRoundTrip<bool>({&Parcel::WriteBoolVector, &Parcel::ReadBoolVector},
                                {{}, {true}, {true, false, true}, {false, true, true, false, true}});
    ExpectVectorRoundTrip<int8_t>({&Parcel::WriteInt8Vector, &Parcel::ReadInt8Vector},
                                  {{}, {-128}, {1, -2, 3}, {1, 2, 3, 4, 5}});
    ExpectVectorRoundTrip<uint8_t>({&Parcel::WriteUInt8Vector, &Parcel::ReadUInt8Vector},
                                   {{}, {255}, {1, 2}, {1, 2, 3, 4}});
    // Signed 16-bit elements take 4 bytes each while the unsigned ones below take 2, so the writer
    // of one cannot be paired with the reader of the other.
    ExpectVectorRoundTrip<int16_t>({&Parcel::WriteInt16Vector, &Parcel::ReadInt16Vector},
                                   {{}, {-32768}, {1, -2}, {1, 2, 3}});
    ExpectVectorRoundTrip<uint16_t>({&Parcel::WriteUInt16Vector, &Parcel::ReadUInt16Vector},
                                    {{}, {65535}, {1, 2}, {1, 2, 3}});
    ExpectVectorRoundTrip<int32_t>({&Parcel::WriteInt32Vector, &Parcel::ReadInt32Vector},
                                   {{}, {INT32_MIN, INT32_MAX, 0}});
    ExpectVectorRoundTrip<uint32_t>({&Parcel::WriteUInt32Vector, &Parcel::ReadUInt32Vector}, {{}, {UINT32_MAX, 1}});
    ExpectVectorRoundTrip<int64_t>({&Parcel::WriteInt64Vector, &Parcel::ReadInt64Vector}, {{}, {INT64_MIN, -1}});
    ExpectVectorRoundTrip<uint64_t>({&Parcel::WriteUInt64Vector, &Parcel::ReadUInt64Vector}, {{}, {UINT64_MAX}});
    ExpectVectorRoundTrip<float>({&Parcel::WriteFloatVector, &Parcel::ReadFloatVector}, {{}, {1.5f, -0.25f}});
    ExpectVectorRoundTrip<double>({&Parcel::WriteDoubleVector, &Parcel::ReadDoubleVector}, {{}, {1e300, -2.5}});
    ExpectVectorRoundTrip<std::string>({&Parcel::WriteStringVector, &Parcel::ReadStringVector},
                                       {{}, {"", "a", "abcd", std::string(100, 'z')}});
    ExpectVectorRoundTrip<std::u16string>({&Parcel::WriteString16Vector, &Parcel::ReadString16Vector},
                                          {{}, {u"", u"a", u"\u4e2d\u6587"}});
}

// The data after a bool vector of 3 is read from the same unaligned position it
// was written to, strings included.
TEST(ParcelRoundTrip, MixedRecordWithUnalignedTail)
{
    struct Fields {
        int32_t id = -7;
        std::string name = "record";
        std::vector<bool> flags = {true, false, true};
        std::u16string label = u"\u00e9t\u00e9";
        std::vector<int16_t> shorts = {-1, 2, -3};
        double ratio = 0.125;
        std::vector<std::string> tags = {"x", "", "yz"};
        std::vector<int32_t> numbers = std::vector<int32_t>(1000, 42);
        uint64_t stamp = 0x0123456789ABCDEFull;
    } fields;
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteInt32(fields.id));
    ASSERT_TRUE(parcel.WriteString(fields.name));
    ASSERT_TRUE(parcel.WriteBoolVector(fields.flags));
    // 4 bytes for the id, 4 + 8 for the name and 4 + 12 + 1 for the flags make 33, one past a
    // 4-byte boundary. The fields below follow directly from there, without being realigned.
    size_t unaligned = parcel.GetWritePosition();
    EXPECT_NE(unaligned % 4, 0u);
    ASSERT_TRUE(parcel.WriteString16(fields.label));
    ASSERT_TRUE(parcel.WriteInt16Vector(fields.shorts));
    ASSERT_TRUE(parcel.WriteDouble(fields.ratio));
    ASSERT_TRUE(parcel.WriteStringVector(fields.tags));
    // The 4000 bytes of elements carry the parcel past 4096 bytes, so the buffer also has to grow
    // while it holds unaligned data.
    ASSERT_TRUE(parcel.WriteInt32Vector(fields.numbers));
    ASSERT_TRUE(parcel.WriteUint64(fields.stamp));

    // A new Fields starts out equal to the expected record, so its members are reset first;
    // otherwise a reader that stored nothing would still pass.
    Fields read;
    read.id = 0;
    read.name.clear();
    read.flags.clear();
    read.label.clear();
    read.shorts.clear();
    read.ratio = 0;
    read.tags.clear();
    read.numbers.clear();
    read.stamp = 0;
    EXPECT_TRUE(parcel.ReadInt32(read.id));
    EXPECT_TRUE(parcel.ReadString(read.name));
    EXPECT_TRUE(parcel.ReadBoolVector(&read.flags));
    // The reader must consume the single padding byte too, or the later fields would be read
    // shifted.
    EXPECT_EQ(parcel.GetReadPosition(), unaligned);
    EXPECT_TRUE(parcel.ReadString16(read.label));
    EXPECT_TRUE(parcel.ReadInt16Vector(&read.shorts));
    EXPECT_TRUE(parcel.ReadDouble(read.ratio));
    EXPECT_TRUE(parcel.ReadStringVector(&read.tags));
    EXPECT_TRUE(parcel.ReadInt32Vector(&read.numbers));
    EXPECT_TRUE(parcel.ReadUint64(read.stamp));
    EXPECT_EQ(read.id, fields.id);
    EXPECT_EQ(read.name, fields.name);
    EXPECT_EQ(read.flags, fields.flags);
    EXPECT_EQ(read.label, fields.label);
    EXPECT_EQ(read.shorts, fields.shorts);
    EXPECT_EQ(read.ratio, fields.ratio);
    EXPECT_EQ(read.tags, fields.tags);
    EXPECT_EQ(read.numbers, fields.numbers);
    EXPECT_EQ(read.stamp, fields.stamp);
    EXPECT_EQ(parcel.GetReadableBytes(), 0u);
}

// ---------------------------------------------------------------------------
// Reading past the end.

struct ShortReadCase {
    const char* name;
    size_t bytes;                          // what the reader needs
    std::function<bool(Parcel&)> succeeds;  // reads and says whether it got a value
};

TEST(ParcelShortRead, EveryReaderFailsWithoutMovingOnTooFewBytes)
{
    // Every value written as all-ones, so a 0 result means "nothing read".
    const std::vector<ShortReadCase> cases = {
        {"ReadBool", 4, [](Parcel& p) { return p.ReadBool(); }},
        {"ReadBoolUnaligned", 1, [](Parcel& p) { return p.ReadBoolUnaligned(); }},
        {"ReadInt8", 4, [](Parcel& p) { return p.ReadInt8() != 0; }},
        {"ReadUint8", 4, [](Parcel& p) { return p.ReadUint8() != 0; }},
        {"ReadInt16", 4, [](Parcel& p) { return p.ReadInt16() != 0; }},
        {"ReadUint16", 4, [](Parcel& p) { return p.ReadUint16() != 0; }},
        {"ReadInt32", 4, [](Parcel& p) { return p.ReadInt32() != 0; }},
        {"ReadUint32", 4, [](Parcel& p) { return p.ReadUint32() != 0; }},
        {"ReadInt64", 8, [](Parcel& p) { return p.ReadInt64() != 0; }},
        {"ReadUint64", 8, [](Parcel& p) { return p.ReadUint64() != 0; }},
        {"ReadFloat", 4, [](Parcel& p) { return p.ReadFloat() != 0.0f; }},
        {"ReadDouble", 8, [](Parcel& p) { return p.ReadDouble() != 0.0; }},
        {"ReadPointer", 8, [](Parcel& p) { return p.ReadPointer() != 0; }},
        {"ReadBool&", 4, [](Parcel& p) { bool v = false; return p.ReadBool(v); }},
        {"ReadInt8&", 4, [](Parcel& p) { int8_t v = 0; return p.ReadInt8(v); }},
        {"ReadUint8&", 4, [](Parcel& p) { uint8_t v = 0; return p.ReadUint8(v); }},
        {"ReadInt8Unaligned&", 1, [](Parcel& p) { int8_t v = 0; return p.ReadInt8Unaligned(v); }},
        {"ReadUint8Unaligned&", 1, [](Parcel& p) { uint8_t v = 0; return p.ReadUint8Unaligned(v); }},
        {"ReadInt16&", 4, [](Parcel& p) { int16_t v = 0; return p.ReadInt16(v); }},
        {"ReadUint16&", 4, [](Parcel& p) { uint16_t v = 0; return p.ReadUint16(v); }},
        {"ReadInt16Unaligned&", 2, [](Parcel& p) { int16_t v = 0; return p.ReadInt16Unaligned(v); }},
        {"ReadUint16Unaligned&", 2, [](Parcel& p) { uint16_t v = 0; return p.ReadUint16Unaligned(v); }},
        {"ReadInt32&", 4, [](Parcel& p) { int32_t v = 0; return p.ReadInt32(v); }},
        {"ReadUint32&", 4, [](Parcel& p) { uint32_t v = 0; return p.ReadUint32(v); }},
        {"ReadFloat&", 4, [](Parcel& p) { float v = 0; return p.ReadFloat(v); }},
        {"ReadInt64&", 8, [](Parcel& p) { int64_t v = 0; return p.ReadInt64(v); }},
        {"ReadUint64&", 8, [](Parcel& p) { uint64_t v = 0; return p.ReadUint64(v); }},
        {"ReadDouble&", 8, [](Parcel& p) { double v = 0; return p.ReadDouble(v); }},
        {"ReadBuffer", 6, [](Parcel& p) { return p.ReadBuffer(6) != nullptr; }},
        {"ReadUnpadBuffer", 6, [](Parcel& p) { return p.ReadUnpadBuffer(6) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One byte too few must fail and exactly enough must succeed. For the one-byte readers the
        // short case is an empty parcel.
        for (size_t have : {c.bytes - 1, c.bytes}) {
            Parcel parcel;
            // With all bytes 0xFF the float and double readers return NaN, which compares unequal
            // to 0 and so counts as a value.
            Adopt(parcel, Bytes(have, 0xFF));
            EXPECT_EQ(c.succeeds(parcel), have == c.bytes);
            // A failed read leaves the position at 0. ReadUnpadBuffer(6) would round up to 8, but
            // its skip stops at the end of the 6 bytes, so it also ends at its own size.
            EXPECT_EQ(parcel.GetReadPosition(), have == c.bytes ? have : 0u);
        }
    }
}

TEST(ParcelShortRead, ReferenceIsUntouchedOnFailure)
{
    Parcel parcel;
    Adopt(parcel, {1, 2, 3});
    int32_t value = 77;
    // Three bytes are fewer than the four an int32 needs. The caller's value must survive, so a
    // default set beforehand still holds after a failed read.
    EXPECT_FALSE(parcel.ReadInt32(value));
    EXPECT_EQ(value, 77);
}

TEST(ParcelShortRead, CString)
{
    Parcel parcel;
    Adopt(parcel, {'a', 'b', 'c'});
    // Without a zero in the remaining bytes the string has no end, so the reader returns null and
    // stays where it was.
    EXPECT_EQ(parcel.ReadCString(), nullptr);
    EXPECT_EQ(parcel.GetReadPosition(), 0u);

    Parcel exact;
    // "ab" and its zero take 3 bytes, padded to 4, which puts the second string at 4.
    Adopt(exact, {'a', 'b', 0, 0, 'c', 0});
    EXPECT_STREQ(exact.ReadCString(), "ab");
    EXPECT_EQ(exact.GetReadPosition(), 4u);
    // "c" and its zero, then the missing padding: the skip runs out.
    EXPECT_STREQ(exact.ReadCString(), "c");
    // Two bytes rounded up to 4 would reach 8 in a 6-byte buffer, so the position goes to the
    // capacity and nothing is left to read.
    EXPECT_EQ(exact.GetReadPosition(), exact.GetDataCapacity());
    EXPECT_EQ(exact.ReadCString(), nullptr);
}

struct StringReadCase {
    const char* name;
    Bytes bytes;
    bool ok;
    // Expected result, empty when the read fails. The 16-bit test widens it character by
    // character, so it holds ASCII only.
    std::string text;
    size_t position;  // read position afterwards
};

TEST(ParcelShortRead, DamagedStrings)
{
    // In the third case the length 4 needs 5 bytes with the terminator, but only 4 remain. The
    // position goes back to 0 there, for the huge length and for a nonzero terminator, while -1
    // keeps its 4 bytes consumed. Missing padding does not fail: one character and its zero end at
    // 6, where the skip stops.
    const std::vector<StringReadCase> cases = {
        {"fewer than 4 bytes", {3, 0, 0}, false, "", 0},
        {"length -1", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 0, 0}, false, "", 4},
        {"length past the data", {4, 0, 0, 0, 'a', 'b', 'c', 'd'}, false, "", 0},
        {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0, 0, 0}, false, "", 0},
        {"terminator overwritten", {3, 0, 0, 0, 'a', 'b', 'c', 'd'}, false, "", 0},
        {"valid", {3, 0, 0, 0, 'a', 'b', 'c', 0}, true, "abc", 8},
        {"valid, padding missing", {1, 0, 0, 0, 'a', 0}, true, "a", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Parcel parcel;
        Adopt(parcel, c.bytes);
        // Old content shows that a failed read clears the string, unlike the integer readers,
        // which leave their reference alone.
        std::string text = "old";
        EXPECT_EQ(parcel.ReadString(text), c.ok);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(parcel.GetReadPosition(), c.position);
    }
}

TEST(ParcelShortRead, DamagedString16s)
{
    // A length of 2 needs 6 bytes with the two-byte terminator, but 4 remain. 0x7FFFFFFF
    // characters would need about 4 GiB, which does not fit in an int32 byte count. In the third
    // case the terminator bytes 0 and 1 form 0x0100, so testing only the first byte would miss it.
    const std::vector<StringReadCase> cases = {
        {"length past the data", {2, 0, 0, 0, 'a', 0, 'b', 0}, false, "", 0},
        {"byte count overflows int32", {0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, false, "", 0},
        {"terminator overwritten", {1, 0, 0, 0, 'a', 0, 0, 1}, false, "", 0},
        {"valid", {1, 0, 0, 0, 'a', 0, 0, 0}, true, "a", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Parcel parcel;
        Adopt(parcel, c.bytes);
        int32_t length = 99;
        std::u16string text = parcel.ReadString16WithLength(length);
        EXPECT_EQ(text, std::u16string(c.text.begin(), c.text.end()));
        // In these cases the length is set only by a successful read, so 99 survives the failing
        // ones. A stored -1 behaves differently and is reported as the length.
        EXPECT_EQ(length, c.ok ? static_cast<int32_t>(c.text.size()) : 99);
        EXPECT_EQ(parcel.GetReadPosition(), c.position);
    }
}

TEST(ParcelShortRead, WrittenStringWithOverwrittenTerminatorFails)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteString("abc"));
    // Byte 7 is the terminator: 4 bytes of length, then 3 of text. The check applies to data the
    // parcel wrote itself as well, and the failed read goes back to 0.
    reinterpret_cast<uint8_t*>(parcel.GetData())[7] = 'x';
    EXPECT_EQ(parcel.ReadString(), "");
    EXPECT_EQ(parcel.GetReadPosition(), 0u);
}

struct VectorReadCase {
    const char* name;
    std::function<bool(Parcel&)> read;
    // Bytes the reader demands per element before it accepts the count. It is 4 for strings, the
    // size of a length field, and differs between int16 (4) and uint16 (2).
    size_t elementBytes;
    // A printf format that takes the count and the readable bytes, both as size_t.
    const char* message;
};

TEST(ParcelShortRead, VectorCounts)
{
    const char* numeric = "Failed to read vector, size = %zu, readAbleSize = %zu";
    const std::vector<VectorReadCase> cases = {
        {"bool", [](Parcel& p) { std::vector<bool> v; return p.ReadBoolVector(&v); }, 4,
         "Failed to read bool vector, size = %zu, readAbleSize = %zu"},
        {"int8", [](Parcel& p) { std::vector<int8_t> v; return p.ReadInt8Vector(&v); }, 1, numeric},
        {"uint8", [](Parcel& p) { std::vector<uint8_t> v; return p.ReadUInt8Vector(&v); }, 1, numeric},
        {"int16", [](Parcel& p) { std::vector<int16_t> v; return p.ReadInt16Vector(&v); }, 4, numeric},
        {"uint16", [](Parcel& p) { std::vector<uint16_t> v; return p.ReadUInt16Vector(&v); }, 2, numeric},
        {"int32", [](Parcel& p) { std::vector<int32_t> v; return p.ReadInt32Vector(&v); }, 4, numeric},
        {"uint32", [](Parcel& p) { std::vector<uint32_t> v; return p.ReadUInt32Vector(&v); }, 4, numeric},
        {"float", [](Parcel& p) { std::vector<float> v; return p.ReadFloatVector(&v); }, 4, numeric},
        {"int64", [](Parcel& p) { std::vector<int64_t> v; return p.ReadInt64Vector(&v); }, 8, numeric},
        {"uint64", [](Parcel& p) { std::vector<uint64_t> v; return p.ReadUInt64Vector(&v); }, 8, numeric},
        {"double", [](Parcel& p) { std::vector<double> v; return p.ReadDoubleVector(&v); }, 8, numeric},
        {"string", [](Parcel& p) { std::vector<std::string> v; return p.ReadStringVector(&v); }, 4,
         "Failed to read string vector, size = %zu, readAbleSize = %zu"},
        {"u16string", [](Parcel& p) { std::vector<std::u16string> v; return p.ReadString16Vector(&v); }, 4,
         "Failed to read u16string vector, size = %zu, readAbleSize = %zu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Fewer than 4 bytes: a count of 0, an empty vector.
            Parcel parcel;
            Adopt(parcel, {5, 0});
            EXPECT_TRUE(c.read(parcel));
        }
        {
            // A negative count stays consumed.
            Parcel parcel;
            Adopt(parcel, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
            EXPECT_FALSE(c.read(parcel));
            EXPECT_EQ(parcel.GetReadPosition(), 4u);
        }
        for (size_t count : {size_t{3}, size_t{0x7FFFFFFF}}) {
            // More elements than the 8 bytes after the count can hold.
            Parcel parcel;
            Bytes bytes(12, 0);
            // Copies the first 4 bytes of the size_t, which are its low half on a little-endian
            // machine.
            memcpy(bytes.data(), &count, 4);
            Adopt(parcel, bytes);
            LogCapture capture;
            // With 3 elements, the 1-byte and 2-byte types need 3 and 6 bytes and pass, while the
            // 4-byte and 8-byte ones need 12 and 24 and fail. The payload is all zero, so only the
            // size check decides. The large count fails for each type.
            bool expected = count * c.elementBytes <= 8;
            EXPECT_EQ(c.read(parcel), expected);
            char text[128];
            snprintf(text, sizeof(text), c.message, count, size_t{8});
            // The message must appear exactly when the read fails; logging it on success is an
            // error too.
            EXPECT_EQ(capture.Has(text), !expected) << text;
        }
    }
}

TEST(ParcelShortRead, Int32VectorEdgeCases)
{
    Parcel twoBytes;
    Adopt(twoBytes, {1, 0});
    // Old elements show that a missing count, read as 0, empties the vector instead of leaving it
    // as it was.
    std::vector<int32_t> value = {1, 2};
    EXPECT_TRUE(twoBytes.ReadInt32Vector(&value));
    EXPECT_TRUE(value.empty());

    Parcel tenFor8;
    // Ten int32 values need 40 bytes but 8 follow the count, so the vector is refused as a whole,
    // although two elements could be read.
    Adopt(tenFor8, {10, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0});
    LogCapture capture;
    EXPECT_FALSE(tenFor8.ReadInt32Vector(&value));
    EXPECT_TRUE(capture.Has("Failed to read vector, size = 10, readAbleSize = 8"));
}

// A damaged element inside a string vector whose count the data can hold
// reads as an empty string; the vector still reads.
TEST(ParcelShortRead, StringVectorWithDamagedElement)
{
    Parcel parcel;
    // The count check passes: two strings need at least 4 bytes each, and 16 follow.
    ASSERT_TRUE(parcel.WriteInt32(2));
    ASSERT_TRUE(parcel.WriteString("ab"));
    ASSERT_TRUE(parcel.WriteInt32(100));  // second string: length past the data
    ASSERT_TRUE(parcel.WriteInt32(0));
    std::vector<std::string> value;
    // The second element claims 100 bytes with 4 left. Its failure becomes an empty string and the
    // result stays true, so a true result does not mean that each element was intact.
    EXPECT_TRUE(parcel.ReadStringVector(&value));
    EXPECT_EQ(value, (std::vector<std::string>{"ab", ""}));
}

// ---------------------------------------------------------------------------
// Growth and capacity.

TEST(ParcelCapacity, GrowthRule)
{
    Parcel parcel;
    struct Case {
        size_t minimum;
        size_t capacity;
    };
    // Up to 4096 the capacity doubles from 64 until it holds the minimum: 65 gives 128. Above that
    // it is the next multiple of 4096 strictly greater than the minimum, so 8192 gives 12288. The
    // result is capped at 204800 even for a larger minimum, so the caller has to notice when the
    // cap does not cover its need.
    const Case cases[] = {{1, 64},        {64, 64},       {65, 128},      {2049, 4096},   {4096, 4096},
                          {4097, 8192},   {8192, 12288},  {200704, 204800}, {204800, 204800}, {204801, 204800},
                          {SIZE_MAX, 204800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minimum);
        EXPECT_EQ(parcel.CalcNewCapacity(c.minimum), c.capacity);
    }
}

TEST(ParcelCapacity, GrowsByTheRuleAsDataIsWritten)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteInt32(1));
    EXPECT_EQ(parcel.GetDataCapacity(), 64u);
    // 61 bytes are padded to 64, which together with the integer outgrows the first 64-byte
    // buffer.
    Bytes block(61, 1);
    ASSERT_TRUE(parcel.WriteBufferAddTerminator(block.data(), 61, 0));
    EXPECT_EQ(parcel.GetDataCapacity(), 128u);  // 68 bytes written
    while (parcel.GetDataSize() < 4096) {
        ASSERT_TRUE(parcel.WriteInt32(2));
    }
    EXPECT_EQ(parcel.GetDataCapacity(), 4096u);
    // The buffer is exactly full at 4096 without having grown further; 4 more bytes need 4100,
    // which the rule for larger sizes turns into 8192.
    ASSERT_TRUE(parcel.WriteInt32(3));
    EXPECT_EQ(parcel.GetDataCapacity(), 8192u);
}

TEST(ParcelCapacity, LimitRefusesWithWarningAndLeavesTheParcel)
{
    Parcel parcel;
    // 204796 is 4 below the limit and already a multiple of 4, so no padding is added and one more
    // int32 fills the parcel completely.
    Bytes block(204796, 0xAB);
    ASSERT_TRUE(parcel.WriteBuffer(block.data(), block.size()));
    ASSERT_TRUE(parcel.WriteInt32(7));
    EXPECT_EQ(parcel.GetDataSize(), 204800u);
    EXPECT_EQ(parcel.GetDataCapacity(), 204800u);
    Bytes before = ContentOf(parcel);

    LogCapture capture;
    // The capped size is no larger than the present one and below the 204804 bytes needed, so the
    // write is refused.
    EXPECT_FALSE(parcel.WriteInt32(8));
    EXPECT_TRUE(capture.Has("Failed to ensure parcel capacity, newCapacity = 204800, dataCapacity_ = 204800, "
                            "minNewCapacity = 204804"));
    // The string writer must not leave its length field behind either, which the comparison with
    // the saved bytes shows.
    EXPECT_FALSE(parcel.WriteString("x"));
    EXPECT_EQ(ContentOf(parcel), before);
    EXPECT_EQ(parcel.GetWritePosition(), 204800u);
}

TEST(ParcelCapacity, SetMaxCapacity)
{
    Parcel parcel;
    // A new limit has to be larger than the present one, so the default of 204800 and the smaller
    // 4096 are refused.
    EXPECT_FALSE(parcel.SetMaxCapacity(204800));
    EXPECT_FALSE(parcel.SetMaxCapacity(4096));
    Bytes block(300000, 1);
    EXPECT_FALSE(parcel.WriteBuffer(block.data(), block.size()));
    EXPECT_TRUE(parcel.SetMaxCapacity(300000));
    EXPECT_TRUE(parcel.WriteBuffer(block.data(), block.size()));
    // The growth rule would give 303104 for 300000 bytes; the cap cuts that to exactly 300000,
    // leaving no room for another int32.
    EXPECT_EQ(parcel.GetDataCapacity(), 300000u);
    EXPECT_FALSE(parcel.WriteInt32(1));
}

TEST(ParcelCapacity, OverflowingSizesAreRefused)
{
    Parcel parcel;
    char data = 'a';
    // Rounding SIZE_MAX - 1 up to a multiple of 4 wraps to 0, so a size has to be tested before it
    // is padded. Otherwise the write would look tiny while claiming far more than the one real
    // byte.
    EXPECT_FALSE(parcel.WriteBuffer(&data, SIZE_MAX - 1));
    EXPECT_FALSE(parcel.WriteBufferAddTerminator(&data, SIZE_MAX, 1));
    ASSERT_TRUE(parcel.WriteInt32(1));
    // With 4 bytes written, adding SIZE_MAX - 2 wraps to 1, which would look as if it already
    // fitted.
    EXPECT_FALSE(parcel.EnsureWritableCapacity(SIZE_MAX - 2));
    // 2 to the power of 31 is one more than the int32 length field can hold.
    EXPECT_FALSE(parcel.WriteString8WithLength(&data, size_t{1} << 31));
    EXPECT_EQ(parcel.GetDataSize(), 4u);
}

TEST(ParcelCapacity, SetDataCapacityAndSize)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteInt64(5));
    // The capacity has to be strictly larger than the 8 bytes of data, so 8 is refused and 9 is
    // accepted.
    EXPECT_FALSE(parcel.SetDataCapacity(8));
    EXPECT_TRUE(parcel.SetDataCapacity(9));
    EXPECT_EQ(parcel.GetDataCapacity(), 9u);
    EXPECT_EQ(parcel.ReadInt64(), 5);
    // The data size may not exceed the capacity, which is now 9.
    EXPECT_FALSE(parcel.SetDataSize(10));
    EXPECT_TRUE(parcel.SetDataSize(4));
    EXPECT_EQ(parcel.GetDataSize(), 4u);
    // Eight bytes were read and only 4 count as data now, so the readable size has to come out as
    // 0 and not wrap. The write position is left at 8.
    EXPECT_EQ(parcel.GetReadableBytes(), 0u);
    EXPECT_EQ(parcel.GetWritePosition(), 8u);
}

TEST(ParcelCapacity, ReallocFailureKeepsTheBuffer)
{
    // Allows blocks up to 64 bytes and refuses larger ones, so the first write succeeds and the
    // first growth fails.
    struct FailingRealloc : DefaultAllocator {
        void* Realloc(void* data, size_t newSize) override
        {
            return newSize > 64 ? nullptr : DefaultAllocator::Realloc(data, newSize);
        }
    };
    Parcel parcel(new FailingRealloc());
    ASSERT_TRUE(parcel.WriteInt32(1));
    // 4 + 64 = 68 bytes need a capacity of 128, which the allocator refuses. As with realloc
    // itself, the old block stays valid on failure and has to be kept.
    Bytes block(64, 0);
    LogCapture capture;
    EXPECT_FALSE(parcel.WriteBuffer(block.data(), block.size()));
    EXPECT_TRUE(capture.Has("Failed to realloc parcel capacity, newCapacity = 128, dataCapacity_ = 64"));
    EXPECT_EQ(parcel.GetDataCapacity(), 64u);
    EXPECT_EQ(parcel.ReadInt32(), 1);
}

// ---------------------------------------------------------------------------
// Foreign buffers and positions.

TEST(ParcelPositions, ParseFromMakesTheParcelReadOnly)
{
    Parcel parcel;
    Adopt(parcel, {1, 0, 0, 0, 2, 0, 0, 0});
    EXPECT_EQ(parcel.GetReadableBytes(), 8u);
    LogCapture capture;
    EXPECT_FALSE(parcel.WriteInt32(3));
    EXPECT_TRUE(capture.Has("this parcel data is alloc by driver, which is can not be writen"));
    EXPECT_FALSE(parcel.WriteString("x"));
    // An array on the stack, which the parcel could not free if it took it over. It is refused,
    // and the first buffer is still read below.
    uint8_t other[4] = {};
    EXPECT_FALSE(parcel.ParseFrom(reinterpret_cast<uintptr_t>(other), sizeof(other)));
    EXPECT_EQ(parcel.ReadInt32(), 1);
    EXPECT_EQ(parcel.ReadInt32(), 2);

    // Flushing gives the buffer back; the parcel stays read-only.
    parcel.FlushBuffer();
    EXPECT_EQ(parcel.GetData(), 0u);
    EXPECT_FALSE(parcel.WriteInt32(3));

    Parcel empty;
    // A null address is refused even with a nonzero size, and the refusal does not make the parcel
    // read-only.
    EXPECT_FALSE(empty.ParseFrom(0, 8));
    EXPECT_TRUE(empty.WriteInt32(1));
}

TEST(ParcelPositions, SkipRewindReadRewindWrite)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteInt32(1));
    ASSERT_TRUE(parcel.WriteInt32(2));
    parcel.SkipBytes(4);
    EXPECT_EQ(parcel.ReadInt32(), 2);
    ASSERT_TRUE(parcel.RewindRead(0));
    // Nine bytes go past the 8 of data, so the read position jumps to the capacity, not to the end
    // of the data. Reads then return 0 until the position is set back.
    parcel.SkipBytes(9);
    EXPECT_EQ(parcel.GetReadPosition(), parcel.GetDataCapacity());
    EXPECT_EQ(parcel.GetReadableBytes(), 0u);
    EXPECT_EQ(parcel.ReadInt32(), 0);
    // The limit is the 8 bytes of data, not the larger capacity.
    EXPECT_FALSE(parcel.RewindRead(9));
    EXPECT_TRUE(parcel.RewindRead(4));
    EXPECT_EQ(parcel.ReadInt32(), 2);

    EXPECT_FALSE(parcel.RewindWrite(9));
    // Moving the write position back also cuts the data size, so the second integer is dropped and
    // the next write takes its place.
    EXPECT_TRUE(parcel.RewindWrite(4));
    EXPECT_EQ(parcel.GetDataSize(), 4u);
    ASSERT_TRUE(parcel.WriteInt32(5));
    ASSERT_TRUE(parcel.RewindRead(0));
    EXPECT_EQ(parcel.ReadInt32(), 1);
    EXPECT_EQ(parcel.ReadInt32(), 5);
}

TEST(ParcelPositions, FlushBufferEmptiesButKeepsLimits)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.SetMaxCapacity(300000));
    ASSERT_TRUE(parcel.WriteInt32(1));
    parcel.FlushBuffer();
    EXPECT_EQ(parcel.GetData(), 0u);
    EXPECT_EQ(parcel.GetDataSize(), 0u);
    EXPECT_EQ(parcel.GetDataCapacity(), 0u);
    EXPECT_EQ(parcel.GetReadPosition(), 0u);
    EXPECT_EQ(parcel.GetWritePosition(), 0u);
    // 250000 bytes exceed the default limit of 204800, so this write succeeds only if flushing
    // kept the raised one.
    Bytes block(250000, 1);
    EXPECT_TRUE(parcel.WriteBuffer(block.data(), block.size()));
}

// ---------------------------------------------------------------------------
// Allocators.

struct AllocatorLog {
    // Kept outside the allocator because the parcel deletes the allocator, and the counts are read
    // afterwards.
    size_t allocs = 0;
    size_t lastAllocSize = 0;
    size_t deallocs = 0;
    bool failAlloc = false;
    bool destroyed = false;
};

class LoggingAllocator : public DefaultAllocator {
public:
    explicit LoggingAllocator(AllocatorLog* log) : log_(log) {}
    ~LoggingAllocator() override { log_->destroyed = true; }
    void* Alloc(size_t size) override
    {
        log_->allocs++;
        log_->lastAllocSize = size;
        return log_->failAlloc ? nullptr : DefaultAllocator::Alloc(size);
    }
    void Dealloc(void* data) override
    {
        log_->deallocs++;
        DefaultAllocator::Dealloc(data);
    }

private:
    // Written even from the destructor, so the log must outlive the allocator; the tests declare
    // it before the parcel.
    AllocatorLog* log_;
};

TEST(ParcelAllocator, SetAllocatorMovesExactlyTheData)
{
    AllocatorLog log;
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteString("abc"));
    ASSERT_TRUE(parcel.WriteInt32(9));
    EXPECT_FALSE(parcel.SetAllocator(nullptr));
    EXPECT_TRUE(parcel.SetAllocator(new LoggingAllocator(&log)));
    // The string takes 4 + 4 bytes and the integer 4. The new block holds just that data and drops
    // the spare room of the old 64-byte buffer.
    EXPECT_EQ(log.lastAllocSize, 12u);
    EXPECT_EQ(parcel.GetDataCapacity(), 12u);
    EXPECT_EQ(parcel.ReadString(), "abc");
    EXPECT_EQ(parcel.ReadInt32(), 9);
    parcel.FlushBuffer();
    // Only the copy goes back to this allocator; the first buffer belonged to the default one and
    // is not counted here.
    EXPECT_EQ(log.deallocs, 1u);
}

TEST(ParcelAllocator, FailedAllocKeepsTheOldAllocator)
{
    AllocatorLog log;
    log.failAlloc = true;
    // Kept as a raw pointer because ownership passes only when SetAllocator succeeds. Here it
    // fails, so the test still owns the object and deletes it at the end.
    auto* allocator = new LoggingAllocator(&log);
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteInt32(1));
    LogCapture capture;
    EXPECT_FALSE(parcel.SetAllocator(allocator));
    EXPECT_TRUE(capture.Has("Failed to alloc parcel size, dataSize_ = 4"));
    EXPECT_EQ(parcel.ReadInt32(), 1);
    delete allocator;
}

TEST(ParcelAllocator, ParcelOwnsItsAllocator)
{
    AllocatorLog log;
    {
        Parcel parcel(new LoggingAllocator(&log));
        ASSERT_TRUE(parcel.WriteInt32(1));
        // An empty parcel takes a new allocator without copying.
        Parcel empty;
        EXPECT_TRUE(empty.SetAllocator(new DefaultAllocator()));
    }
    // Leaving the block destroys the parcel, which must free its buffer through the allocator
    // before deleting the allocator itself.
    EXPECT_EQ(log.deallocs, 1u);
    EXPECT_TRUE(log.destroyed);
}

// ---------------------------------------------------------------------------
// Object offsets.

TEST(ParcelOffsets, WriteObjectOffset)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteInt64(0));
    EXPECT_FALSE(parcel.WriteObjectOffset(0));  // no room made
    ASSERT_TRUE(parcel.EnsureObjectsCapacity());
    EXPECT_TRUE(parcel.WriteObjectOffset(0));
    // 0 is already in the table and 9 lies past the 8 bytes of data. 8 is accepted, because an
    // offset equal to the data size is still in range.
    EXPECT_FALSE(parcel.WriteObjectOffset(0));
    EXPECT_FALSE(parcel.WriteObjectOffset(9));
    EXPECT_TRUE(parcel.WriteObjectOffset(8));
    EXPECT_EQ(parcel.GetOffsetsSize(), 2u);
    const auto* table = reinterpret_cast<const ParcelObjectOffset*>(parcel.GetObjectOffsets());
    EXPECT_EQ(table[0], 0u);
    EXPECT_EQ(table[1], 8u);
}

TEST(ParcelOffsets, TableGrowsAsNeeded)
{
    Parcel parcel;
    Bytes block(64, 0);
    ASSERT_TRUE(parcel.WriteBuffer(block.data(), block.size()));
    // Room is made before each entry, as WriteObjectOffset does not grow the table. Offsets 0 to
    // 39 are distinct and lie within the 64 bytes of data, so none is refused.
    for (ParcelObjectOffset offset = 0; offset < 40; offset++) {
        ASSERT_TRUE(parcel.EnsureObjectsCapacity());
        ASSERT_TRUE(parcel.WriteObjectOffset(offset));
    }
    EXPECT_EQ(parcel.GetOffsetsSize(), 40u);
    const auto* table = reinterpret_cast<const ParcelObjectOffset*>(parcel.GetObjectOffsets());
    EXPECT_EQ(table[39], 39u);
    parcel.FlushBuffer();
    EXPECT_EQ(parcel.GetOffsetsSize(), 0u);
    EXPECT_EQ(parcel.GetObjectOffsets(), 0u);
}

TEST(ParcelOffsets, InjectAndCheck)
{
    Parcel parcel;
    Bytes record(48, 0);
    ASSERT_TRUE(parcel.WriteBuffer(record.data(), record.size()));
    // The second 24 is a duplicate and 49 exceeds the 48 bytes of data, so 24, 0 and 48 are kept.
    const ParcelObjectOffset given[] = {24, 0, 24, 49, 48};
    parcel.InjectOffsets(reinterpret_cast<uintptr_t>(given), 5);
    EXPECT_EQ(parcel.GetOffsetsSize(), 3u);
    // A null table is ignored whatever the count says.
    parcel.InjectOffsets(0, 3);
    EXPECT_EQ(parcel.GetOffsetsSize(), 3u);

    // CheckOffsets asks whether a 24-byte object fits at the read position and whether that
    // position is in the table. At 0 both hold; at 4 the object fits but is not listed; at 24 it
    // is listed and ends exactly at 48. At 28 it would end at 52, and that overflow is what gets
    // reported, although 28 is not listed either.
    EXPECT_TRUE(parcel.CheckOffsets());
    parcel.SkipBytes(4);
    LogCapture capture;
    EXPECT_FALSE(parcel.CheckOffsets());
    EXPECT_TRUE(capture.Has("CheckOffsets Invalid obj: obj not found."));
    parcel.SkipBytes(20);
    EXPECT_TRUE(parcel.CheckOffsets());
    parcel.SkipBytes(4);
    EXPECT_FALSE(parcel.CheckOffsets());
    EXPECT_TRUE(capture.Has("CheckOffsets Invalid obj, obj size overflow. objSize:52, dataSize:48"));
}

// ---------------------------------------------------------------------------
// Parcelables.

TEST(ParcelParcelable, RemoteObjectIsRecorded)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteInt32(5));
    Record remote(3, true);
    ASSERT_TRUE(parcel.WriteParcelable(&remote));
    EXPECT_EQ(ContentOf(parcel), (Bytes{5, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0}));
    ASSERT_EQ(parcel.GetOffsetsSize(), 1u);
    // The marker takes bytes 4 to 7, so the recorded offset is 8, where the object's own data
    // starts.
    EXPECT_EQ(reinterpret_cast<const ParcelObjectOffset*>(parcel.GetObjectOffsets())[0], 8u);

    Record local(4);
    // Called directly, the function refuses a null object and one that is not remote.
    EXPECT_FALSE(parcel.WriteRemoteObject(&local));
    EXPECT_FALSE(parcel.WriteRemoteObject(nullptr));
}

TEST(ParcelParcelable, FailedRemoteWriteIsUndone)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteInt32(5));
    // Its Marshalling writes 0x55 and then returns false, so by then the marker and that value
    // have followed the first integer.
    Record remote(3, true, false);
    EXPECT_FALSE(parcel.WriteParcelable(&remote));
    // The rollback has to take back the marker, the 0x55 and the recorded offset together; an
    // offset of 8 left behind would point past the 4 bytes of data.
    EXPECT_EQ(parcel.GetWritePosition(), 4u);
    EXPECT_EQ(parcel.GetDataSize(), 4u);
    EXPECT_EQ(parcel.GetOffsetsSize(), 0u);

    // A local object's failure is not undone.
    Record local(3, false, false);
    EXPECT_FALSE(parcel.WriteParcelable(&local));
    // The 4 bytes from before, plus the marker and the 0x55 value.
    EXPECT_EQ(parcel.GetDataSize(), 12u);
}

TEST(ParcelParcelable, StrongParcelableIsHeldUntilFlush)
{
    int destroyed = 0;
    Parcel parcel;
    {
        sptr<Parcelable> object(new Record(1, true, true, &destroyed));
        ASSERT_TRUE(parcel.WriteStrongParcelable(object));
        EXPECT_NE(object->behaviourFlags_ & Parcelable::HOLD_STRONG_REF, 0);
        // One reference is the test's and one is the parcel's. Leaving the block drops the first,
        // and flushing drops the second, which destroys the object.
        EXPECT_EQ(object->GetSptrRefCount(), 2);
    }
    EXPECT_EQ(destroyed, 0);
    parcel.FlushBuffer();
    EXPECT_EQ(destroyed, 1);

    {
        Parcel scoped;
        sptr<Parcelable> object(new Record(1, true, true, &destroyed));
        ASSERT_TRUE(scoped.WriteStrongParcelable(object));
        // Leaves the parcel as the only owner, so it is the parcel's destructor that releases the
        // object at the end of the block, without a call to FlushBuffer.
        object = nullptr;
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(ParcelParcelable, ObjectWithoutHoldFlagIsNotHeld)
{
    int destroyed = 0;
    Parcel parcel;
    {
        sptr<Parcelable> object(new Record(1, true, true, &destroyed));
        // A raw pointer passes no ownership: the count stays at 1, so the object dies at the end
        // of the block while the parcel still exists.
        ASSERT_TRUE(parcel.WriteParcelable(object.GetRefPtr()));
        EXPECT_EQ(object->GetSptrRefCount(), 1);
    }
    EXPECT_EQ(destroyed, 1);
}

// A vector that runs into the limit keeps its count and the elements that fit.
TEST(ParcelCapacity, VectorAtTheLimitKeepsItsPrefix)
{
    Parcel parcel;
    // Leaves 12 bytes below the limit, room for the count and two elements. The third is refused,
    // and what was written before it is not taken back.
    Bytes block(204800 - 12, 0);
    ASSERT_TRUE(parcel.WriteBuffer(block.data(), block.size()));
    LogCapture capture;
    EXPECT_FALSE(parcel.WriteInt32Vector({1, 2, 3}));
    EXPECT_TRUE(capture.HasPart("Failed to ensure parcel capacity"));
    EXPECT_EQ(parcel.GetDataSize(), 204800u);
    // The stored count still says 3 although two elements follow, so reading this back as a vector
    // would demand 12 bytes where 8 remain.
    ASSERT_TRUE(parcel.RewindRead(block.size()));
    EXPECT_EQ(parcel.ReadInt32(), 3);
    EXPECT_EQ(parcel.ReadInt32(), 1);
    EXPECT_EQ(parcel.ReadInt32(), 2);
}

// An emptied buffer is given back through the allocator that made it.
TEST(ParcelAllocator, EmptyBufferGoesBackToItsOwnAllocator)
{
    AllocatorLog oldLog;
    AllocatorLog newLog;
    Parcel parcel(new LoggingAllocator(&oldLog));
    ASSERT_TRUE(parcel.WriteInt32(1));
    // The data size is now 0 but the buffer is still allocated, so replacing the allocator has to
    // free it through the old one. The new one would be handed memory it did not allocate.
    ASSERT_TRUE(parcel.RewindWrite(0));
    EXPECT_TRUE(parcel.SetAllocator(new LoggingAllocator(&newLog)));
    EXPECT_EQ(oldLog.deallocs, 1u);
    EXPECT_TRUE(oldLog.destroyed);
    // With no data to copy, the parcel holds no buffer after the change; the next write gets one
    // from the new allocator, and flushing returns it there.
    EXPECT_EQ(parcel.GetDataCapacity(), 0u);
    ASSERT_TRUE(parcel.WriteInt32(2));
    EXPECT_EQ(parcel.ReadInt32(), 2);
    parcel.FlushBuffer();
    EXPECT_EQ(newLog.deallocs, 1u);
}
