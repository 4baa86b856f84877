// The device's bundle installer (docs/platform.md, "Installer"): the package
// directory, the package-path rule and the verdicts, given on the device's
// "bundle_installer" runner. Internal to platform/device; owned by
// Device::Impl. The installer object and the bundle-manager object that
// hands it out (system ability 401) reach it through a weak reference to the
// device.
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_DEVICE_INSTALLER_H
#define QOVA_PLATFORM_DEVICE_INSTALLER_H

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "bundle_installer_interface.h"
#include "device_impl.h"

namespace QOVA {
namespace Platform {

// The bundle-manager object: every ability's GetBundleManager() and system
// ability 401.
sptr<IRemoteObject> NewBundleMgrObject(const std::weak_ptr<Device::Impl> &device);

// "/system/vendor/" + NAME + ".kiv" with NAME a plain file name
// (DeviceFiles::IsPlainFileName): true and NAME in `name`.
bool PackageNameOf(const std::string &path, std::string &name);

class BundleInstaller {
public:
    explicit BundleInstaller(Device::Impl &device);
    ~BundleInstaller();
    BundleInstaller(const BundleInstaller &) = delete;
    BundleInstaller &operator=(const BundleInstaller &) = delete;

    // Where packages are looked up (default: DefaultBundleDirectory()).
    void SetPackageDirectory(const std::string &directory);
    std::string GetPackageDirectory() const;

    // IBundleInstaller: false for an empty receiver or a device shutting
    // down; otherwise the verdict follows on the runner.
    bool Install(const std::string &path, const AppExecFwk::InstallParam &param,
        const sptr<AppExecFwk::IStatusReceiver> &receiver);
    bool Uninstall(const std::string &bundleName, const sptr<AppExecFwk::IStatusReceiver> &receiver);

    // At device teardown, before the manager stops: jobs not begun are
    // dropped, one waiting for an uninstall gives up.
    void Shutdown();

private:
    struct Verdict {
        int32_t code;
        std::string message;
    };
    // Runner jobs.
    Verdict InstallNow(const std::string &path, AppExecFwk::InstallFlag flag);
    Verdict UninstallNow(const std::string &bundleName);
    bool Post(std::function<Verdict()> job, const sptr<AppExecFwk::IStatusReceiver> &receiver);

    Device::Impl &device_;
    const std::shared_ptr<AppExecFwk::EventRunner> runner_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    std::string packageDirectory_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_INSTALLER_H
