// The calling side of an interface: an object that implements I by passing
// each call on to the remote object it was built on (Remote()).
//
// The proxy holds that object strongly for its whole life; it may be empty.
// AsObject() returns it. What a call does when the object cannot take it is
// each proxy's own (the connection proxy logs and drops it).
#ifndef QOVA_PLATFORM_IREMOTE_PROXY_H
#define QOVA_PLATFORM_IREMOTE_PROXY_H

#include "iremote_broker.h"
#include "iremote_object.h"

namespace QOVA {

template <typename I>
class IRemoteProxy : public I {
public:
    explicit IRemoteProxy(const sptr<IRemoteObject> &object) : remote_(object) {}
    ~IRemoteProxy() override = default;

    sptr<IRemoteObject> AsObject() override { return remote_; }
    const sptr<IRemoteObject> &Remote() const { return remote_; }

private:
    const sptr<IRemoteObject> remote_;
};

}  // namespace QOVA

#endif  // QOVA_PLATFORM_IREMOTE_PROXY_H
