// OstrlServiceAbilityF3 of libOstrelServiceF (bundle com.qova.ostrl.service.appF),
// a service reached as the data ability of
// "dataability:///com.qova.ostrl.service.appF.dataability": it reports its
// lifecycle like the template peer (service_peer.h) on
// "resp_com_qova_ostrl_service_app_f3" but subscribes to nothing, keeps only
// "shouldReturn", "targetBundle" and "targetAbility", reports no connection,
// and answers GetFileTypes, whatever the URI and filter, with the one type
// "filetypes" after reporting (2, "GetFileTypes"). Its start and stop lines
// read "::onStart" and "::onStop"; its publish line has plain conversions.
#ifndef OSTREL_VARO_SERVICE_ABILITY_F3_H
#define OSTREL_VARO_SERVICE_ABILITY_F3_H

#include "service_peer.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlServiceAbilityF3 final : public ServicePeer<OstrlServiceAbilityF3> {
public:
    static const ServicePeerShape SHAPE;

    std::vector<std::string> GetFileTypes(const Uri &uri, const std::string &mimeTypeFilter) override;
};

SERVICE_PEER_STATICS(OstrlServiceAbilityF3);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_VARO_SERVICE_ABILITY_F3_H
