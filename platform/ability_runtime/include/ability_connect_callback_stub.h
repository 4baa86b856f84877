// The two sides of a connection callback.
//
// AbilityConnectionStub: the base bundles derive their callbacks from; they
// implement the two operations of IAbilityConnection. Reference counted:
// hold it in sptr.
//
// AbilityConnectionProxy: a connection object built around another remote
// object (a bundle's callback). It holds that object strongly for its whole
// life, and passes each callback on when the object is an
// IAbilityConnection (its dynamic type; AsObject() is not asked); around an
// empty or foreign object every callback is dropped with a log line.
#ifndef QOVA_PLATFORM_ABILITY_CONNECT_CALLBACK_STUB_H
#define QOVA_PLATFORM_ABILITY_CONNECT_CALLBACK_STUB_H

#include "ability_connect_callback_interface.h"
#include "iremote_proxy.h"
#include "iremote_stub.h"

namespace QOVA {
namespace AAFwk {

class AbilityConnectionStub : public IRemoteStub<IAbilityConnection> {
public:
    AbilityConnectionStub();
    ~AbilityConnectionStub() override;
};

class AbilityConnectionProxy : public IRemoteProxy<IAbilityConnection> {
public:
    explicit AbilityConnectionProxy(const sptr<IRemoteObject> &impl);
    ~AbilityConnectionProxy() override;

    void OnAbilityConnectDone(const AppExecFwk::ElementName &element, const sptr<IRemoteObject> &remoteObject,
        int resultCode) override;
    void OnAbilityDisconnectDone(const AppExecFwk::ElementName &element, int resultCode) override;

private:
    // The callback behind the proxy, or empty.
    sptr<IAbilityConnection> Target(const char *callback);
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_CONNECT_CALLBACK_STUB_H
