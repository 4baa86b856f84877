/*
 * Registers VantissePageB2 at library load, under the name in its description constant.
 */
#include "vantissepageb2.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAVantissePageB2() __attribute__((constructor));
void RegisterAAVantissePageB2()
{
    RegisterPage<VantissePageB2>(VANTISSE_PAGE_B2.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
