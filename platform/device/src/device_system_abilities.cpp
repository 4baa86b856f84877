/*
 * Publishes the device's form manager object in the process's system-ability manager, and
 * withdraws exactly what it published by walking the list kept in registered_.
 */
#include "device_system_abilities.h"

#include "iservice_registry.h"
#include "system_ability_definition.h"

namespace QOVA {
namespace Platform {

void SystemAbilities::Register(const std::weak_ptr<Device::Impl> &device)
{
    auto manager = SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager();
    registered_ = {{FORM_MGR_SERVICE_ID, NewFormMgrObject(device)}};
    for (const auto &entry : registered_) {
        manager->AddSystemAbility(entry.first, entry.second);
    }
}

void SystemAbilities::Unregister()
{
    auto manager = SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager();
    for (const auto &entry : registered_) {
        manager->RemoveSystemAbility(entry.first, entry.second);
    }
    // With the list empty, a second call withdraws nothing.
    registered_.clear();
}

}  // namespace Platform
}  // namespace QOVA
