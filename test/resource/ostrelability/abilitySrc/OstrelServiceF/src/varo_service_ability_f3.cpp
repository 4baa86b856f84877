/*
 * Defines a peer that is queried instead of commanded: D1's "GetDataByDataAbility" asks its URI
 * for file types, and GetFileTypes sends its own report before the list goes back.
 */
#include "varo_service_ability_f3.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlServiceAbilityF3() __attribute__((constructor));
void RegisterAAOstrlServiceAbilityF3()
{
    RegisterServicePeer<OstrlServiceAbilityF3>("OstrlServiceAbilityF3");
}

// F3 makes no connection and takes no command.
template <>
std::atomic<int> ServicePeer<OstrlServiceAbilityF3>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
const ServicePeerShape OstrlServiceAbilityF3::SHAPE = {"OstrlServiceAbilityF3", "varo_service_ability_f3", nullptr,
    "resp_com_qova_ostrl_service_app_f3", PeerParams::THREE,
    PEER_SILENT_CONNECTIONS | PEER_LOWER_ON_START | PEER_LOWER_ON_STOP | PEER_PLAIN_PUBLISH_LINE};
// The empty initializer has to stay: without one, an explicit specialization of a static data
// member is only a declaration, and the map would be undefined when linking.
template <>
const ServicePeer<OstrlServiceAbilityF3>::CommandMap ServicePeer<OstrlServiceAbilityF3>::funcMap_ = {};

std::vector<std::string> OstrlServiceAbilityF3::GetFileTypes(const Uri &, const std::string &)
{
    PEER_LOGI(" <<<<GetFileTypes>>>>");
    Report(2, "GetFileTypes");
    return {"filetypes"};
}

}  // namespace AppExecFwk
}  // namespace QOVA
