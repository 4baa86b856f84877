// OstrlServiceAbilityH1 of libOstrelServiceH (bundle com.qova.ostrl.service.appH):
// the template service peer (service_peer.h) holding every connection it
// makes; "DisConnectOtherAbility" disconnects all of them in the order made.
// Differs further: no "zombie" and no "StopSelfAbility" (such data is
// logged twice and ignored); hands the next connect targets on as
// "nextTargetBundleConn" and "nextTargetAbilityConn"; OnConnect reports and
// answers an empty object; "ConnectOtherAbility" ends with its end line,
// also for empty lists; its stop line reads "::onStop". Events
// "req_com_qova_ostrl_service_app_h1" and "resp_com_qova_ostrl_service_app_h1".
#ifndef OSTREL_VARO_SERVICE_ABILITY_H1_H
#define OSTREL_VARO_SERVICE_ABILITY_H1_H

#include "service_peer.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlServiceAbilityH1 final : public ServicePeer<OstrlServiceAbilityH1> {
public:
    static const ServicePeerShape SHAPE;
};

SERVICE_PEER_STATICS(OstrlServiceAbilityH1);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_VARO_SERVICE_ABILITY_H1_H
