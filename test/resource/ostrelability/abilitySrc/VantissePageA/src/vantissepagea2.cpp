/*
 * Registers VantissePageA2 at library load, under the name in its description constant.
 */
#include "vantissepagea2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAVantissePageA2() __attribute__((constructor));
void RegisterAAVantissePageA2()
{
    RegisterPage<VantissePageA2>(VANTISSE_PAGE_A2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
