/*
 * Registers OstrlAbilityQ2 at load; the 3 s Init sleep does not delay this step.
 */
#include "ostrlabilityq2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityQ2() __attribute__((constructor));
void RegisterAAOstrlAbilityQ2()
{
    RegisterPage<OstrlAbilityQ2>(OSTRL_ABILITY_Q2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
