#include "device_system_abilities.h"

#include "device_installer.h"
#include "iservice_registry.h"
#include "system_ability_definition.h"

namespace QOVA {
namespace Platform {

void SystemAbilities::Register(const std::weak_ptr<Device::Impl> &device)
{
    auto manager = SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager();
    std::lock_guard<std::mutex> lock(mutex_);
    objects_ = {
        {ABILITY_MGR_SERVICE_ID, NewAbilityMgrObject(device)},
        {BUNDLE_MGR_SERVICE_SYS_ABILITY_ID, NewBundleMgrObject(device)},
        {FORM_MGR_SERVICE_ID, NewFormMgrObject(device)},
        {APP_MGR_SERVICE_ID, NewAppMgrObject(device)},
    };
    for (const auto &entry : objects_) {
        manager->AddSystemAbility(entry.first, entry.second);
    }
    registered_ = true;
}

void SystemAbilities::Unregister()
{
    auto manager = SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!registered_) {
        return;
    }
    for (const auto &entry : objects_) {
        manager->RemoveSystemAbility(entry.first, entry.second);
    }
    registered_ = false;
}

sptr<IRemoteObject> SystemAbilities::Find(int32_t id) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &entry : objects_) {
        if (entry.first == id) {
            return entry.second;
        }
    }
    return nullptr;
}

}  // namespace Platform
}  // namespace QOVA
