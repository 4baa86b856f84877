/*
 * Registers VantissePageB1 at library load, under the name in its description constant.
 */
#include "vantissepageb1.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAVantissePageB1() __attribute__((constructor));
void RegisterAAVantissePageB1()
{
    RegisterPage<VantissePageB1>(VANTISSE_PAGE_B1.name);
}

}  // namespace AppExecFwk
}  // namespace QOVA
