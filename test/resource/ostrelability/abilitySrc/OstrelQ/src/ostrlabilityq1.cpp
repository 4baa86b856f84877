/*
 * Registers OstrlAbilityQ1 at load time, keyed by the name in its description row.
 */
#include "ostrlabilityq1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityQ1() __attribute__((constructor));
void RegisterAAOstrlAbilityQ1()
{
    RegisterPage<OstrlAbilityQ1>(OSTRL_ABILITY_Q1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
