/*
 * Registers OstrlAbilityC1 at load; the name comes from the row, not a second literal.
 */
#include "ostrlabilityc1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityC1() __attribute__((constructor));
void RegisterAAOstrlAbilityC1()
{
    RegisterPage<OstrlAbilityC1>(OSTRL_ABILITY_C1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
