/*
 * Registers VantisseServiceA1 at library load, through the same RegisterPage helper that the pages
 * use.
 */
#include "vantisseservicea1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAVantisseServiceA1() __attribute__((constructor));
void RegisterAAVantisseServiceA1()
{
    RegisterPage<VantisseServiceA1>(VANTISSE_SERVICE_A1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
