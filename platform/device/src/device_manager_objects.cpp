// The device's ability manager (system ability 180) and app manager (501)
// objects: requests acting for no ability, as the driver's (docs/platform.md,
// "Processes and programs").
#include "device_system_abilities.h"

#include "ability_connect_callback_interface.h"
#include "app_mgr_interface.h"
#include "device_connections.h"
#include "iability_manager.h"
#include "iremote_stub.h"
#include "want.h"

namespace QOVA {
namespace Platform {

namespace {
using AppExecFwk::ERR_NOT_RUNNING;

// Each request locks the weak device_ for the length of the call, so holding this object does not
// keep the device alive, yet the device cannot go away halfway through a request. The null first
// argument passed on is the place of the calling ability: requests made here have none.
class AbilityMgrObject : public IRemoteStub<AAFwk::IAbilityManager> {
public:
    explicit AbilityMgrObject(std::weak_ptr<Device::Impl> device)
        : IRemoteStub<AAFwk::IAbilityManager>(AAFwk::IAbilityManager::GetDescriptor()), device_(std::move(device))
    {
    }

    int StartAbility(const AAFwk::Want &want, int requestCode) override
    {
        auto device = device_.lock();
        if (!device) {
            return ERR_NOT_RUNNING;
        }
        // The code is added to the text only when it is zero or more: 7 gives the want's URI
        // followed by " requestCode=7", while -1 gives the URI alone. The number itself is passed
        // on in both cases.
        std::string arguments = want.ToUri();
        if (requestCode >= 0) {
            arguments += " requestCode=" + std::to_string(requestCode);
        }
        return device->RequestStart(nullptr, want, arguments, requestCode);
    }
    int StopServiceAbility(const AAFwk::Want &want) override
    {
        auto device = device_.lock();
        return device ? device->RequestStopService(nullptr, want) : ERR_NOT_RUNNING;
    }
    // The unnamed third argument is ignored, so a token given by the caller has no effect on whom
    // the connection is made for.
    int ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &connect,
        const sptr<IRemoteObject> &) override
    {
        auto device = device_.lock();
        return device ? device->connections_->Connect(nullptr, want, connect) : ERR_NOT_RUNNING;
    }
    int DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &connect) override
    {
        auto device = device_.lock();
        return device ? device->connections_->Disconnect(nullptr, connect) : ERR_NOT_RUNNING;
    }
    int RemoveMissionStack(int id) override
    {
        auto device = device_.lock();
        return device ? device->RequestRemoveMissionStack(id) : ERR_NOT_RUNNING;
    }
    int GetAllStackInfo(AAFwk::StackInfo &stackInfo) override
    {
        auto device = device_.lock();
        // With the device gone the caller's stackInfo is overwritten with an empty one and the
        // answer is still ERR_OK, so callers see no stacks where other requests would report
        // ERR_NOT_RUNNING.
        stackInfo = device ? device->GetAllStackInfo() : AAFwk::StackInfo();
        return ERR_OK;
    }
    int MoveMissionToTop(int32_t missionId) override
    {
        auto device = device_.lock();
        return device ? device->RequestMoveMission(nullptr, missionId) : ERR_NOT_RUNNING;
    }

private:
    std::weak_ptr<Device::Impl> device_;
};

class AmsMgrObject : public IRemoteStub<AppExecFwk::IAmsMgr> {
public:
    explicit AmsMgrObject(std::weak_ptr<Device::Impl> device)
        : IRemoteStub<AppExecFwk::IAmsMgr>(AppExecFwk::IAmsMgr::GetDescriptor()), device_(std::move(device))
    {
    }

    int KillApplication(const std::string &bundleName) override
    {
        auto device = device_.lock();
        return device ? device->KillApplication(bundleName) : ERR_NOT_RUNNING;
    }

private:
    std::weak_ptr<Device::Impl> device_;
};

// The application manager answers process queries itself and leaves killing to a second object,
// made once in the constructor, so repeated GetAmsMgr() calls hand out the same one.
class AppMgrObject : public IRemoteStub<AppExecFwk::IAppMgr> {
public:
    explicit AppMgrObject(const std::weak_ptr<Device::Impl> &device)
        : IRemoteStub<AppExecFwk::IAppMgr>(AppExecFwk::IAppMgr::GetDescriptor()),
          amsMgr_(new AmsMgrObject(device)), device_(device)
    {
    }

    int GetAllRunningProcesses(std::vector<AppExecFwk::RunningProcessInfo> &info) override
    {
        auto device = device_.lock();
        // As with the stack query, a device that is gone gives an empty list and ERR_OK, and
        // whatever info held before is replaced.
        info = device ? device->GetAllRunningProcesses() : std::vector<AppExecFwk::RunningProcessInfo>();
        return ERR_OK;
    }
    // The check holds only for this moment. A device that goes away afterwards is noticed by the
    // returned object, which locks its own weak reference at each request.
    sptr<AppExecFwk::IAmsMgr> GetAmsMgr() override { return device_.expired() ? nullptr : amsMgr_; }

private:
    const sptr<AppExecFwk::IAmsMgr> amsMgr_;
    std::weak_ptr<Device::Impl> device_;
};
}  // namespace

sptr<IRemoteObject> NewAbilityMgrObject(const std::weak_ptr<Device::Impl> &device)
{
    return new AbilityMgrObject(device);
}

sptr<IRemoteObject> NewAppMgrObject(const std::weak_ptr<Device::Impl> &device)
{
    return new AppMgrObject(device);
}

}  // namespace Platform
}  // namespace QOVA
