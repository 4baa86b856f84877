#include "iremote_object.h"

namespace QOVA {

IRemoteObject::IRemoteObject(const std::u16string &descriptor) : descriptor_(descriptor) {}

IRemoteObject::~IRemoteObject() = default;

bool IRemoteObject::Marshalling(Parcel &) const
{
    return false;
}

IPCObjectStub::IPCObjectStub(const std::u16string &descriptor) : IRemoteObject(descriptor) {}

IPCObjectStub::~IPCObjectStub() = default;

}  // namespace QOVA
