// What every inter-process interface derives from, and the cast from a
// remote object to such an interface.
//
// An interface (IAbilityConnection, IFormMgr, ...) derives from
// IRemoteBroker and names itself by its descriptor (a static
// GetDescriptor()); its stub (IRemoteStub<I>) is the object that implements
// it, its proxy (IRemoteProxy<I>) stands for an object reached through
// another one. AsObject() gives the object behind an interface; the platform
// never identifies or reaches an object through it (bundles may return an
// empty one).
//
// Everything is in one process here. BrokerRegistration knows the interfaces
// by descriptor; NewInstance(descriptor, object) is the object itself, as
// that interface, when its dynamic type implements it, and empty for an
// unknown descriptor, an empty object or one that does not implement it.
// iface_cast<I>(object) makes I known and goes through it; for an interface
// without a descriptor it looks at the dynamic type alone.
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_IREMOTE_BROKER_H
#define QOVA_PLATFORM_IREMOTE_BROKER_H

#include <map>
#include <mutex>
#include <string>
#include <type_traits>

#include "iremote_object.h"

namespace QOVA {

class IRemoteBroker : public virtual RefBase {
public:
    IRemoteBroker() = default;
    ~IRemoteBroker() override = default;
    virtual sptr<IRemoteObject> AsObject() = 0;
};

class BrokerRegistration {
public:
    // The object as the interface, or empty.
    using Caster = sptr<IRemoteBroker> (*)(const sptr<IRemoteObject> &object);

    static BrokerRegistration &Get();

    // Makes the interface of `descriptor` known; an interface known by it
    // already stays (false).
    bool Register(const std::u16string &descriptor, Caster caster);
    sptr<IRemoteBroker> NewInstance(const std::u16string &descriptor, const sptr<IRemoteObject> &object);

private:
    BrokerRegistration() = default;

    std::mutex mutex_;
    std::map<std::u16string, Caster> casters_;
};

namespace detail {
template <typename I, typename = void>
struct HasDescriptor : std::false_type {};
template <typename I>
struct HasDescriptor<I, std::void_t<decltype(I::GetDescriptor())>> : std::true_type {};

template <typename I>
sptr<IRemoteBroker> CastTo(const sptr<IRemoteObject> &object)
{
    return sptr<IRemoteBroker>(dynamic_cast<I *>(object.GetRefPtr()));
}
}  // namespace detail

template <typename I>
sptr<I> iface_cast(const sptr<IRemoteObject> &object)
{
    if constexpr (detail::HasDescriptor<I>::value) {
        BrokerRegistration &registration = BrokerRegistration::Get();
        registration.Register(I::GetDescriptor(), &detail::CastTo<I>);
        sptr<IRemoteBroker> broker = registration.NewInstance(I::GetDescriptor(), object);
        return sptr<I>(dynamic_cast<I *>(broker.GetRefPtr()));
    } else {
        return sptr<I>(dynamic_cast<I *>(object.GetRefPtr()));
    }
}

}  // namespace QOVA

#endif  // QOVA_PLATFORM_IREMOTE_BROKER_H
