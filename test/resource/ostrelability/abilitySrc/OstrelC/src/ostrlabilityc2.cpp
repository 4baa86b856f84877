/*
 * Registers OstrlAbilityC2 at library load, under the name its row gives.
 */
#include "ostrlabilityc2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityC2() __attribute__((constructor));
void RegisterAAOstrlAbilityC2()
{
    RegisterPage<OstrlAbilityC2>(OSTRL_ABILITY_C2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
