// OstrlServiceAbilityC4, the reduced service test peer of libOstrelServiceC
// (bundle com.qova.ostrl.service.appC): it reports its lifecycle like the
// template peer (service_peer.h) but keeps only "shouldReturn",
// "targetBundle" and "targetAbility", holds no connection and takes two
// commands on "req_com_qova_ostrl_service_app_c4": "DisConnectOtherAbility"
// (its begin and end lines only) and "StopSelfAbility". Reports go to
// "resp_com_qova_ostrl_service_app_c4". "zombie" has no effect.
#ifndef OSTREL_VARO_SERVICE_ABILITY_C4_H
#define OSTREL_VARO_SERVICE_ABILITY_C4_H

#include "service_peer.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlServiceAbilityC4 final : public ServicePeer<OstrlServiceAbilityC4> {
public:
    static const ServicePeerShape SHAPE;
};

SERVICE_PEER_STATICS(OstrlServiceAbilityC4);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_VARO_SERVICE_ABILITY_C4_H
