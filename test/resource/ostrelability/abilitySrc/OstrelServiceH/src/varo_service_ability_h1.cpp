/*
 * Registers the H1 peer as the library loads and supplies the static members its ServicePeer base
 * needs.
 */
#include "varo_service_ability_h1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlServiceAbilityH1() __attribute__((constructor));
void RegisterAAOstrlServiceAbilityH1()
{
    RegisterServicePeer<OstrlServiceAbilityH1>("OstrlServiceAbilityH1");
}

// This definition belongs in one source file: placed in the header, it would be repeated by each
// file that includes it, and linking them together would fail.
template <>
std::atomic<int> ServicePeer<OstrlServiceAbilityH1>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
const ServicePeerShape OstrlServiceAbilityH1::SHAPE = {"OstrlServiceAbilityH1", "varo_service_ability_h1",
    "req_com_qova_ostrl_service_app_h1", "resp_com_qova_ostrl_service_app_h1", PeerParams::NINE,
    PEER_NEXT_CONN_KEYS | PEER_CONNECT_NULL | PEER_CONNECT_END_LINE | PEER_LOWER_ON_STOP};

template <>
const ServicePeer<OstrlServiceAbilityH1>::CommandMap ServicePeer<OstrlServiceAbilityH1>::funcMap_ =
    Commands({"StartOtherAbility", "ConnectOtherAbility", "DisConnectOtherAbility"});

}  // namespace AppExecFwk
}  // namespace QOVA
