/*
 * Registers the D1 peer as the library loads and adds a command of its own to the four shared
 * ones. A request naming it is found in funcMap_ and runs GetDataByDataAbility, which queries the
 * data ability and turns the answer into a single report.
 */
#include "varo_service_ability_d1.h"

#include "data_ability_helper.h"
#include "uri.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlServiceAbilityD1() __attribute__((constructor));
void RegisterAAOstrlServiceAbilityD1()
{
    RegisterServicePeer<OstrlServiceAbilityD1>("OstrlServiceAbilityD1");
}

template <>
std::atomic<int> ServicePeer<OstrlServiceAbilityD1>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
const ServicePeerShape OstrlServiceAbilityD1::SHAPE = {"OstrlServiceAbilityD1", "varo_service_ability_d1",
    "req_com_qova_ostrl_service_app_d1", "resp_com_qova_ostrl_service_app_d1", PeerParams::NINE,
    PEER_NEXT_CONN_KEYS | PEER_SILENT_CONNECTIONS | PEER_CONNECT_END_LINE};

namespace {
const std::string FILE_TYPES_URI = "dataability:///com.qova.ostrl.service.appF.dataability";
const std::string MIME_TYPE_FILTER = "mimeTypeFiltertest";
}  // namespace

// The four shared commands are given by name alone. The fifth is a method of the derived class, so
// it comes with its pointer, cast to the Command type the template's map holds.
template <>
const ServicePeer<OstrlServiceAbilityD1>::CommandMap ServicePeer<OstrlServiceAbilityD1>::funcMap_ =
    Commands({"StartOtherAbility", "ConnectOtherAbility", "DisConnectOtherAbility", "StopSelfAbility"},
        {{"GetDataByDataAbility", static_cast<Command>(&OstrlServiceAbilityD1::GetDataByDataAbility)}});

OstrlServiceAbilityD1::~OstrlServiceAbilityD1()
{
    EndSubscription();
}

void OstrlServiceAbilityD1::GetDataByDataAbility()
{
    // Held until the method returns, so anything else that takes CommandLock() waits while the
    // data ability answers.
    std::lock_guard<std::mutex> lock(CommandLock());
    PEER_LOGI("::GetDataByDataAbility");
    std::shared_ptr<DataAbilityHelper> dataHelper = DataAbilityHelper::Creator(GetContext());
    if (dataHelper == nullptr) {
        PEER_LOGE("::GetDataByDataAbility:helper == nullptr");
        return;
    }
    const Uri uri(FILE_TYPES_URI);
    const std::vector<std::string> types = dataHelper->GetFileTypes(uri, MIME_TYPE_FILTER);
    // The report says whether there were types, not how many: F3's answer {"filetypes"} gives 1, a
    // list of three would also give 1, and an empty list gives 0.
    if (!types.empty()) {
        PEER_LOGI("::GetDataByDataAbility get data ability data info result > 0!");
        Report(1, "GetDataByDataAbility");
    } else {
        PEER_LOGI("::GetDataByDataAbility get data ability data info result = 0!");
        Report(0, "GetDataByDataAbility");
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
