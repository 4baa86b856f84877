// BaseAbility (base_ability.h): the service flavour, and the page flavour
// where the kit page bundle compiles it.
#include "base_ability.h"

namespace QOVA {
namespace AppExecFwk {

BaseAbility::~BaseAbility() = default;

std::string BaseAbility::GetNoFromWantInfo(const AAFwk::Want &want)
{
    return want.GetStringParam("No.");
}

}  // namespace AppExecFwk
}  // namespace QOVA
