// Remote objects: what an ability token, a connection callback or a service
// stub is to the platform. Everything is in one process here, so every
// object is local (a stub). Interfaces on them: iremote_broker.h,
// iremote_stub.h, iremote_proxy.h.
//
// Requests: SendRequest(code, data, reply, option) hands a request parcel to
// the object and has it write its reply. An IPCObjectStub answers on the
// calling thread through its OnRemoteRequest, reading `data` from its start;
// the base OnRemoteRequest (and an object that is no stub) answers
// IPC_ERR_UNKNOWN_CODE. The option's wait time is kept, not used: the call is
// synchronous. Results: ERR_NONE, or an error of ipc_errors.h (or the
// object's own).
//
// Ownership: reference counted (RefBase, through Parcelable); hold them in
// sptr/wptr. A remote object is not written into a plain parcel here
// (Marshalling fails): nothing crosses a process boundary.
#ifndef QOVA_PLATFORM_IREMOTE_OBJECT_H
#define QOVA_PLATFORM_IREMOTE_OBJECT_H

#include <cstdint>
#include <string>

#include "utility/parcel.h"
#include "utility/reference_counting.h"

namespace QOVA {

class MessageOption;
class MessageParcel;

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

    virtual int SendRequest(uint32_t code, MessageParcel &data, MessageParcel &reply, MessageOption &option);

private:
    std::u16string descriptor_;
};

// Base of objects that live in this process and answer requests.
class IPCObjectStub : public IRemoteObject {
public:
    explicit IPCObjectStub(const std::u16string &descriptor = std::u16string());
    ~IPCObjectStub() override;

    // Rewinds `data` to its start and answers through OnRemoteRequest.
    int SendRequest(uint32_t code, MessageParcel &data, MessageParcel &reply, MessageOption &option) override;
    // The request of `code`; reads only `data`, writes only `reply`.
    virtual int OnRemoteRequest(uint32_t code, MessageParcel &data, MessageParcel &reply, MessageOption &option);
};

}  // namespace QOVA

#endif  // QOVA_PLATFORM_IREMOTE_OBJECT_H
