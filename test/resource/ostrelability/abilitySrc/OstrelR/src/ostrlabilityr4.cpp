/*
 * Registers OstrlAbilityR4 at load time, using the name its description row gives.
 */
#include "ostrlabilityr4.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityR4() __attribute__((constructor));
void RegisterAAOstrlAbilityR4()
{
    RegisterPage<OstrlAbilityR4>(OSTRL_ABILITY_R4.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
