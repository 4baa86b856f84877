/*
 * Registers OstrlAbilityB1 from a load-time constructor, so no explicit call is needed.
 */
#include "ostrlabilityb1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityB1() __attribute__((constructor));
void RegisterAAOstrlAbilityB1()
{
    RegisterPage<OstrlAbilityB1>(OSTRL_ABILITY_B1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
