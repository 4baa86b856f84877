// The parcel form of one boxed value, shared by WantParams and Skills.
#ifndef QOVA_WANT_VALUE_CODEC_H
#define QOVA_WANT_VALUE_CODEC_H

#include "boxed_values.h"
#include "utility/parcel.h"

namespace QOVA {
namespace AAFwk {
namespace codec {

// Writes a tag and the value; false when the value has no parcel form
// (nothing is written then) or the parcel refuses the write.
bool CanWrite(IInterface* value);
bool WriteValue(Parcel& parcel, IInterface* value);
// Reads a tag and a value; null on malformed data.
sptr<IInterface> ReadValue(Parcel& parcel);

// 8-bit strings and string lists, as the value types write them.
bool WriteStrings(Parcel& parcel, const std::vector<std::string>& values);
bool ReadStrings(Parcel& parcel, std::vector<std::string>& values);

// A new T read with its ReadFromParcel, or null (nothing leaks).
template <typename T>
T* ReadNew(Parcel& parcel)
{
    T* object = new T();
    if (!object->ReadFromParcel(parcel)) {
        delete object;
        return nullptr;
    }
    return object;
}

}  // namespace codec
}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_WANT_VALUE_CODEC_H
