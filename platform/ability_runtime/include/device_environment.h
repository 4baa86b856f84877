// What code without an ability at hand reads of the device it runs on: the
// newest device still running answers (each device binds itself when made and
// unbinds at its end). Device files and result sets use it; bundles do not.
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_DEVICE_ENVIRONMENT_H
#define QOVA_PLATFORM_DEVICE_ENVIRONMENT_H

#include <memory>
#include <string>

namespace QOVA {
namespace AppExecFwk {

class DeviceEnvironment {
public:
    virtual ~DeviceEnvironment() = default;
    // The host directory that holds the device's files, without a trailing
    // slash.
    virtual std::string GetFileRoot() const = 0;
    // True while result sets are to be made without a shared block.
    virtual bool RefusesSharedBlocks() const = 0;

    // The newest bound environment still alive, or empty.
    static std::shared_ptr<DeviceEnvironment> Newest();
    static void Bind(const std::shared_ptr<DeviceEnvironment> &environment);
    static void Unbind(const DeviceEnvironment *environment);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_ENVIRONMENT_H
