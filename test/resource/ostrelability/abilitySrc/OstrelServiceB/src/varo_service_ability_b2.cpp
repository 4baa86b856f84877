/*
 * Registers the B2 peer as its library loads and defines the static data that adapts the
 * ServicePeer template to it.
 */
#include "varo_service_ability_b2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlServiceAbilityB2() __attribute__((constructor));
void RegisterAAOstrlServiceAbilityB2()
{
    RegisterServicePeer<OstrlServiceAbilityB2>("OstrlServiceAbilityB2");
}

template <>
std::atomic<int> ServicePeer<OstrlServiceAbilityB2>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
// The flags are joined bit by bit, each switching on one difference from the template.
// PEER_CLEAR_ON_STOP concerns the counter above: OnStop sets it back, so connections made after a
// restart are counted from 0 again.
const ServicePeerShape OstrlServiceAbilityB2::SHAPE = {"OstrlServiceAbilityB2", "varo_service_ability_b2",
    "req_com_qova_ostrl_service_app_b2", "resp_com_qova_ostrl_service_app_b2", PeerParams::NINE,
    PEER_NEXT_CONN_KEYS | PEER_CONNECT_END_LINE | PEER_EXIST_WORDING | PEER_CLEAR_ON_STOP};

template <>
const ServicePeer<OstrlServiceAbilityB2>::CommandMap ServicePeer<OstrlServiceAbilityB2>::funcMap_ =
    Commands({"StartOtherAbility", "ConnectOtherAbility", "DisConnectOtherAbility", "StopSelfAbility"});

}  // namespace AppExecFwk
}  // namespace QOVA
