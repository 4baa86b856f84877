/*
 * Registers the OstrlAbilityG1 page while the binary loads, with no explicit call needed.
 */
#include "ostrlabilityg1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityG1() __attribute__((constructor));
void RegisterAAOstrlAbilityG1()
{
    RegisterPage<OstrlAbilityG1>(OSTRL_ABILITY_G1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
