/*
 * Registers VantissePageA4 at library load, under the name in its description constant.
 */
#include "vantissepagea4.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAVantissePageA4() __attribute__((constructor));
void RegisterAAVantissePageA4()
{
    RegisterPage<VantissePageA4>(VANTISSE_PAGE_A4.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
