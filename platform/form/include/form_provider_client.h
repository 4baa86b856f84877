// FormProviderClient: what a form provider returns from OnConnect. The form
// side calls it; it calls its owner's form callbacks.
//
// Ownership: reference counted; the caller of OnConnect holds it. The client
// keeps its owner WEAKLY (SetOwner), so a stopped provider is not kept alive
// by a client the form side still holds, and no ability is destroyed off its
// main thread.
//
// Each call runs the owner's callback on the owner's process's main thread
// (at once when called there, else queued, the caller waiting at most the
// device's call deadline) and returns once it has returned. ERR_NOT_RUNNING
// when there is no owner, the owner is gone or past its OnStop, its process
// is ending, or the deadline passes; nothing is called then. An owner the
// platform did not start is not running either (a warning).
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_FORM_PROVIDER_CLIENT_H
#define QOVA_PLATFORM_FORM_PROVIDER_CLIENT_H

#include <functional>
#include <memory>
#include <mutex>

#include "ability.h"
#include "form_provider_stub.h"

namespace QOVA {
namespace AppExecFwk {

class FormProviderClient : public FormProviderStub {
public:
    FormProviderClient() = default;
    ~FormProviderClient() override = default;

    // The ability whose callbacks the client calls; an empty pointer leaves
    // it without owner.
    void SetOwner(std::shared_ptr<Ability> owner);

    ErrCode AcquireFormInfo(const int64_t formId, const AAFwk::Want &want, FormProviderInfo &info) override;
    ErrCode NotifyDelete(const int64_t formId) override;
    ErrCode NotifyUpdate(const int64_t formId) override;
    ErrCode NotifyCastToNormal(const int64_t formId) override;
    ErrCode NotifyEvent(const int64_t formId, const std::string &message) override;
    ErrCode NotifyVisibility(const std::map<int64_t, int32_t> &formEventsMap) override;

private:
    // Runs `callback` on the owner as the class comment says.
    ErrCode Call(const char *name, const std::function<void(Ability &)> &callback);

    std::mutex mutex_;
    std::weak_ptr<Ability> owner_;
    // The owner's platform part: how to reach its main thread without
    // holding the owner.
    std::shared_ptr<AbilityPlatformPart> part_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_FORM_PROVIDER_CLIENT_H
