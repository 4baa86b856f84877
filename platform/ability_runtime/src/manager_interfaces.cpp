// Descriptors of the ability manager and the app manager.
#include "app_mgr_interface.h"
#include "iability_manager.h"

namespace QOVA {
namespace AAFwk {

const std::u16string &IAbilityManager::GetDescriptor()
{
    static const std::u16string descriptor = u"qova.aafwk.IAbilityManager";
    return descriptor;
}

}  // namespace AAFwk

namespace AppExecFwk {

const std::u16string &IAppMgr::GetDescriptor()
{
    static const std::u16string descriptor = u"qova.appexecfwk.AppMgr";
    return descriptor;
}

const std::u16string &IAmsMgr::GetDescriptor()
{
    static const std::u16string descriptor = u"qova.appexecfwk.IAmsMgr";
    return descriptor;
}

}  // namespace AppExecFwk
}  // namespace QOVA
