/*
 * Registers OstrlAbilityF1 at library load, under the name held in its row.
 */
#include "ostrlabilityf1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlAbilityF1() __attribute__((constructor));
void RegisterAAOstrlAbilityF1()
{
    RegisterPage<OstrlAbilityF1>(OSTRL_ABILITY_F1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
