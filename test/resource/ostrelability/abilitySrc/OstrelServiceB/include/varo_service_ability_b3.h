// OstrlServiceAbilityB3 of libOstrelServiceB (bundle com.qova.ostrl.service.appB):
// the template service peer (service_peer.h) holding every connection it
// makes and disconnecting them all, in the order made; no "zombie". Its
// start and stop lines read "::onStart" and "::onStop", and it logs
// "::SubscribeEvent". Events "req_com_qova_ostrl_service_app_b3" and
// "resp_com_qova_ostrl_service_app_b3".
#ifndef OSTREL_VARO_SERVICE_ABILITY_B3_H
#define OSTREL_VARO_SERVICE_ABILITY_B3_H

#include "service_peer.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlServiceAbilityB3 final : public ServicePeer<OstrlServiceAbilityB3> {
public:
    static const ServicePeerShape SHAPE;
};

SERVICE_PEER_STATICS(OstrlServiceAbilityB3);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_VARO_SERVICE_ABILITY_B3_H
