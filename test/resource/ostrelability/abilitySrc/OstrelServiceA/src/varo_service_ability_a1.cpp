/*
 * Builds one of two service peers from the same source: OSTREL_SERVICE_A_MAIN_ABILITY picks which
 * class gets its registration, shape and counter. The command map after the #endif then serves
 * either build through the alias OstrelServiceAPeer. The class not picked has no definitions here,
 * so code in the library that used its SHAPE would fail to link.
 */
#include "varo_service_ability_a1.h"

namespace QOVA {
namespace AppExecFwk {

#ifdef OSTREL_SERVICE_A_MAIN_ABILITY
using OstrelServiceAPeer = MainAbility;
// The constructor attribute runs this while the library is being loaded; nothing has to call it by
// name.
void RegisterAAMainAbility() __attribute__((constructor));
void RegisterAAMainAbility()
{
    RegisterServicePeer<MainAbility>("MainAbility");
}
template <>
std::atomic<int> ServicePeer<MainAbility>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
const ServicePeerShape MainAbility::SHAPE = {"MainAbility", "varo_service_ability_a1",
    "req_com_qova_ostrl_service_app_a1", "resp_com_qova_ostrl_service_app_a1", PeerParams::TEN, PEER_NO_PAUSE};
#else
using OstrelServiceAPeer = OstrlServiceAbilityA1;
void RegisterAAOstrlServiceAbilityA1() __attribute__((constructor));
void RegisterAAOstrlServiceAbilityA1()
{
    RegisterServicePeer<OstrlServiceAbilityA1>("OstrlServiceAbilityA1");
}
template <>
std::atomic<int> ServicePeer<OstrlServiceAbilityA1>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
// The third entry is the event the peer listens on, the fourth the one it reports on. The 0 sets
// no flag, where MainAbility has PEER_NO_PAUSE.
const ServicePeerShape OstrlServiceAbilityA1::SHAPE = {"OstrlServiceAbilityA1", "varo_service_ability_a1",
    "req_com_qova_ostrl_service_app_a1", "resp_com_qova_ostrl_service_app_a1", PeerParams::TEN, 0};
#endif

template <>
const ServicePeer<OstrelServiceAPeer>::CommandMap ServicePeer<OstrelServiceAPeer>::funcMap_ =
    Commands({"StartOtherAbility", "ConnectOtherAbility", "DisConnectOtherAbility", "StopSelfAbility"});

}  // namespace AppExecFwk
}  // namespace QOVA
