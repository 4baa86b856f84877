/*
 * Registers the second provider at library load and gives the shared template its constants and a
 * long form text, put together by a loop on each call.
 */
#include "kaldo_service_ability_B.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAADorvsServiceAbilityB() __attribute__((constructor));
void RegisterAADorvsServiceAbilityB()
{
    RegisterServicePeer<DorvsServiceAbilityB>("DorvsServiceAbilityB");
}

namespace {
// Indexes 0 to 199 have 10 + 180 + 300 = 490 digits; with 200 times the 8 letters of "beijingB"
// that makes 2,090 characters.
constexpr int CITY_PARTS = 200;

// {"city":"beijingB0beijingB1...beijingB199"}, built anew for every form.
std::string CityData()
{
    std::string city;
    for (int i = 0; i < CITY_PARTS; ++i) {
        city += "beijingB" + std::to_string(i);
    }
    // The value holds only letters and digits, so it needs no JSON escaping.
    return "{\"city\":\"" + city + "\"}";
}
}  // namespace

template <>
std::atomic<int> ServicePeer<DorvsServiceAbilityB>::AbilityConnectCallback::onAbilityConnectDoneCount{0};
const ServicePeerShape DorvsServiceAbilityB::SHAPE = {"DorvsServiceAbilityB", "kaldo_service_ability_B",
    "req_com_qova_dorvs_service_app_b", "resp_com_qova_dorvs_service_app_b", PeerParams::TEN, 0};
// The null create event makes OnCreate skip its report; false makes OnDelete send its own name
// instead of the form id.
const FormProviderShape DorvsServiceAbilityB::FORMS = {nullptr, "usual.event.test1", false, &CityData};

template <>
const ServicePeer<DorvsServiceAbilityB>::CommandMap ServicePeer<DorvsServiceAbilityB>::funcMap_ = {
    {"StartOtherAbility", &DorvsServiceAbilityB::StartOtherAbility},
    {"ConnectOtherAbility", &DorvsServiceAbilityB::ConnectOtherAbility},
    {"DisConnectOtherAbility", &DorvsServiceAbilityB::DisConnectOtherAbility},
    {"StopSelfAbility", &DorvsServiceAbilityB::StopSelfAbility},
};

}  // namespace AppExecFwk
}  // namespace QOVA
