// The quillane build keeps 32-bit object offsets; the wire format is the same.
#include "utility/parcel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

using namespace QOVA;

namespace {

// Passing true to Parcelable marks the object as remote, so writing it also records an offset.
class RemoteRecord : public Parcelable {
public:
    RemoteRecord() : Parcelable(true) {}
    bool Marshalling(Parcel& parcel) const override { return parcel.WriteInt32(3); }
};

}  // namespace

TEST(ParcelQuillane, ObjectOffsetsAre32Bit)
{
    // The cast below reads the table as uint32_t, which is right only for this offset type.
    static_assert(std::is_same<ParcelObjectOffset, uint32_t>::value, "32-bit offsets");
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteInt32(5));
    RemoteRecord remote;
    ASSERT_TRUE(parcel.WriteParcelable(&remote));
    ASSERT_TRUE(parcel.WriteInt64(0));
    // Entries packed four bytes apart.
    const uint32_t given[] = {12, 0, 12, 99};
    // The data is 20 bytes long. 12 and 0 are new and in range, the second 12 is a duplicate and
    // 99 lies past the end, so two entries join the 8 recorded for the remote object.
    parcel.InjectOffsets(reinterpret_cast<uintptr_t>(given), 4);
    ASSERT_EQ(parcel.GetOffsetsSize(), 3u);
    const auto* table = reinterpret_cast<const uint32_t*>(parcel.GetObjectOffsets());
    EXPECT_EQ(table[0], 8u);
    EXPECT_EQ(table[1], 12u);
    EXPECT_EQ(table[2], 0u);
}

TEST(ParcelQuillane, WireFormatIsUnchanged)
{
    Parcel parcel;
    ASSERT_TRUE(parcel.WriteString16(u"ab"));
    ASSERT_TRUE(parcel.WriteInt8(-1));
    // Length 2, two characters, a two-byte terminator and two bytes of padding, then -1
    // sign-extended to four bytes.
    const uint8_t expected[] = {2, 0, 0, 0, 'a', 0, 'b', 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(parcel.GetDataSize(), sizeof(expected));
    EXPECT_EQ(memcmp(reinterpret_cast<const void*>(parcel.GetData()), expected, sizeof(expected)), 0);
    EXPECT_EQ(parcel.ReadString16(), u"ab");
    EXPECT_EQ(parcel.ReadInt8(), -1);
}
