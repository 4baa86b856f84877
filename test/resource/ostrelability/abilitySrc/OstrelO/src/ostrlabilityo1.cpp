/*
 * Registers OstrlAbilityO1 at load time; its process id code, 10, plays no part here.
 */
#include "ostrlabilityo1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityO1() __attribute__((constructor));
void RegisterAAOstrlAbilityO1()
{
    RegisterPage<OstrlAbilityO1>(OSTRL_ABILITY_O1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
