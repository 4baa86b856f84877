// VantisseService: the visibility service: runs the typed target step in OnConnect.
#ifndef VANTISSESERVICEB_VANTISSESERVICE_H
#define VANTISSESERVICEB_VANTISSESERVICE_H

#include "vantissepageb1.h"
#include "visibility_service.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr VisibilityService::Description VANTISSE_SERVICE = {"VantisseService", "vantisseservice"};

class VantisseService : public VisibilityServiceAbility<VANTISSE_SERVICE> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // VANTISSESERVICEB_VANTISSESERVICE_H
