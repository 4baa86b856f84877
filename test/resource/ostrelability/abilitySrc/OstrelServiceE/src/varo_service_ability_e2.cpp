/*
 * Registers the E2 peer as the library loads and defines its counter, shape and three commands.
 */
#include "varo_service_ability_e2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlServiceAbilityE2() __attribute__((constructor));
void RegisterAAOstrlServiceAbilityE2()
{
    RegisterServicePeer<OstrlServiceAbilityE2>("OstrlServiceAbilityE2");
}

template <>
std::atomic<int> ServicePeer<OstrlServiceAbilityE2>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
// PEER_DISCONNECT_FIRST is the one flag H1 does not have: with connections 1, 2 and 3 held,
// "DisConnectOtherAbility" ends only 1 here, while H1 ends 1, 2 and 3.
const ServicePeerShape OstrlServiceAbilityE2::SHAPE = {"OstrlServiceAbilityE2", "varo_service_ability_e2",
    "req_com_qova_ostrl_service_app_e2", "resp_com_qova_ostrl_service_app_e2", PeerParams::NINE,
    PEER_NEXT_CONN_KEYS | PEER_CONNECT_NULL | PEER_CONNECT_END_LINE | PEER_LOWER_ON_STOP | PEER_DISCONNECT_FIRST};

template <>
const ServicePeer<OstrlServiceAbilityE2>::CommandMap ServicePeer<OstrlServiceAbilityE2>::funcMap_ =
    Commands({"StartOtherAbility", "ConnectOtherAbility", "DisConnectOtherAbility"});

}  // namespace AppExecFwk
}  // namespace QOVA
