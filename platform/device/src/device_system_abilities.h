// The device's system abilities: the objects it adds to the process's
// system-ability manager (iservice_registry.h) while it runs and removes when
// it ends, so that the newest running device answers. Internal to
// platform/device; owned by Device::Impl.
//
// 403: the form manager object (device_form_mgr_object.cpp).
#ifndef QOVA_PLATFORM_DEVICE_SYSTEM_ABILITIES_H
#define QOVA_PLATFORM_DEVICE_SYSTEM_ABILITIES_H

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "device_impl.h"
#include "iremote_object.h"

namespace QOVA {
namespace Platform {

sptr<IRemoteObject> NewFormMgrObject(const std::weak_ptr<Device::Impl> &device);

class SystemAbilities {
public:
    SystemAbilities() = default;
    SystemAbilities(const SystemAbilities &) = delete;
    SystemAbilities &operator=(const SystemAbilities &) = delete;

    // Adds the device's objects (at its start).
    void Register(const std::weak_ptr<Device::Impl> &device);
    // Removes them (at its end, before anything else stops).
    void Unregister();

private:
    std::vector<std::pair<int32_t, sptr<IRemoteObject>>> registered_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_SYSTEM_ABILITIES_H
