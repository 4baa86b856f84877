// The records the device keeps per installed bundle for the context getters:
// an application record and a module record, made at install from the
// manifest and copied into every ability information of the bundle.
// Internal to platform/device. Thread safety: every member may be called from any
// thread.
#ifndef QOVA_PLATFORM_DEVICE_BUNDLE_INFO_H
#define QOVA_PLATFORM_DEVICE_BUNDLE_INFO_H

#include <map>
#include <mutex>
#include <string>

#include "ability_info.h"
#include "bundle_manifest.h"

namespace QOVA {
namespace Platform {

// The records' texts for a bundle (docs/platform.md, "Context getters").
AppExecFwk::ApplicationInfo MakeApplicationInfo(const BundleManifest &manifest);
AppExecFwk::KivModuleInfo MakeModuleInfo(const BundleManifest &manifest);

class BundleInfoRecords {
public:
    void Add(const BundleManifest &manifest);
    void Remove(const std::string &bundleName);
    // Fills the records of `info`'s bundle into it.
    void Fill(AppExecFwk::AbilityInfo &info) const;

private:
    struct Records {
        AppExecFwk::ApplicationInfo application;
        AppExecFwk::KivModuleInfo module;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Records> records_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_BUNDLE_INFO_H
