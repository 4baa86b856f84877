/*
 * Makes one call on a form provider for one request: journals it, connects to the ability, waits
 * for its remote object, sends the call that the request's kind selects and disconnects. The
 * request part names, describes and dispatches the call; in the connection part the platform's
 * connection callbacks and the waiting thread meet, sharing their state under mutex_. Each call
 * makes a connection of its own.
 */
#include "form_provider_caller.h"

#include "form_constants.h"

namespace QOVA {
namespace AppExecFwk {

// ---- the request

namespace {
// Each call with the callback it reaches, in Kind order.
struct CallNames {
    FormProviderRequest::Kind kind;
    const char *call;
    const char *callback;
};
// NamesOf searches by kind, so a new kind needs a row here; without one it would be named like
// CREATE, the first row.
constexpr CallNames CALL_NAMES[] = {
    {FormProviderRequest::Kind::CREATE, "AcquireFormInfo", "OnCreate"},
    {FormProviderRequest::Kind::DELETE, "NotifyDelete", "OnDelete"},
    {FormProviderRequest::Kind::UPDATE, "NotifyUpdate", "OnUpdate"},
    {FormProviderRequest::Kind::CAST_TO_NORMAL, "NotifyCastToNormal", "OnCastTemptoNormal"},
    {FormProviderRequest::Kind::TRIGGER_EVENT, "NotifyEvent", "OnTriggerEvent"},
    {FormProviderRequest::Kind::VISIBILITY, "NotifyVisibility", "OnVisibilityChanged"},
};

const CallNames &NamesOf(FormProviderRequest::Kind kind)
{
    for (const auto &names : CALL_NAMES) {
        if (names.kind == kind) {
            return names;
        }
    }
    return CALL_NAMES[0];
}
}  // namespace

const char *FormProviderRequest::CallName() const
{
    return NamesOf(kind).call;
}

const char *FormProviderRequest::CallbackName() const
{
    return NamesOf(kind).callback;
}

// Builds the journal text from call, target and id: an update of form 7 for b/A gives
// "NotifyUpdate b/A 7", and visibility {7: 1, 8: 2} ends in "7=1,8=2". An event's message is left
// out.
std::string FormProviderRequest::Describe(const std::string &bundleName, const std::string &abilityName) const
{
    std::string id;
    if (kind == Kind::CREATE) {
        id = identity ? *identity : "-";
    } else if (kind == Kind::VISIBILITY) {
        for (const auto &entry : visibility) {
            id += (id.empty() ? "" : ",") + std::to_string(entry.first) + "=" + std::to_string(entry.second);
        }
    } else {
        id = std::to_string(formId);
    }
    return std::string(CallName()) + " " + bundleName + "/" + abilityName + " " + id;
}

// Works on a copy, so the request itself stays unchanged. An optional goes in only when set, which
// lets the provider tell a value that was not given from an empty or zero one.
AAFwk::Want FormProviderRequest::CreationWant() const
{
    AAFwk::Want creation = want;
    if (identity) {
        creation.SetParam(Constants::PARAM_FORM_IDENTITY_KEY, *identity);
    }
    if (formName) {
        creation.SetParam(Constants::PARAM_FORM_NAME_KEY, *formName);
    }
    if (moduleName) {
        creation.SetParam(Constants::PARAM_MODULE_NAME_KEY, *moduleName);
    }
    if (dimension) {
        creation.SetParam(Constants::PARAM_FORM_DIMENSION_KEY, *dimension);
    }
    if (temporary) {
        creation.SetParam(Constants::PARAM_FORM_TEMPORARY_KEY, *temporary);
    }
    return creation;
}

ErrCode FormProviderRequest::SendTo(IFormProvider &provider, FormProviderInfo &info) const
{
    switch (kind) {
        case Kind::CREATE:
            return provider.AcquireFormInfo(formId, CreationWant(), info);
        case Kind::DELETE:
            return provider.NotifyDelete(formId);
        case Kind::UPDATE:
            return provider.NotifyUpdate(formId);
        case Kind::CAST_TO_NORMAL:
            return provider.NotifyCastToNormal(formId);
        case Kind::TRIGGER_EVENT:
            return provider.NotifyEvent(formId, message);
        case Kind::VISIBILITY:
            return provider.NotifyVisibility(visibility);
    }
    return ERR_INVALID_PARAMETER;
}

// ---- the connection

void FormProviderConnection::OnAbilityConnectDone(const ElementName &, const sptr<IRemoteObject> &remoteObject,
    int resultCode)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        answered_ = true;
        result_ = resultCode;
        remote_ = remoteObject;
    }
    changed_.notify_all();
}

void FormProviderConnection::OnAbilityDisconnectDone(const ElementName &, int)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
}

sptr<IFormProvider> FormProviderConnection::WaitConnected(std::chrono::milliseconds deadline, ErrCode &result)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers an answer that came before the wait as well as spurious wakeups; false
    // means the deadline passed unanswered.
    if (!changed_.wait_for(lock, deadline, [this] { return answered_; })) {
        result = ERR_NOT_RUNNING;
        return nullptr;
    }
    if (result_ != ERR_OK) {
        result = result_;
        return nullptr;
    }
    auto provider = iface_cast<IFormProvider>(remote_);
    // Empty when the ability connected but returned no object, or one that does not implement
    // IFormProvider.
    result = provider ? ERR_OK : ERR_WRONG_ABILITY_TYPE;
    return provider;
}

// True also while no answer has come: a connection given up on at the deadline is still pending
// and has to be disconnected.
bool FormProviderConnection::IsConnected()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return !ended_ && (!answered_ || result_ == ERR_OK);
}

void FormProviderConnection::Cancel()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // An answer already received is kept; otherwise the waiter is released with
        // ERR_NOT_RUNNING instead of sitting out its deadline.
        if (!answered_) {
            answered_ = true;
            result_ = ERR_NOT_RUNNING;
        }
        ended_ = true;
    }
    changed_.notify_all();
}

// ---- one call

FormProviderReply FormProviderCaller::Call(const std::string &bundleName, const std::string &abilityName,
    const FormProviderRequest &request)
{
    FormProviderReply reply;
    // Read once, so the journalled result and the decision below agree; the entry is written
    // before the early return, so refused requests are journalled too.
    const bool refused = platform_.FormRequestsRefused();
    platform_.Journal("FormProvider", request.Describe(bundleName, abilityName), refused ? ERR_REFUSED : ERR_OK);
    if (refused) {
        reply.result = ERR_REFUSED;
        return reply;
    }
    sptr<FormProviderConnection> connection = new FormProviderConnection();
    AAFwk::Want element;
    element.SetElementName(bundleName, abilityName);
    reply.result = platform_.ConnectAbility(element, connection);
    if (reply.result != ERR_OK) {
        return reply;
    }
    auto provider = connection->WaitConnected(platform_.CallDeadline(), reply.result);
    if (provider) {
        reply.result = request.SendTo(*provider, reply.info);
    }
    // Reached after a timeout or a failed call as well; skipped when the connection was refused or
    // has already ended.
    if (connection->IsConnected()) {
        platform_.DisconnectAbility(connection);
    }
    return reply;
}

}  // namespace AppExecFwk
}  // namespace QOVA
