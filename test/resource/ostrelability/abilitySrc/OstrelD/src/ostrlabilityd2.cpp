/*
 * Registers OstrlAbilityD2 when the library loads, using the name in its row.
 */
#include "ostrlabilityd2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityD2() __attribute__((constructor));
void RegisterAAOstrlAbilityD2()
{
    RegisterPage<OstrlAbilityD2>(OSTRL_ABILITY_D2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
