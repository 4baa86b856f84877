/*
 * Files the OstrlAbilityG2 page at load time, under the name its description holds.
 */
#include "ostrlabilityg2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityG2() __attribute__((constructor));
void RegisterAAOstrlAbilityG2()
{
    RegisterPage<OstrlAbilityG2>(OSTRL_ABILITY_G2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
