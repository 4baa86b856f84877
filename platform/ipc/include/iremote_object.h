// Remote objects: what an ability token, a connection callback or a service
// stub is to the platform. Everything is in one process here, so every
// object is local (a stub). Interfaces on them: iremote_broker.h,
// iremote_stub.h, iremote_proxy.h; the request path comes with the message
// parcels.
//
// Ownership: reference counted (RefBase, through Parcelable); hold them in
// sptr/wptr. A remote object is not written into a plain parcel here
// (Marshalling fails): nothing crosses a process boundary.
#ifndef QOVA_PLATFORM_IREMOTE_OBJECT_H
#define QOVA_PLATFORM_IREMOTE_OBJECT_H

#include <string>

#include "utility/parcel.h"
#include "utility/reference_counting.h"

namespace QOVA {

class IRemoteObject : public Parcelable {
public:
    explicit IRemoteObject(const std::u16string &descriptor = std::u16string());
    ~IRemoteObject() override;

    bool Marshalling(Parcel &parcel) const override;

    const std::u16string &GetObjectDescriptor() const { return descriptor_; }
    // True for an object that stands for one in another process.
    virtual bool IsProxyObject() const { return false; }
    // Called when the object's peer dies; local objects never die before
    // their last reference.
    virtual bool IsObjectDead() const { return false; }

private:
    std::u16string descriptor_;
};

// Base of objects that live in this process and answer requests.
class IPCObjectStub : public IRemoteObject {
public:
    explicit IPCObjectStub(const std::u16string &descriptor = std::u16string());
    ~IPCObjectStub() override;
};

}  // namespace QOVA

#endif  // QOVA_PLATFORM_IREMOTE_OBJECT_H
