// What every inter-process interface derives from, and the cast from a
// remote object to such an interface.
//
// An interface (IAbilityConnection, ...) derives from IRemoteBroker; its
// stub (IRemoteStub<I>) is the object that implements it, its proxy
// (IRemoteProxy<I>) stands for an object reached through another one.
// AsObject() gives the object behind an interface; the platform never
// identifies or reaches an object through it (bundles may return an empty
// one).
//
// Everything is in one process here: iface_cast finds the interface on the
// object itself (its dynamic type), and gives an empty pointer for an empty
// object or one that does not implement it.
#ifndef QOVA_PLATFORM_IREMOTE_BROKER_H
#define QOVA_PLATFORM_IREMOTE_BROKER_H

#include "iremote_object.h"

namespace QOVA {

class IRemoteBroker : public virtual RefBase {
public:
    IRemoteBroker() = default;
    ~IRemoteBroker() override = default;
    virtual sptr<IRemoteObject> AsObject() = 0;
};

template <typename I>
sptr<I> iface_cast(const sptr<IRemoteObject> &object)
{
    return sptr<I>(dynamic_cast<I *>(object.GetRefPtr()));
}

}  // namespace QOVA

#endif  // QOVA_PLATFORM_IREMOTE_BROKER_H
