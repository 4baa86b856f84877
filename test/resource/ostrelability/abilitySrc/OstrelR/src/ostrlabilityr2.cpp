/*
 * Registers OstrlAbilityR2 at load; the key is the row's "OstrlAbilityR2", not the lower-case
 * string.
 */
#include "ostrlabilityr2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityR2() __attribute__((constructor));
void RegisterAAOstrlAbilityR2()
{
    RegisterPage<OstrlAbilityR2>(OSTRL_ABILITY_R2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
