// MessageParcel: the parcel of a request and of its reply (Parcel's wire
// format), with the interface token every request starts with: the
// interface's descriptor, written as WriteString16 writes a string.
//
// WriteInterfaceToken is false when the parcel refuses it (too large, not
// writable); ReadInterfaceToken gives the empty string on short or damaged
// data. Thread safety: as Parcel, one thread at a time.
#ifndef QOVA_PLATFORM_MESSAGE_PARCEL_H
#define QOVA_PLATFORM_MESSAGE_PARCEL_H

#include <string>

#include "utility/parcel.h"

namespace QOVA {

class MessageParcel : public Parcel {
public:
    MessageParcel() = default;
    ~MessageParcel() override = default;

    bool WriteInterfaceToken(const std::u16string &name);
    std::u16string ReadInterfaceToken();
};

}  // namespace QOVA

#endif  // QOVA_PLATFORM_MESSAGE_PARCEL_H
