/*
 * Registers OstrlAbilityD1 at load time; its constexpr row is already initialised then.
 */
#include "ostrlabilityd1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityD1() __attribute__((constructor));
void RegisterAAOstrlAbilityD1()
{
    RegisterPage<OstrlAbilityD1>(OSTRL_ABILITY_D1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
