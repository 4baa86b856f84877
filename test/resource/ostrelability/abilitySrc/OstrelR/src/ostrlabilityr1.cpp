/*
 * Registers OstrlAbilityR1 at load time; apart from the names its row equals Q2's.
 */
#include "ostrlabilityr1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityR1() __attribute__((constructor));
void RegisterAAOstrlAbilityR1()
{
    RegisterPage<OstrlAbilityR1>(OSTRL_ABILITY_R1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
