// The app manager, system ability 501: the running processes, and its
// ability-manager side (IAmsMgr) that ends an application's process.
//
// GetAllRunningProcesses fills the device's list (the home screen's process
// first, then the bundles' in pid order) and returns 0.
// IAmsMgr::KillApplication ends the bundle's simulated process as a kill
// does (docs/platform.md, "Ending a process"): ERR_OK, ERR_ABILITY_NOT_FOUND
// when the bundle runs no process, ERR_REFUSED for the home screen.
//
// Ownership: reference counted; hold them in sptr.
#ifndef QOVA_PLATFORM_APP_MGR_INTERFACE_H
#define QOVA_PLATFORM_APP_MGR_INTERFACE_H

#include <string>
#include <vector>

#include "iremote_broker.h"
#include "running_process_info.h"

namespace QOVA {
namespace AppExecFwk {

class IAmsMgr : public IRemoteBroker {
public:
    ~IAmsMgr() override = default;
    // u"qova.appexecfwk.IAmsMgr"
    static const std::u16string &GetDescriptor();

    virtual int KillApplication(const std::string &bundleName) = 0;
};

class IAppMgr : public IRemoteBroker {
public:
    ~IAppMgr() override = default;
    // u"qova.appexecfwk.AppMgr"
    static const std::u16string &GetDescriptor();

    virtual int GetAllRunningProcesses(std::vector<RunningProcessInfo> &info) = 0;
    // Empty once the device has ended.
    virtual sptr<IAmsMgr> GetAmsMgr() = 0;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_APP_MGR_INTERFACE_H
