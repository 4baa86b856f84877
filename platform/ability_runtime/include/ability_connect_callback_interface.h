// The connection callback: what an ability hands to ConnectAbility and
// DisconnectAbility, and what the platform calls back when a connection to
// a service opens or closes.
//
// The platform identifies a connection by the object handed in, never by
// its AsObject(). It holds the object strongly while the connection lasts
// and until its disconnect-done callback has run. Both callbacks run on the
// connecting process's "<bundle>:ipc" runner ("system:ipc" for the driver);
// the two of one connection keep their order. Results: 0, or
// ERR_NOT_RUNNING (the service could not be brought up, or it ended).
#ifndef QOVA_PLATFORM_ABILITY_CONNECT_CALLBACK_INTERFACE_H
#define QOVA_PLATFORM_ABILITY_CONNECT_CALLBACK_INTERFACE_H

#include "element_name.h"
#include "iremote_broker.h"
#include "iremote_object.h"

namespace QOVA {
namespace AAFwk {

class IAbilityConnection : public IRemoteBroker {
public:
    // `remoteObject` is what the service's OnConnect returned (may be empty).
    virtual void OnAbilityConnectDone(const AppExecFwk::ElementName &element, const sptr<IRemoteObject> &remoteObject,
        int resultCode) = 0;
    virtual void OnAbilityDisconnectDone(const AppExecFwk::ElementName &element, int resultCode) = 0;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_CONNECT_CALLBACK_INTERFACE_H
