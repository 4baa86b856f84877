/*
 * Gives remote objects their default behaviour: a plain object refuses marshalling and requests,
 * while a stub hands a request to its own OnRemoteRequest in the same call.
 */
#include "iremote_object.h"

#include "ipc_errors.h"
#include "message_option.h"
#include "message_parcel.h"

namespace QOVA {

IRemoteObject::IRemoteObject(const std::u16string &descriptor) : descriptor_(descriptor) {}

IRemoteObject::~IRemoteObject() = default;

bool IRemoteObject::Marshalling(Parcel &) const
{
    return false;
}

int IRemoteObject::SendRequest(uint32_t, MessageParcel &, MessageParcel &, MessageOption &)
{
    return IPC_ERR_UNKNOWN_CODE;
}

IPCObjectStub::IPCObjectStub(const std::u16string &descriptor) : IRemoteObject(descriptor) {}

IPCObjectStub::~IPCObjectStub() = default;

int IPCObjectStub::SendRequest(uint32_t code, MessageParcel &data, MessageParcel &reply, MessageOption &option)
{
    // The handler reads the very parcel the caller filled, so reading must start at the front,
    // wherever an earlier read stopped.
    data.RewindRead(0);
    return OnRemoteRequest(code, data, reply, option);
}

int IPCObjectStub::OnRemoteRequest(uint32_t, MessageParcel &, MessageParcel &, MessageOption &)
{
    return IPC_ERR_UNKNOWN_CODE;
}

}  // namespace QOVA
