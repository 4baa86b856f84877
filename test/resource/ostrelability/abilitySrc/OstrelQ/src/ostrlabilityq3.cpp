/*
 * Registers OstrlAbilityQ3 at load time, through a constructor function that nothing calls by
 * name.
 */
#include "ostrlabilityq3.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityQ3() __attribute__((constructor));
void RegisterAAOstrlAbilityQ3()
{
    RegisterPage<OstrlAbilityQ3>(OSTRL_ABILITY_Q3.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
