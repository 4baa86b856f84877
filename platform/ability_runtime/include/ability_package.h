// The package an ability was loaded from: its bundle and library. The
// runtime makes one when the ability is initialised.
#ifndef QOVA_PLATFORM_ABILITY_PACKAGE_H
#define QOVA_PLATFORM_ABILITY_PACKAGE_H

#include <string>
#include <utility>

namespace QOVA {
namespace AppExecFwk {

class AbilityPackage {
public:
    AbilityPackage(std::string bundleName, std::string libraryPath)
        : bundleName_(std::move(bundleName)), libraryPath_(std::move(libraryPath))
    {
    }

    const std::string &GetBundleName() const { return bundleName_; }
    const std::string &GetLibraryPath() const { return libraryPath_; }

private:
    std::string bundleName_;
    std::string libraryPath_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_PACKAGE_H
