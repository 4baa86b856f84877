// The device's bundle installer, its installer object and the bundle-manager
// object (system ability 401); uninstalling a bundle.
#include "device_installer.h"

#include "data_abilities.h"
#include "device_files.h"
#include "device_forms.h"
#include "iremote_stub.h"

namespace QOVA {
namespace Platform {

using AppExecFwk::InstallFlag;
using AppExecFwk::InstallParam;
using AppExecFwk::IStatusReceiver;

namespace {
constexpr const char *PACKAGE_DIRECTORY = "/system/vendor/";
constexpr const char *PACKAGE_EXTENSION = ".kiv";
constexpr int FINISHED_PROGRESS = 100;

// Forwards both calls to the device's BundleInstaller. It holds the device weakly, so an
// application that keeps this object does not keep the device alive.
class InstallerObject : public IRemoteStub<AppExecFwk::IBundleInstaller> {
public:
    explicit InstallerObject(std::weak_ptr<Device::Impl> device)
        : IRemoteStub<AppExecFwk::IBundleInstaller>(AppExecFwk::IBundleInstaller::GetDescriptor()),
          device_(std::move(device))
    {
    }

    bool Install(const std::string &bundleFilePath, const InstallParam &param,
        const sptr<IStatusReceiver> &receiver) override
    {
        // The locked pointer keeps the device, and with it the installer, alive until the call
        // returns. Once the device is gone the answer is false and the receiver hears nothing.
        auto device = device_.lock();
        return device && device->installer_->Install(bundleFilePath, param, receiver);
    }

    bool Uninstall(const std::string &bundleName, const InstallParam &, const sptr<IStatusReceiver> &receiver) override
    {
        auto device = device_.lock();
        return device && device->installer_->Uninstall(bundleName, receiver);
    }

private:
    std::weak_ptr<Device::Impl> device_;
};

class BundleMgrObject : public IRemoteStub<AppExecFwk::IBundleMgr> {
public:
    explicit BundleMgrObject(const std::weak_ptr<Device::Impl> &device)
        : IRemoteStub<AppExecFwk::IBundleMgr>(AppExecFwk::IBundleMgr::GetDescriptor()),
          installer_(new InstallerObject(device)), device_(device)
    {
    }

    sptr<AppExecFwk::IBundleInstaller> GetBundleInstaller() override
    {
        // An installer object handed out earlier stays valid after the device is gone, but its
        // calls then return false.
        return device_.expired() ? nullptr : installer_;
    }

private:
    const sptr<AppExecFwk::IBundleInstaller> installer_;
    std::weak_ptr<Device::Impl> device_;
};

// Ends the device work of an installer job when the job has run or was
// dropped with its runner.
struct InstallerWork {
    // The count goes up here and down in the destructor, so a job is counted from before it is
    // queued until its closure is destroyed, run or not.
    explicit InstallerWork(Device::Impl &device) : device(device) { device.BeginWork(); }
    ~InstallerWork() { device.EndWork(); }
    Device::Impl &device;
};
}  // namespace

sptr<IRemoteObject> NewBundleMgrObject(const std::weak_ptr<Device::Impl> &device)
{
    return new BundleMgrObject(device);
}

bool PackageNameOf(const std::string &path, std::string &name)
{
    const std::string directory = PACKAGE_DIRECTORY;
    const std::string extension = PACKAGE_EXTENSION;
    // The length test comes first so that prefix and extension cannot overlap and the name is not
    // empty. They take 15 and 4 characters, so 19 or fewer fail; "/system/vendor/demo.kiv" has 23,
    // and substr(15, 4) below gives "demo".
    if (path.size() <= directory.size() + extension.size() || path.compare(0, directory.size(), directory) != 0 ||
        path.compare(path.size() - extension.size(), extension.size(), extension) != 0) {
        return false;
    }
    std::string middle = path.substr(directory.size(), path.size() - directory.size() - extension.size());
    if (!AppExecFwk::DeviceFiles::IsPlainFileName(middle)) {
        return false;
    }
    // The output is written on success only; a caller's `name` is untouched when the path is
    // refused.
    name = std::move(middle);
    return true;
}

// ---- the installer

BundleInstaller::BundleInstaller(Device::Impl &device)
    : device_(device), runner_(AppExecFwk::EventRunner::Create("bundle_installer")),
      packageDirectory_(DefaultBundleDirectory())
{
}

BundleInstaller::~BundleInstaller()
{
    Shutdown();
}

void BundleInstaller::SetPackageDirectory(const std::string &directory)
{
    std::lock_guard<std::mutex> lock(mutex_);
    packageDirectory_ = directory;
}

std::string BundleInstaller::GetPackageDirectory() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return packageDirectory_;
}

bool BundleInstaller::Install(const std::string &path, const InstallParam &param,
    const sptr<IStatusReceiver> &receiver)
{
    // Only the flag is taken out of `param`, and the path is copied, because the job runs after
    // this call may have returned.
    const InstallFlag flag = param.installFlag;
    return Post([this, path, flag] { return InstallNow(path, flag); }, receiver);
}

bool BundleInstaller::Uninstall(const std::string &bundleName, const sptr<IStatusReceiver> &receiver)
{
    return Post([this, bundleName] { return UninstallNow(bundleName); }, receiver);
}

void BundleInstaller::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex that UninstallNow waits with, so a waiter cannot test closed_, miss
        // the change and then sleep through the notification.
        closed_ = true;
    }
    changed_.notify_all();
    runner_->Stop();
}

// Queues a job and passes its verdict to the receiver on the runner. False means that the job was
// not accepted and no verdict will come.
bool BundleInstaller::Post(std::function<Verdict()> job, const sptr<IStatusReceiver> &receiver)
{
    if (receiver == nullptr) {
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            return false;
        }
    }
    // Shared because the task must be copyable. If PostTask refuses, the last reference goes with
    // this call and the destructor takes the work back off the count.
    auto work = std::make_shared<InstallerWork>(device_);
    return runner_->PostTask([job, receiver = sptr<IStatusReceiver>(receiver), work]() mutable {
        Verdict verdict = job();
        receiver->OnStatusNotify(FINISHED_PROGRESS);
        receiver->OnFinished(verdict.code, verdict.message);
        // The receiver goes before the device counts the job as done.
        receiver = nullptr;
        work.reset();
    });
}

// Runs on the installer's runner. The checks go from the path to the package to the installed
// state, and the first that fails decides the verdict, which is journaled in each case.
BundleInstaller::Verdict BundleInstaller::InstallNow(const std::string &path, InstallFlag flag)
{
    Verdict verdict{ERR_OK, AppExecFwk::INSTALL_SUCCESS_MESSAGE};
    std::string name;
    std::string manifestPath;
    BundleManifest manifest;
    std::string reason;
    if (!PackageNameOf(path, name)) {
        verdict = {AppExecFwk::ERR_INSTALL_BAD_PATH, "[FAILED] malformed package path"};
    } else if (!FindBuiltManifest(GetPackageDirectory(), name, manifestPath) ||
               !ReadBundleManifest(manifestPath, manifest, reason)) {
        verdict = {AppExecFwk::ERR_INSTALL_NO_PACKAGE, "[FAILED] no such package"};
    } else if (device_.IsInstalled(manifest.bundleName) && flag != InstallFlag::REPLACE_EXISTING) {
        verdict = {AppExecFwk::ERR_INSTALL_ALREADY_EXIST, "[FAILED] already installed"};
    } else {
        // With nothing to replace, `removed` is just the success verdict. If the bundle vanished
        // between the two checks, the "not installed" code is let through too, since installing
        // can still go ahead; only a shutdown stops the replacement.
        Verdict removed = device_.IsInstalled(manifest.bundleName) ? UninstallNow(manifest.bundleName) : verdict;
        if (removed.code == AppExecFwk::ERR_INSTALL_SHUTTING_DOWN) {
            verdict = removed;
        } else if (device_.Install(manifest) != ERR_OK) {
            // The installed state is asked again to choose the message: another install of the
            // same bundle may have got in after the check above.
            verdict = {AppExecFwk::ERR_INSTALL_REFUSED,
                device_.IsInstalled(manifest.bundleName) ? "[FAILED] already installed"
                                                         : "[FAILED] the device refused the bundle's URIs"};
        }
    }
    device_.Journal(nullptr, "Install", "path=" + path, verdict.code);
    return verdict;
}

// Blocks the installer's runner until the manager has carried out the uninstall or Shutdown gives
// up the wait, which makes a replacing install run strictly after the removal.
BundleInstaller::Verdict BundleInstaller::UninstallNow(const std::string &bundleName)
{
    struct Outcome {
        bool done = false;
        ErrCode result = ERR_OK;
    };
    // Shared with the callback, because a shutdown can end the wait and this function before the
    // callback has run.
    auto outcome = std::make_shared<Outcome>();
    ErrCode accepted = device_.RequestUninstall(bundleName, [this, outcome](ErrCode result) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            outcome->done = true;
            outcome->result = result;
        }
        changed_.notify_all();
    });
    ErrCode result = accepted;
    if (accepted == ERR_OK) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate also covers a callback that ran before the wait began; its notification
        // would otherwise be lost.
        changed_.wait(lock, [this, outcome] { return outcome->done || closed_; });
        // A finished uninstall wins over a shutdown that arrives at the same time, so its real
        // result is reported.
        result = outcome->done ? outcome->result : AppExecFwk::ERR_REFUSED;
    }
    if (result == ERR_OK) {
        return {ERR_OK, AppExecFwk::INSTALL_SUCCESS_MESSAGE};
    }
    if (result == AppExecFwk::ERR_ABILITY_NOT_FOUND) {
        return {AppExecFwk::ERR_UNINSTALL_NOT_INSTALLED, "[FAILED] not installed"};
    }
    return {AppExecFwk::ERR_INSTALL_SHUTTING_DOWN, "[FAILED] device shutting down"};
}

// ---- uninstalling

ErrCode Device::Impl::RequestUninstall(const std::string &bundleName, std::function<void(ErrCode)> carriedOut)
{
    // A failed check is returned at once and `carriedOut` is not called. ERR_OK means only that
    // the request was queued; the outcome comes through the callback.
    ErrCode result = BundleCheck(bundleName);
    Journal(nullptr, "Uninstall", bundleName, result);
    if (result != ERR_OK) {
        return result;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    Request request{Request::CALL, nullptr, 0, {}, {}};
    request.work = [weak, bundleName, carriedOut] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        ErrCode done = self->UninstallNow(bundleName);
        if (carriedOut) {
            carriedOut(done);
        }
        // Last, because Done frees the manager for the next request and may start it straight
        // away.
        self->Done();
    };
    Enqueue(request);
    return ERR_OK;
}

ErrCode Device::Impl::UninstallNow(const std::string &bundleName)
{
    std::shared_ptr<Process> process;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Erasing first makes this the decision point: a second uninstall of the same bundle finds
        // nothing and stops here, before any cleanup.
        if (bundles_.erase(bundleName) == 0) {
            return AppExecFwk::ERR_ABILITY_NOT_FOUND;
        }
        // No page of the bundle is kept for a restore, and those kept
        // already go.
        for (auto it = records_.begin(); it != records_.end();) {
            AbilityRecord &record = *it->second;
            if (record.info->bundleName != bundleName) {
                ++it;
                continue;
            }
            record.endRequested = true;
            if (record.retained) {
                // The id must leave the stack along with the record, since stack entries are
                // looked up with records_.at, which throws for a missing id.
                pageStack_.erase(std::remove(pageStack_.begin(), pageStack_.end(), record.id), pageStack_.end());
                it = records_.erase(it);
            } else {
                ++it;
            }
        }
        auto running = processes_.find(bundleName);
        // The exchange lets one party claim the ending. If the process was already ending,
        // `process` stays empty and EndProcessNow is not called a second time.
        if (running != processes_.end() && !running->second->ending.exchange(true)) {
            process = running->second;
        }
    }
    data_->RemoveUris(bundleName);
    bundleInfo_.Remove(bundleName);
    forms_->ProviderUninstalled(bundleName);
    forms_->HostUninstalled(bundleName);
    if (process) {
        EndProcessNow(process);
    }
    return ERR_OK;
}

}  // namespace Platform
}  // namespace QOVA
