#include "device_environment.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace QOVA {
namespace AppExecFwk {
namespace {
struct Bindings {
    std::mutex mutex;
    // Newest last.
    std::vector<std::pair<const DeviceEnvironment *, std::weak_ptr<DeviceEnvironment>>> bound;
};

Bindings &GetBindings()
{
    // Never destroyed: code may ask while the process exits.
    static Bindings *bindings = new Bindings();
    return *bindings;
}
}  // namespace

std::shared_ptr<DeviceEnvironment> DeviceEnvironment::Newest()
{
    Bindings &b = GetBindings();
    std::lock_guard<std::mutex> lock(b.mutex);
    for (auto it = b.bound.rbegin(); it != b.bound.rend(); ++it) {
        if (auto environment = it->second.lock()) {
            return environment;
        }
    }
    return nullptr;
}

void DeviceEnvironment::Bind(const std::shared_ptr<DeviceEnvironment> &environment)
{
    if (!environment) {
        return;
    }
    Bindings &b = GetBindings();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.bound.emplace_back(environment.get(), environment);
}

void DeviceEnvironment::Unbind(const DeviceEnvironment *environment)
{
    Bindings &b = GetBindings();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.bound.erase(std::remove_if(b.bound.begin(), b.bound.end(),
        [environment](const auto &entry) { return entry.first == environment || entry.second.expired(); }),
        b.bound.end());
}

}  // namespace AppExecFwk
}  // namespace QOVA
