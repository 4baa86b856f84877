/*
 * Registers OstrlAbilityN1 at load time, under the name "OstrlAbilityN1" from its row.
 */
#include "ostrlabilityn1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityN1() __attribute__((constructor));
void RegisterAAOstrlAbilityN1()
{
    RegisterPage<OstrlAbilityN1>(OSTRL_ABILITY_N1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
