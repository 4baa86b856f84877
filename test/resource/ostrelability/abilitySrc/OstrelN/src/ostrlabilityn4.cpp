/*
 * Registers OstrlAbilityN4 at load; its row matches N3's except for the two names.
 */
#include "ostrlabilityn4.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityN4() __attribute__((constructor));
void RegisterAAOstrlAbilityN4()
{
    RegisterPage<OstrlAbilityN4>(OSTRL_ABILITY_N4.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
