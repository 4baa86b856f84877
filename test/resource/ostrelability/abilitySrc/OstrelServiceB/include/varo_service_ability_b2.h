// OstrlServiceAbilityB2 of libOstrelServiceB (bundle com.qova.ostrl.service.appB):
// the template service peer (service_peer.h) holding every connection it
// makes and disconnecting them all, in the order made. Differs further:
// no "zombie"; hands the next connect targets on as "nextTargetBundleConn"
// and "nextTargetAbilityConn"; OnStop empties its parameters and the counter;
// its receive lines end in " is exist" (every event) and " not find" (data
// that is no command); "ConnectOtherAbility" ends with its end line, also
// for empty lists. Events "req_com_qova_ostrl_service_app_b2" and
// "resp_com_qova_ostrl_service_app_b2".
#ifndef OSTREL_VARO_SERVICE_ABILITY_B2_H
#define OSTREL_VARO_SERVICE_ABILITY_B2_H

#include "service_peer.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlServiceAbilityB2 final : public ServicePeer<OstrlServiceAbilityB2> {
public:
    static const ServicePeerShape SHAPE;
};

SERVICE_PEER_STATICS(OstrlServiceAbilityB2);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_VARO_SERVICE_ABILITY_B2_H
