/*
 * Registers OstrlAbilityN3 at load time, taking the key from the constexpr description.
 */
#include "ostrlabilityn3.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityN3() __attribute__((constructor));
void RegisterAAOstrlAbilityN3()
{
    RegisterPage<OstrlAbilityN3>(OSTRL_ABILITY_N3.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
