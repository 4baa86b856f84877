// The template service test peer (service_peer.h as it is), under two names:
//   OstrlServiceAbilityA1  libOstrelServiceA, bundle com.qova.ostrl.service.appA
//   MainAbility            libQuillane, bundle com.qova.ostrl.Quillane (the stop
//                          tests' peer): the same peer without pauses
// Both take "req_com_qova_ostrl_service_app_a1" and report on
// "resp_com_qova_ostrl_service_app_a1"; commands "StartOtherAbility",
// "ConnectOtherAbility", "DisConnectOtherAbility", "StopSelfAbility"; the
// ten start parameters, "zombie" included. Its source file registers
// OstrlServiceAbilityA1, or MainAbility when built with
// OSTREL_SERVICE_A_MAIN_ABILITY.
#ifndef OSTREL_VARO_SERVICE_ABILITY_A1_H
#define OSTREL_VARO_SERVICE_ABILITY_A1_H

#include "service_peer.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlServiceAbilityA1 final : public ServicePeer<OstrlServiceAbilityA1> {
public:
    static const ServicePeerShape SHAPE;
};

class MainAbility final : public ServicePeer<MainAbility> {
public:
    static const ServicePeerShape SHAPE;
};

SERVICE_PEER_STATICS(OstrlServiceAbilityA1);
SERVICE_PEER_STATICS(MainAbility);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_VARO_SERVICE_ABILITY_A1_H
