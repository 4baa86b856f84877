// DorvsServiceAbilityA of libDorvaneServiceA (bundle com.form.dorvaneservicea):
// the first form provider (form_provider_peer.h), of the form
// "formmodule001"/"Form_Js001". Its form data is {"city":"beijingA"}; its
// OnCreate reports ("usual.event.test1", 1, "OnCreate"), its OnDelete
// ("usual.event.ondelete", 1, <the form id in decimal>). As a service peer it
// takes "req_com_qova_dorvs_service_app_a" and reports on
// "resp_com_qova_dorvs_service_app_a".
#ifndef DORVANE_KALDO_SERVICE_ABILITY_A_H
#define DORVANE_KALDO_SERVICE_ABILITY_A_H

#include "form_provider_peer.h"

namespace QOVA {
namespace AppExecFwk {

class DorvsServiceAbilityA final : public FormProviderPeer<DorvsServiceAbilityA> {
public:
    static const ServicePeerShape SHAPE;
    static const FormProviderShape FORMS;
};

SERVICE_PEER_STATICS(DorvsServiceAbilityA);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // DORVANE_KALDO_SERVICE_ABILITY_A_H
