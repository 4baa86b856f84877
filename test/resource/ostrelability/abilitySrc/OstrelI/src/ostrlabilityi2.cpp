/*
 * Registers OstrlAbilityI2 at load time, keyed by the first string of its row.
 */
#include "ostrlabilityi2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityI2() __attribute__((constructor));
void RegisterAAOstrlAbilityI2()
{
    RegisterPage<OstrlAbilityI2>(OSTRL_ABILITY_I2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
