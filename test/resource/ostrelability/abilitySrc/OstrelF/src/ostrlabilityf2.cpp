/*
 * Registers OstrlAbilityF2 through a load-time constructor, under its row's name.
 */
#include "ostrlabilityf2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityF2() __attribute__((constructor));
void RegisterAAOstrlAbilityF2()
{
    RegisterPage<OstrlAbilityF2>(OSTRL_ABILITY_F2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
