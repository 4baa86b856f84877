/*
 * Registers OstrlAbilityI4 at load; renaming it in the row renames the key too.
 */
#include "ostrlabilityi4.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityI4() __attribute__((constructor));
void RegisterAAOstrlAbilityI4()
{
    RegisterPage<OstrlAbilityI4>(OSTRL_ABILITY_I4.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
