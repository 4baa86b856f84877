/*
 * Sets up the B3 peer, which shares a library with B2 but has its own registration, events, flags
 * and command map.
 */
#include "varo_service_ability_b3.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlServiceAbilityB3() __attribute__((constructor));
void RegisterAAOstrlServiceAbilityB3()
{
    RegisterServicePeer<OstrlServiceAbilityB3>("OstrlServiceAbilityB3");
}

// AbilityConnectCallback is nested in the template, so each peer class has a counter of its own:
// three connections counted for B2 leave this one at 0.
template <>
std::atomic<int> ServicePeer<OstrlServiceAbilityB3>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
const ServicePeerShape OstrlServiceAbilityB3::SHAPE = {"OstrlServiceAbilityB3", "varo_service_ability_b3",
    "req_com_qova_ostrl_service_app_b3", "resp_com_qova_ostrl_service_app_b3", PeerParams::NINE,
    PEER_LOWER_ON_START | PEER_LOWER_ON_STOP | PEER_SUBSCRIBE_LINE};

template <>
const ServicePeer<OstrlServiceAbilityB3>::CommandMap ServicePeer<OstrlServiceAbilityB3>::funcMap_ =
    Commands({"StartOtherAbility", "ConnectOtherAbility", "DisConnectOtherAbility", "StopSelfAbility"});

}  // namespace AppExecFwk
}  // namespace QOVA
