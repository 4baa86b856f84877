// Descriptors of the bundle-manager side and the status receiver's base.
#include "bundle_mgr_interface.h"

namespace QOVA {
namespace AppExecFwk {

// The string is built on the first call and then shared, so the returned reference stays valid,
// and code that runs during static initialisation can already ask for it.
const std::u16string &IBundleMgr::GetDescriptor()
{
    static const std::u16string descriptor = u"qova.appexecfwk.IBundleMgr";
    return descriptor;
}

const std::u16string &IBundleInstaller::GetDescriptor()
{
    static const std::u16string descriptor = u"qova.appexecfwk.IBundleInstaller";
    return descriptor;
}

const std::u16string &IStatusReceiver::GetDescriptor()
{
    static const std::u16string descriptor = u"qova.appexecfwk.IStatusReceiver";
    return descriptor;
}

// Gives the stub base the IStatusReceiver descriptor, so derived receivers carry that interface's
// name without passing it themselves.
StatusReceiverHost::StatusReceiverHost() : IPCObjectStub(IStatusReceiver::GetDescriptor()) {}

StatusReceiverHost::~StatusReceiverHost() = default;

}  // namespace AppExecFwk
}  // namespace QOVA
