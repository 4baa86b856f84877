// The context of an ability: what it may ask of the platform and what it may
// read about itself. Ability derives from AbilityContext, which implements
// it; AbilityContext::GetContext() hands out a separate Context object that
// acts for the same ability.
#ifndef QOVA_PLATFORM_CONTEXT_H
#define QOVA_PLATFORM_CONTEXT_H

#include <memory>
#include <string>

#include "ability_errors.h"
#include "utility/reference_counting.h"

namespace QOVA {
namespace AAFwk {
class IAbilityConnection;
class Want;
}
namespace AppExecFwk {

struct AbilityInfo;
struct ApplicationInfo;
struct KivModuleInfo;
class ElementName;
class ProcessInfo;

class Context {
public:
    Context() = default;
    virtual ~Context() = default;
    Context(const Context &) = default;
    Context &operator=(const Context &) = default;

    // Queued; ERR_OK when the device accepted the request.
    virtual ErrCode StartAbility(const AAFwk::Want &want, int requestCode) = 0;
    // True when the device accepted the request to stop the service.
    virtual bool StopAbility(const AAFwk::Want &want) = 0;
    // Ends the ability this context acts for.
    virtual ErrCode TerminateAbility() = 0;

    // Connections to services (ability_connect_callback_interface.h): true
    // when the device accepted the request; the callbacks follow.
    virtual bool ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &conn) = 0;
    // Ends every live connection made with `conn`.
    virtual void DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &conn) = 0;

    virtual std::string GetBundleName() = 0;
    virtual std::shared_ptr<AbilityInfo> GetAbilityInfo() = 0;
    // The process record of the ability's process; empty when refused.
    virtual std::shared_ptr<ProcessInfo> GetProcessInfo() const = 0;

    // What the ability may read of its bundle, its directories and its
    // caller (docs/platform.md, "Context getters"). An ability the platform
    // did not start gets empty pointers and empty text.
    // Copies of the device's records.
    virtual std::shared_ptr<ApplicationInfo> GetApplicationInfo() = 0;
    virtual std::shared_ptr<KivModuleInfo> GetKivModuleInfo() = 0;
    // Paths as text; nothing is made on disk.
    virtual std::string GetDataDir() = 0;
    virtual std::string GetCacheDir() = 0;
    virtual std::string GetCodeCacheDir() = 0;
    virtual std::string GetDatabaseDir() = 0;
    // The data directory's entry `name`; `mode` is not used.
    virtual std::string GetDir(const std::string &name, int mode) = 0;
    // The preferences directory of this ability.
    virtual std::string GetPreferencesDir() = 0;
    virtual std::string GetBundleCodePath() = 0;
    virtual std::string GetBundleResourcePath() = 0;
    virtual std::string GetAppType() = 0;
    // ElementName("", bundle, ability) of this ability.
    virtual std::shared_ptr<ElementName> GetElementName() = 0;
    // The ability that asked for the start that created this instance, or
    // for the latest start that reached it; empty when that start came from
    // the driver.
    virtual std::shared_ptr<ElementName> GetCallingAbility() = 0;
    // That ability's bundle name, "" when none.
    virtual std::string GetCallingBundle() = 0;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_CONTEXT_H
