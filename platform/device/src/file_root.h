// The device's files: a host directory that stands for the device's file
// system. A fresh one ($TMPDIR/qova-device-XXXXXX, else under /tmp) is made
// for each device and removed with everything in it at the device's end,
// unless $QOVA_DEVICE_ROOT names one, which is used as it is and kept.
// Device paths follow the rule of device_files.h. Internal to platform/device.
//
// It is the device's DeviceEnvironment: DeviceFiles::HostPath and the result
// sets read the root and the shared-block switch through it.
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_FILE_ROOT_H
#define QOVA_PLATFORM_FILE_ROOT_H

#include <functional>
#include <mutex>
#include <string>

#include "device_environment.h"

namespace QOVA {
namespace Platform {

class FileRoot : public AppExecFwk::DeviceEnvironment {
public:
    FileRoot();
    // Removes a root it made.
    ~FileRoot() override;
    FileRoot(const FileRoot &) = delete;
    FileRoot &operator=(const FileRoot &) = delete;

    // Writes `content` to the file, making the directories above it; false
    // for a path the rule refuses or when the file cannot be written.
    bool Put(const std::string &devicePath, const std::string &content);
    // False for a refused path or a file that is not there.
    bool Remove(const std::string &devicePath);
    // Removes a root it made; later Put calls fail.
    void Discard();

    // Answers RefusesSharedBlocks; set once, before the root is bound.
    void SetSharedBlockSwitch(std::function<bool()> refused) { sharedBlocksRefused_ = std::move(refused); }

    std::string GetFileRoot() const override;
    bool RefusesSharedBlocks() const override;

private:
    std::string root_;  // "" when none could be made
    bool owned_ = false;
    bool discarded_ = false;
    mutable std::mutex mutex_;
    std::function<bool()> sharedBlocksRefused_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_FILE_ROOT_H
