// The system-ability manager: the process's registry of system services by
// id (system_ability_definition.h), and its client.
//
// SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager() gives
// the registry; it is never empty. GetSystemAbility(id) is the newest object
// registered for the id and not removed, or empty. A device adds its objects
// while it runs and removes them when it ends, so the newest running device
// answers and, with no device, there is none; tests may add objects of their
// own the same way.
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_ISERVICE_REGISTRY_H
#define QOVA_PLATFORM_ISERVICE_REGISTRY_H

#include <cstdint>

#include "iremote_object.h"

namespace QOVA {

class ISystemAbilityManager : public IRemoteObject {
public:
    ISystemAbilityManager() : IRemoteObject(u"qova.samgr.ISystemAbilityManager") {}
    ~ISystemAbilityManager() override = default;

    virtual sptr<IRemoteObject> GetSystemAbility(int32_t systemAbilityId) = 0;
    // False for an empty object.
    virtual bool AddSystemAbility(int32_t systemAbilityId, const sptr<IRemoteObject> &object) = 0;
    // Removes that registration of the object; false when it had none.
    virtual bool RemoveSystemAbility(int32_t systemAbilityId, const sptr<IRemoteObject> &object) = 0;
};

class SystemAbilityManagerClient {
public:
    static SystemAbilityManagerClient &GetInstance();
    sptr<ISystemAbilityManager> GetSystemAbilityManager();

private:
    SystemAbilityManagerClient() = default;
};

}  // namespace QOVA

#endif  // QOVA_PLATFORM_ISERVICE_REGISTRY_H
