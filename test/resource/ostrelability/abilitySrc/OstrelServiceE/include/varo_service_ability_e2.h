// OstrlServiceAbilityE2 of libOstrelServiceE (bundle com.qova.ostrl.service.appE):
// the template service peer (service_peer.h) holding every connection it
// makes; "DisConnectOtherAbility" disconnects only the first one it holds.
// Differs further: no "zombie" and no "StopSelfAbility" (such data is
// logged twice and ignored); hands the next connect targets on as
// "nextTargetBundleConn" and "nextTargetAbilityConn"; OnConnect reports and
// answers an empty object; "ConnectOtherAbility" ends with its end line,
// also for empty lists; its stop line reads "::onStop". Events
// "req_com_qova_ostrl_service_app_e2" and "resp_com_qova_ostrl_service_app_e2".
#ifndef OSTREL_VARO_SERVICE_ABILITY_E2_H
#define OSTREL_VARO_SERVICE_ABILITY_E2_H

#include "service_peer.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlServiceAbilityE2 final : public ServicePeer<OstrlServiceAbilityE2> {
public:
    static const ServicePeerShape SHAPE;
};

SERVICE_PEER_STATICS(OstrlServiceAbilityE2);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_VARO_SERVICE_ABILITY_E2_H
