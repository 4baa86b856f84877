/*
 * Registers OstrlAbilityA1 at library load, under the name in its constexpr row.
 */
#include "ostrlabilitya1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityA1() __attribute__((constructor));
void RegisterAAOstrlAbilityA1()
{
    RegisterPage<OstrlAbilityA1>(OSTRL_ABILITY_A1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
