/*
 * Registers OstrlAbilityN2 at load; only the path setting separates its row from N1's.
 */
#include "ostrlabilityn2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityN2() __attribute__((constructor));
void RegisterAAOstrlAbilityN2()
{
    RegisterPage<OstrlAbilityN2>(OSTRL_ABILITY_N2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
