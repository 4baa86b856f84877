/*
 * Defines a peer with two commands and three parameters, registered as the library loads.
 */
#include "varo_service_ability_c4.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlServiceAbilityC4() __attribute__((constructor));
void RegisterAAOstrlServiceAbilityC4()
{
    RegisterServicePeer<OstrlServiceAbilityC4>("OstrlServiceAbilityC4");
}

// No connection is ever made: the counter stays 0.
template <>
std::atomic<int> ServicePeer<OstrlServiceAbilityC4>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
const ServicePeerShape OstrlServiceAbilityC4::SHAPE = {"OstrlServiceAbilityC4", "varo_service_ability_c4",
    "req_com_qova_ostrl_service_app_c4", "resp_com_qova_ostrl_service_app_c4", PeerParams::THREE, 0};

// The start and connect commands are left out, so no request can make this peer hold a connection,
// and "DisConnectOtherAbility" has nothing to end beyond logging its two lines.
template <>
const ServicePeer<OstrlServiceAbilityC4>::CommandMap ServicePeer<OstrlServiceAbilityC4>::funcMap_ =
    Commands({"DisConnectOtherAbility", "StopSelfAbility"});

}  // namespace AppExecFwk
}  // namespace QOVA
