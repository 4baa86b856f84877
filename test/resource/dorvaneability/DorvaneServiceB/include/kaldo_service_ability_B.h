// DorvsServiceAbilityB of libDorvaneServiceB (bundle com.form.dorvaneserviceb):
// the second form provider (form_provider_peer.h), of the form
// "formmodule001"/"Form_Js001". Its form data is {"city":"<value>"}, the value
// "beijingB0beijingB1...beijingB199" (2,090 characters, 2,101 in all); its
// OnCreate publishes nothing, its OnDelete reports ("usual.event.test1", 1,
// "OnDelete"). As a service peer it takes "req_com_qova_dorvs_service_app_b"
// and reports on "resp_com_qova_dorvs_service_app_b".
#ifndef DORVANE_KALDO_SERVICE_ABILITY_B_H
#define DORVANE_KALDO_SERVICE_ABILITY_B_H

#include "form_provider_peer.h"

namespace QOVA {
namespace AppExecFwk {

class DorvsServiceAbilityB final : public FormProviderPeer<DorvsServiceAbilityB> {
public:
    static const ServicePeerShape SHAPE;
    static const FormProviderShape FORMS;
};

SERVICE_PEER_STATICS(DorvsServiceAbilityB);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // DORVANE_KALDO_SERVICE_ABILITY_B_H
