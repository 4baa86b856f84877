/*
 * Registers VantissePageA3 at library load, under the name in its description constant.
 */
#include "vantissepagea3.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAVantissePageA3() __attribute__((constructor));
void RegisterAAVantissePageA3()
{
    RegisterPage<VantissePageA3>(VANTISSE_PAGE_A3.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
