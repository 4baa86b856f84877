/*
 * Registers OstrlAbilityI3 from a load-time constructor, so linking this in is enough.
 */
#include "ostrlabilityi3.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityI3() __attribute__((constructor));
void RegisterAAOstrlAbilityI3()
{
    RegisterPage<OstrlAbilityI3>(OSTRL_ABILITY_I3.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
