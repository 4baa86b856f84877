/*
 * Registers VantissePageA1 at library load, under the name in its description constant.
 */
#include "vantissepagea1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAVantissePageA1() __attribute__((constructor));
void RegisterAAVantissePageA1()
{
    RegisterPage<VantissePageA1>(VANTISSE_PAGE_A1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
