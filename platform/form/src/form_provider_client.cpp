/*
 * Brings each form call to the owner's callback by one path: the Notify methods and
 * AcquireFormInfo wrap the callback in a lambda with copies of their arguments, and Call hands it
 * to the owner's host to run. SetOwner and Call share the owner and its platform part under
 * mutex_; until an owner is set, calls end in ERR_NOT_RUNNING.
 */
#include "form_provider_client.h"

#include <atomic>

#include "ability_platform_part.h"
#include "plume.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "FormProviderClient"};
}

void FormProviderClient::SetOwner(std::shared_ptr<Ability> owner)
{
    std::lock_guard<std::mutex> lock(mutex_);
    owner_ = owner;
    part_ = owner ? owner->GetPlatformPart() : nullptr;
}

ErrCode FormProviderClient::Call(const char *name, const std::function<void(Ability &)> &callback)
{
    std::weak_ptr<Ability> owner;
    std::shared_ptr<AbilityPlatformPart> part;
    {
        // Copied out so that mutex_ is free while the callback runs; a callback that reached
        // SetOwner would otherwise block on it.
        std::lock_guard<std::mutex> lock(mutex_);
        owner = owner_;
        part = part_;
    }
    if (!part || owner.expired()) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s: the provider is gone", name);
        return ERR_NOT_RUNNING;
    }
    auto host = part->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s: the provider was not started by the platform", name);
        return ERR_NOT_RUNNING;
    }
    // The owner is taken on its main thread only, and let go there.
    auto ran = std::make_shared<std::atomic<bool>>(false);
    // Captured by value: after the deadline Call may have returned while the task is still to run,
    // so it must not refer to this frame.
    ErrCode result = host->RunOnMainThread(*part, [owner, callback, ran] {
        if (auto ability = owner.lock()) {
            callback(*ability);
            ran->store(true);
        }
    });
    // ERR_OK alone does not prove that the callback ran: the owner may have gone between the check
    // above and the lock in the task.
    if (result == ERR_OK && !ran->load()) {
        result = ERR_NOT_RUNNING;
    }
    if (result != ERR_OK) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s of %{public}s: not running", name, part->Describe().c_str());
    }
    return result;
}

ErrCode FormProviderClient::AcquireFormInfo(const int64_t, const AAFwk::Want &want, FormProviderInfo &info)
{
    // The answer goes to a place of its own: a call the caller gave up on may
    // still end later.
    auto answer = std::make_shared<FormProviderInfo>();
    ErrCode result = Call("OnCreate", [want, answer](Ability &owner) { *answer = owner.OnCreate(want); });
    if (result == ERR_OK) {
        // Filled on success only; on an error the caller's info keeps what it held.
        info = *answer;
    }
    return result;
}

ErrCode FormProviderClient::NotifyDelete(const int64_t formId)
{
    return Call("OnDelete", [formId](Ability &owner) { owner.OnDelete(formId); });
}

ErrCode FormProviderClient::NotifyUpdate(const int64_t formId)
{
    return Call("OnUpdate", [formId](Ability &owner) { owner.OnUpdate(formId); });
}

ErrCode FormProviderClient::NotifyCastToNormal(const int64_t formId)
{
    return Call("OnCastTemptoNormal", [formId](Ability &owner) { owner.OnCastTemptoNormal(formId); });
}

ErrCode FormProviderClient::NotifyEvent(const int64_t formId, const std::string &message)
{
    return Call("OnTriggerEvent", [formId, message](Ability &owner) { owner.OnTriggerEvent(formId, message); });
}

ErrCode FormProviderClient::NotifyVisibility(const std::map<int64_t, int32_t> &formEventsMap)
{
    return Call("OnVisibilityChanged",
        [formEventsMap](Ability &owner) { owner.OnVisibilityChanged(formEventsMap); });
}

}  // namespace AppExecFwk
}  // namespace QOVA
