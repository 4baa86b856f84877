/*
 * Registers OstrlAbilityE1 at library load, with its row as the name's source.
 */
#include "ostrlabilitye1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityE1() __attribute__((constructor));
void RegisterAAOstrlAbilityE1()
{
    RegisterPage<OstrlAbilityE1>(OSTRL_ABILITY_E1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
