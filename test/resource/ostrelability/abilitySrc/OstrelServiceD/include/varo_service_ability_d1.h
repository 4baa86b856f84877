// OstrlServiceAbilityD1 of libOstrelServiceD (bundle com.qova.ostrl.service.appD):
// the template service peer (service_peer.h) holding every connection it
// makes and disconnecting them all in the order made, with a fifth command.
// Differs further: no "zombie"; hands the next connect targets on as
// "nextTargetBundleConn" and "nextTargetAbilityConn"; reports no connection,
// neither those made to it (OnConnect, OnDisconnect are the base's) nor its
// own (its callbacks only count); "ConnectOtherAbility" ends with its end
// line, also for empty lists.
//
// "GetDataByDataAbility" asks the data ability at
// "dataability:///com.qova.ostrl.service.appF.dataability" (libOstrelServiceF's
// F3) for its file types with the filter "mimeTypeFiltertest", on the
// command's thread, and reports (1, "GetDataByDataAbility") for a list that
// is not empty, (0, ...) for an empty one; without a data-ability helper it
// logs "::GetDataByDataAbility:helper == nullptr" at error level and reports
// nothing. Events "req_com_qova_ostrl_service_app_d1" and
// "resp_com_qova_ostrl_service_app_d1".
#ifndef OSTREL_VARO_SERVICE_ABILITY_D1_H
#define OSTREL_VARO_SERVICE_ABILITY_D1_H

#include "service_peer.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlServiceAbilityD1 final : public ServicePeer<OstrlServiceAbilityD1> {
public:
    static const ServicePeerShape SHAPE;

    // Its own command is in funcMap_: the subscription ends before this part
    // of the object does.
    ~OstrlServiceAbilityD1() override;
    void GetDataByDataAbility();
};

SERVICE_PEER_STATICS(OstrlServiceAbilityD1);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_VARO_SERVICE_ABILITY_D1_H
