// The bundle-manager service: what an ability reaches through its context
// (AbilityContext::GetBundleManager()) and the form tools as system ability
// 401. The device holds one object for both. GetBundleInstaller() gives the
// device's installer (bundle_installer_interface.h), or empty once the
// device has ended.
//
// Ownership: reference counted; hold it in sptr.
#ifndef QOVA_PLATFORM_BUNDLE_MGR_INTERFACE_H
#define QOVA_PLATFORM_BUNDLE_MGR_INTERFACE_H

#include <string>

#include "bundle_installer_interface.h"
#include "iremote_broker.h"

namespace QOVA {
namespace AppExecFwk {

class IBundleMgr : public IRemoteBroker {
public:
    ~IBundleMgr() override = default;

    // u"qova.appexecfwk.IBundleMgr"
    static const std::u16string &GetDescriptor();

    virtual sptr<IBundleInstaller> GetBundleInstaller() = 0;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_BUNDLE_MGR_INTERFACE_H
