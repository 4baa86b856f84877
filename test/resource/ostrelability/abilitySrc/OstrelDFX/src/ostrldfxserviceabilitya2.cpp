/*
 * Registers the service that sleeps in OnDisconnect at library load, under the name in its row.
 */
#include "ostrldfxserviceabilitya2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlDfxServiceAbilityA2() __attribute__((constructor));
void RegisterAAOstrlDfxServiceAbilityA2()
{
    RegisterPage<OstrlDfxServiceAbilityA2>(OSTRL_DFX_SERVICE_ABILITY_A2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
