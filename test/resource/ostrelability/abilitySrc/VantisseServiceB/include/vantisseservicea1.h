// VantisseServiceA1: VantisseService under another name (declared invisible).
#ifndef VANTISSESERVICEB_VANTISSESERVICEA1_H
#define VANTISSESERVICEB_VANTISSESERVICEA1_H

#include "vantissepageb1.h"
#include "visibility_service.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr VisibilityService::Description VANTISSE_SERVICE_A1 = {"VantisseServiceA1", "vantisseservicea1"};

class VantisseServiceA1 : public VisibilityServiceAbility<VANTISSE_SERVICE_A1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // VANTISSESERVICEB_VANTISSESERVICEA1_H
