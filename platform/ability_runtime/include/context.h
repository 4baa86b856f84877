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
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_CONTEXT_H
