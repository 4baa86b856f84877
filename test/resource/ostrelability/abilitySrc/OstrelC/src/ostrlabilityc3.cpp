/*
 * Registers OstrlAbilityC3 while the library loads, keyed by its row's name.
 */
#include "ostrlabilityc3.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityC3() __attribute__((constructor));
void RegisterAAOstrlAbilityC3()
{
    RegisterPage<OstrlAbilityC3>(OSTRL_ABILITY_C3.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
