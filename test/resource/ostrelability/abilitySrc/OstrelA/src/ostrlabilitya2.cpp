/*
 * Makes OstrlAbilityA2 available by its row's name as soon as the library loads.
 */
#include "ostrlabilitya2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityA2() __attribute__((constructor));
void RegisterAAOstrlAbilityA2()
{
    RegisterPage<OstrlAbilityA2>(OSTRL_ABILITY_A2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
