/*
 * Registers OstrlAbilityM1 at load time; its upper-case "On" wording stays in the description.
 */
#include "ostrlabilitym1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityM1() __attribute__((constructor));
void RegisterAAOstrlAbilityM1()
{
    RegisterPage<OstrlAbilityM1>(OSTRL_ABILITY_M1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
