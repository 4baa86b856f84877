/*
 * Registers the error-test page OstrlAbilityErrorK1 at library load, under its constexpr
 * description's name.
 */
#include "ostrlabilityerrork1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityErrorK1() __attribute__((constructor));
void RegisterAAOstrlAbilityErrorK1()
{
    RegisterPage<OstrlAbilityErrorK1>(OSTRL_ABILITY_ERROR_K1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
