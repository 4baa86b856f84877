/*
 * Registers OstrlAbilityR3 at load time, with type and key both naming the same description.
 */
#include "ostrlabilityr3.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityR3() __attribute__((constructor));
void RegisterAAOstrlAbilityR3()
{
    RegisterPage<OstrlAbilityR3>(OSTRL_ABILITY_R3.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
