// OstrlDfxServiceAbilityA2: the diagnostics service that sleeps 500 ms at the end of OnDisconnect.
#ifndef OSTRELDFX_OSTRLDFXSERVICEABILITYA2_H
#define OSTRELDFX_OSTRLDFXSERVICEABILITYA2_H

#include "dfx_service_ability.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr DfxService::Description OSTRL_DFX_SERVICE_ABILITY_A2 = {
    "OstrlDfxServiceAbilityA2", "ostrldfxserviceabilitya2", DfxService::SleepIn::DISCONNECT};

class OstrlDfxServiceAbilityA2 : public DfxServiceAbility<OSTRL_DFX_SERVICE_ABILITY_A2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELDFX_OSTRLDFXSERVICEABILITYA2_H
