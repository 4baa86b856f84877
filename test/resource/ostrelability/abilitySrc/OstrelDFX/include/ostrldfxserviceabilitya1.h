// OstrlDfxServiceAbilityA1: the diagnostics service that sleeps 500 ms at the end of OnConnect.
#ifndef OSTRELDFX_OSTRLDFXSERVICEABILITYA1_H
#define OSTRELDFX_OSTRLDFXSERVICEABILITYA1_H

#include "dfx_service_ability.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr DfxService::Description OSTRL_DFX_SERVICE_ABILITY_A1 = {
    "OstrlDfxServiceAbilityA1", "ostrldfxserviceabilitya1", DfxService::SleepIn::CONNECT};

class OstrlDfxServiceAbilityA1 : public DfxServiceAbility<OSTRL_DFX_SERVICE_ABILITY_A1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELDFX_OSTRLDFXSERVICEABILITYA1_H
