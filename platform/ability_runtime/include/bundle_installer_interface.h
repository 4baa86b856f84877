// The bundle installer and its status receiver (docs/platform.md,
// "Installer").
//
// Install(path, param, receiver) and Uninstall(bundleName, param, receiver)
// decide at once whether they take the request: false only for an empty
// receiver or a device shutting down. A request taken is answered later on
// the device's "bundle_installer" thread: the receiver's OnStatusNotify(100),
// then OnFinished(code, message), code 0 with "[SUCCESS]" or one of the
// ERR_INSTALL_* codes below with "[FAILED] <reason>". The installer holds
// the receiver until OnFinished has returned.
//
// A package path is "/system/vendor/" + NAME + ".kiv", NAME one path
// component of letters, digits, '.', '_' and '-' (not "." or ".."), looked
// up as a built bundle (deliverable or bundle name) in the device's package
// directory; nothing else is read.
//
// Ownership: reference counted; hold them in sptr. Thread safety: any thread.
#ifndef QOVA_PLATFORM_BUNDLE_INSTALLER_INTERFACE_H
#define QOVA_PLATFORM_BUNDLE_INSTALLER_INTERFACE_H

#include <cstdint>
#include <string>

#include "iremote_broker.h"
#include "iremote_object.h"

namespace QOVA {
namespace AppExecFwk {

enum class InstallFlag : int {
    NORMAL = 0,
    // An installed bundle of the same name is uninstalled first.
    REPLACE_EXISTING = 1,
};

struct InstallParam {
    InstallFlag installFlag = InstallFlag::NORMAL;
};

// The verdicts other than success.
constexpr int32_t ERR_INSTALL_BAD_PATH = 0x400001;          // "[FAILED] malformed package path"
constexpr int32_t ERR_INSTALL_NO_PACKAGE = 0x400002;        // "[FAILED] no such package"
constexpr int32_t ERR_INSTALL_ALREADY_EXIST = 0x400003;     // "[FAILED] already installed"
constexpr int32_t ERR_INSTALL_REFUSED = 0x400004;           // "[FAILED] <the device's reason>"
constexpr int32_t ERR_UNINSTALL_NOT_INSTALLED = 0x400005;   // "[FAILED] not installed"
constexpr int32_t ERR_INSTALL_SHUTTING_DOWN = 0x400006;     // "[FAILED] device shutting down"

constexpr const char *INSTALL_SUCCESS_MESSAGE = "[SUCCESS]";

class IStatusReceiver : public IRemoteBroker {
public:
    ~IStatusReceiver() override = default;
    // u"qova.appexecfwk.IStatusReceiver"
    static const std::u16string &GetDescriptor();

    virtual void OnStatusNotify(const int progress) = 0;
    virtual void OnFinished(const int32_t resultCode, const std::string &resultMsg) = 0;
};

// The receiving side, for a receiver of one's own.
class StatusReceiverHost : public IPCObjectStub, public IStatusReceiver {
public:
    StatusReceiverHost();
    ~StatusReceiverHost() override;

    sptr<IRemoteObject> AsObject() override { return this; }
};

class IBundleInstaller : public IRemoteBroker {
public:
    ~IBundleInstaller() override = default;
    // u"qova.appexecfwk.IBundleInstaller"
    static const std::u16string &GetDescriptor();

    virtual bool Install(const std::string &bundleFilePath, const InstallParam &param,
        const sptr<IStatusReceiver> &receiver) = 0;
    virtual bool Uninstall(const std::string &bundleName, const InstallParam &param,
        const sptr<IStatusReceiver> &receiver) = 0;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_BUNDLE_INSTALLER_INTERFACE_H
