// The service flavour of BaseAbility (base_ability.h).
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
