/*
 * Registers VantisseService at library load, through the same RegisterPage helper that the pages
 * use.
 */
#include "vantisseservice.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAVantisseService() __attribute__((constructor));
void RegisterAAVantisseService()
{
    RegisterPage<VantisseService>(VANTISSE_SERVICE.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
