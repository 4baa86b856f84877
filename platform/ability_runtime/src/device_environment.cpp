/*
 * Forwards to the single BindingsOf list for DeviceEnvironment, so the environment bound last and
 * still alive answers, and Newest returns null when there is none.
 */
#include "device_environment.h"

#include "newest_binding.h"

namespace QOVA {
namespace AppExecFwk {

std::shared_ptr<DeviceEnvironment> DeviceEnvironment::Newest()
{
    return BindingsOf<DeviceEnvironment>().Newest();
}

void DeviceEnvironment::Bind(const std::shared_ptr<DeviceEnvironment> &environment)
{
    BindingsOf<DeviceEnvironment>().Bind(environment);
}

void DeviceEnvironment::Unbind(const DeviceEnvironment *environment)
{
    BindingsOf<DeviceEnvironment>().Unbind(environment);
}

}  // namespace AppExecFwk
}  // namespace QOVA
