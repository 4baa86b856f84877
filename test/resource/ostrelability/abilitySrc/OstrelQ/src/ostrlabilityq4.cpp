/*
 * Registers OstrlAbilityQ4 at load; its 10 s background sleep is set in the row.
 */
#include "ostrlabilityq4.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityQ4() __attribute__((constructor));
void RegisterAAOstrlAbilityQ4()
{
    RegisterPage<OstrlAbilityQ4>(OSTRL_ABILITY_Q4.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
