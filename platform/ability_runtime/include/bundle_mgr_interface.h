// The bundle-manager service as an ability reaches it
// (AbilityContext::GetBundleManager()). The device holds one object for all
// its abilities; no operation is offered yet beyond its descriptor.
//
// Ownership: reference counted; hold it in sptr.
#ifndef QOVA_PLATFORM_BUNDLE_MGR_INTERFACE_H
#define QOVA_PLATFORM_BUNDLE_MGR_INTERFACE_H

#include <string>

#include "utility/reference_counting.h"

namespace QOVA {
namespace AppExecFwk {

class IBundleMgr : public virtual RefBase {
public:
    ~IBundleMgr() override = default;

    // u"qova.appexecfwk.IBundleMgr"
    static const std::u16string &GetDescriptor();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_BUNDLE_MGR_INTERFACE_H
