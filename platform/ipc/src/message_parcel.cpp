/*
 * Passes the interface token through the parcel's string16 calls, adding nothing around it.
 */
#include "message_parcel.h"

namespace QOVA {

bool MessageParcel::WriteInterfaceToken(const std::u16string &name)
{
    return WriteString16(name);
}

std::u16string MessageParcel::ReadInterfaceToken()
{
    return ReadString16();
}

}  // namespace QOVA
