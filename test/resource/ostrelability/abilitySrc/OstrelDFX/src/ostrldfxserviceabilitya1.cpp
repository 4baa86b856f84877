/*
 * Registers the service that sleeps in OnConnect at library load, under the name in its row.
 */
#include "ostrldfxserviceabilitya1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlDfxServiceAbilityA1() __attribute__((constructor));
void RegisterAAOstrlDfxServiceAbilityA1()
{
    RegisterPage<OstrlDfxServiceAbilityA1>(OSTRL_DFX_SERVICE_ABILITY_A1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
