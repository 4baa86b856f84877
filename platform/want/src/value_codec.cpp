/*
 * Turns boxed values into a tagged parcel form and back. WriteValue puts a tag before a scalar;
 * for an array it writes the array tag, an element tag and a length before the elements, and
 * ReadValue follows the same layout. TagOf and IidOf link tags to interface ids, and CanWrite uses
 * TagOf to refuse a value before anything is written. Longs are written as decimal text and come
 * back as strings, so whoever reads them must convert them.
 */
#include "value_codec.h"

#include <string>
#include <vector>

namespace QOVA {
namespace AAFwk {
namespace codec {
namespace {

// These numbers are part of the parcel form, so both sides must agree on them. 6 is not assigned,
// and ReadScalar answers it with null.
enum Tag : int32_t {
    TAG_BOOL = 1,
    TAG_BYTE = 2,
    TAG_CHAR = 3,
    TAG_SHORT = 4,
    TAG_INT = 5,
    TAG_FLOAT = 7,
    TAG_DOUBLE = 8,
    TAG_STRING = 9,
    TAG_ARRAY = 10,
};

// The scalar tag of an interface id; longs travel as strings. 0: none.
int32_t TagOf(const Uuid& iid)
{
    if (iid == g_IID_IBoolean) return TAG_BOOL;
    if (iid == g_IID_IByte) return TAG_BYTE;
    if (iid == g_IID_IChar) return TAG_CHAR;
    if (iid == g_IID_IShort) return TAG_SHORT;
    if (iid == g_IID_IInteger) return TAG_INT;
    if (iid == g_IID_IFloat) return TAG_FLOAT;
    if (iid == g_IID_IDouble) return TAG_DOUBLE;
    if (iid == g_IID_IString || iid == g_IID_ILong) return TAG_STRING;
    return 0;
}

// A tag that is not listed also gives the string id, so the result alone does not reveal a bad
// tag; ReadValue maps it back through TagOf to find out.
Uuid IidOf(int32_t tag)
{
    switch (tag) {
        case TAG_BOOL: return g_IID_IBoolean;
        case TAG_BYTE: return g_IID_IByte;
        case TAG_CHAR: return g_IID_IChar;
        case TAG_SHORT: return g_IID_IShort;
        case TAG_INT: return g_IID_IInteger;
        case TAG_FLOAT: return g_IID_IFloat;
        case TAG_DOUBLE: return g_IID_IDouble;
        default: return g_IID_IString;
    }
}

// Writes the scalar of the tag held by value (its zero value when the value
// is null or of another type).
bool WriteScalar(Parcel& parcel, int32_t tag, IInterface* value)
{
    switch (tag) {
        case TAG_BOOL: return parcel.WriteInt32(Boolean::Unbox(IBoolean::Query(value)) ? 1 : 0);
        case TAG_BYTE: return parcel.WriteInt32(Byte::Unbox(IByte::Query(value)));
        case TAG_CHAR: return parcel.WriteUint32(Char::Unbox(IChar::Query(value)));
        case TAG_SHORT: return parcel.WriteInt32(Short::Unbox(IShort::Query(value)));
        case TAG_INT: return parcel.WriteInt32(Integer::Unbox(IInteger::Query(value)));
        case TAG_FLOAT: return parcel.WriteFloat(Float::Unbox(IFloat::Query(value)));
        case TAG_DOUBLE: return parcel.WriteDouble(Double::Unbox(IDouble::Query(value)));
        case TAG_STRING: {
            // Longs and strings share this tag, so ILong is tried first; a long 42 is written as
            // the text "42".
            ILong* number = ILong::Query(value);
            return parcel.WriteString(number != nullptr ? std::to_string(number->GetValue())
                                                        : String::Unbox(IString::Query(value)));
        }
        default: return false;
    }
}

sptr<IInterface> ReadScalar(Parcel& parcel, int32_t tag)
{
    int32_t word = 0;
    switch (tag) {
        case TAG_BOOL:
            if (!parcel.ReadInt32(word)) return nullptr;
            return Boolean::Box(word != 0);
        case TAG_BYTE:
            if (!parcel.ReadInt32(word)) return nullptr;
            // The byte travelled as a 32-bit word and is narrowed again here, as shorts are below.
            return Byte::Box(static_cast<char>(word));
        case TAG_CHAR: {
            uint32_t code = 0;
            if (!parcel.ReadUint32(code)) return nullptr;
            return Char::Box(static_cast<char32_t>(code));
        }
        case TAG_SHORT:
            if (!parcel.ReadInt32(word)) return nullptr;
            return Short::Box(static_cast<short>(word));
        case TAG_INT:
            if (!parcel.ReadInt32(word)) return nullptr;
            return Integer::Box(word);
        case TAG_FLOAT: {
            float number = 0;
            if (!parcel.ReadFloat(number)) return nullptr;
            return Float::Box(number);
        }
        case TAG_DOUBLE: {
            double number = 0;
            if (!parcel.ReadDouble(number)) return nullptr;
            return Double::Box(number);
        }
        case TAG_STRING: {
            std::string text;
            if (!parcel.ReadString(text)) return nullptr;
            return String::Box(text);
        }
        default:
            return nullptr;
    }
}

}  // namespace

// An array is judged by its element type, not its contents. An array of arrays is refused, because
// TagOf has no tag for the array interface.
bool CanWrite(IInterface* value)
{
    if (value == nullptr) {
        return false;
    }
    if (IArray* array = IArray::Query(value)) {
        return TagOf(array->GetElementType()) != 0;
    }
    return TagOf(value->GetInterfaceId()) != 0;
}

bool WriteValue(Parcel& parcel, IInterface* value)
{
    if (!CanWrite(value)) {
        return false;
    }
    IArray* array = IArray::Query(value);
    if (array == nullptr) {
        const int32_t tag = TagOf(value->GetInterfaceId());
        return parcel.WriteInt32(tag) && WriteScalar(parcel, tag, value);
    }
    const int32_t elementTag = TagOf(array->GetElementType());
    const long length = array->GetLength();
    // The length travels as an int32, so a longer array is refused before its first tag is
    // written.
    if (length < 0 || length > INT32_MAX) {
        return false;
    }
    if (!parcel.WriteInt32(TAG_ARRAY) || !parcel.WriteInt32(elementTag) ||
        !parcel.WriteInt32(static_cast<int32_t>(length))) {
        return false;
    }
    // Elements carry no tags of their own; the single elementTag holds for the whole array.
    for (long i = 0; i < length; ++i) {
        if (!WriteScalar(parcel, elementTag, array->Get(i).GetRefPtr())) {
            return false;
        }
    }
    return true;
}

sptr<IInterface> ReadValue(Parcel& parcel)
{
    int32_t tag = 0;
    if (!parcel.ReadInt32(tag)) {
        return nullptr;
    }
    if (tag != TAG_ARRAY) {
        return ReadScalar(parcel, tag);
    }
    int32_t elementTag = 0;
    int32_t count = 0;
    // An unlisted tag does not survive the round trip: 6 becomes the string id, which maps back to
    // 9, so the data is rejected. TAG_ARRAY fails the same way, so nested arrays cannot be read.
    if (!parcel.ReadInt32(elementTag) || TagOf(IidOf(elementTag)) != elementTag ||
        !parcel.ReadInt32(count) || count < 0) {
        return nullptr;
    }
    // Read the elements before making the array: its size is that of the
    // data actually present, never the count alone.
    std::vector<sptr<IInterface>> items;
    for (int32_t i = 0; i < count; ++i) {
        sptr<IInterface> item = ReadScalar(parcel, elementTag);
        // One element that cannot be read discards the whole array, so a caller never gets a
        // shortened one.
        if (item == nullptr) {
            return nullptr;
        }
        items.push_back(item);
    }
    // An array written with long elements comes back with the string id as its element type,
    // because that is what its tag maps to.
    sptr<Array> array(new Array(static_cast<long>(items.size()), IidOf(elementTag)));
    for (size_t i = 0; i < items.size(); ++i) {
        array->Set(static_cast<long>(i), items[i].GetRefPtr());
    }
    return sptr<IInterface>(static_cast<IArray*>(array.GetRefPtr()));
}

bool WriteStrings(Parcel& parcel, const std::vector<std::string>& values)
{
    // The size is checked before the cast, as a larger one would not fit the int32 count that
    // ReadStrings expects.
    if (values.size() > INT32_MAX || !parcel.WriteInt32(static_cast<int32_t>(values.size()))) {
        return false;
    }
    for (const auto& value : values) {
        if (!parcel.WriteString(value)) {
            return false;
        }
    }
    return true;
}

// On failure the list keeps the strings read up to then, so callers should discard it; Skills
// reads into a temporary object for this reason.
bool ReadStrings(Parcel& parcel, std::vector<std::string>& values)
{
    values.clear();
    int32_t count = 0;
    if (!parcel.ReadInt32(count) || count < 0) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        std::string value;
        if (!parcel.ReadString(value)) {
            return false;
        }
        values.push_back(std::move(value));
    }
    return true;
}

}  // namespace codec
}  // namespace AAFwk
}  // namespace QOVA
