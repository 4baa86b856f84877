/*
 * Registers the G1 peer as the library loads, with the same flags, parameter set and commands as
 * H1; the class, its names and its two events set them apart.
 */
#include "varo_service_ability_g1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlServiceAbilityG1() __attribute__((constructor));
void RegisterAAOstrlServiceAbilityG1()
{
    RegisterServicePeer<OstrlServiceAbilityG1>("OstrlServiceAbilityG1");
}

template <>
std::atomic<int> ServicePeer<OstrlServiceAbilityG1>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
const ServicePeerShape OstrlServiceAbilityG1::SHAPE = {"OstrlServiceAbilityG1", "varo_service_ability_g1",
    "req_com_qova_ostrl_service_app_g1", "resp_com_qova_ostrl_service_app_g1", PeerParams::NINE,
    PEER_NEXT_CONN_KEYS | PEER_CONNECT_NULL | PEER_CONNECT_END_LINE | PEER_LOWER_ON_STOP};

// "StopSelfAbility" is not listed, so a request with that name finds no entry in this map.
template <>
const ServicePeer<OstrlServiceAbilityG1>::CommandMap ServicePeer<OstrlServiceAbilityG1>::funcMap_ =
    Commands({"StartOtherAbility", "ConnectOtherAbility", "DisConnectOtherAbility"});

}  // namespace AppExecFwk
}  // namespace QOVA
