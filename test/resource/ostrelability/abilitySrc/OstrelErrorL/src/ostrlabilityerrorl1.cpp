/*
 * Registers the error-test page OstrlAbilityErrorL1 at library load, under its constexpr
 * description's name.
 */
#include "ostrlabilityerrorl1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityErrorL1() __attribute__((constructor));
void RegisterAAOstrlAbilityErrorL1()
{
    RegisterPage<OstrlAbilityErrorL1>(OSTRL_ABILITY_ERROR_L1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
