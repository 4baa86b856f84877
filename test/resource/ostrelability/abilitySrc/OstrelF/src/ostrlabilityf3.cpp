/*
 * Registers OstrlAbilityF3 as the library loads, taking the name from its row.
 */
#include "ostrlabilityf3.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityF3() __attribute__((constructor));
void RegisterAAOstrlAbilityF3()
{
    RegisterPage<OstrlAbilityF3>(OSTRL_ABILITY_F3.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
