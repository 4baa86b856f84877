// Device files: the files a bundle opens by their device path (for example
// "/system/vendor/test.txt") live under the running device's file root, a
// host directory of the device's own. Bundles keep the device path and open
// HostPath(devicePath).
//
// A device path is valid when it starts with '/', has no empty, "." or ".."
// segment, holds no NUL byte and is at most 4095 bytes long. HostPath gives ""
// (so that opening it fails) for any other path, and when no device runs.
//
// A plain file name (IsPlainFileName) is one path component of 1 to 255
// letters, digits, '.', '_' and '-', not "." or "..": what the installer's
// package paths and the program paths may name.
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_DEVICE_FILES_H
#define QOVA_PLATFORM_DEVICE_FILES_H

#include <cstddef>
#include <string>

namespace QOVA {
namespace AppExecFwk {

class DeviceFiles {
public:
    static constexpr size_t MAX_PATH_LENGTH = 4095;

    // The newest running device's file root followed by `devicePath`, or "".
    static std::string HostPath(const std::string &devicePath);
    static bool IsValidPath(const std::string &devicePath);
    static constexpr size_t MAX_FILE_NAME_LENGTH = 255;
    static bool IsPlainFileName(const std::string &name);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_FILES_H
