/*
 * Supplies the constants and the form text that the shared provider template works with, and
 * registers the ability at library load. The callbacks themselves live in the template and read
 * FORMS.
 */
#include "kaldo_service_ability_A.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAADorvsServiceAbilityA() __attribute__((constructor));
void RegisterAADorvsServiceAbilityA()
{
    RegisterServicePeer<DorvsServiceAbilityA>("DorvsServiceAbilityA");
}

namespace {
// {"city":"beijingA"}
std::string CityData()
{
    return "{\"city\":\"beijingA\"}";
}
}  // namespace

// The initializer makes this specialization a definition; without one it would only declare the
// counter.
template <>
std::atomic<int> ServicePeer<DorvsServiceAbilityA>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
const ServicePeerShape DorvsServiceAbilityA::SHAPE = {"DorvsServiceAbilityA", "kaldo_service_ability_A",
    "req_com_qova_dorvs_service_app_a", "resp_com_qova_dorvs_service_app_a", PeerParams::TEN, 0};
// With the flag true, deleting form 42 reports "42" as data.
const FormProviderShape DorvsServiceAbilityA::FORMS = {"usual.event.test1", "usual.event.ondelete", true, &CityData};

// Command names map to members inherited from the service peer.
template <>
const ServicePeer<DorvsServiceAbilityA>::CommandMap ServicePeer<DorvsServiceAbilityA>::funcMap_ = {
    {"StartOtherAbility", &DorvsServiceAbilityA::StartOtherAbility},
    {"ConnectOtherAbility", &DorvsServiceAbilityA::ConnectOtherAbility},
    {"DisConnectOtherAbility", &DorvsServiceAbilityA::DisConnectOtherAbility},
    {"StopSelfAbility", &DorvsServiceAbilityA::StopSelfAbility},
};

}  // namespace AppExecFwk
}  // namespace QOVA
