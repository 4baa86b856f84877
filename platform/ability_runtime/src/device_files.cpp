/*
 * Checks device paths and file names, and maps a device path to a host path below the file root of
 * the newest device environment. HostPath reports every failure as an empty string: an invalid
 * path, no environment, or an environment without a root.
 */
#include "device_files.h"

#include "device_environment.h"

namespace QOVA {
namespace AppExecFwk {

bool DeviceFiles::IsValidPath(const std::string &devicePath)
{
    // An embedded null character is refused because C file calls would stop reading there and open
    // a shorter path than the one checked.
    if (devicePath.empty() || devicePath[0] != '/' || devicePath.size() > MAX_PATH_LENGTH ||
        devicePath.find('\0') != std::string::npos) {
        return false;
    }
    // Every segment between two slashes (and after the last) must be a name.
    size_t begin = 1;
    for (;;) {
        size_t end = devicePath.find('/', begin);
        size_t length = (end == std::string::npos ? devicePath.size() : end) - begin;
        // For "/a/../b" the segment at 1 is "a" and passes, then the one at 3 is ".." and fails.
        // "/" and "/a/" fail on an empty last segment, while "/.a" passes.
        if (length == 0 || (length == 1 && devicePath[begin] == '.') ||
            (length == 2 && devicePath[begin] == '.' && devicePath[begin + 1] == '.')) {
            return false;
        }
        if (end == std::string::npos) {
            return true;
        }
        begin = end + 1;
    }
}

bool DeviceFiles::IsPlainFileName(const std::string &name)
{
    if (name.empty() || name.size() > MAX_FILE_NAME_LENGTH || name == "." || name == "..") {
        return false;
    }
    // With no slash in the allowed set, a name stays a single path segment.
    for (unsigned char c : name) {
        bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
            c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::string DeviceFiles::HostPath(const std::string &devicePath)
{
    if (!IsValidPath(devicePath)) {
        return std::string();
    }
    auto environment = DeviceEnvironment::Newest();
    if (!environment) {
        return std::string();
    }
    std::string root = environment->GetFileRoot();
    // The device path starts with a slash, so plain joining works: root "/tmp/dev" and "/data/x"
    // give "/tmp/dev/data/x".
    return root.empty() ? std::string() : root + devicePath;
}

}  // namespace AppExecFwk
}  // namespace QOVA
