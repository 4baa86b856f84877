// The implementing side of an interface: a local remote object that is the
// interface too. Derive from IRemoteStub<I> and implement I's operations.
//
// AsObject() returns the stub itself (a derived class may override it; the
// platform does not call it). Ownership: reference counted; hold stubs in
// sptr, never delete them.
#ifndef QOVA_PLATFORM_IREMOTE_STUB_H
#define QOVA_PLATFORM_IREMOTE_STUB_H

#include <string>

#include "iremote_broker.h"
#include "iremote_object.h"

namespace QOVA {

template <typename I>
class IRemoteStub : public IPCObjectStub, public I {
public:
    explicit IRemoteStub(const std::u16string &descriptor = std::u16string()) : IPCObjectStub(descriptor) {}
    ~IRemoteStub() override = default;

    sptr<IRemoteObject> AsObject() override { return this; }
};

}  // namespace QOVA

#endif  // QOVA_PLATFORM_IREMOTE_STUB_H
