/*
 * Registers OstrlAbilityI1 at load time; the key "OstrlAbilityI1" comes from its description row.
 */
#include "ostrlabilityi1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityI1() __attribute__((constructor));
void RegisterAAOstrlAbilityI1()
{
    RegisterPage<OstrlAbilityI1>(OSTRL_ABILITY_I1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
