/*
 * Registers OstrlAbilityP1 at load time; the row differs from O1's in names and code.
 */
#include "ostrlabilityp1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityP1() __attribute__((constructor));
void RegisterAAOstrlAbilityP1()
{
    RegisterPage<OstrlAbilityP1>(OSTRL_ABILITY_P1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
