/*
 * Carries connection callbacks through a proxy to the object behind it. Both callbacks ask Target
 * for the real callback interface and forward their arguments unchanged when it gives one.
 * Otherwise the callback is dropped with a warning.
 */
#include "ability_connect_callback_stub.h"

#include "plume.h"

namespace QOVA {
namespace AAFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "AbilityConnection"};
}

AbilityConnectionStub::AbilityConnectionStub() = default;

AbilityConnectionStub::~AbilityConnectionStub() = default;

AbilityConnectionProxy::AbilityConnectionProxy(const sptr<IRemoteObject> &impl)
    : IRemoteProxy<IAbilityConnection>(impl)
{
}

AbilityConnectionProxy::~AbilityConnectionProxy() = default;

// The cast is made anew for each callback, not in the constructor, so a proxy may be built around
// an empty or foreign object. The warning then tells the two cases apart, and `callback` serves
// only as its text.
sptr<IAbilityConnection> AbilityConnectionProxy::Target(const char *callback)
{
    sptr<IAbilityConnection> target = iface_cast<IAbilityConnection>(Remote());
    if (target == nullptr) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s dropped: the proxy's object is %{public}s", callback,
            Remote() == nullptr ? "empty" : "not a connection callback");
    }
    return target;
}

void AbilityConnectionProxy::OnAbilityConnectDone(const AppExecFwk::ElementName &element,
    const sptr<IRemoteObject> &remoteObject, int resultCode)
{
    if (auto target = Target("OnAbilityConnectDone")) {
        target->OnAbilityConnectDone(element, remoteObject, resultCode);
    }
}

void AbilityConnectionProxy::OnAbilityDisconnectDone(const AppExecFwk::ElementName &element, int resultCode)
{
    if (auto target = Target("OnAbilityDisconnectDone")) {
        target->OnAbilityDisconnectDone(element, resultCode);
    }
}

}  // namespace AAFwk
}  // namespace QOVA
