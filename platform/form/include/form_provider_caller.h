// Calling a form provider from the platform (the driver's provider probe, the
// form manager): the request, the connection to the provider ability, and the
// one-shot caller.
//
// FormProviderCaller::Call connects to the provider ability as a platform
// caller (no requester; the connection's callbacks run on the device's
// "system:ipc"), waits for the connection at most the call deadline, takes
// its remote object as IFormProvider, makes the one call and disconnects.
// While Refusal FORM_REQUEST is on it is refused (ERR_REFUSED) and nothing is
// started. Journal: "FormProvider", "<call> <bundle>/<ability> <id>", when
// the call is asked for (ERR_OK or ERR_REFUSED). Results: ERR_OK when the
// provider's callback ran; the connect refusal as given; ERR_NOT_RUNNING when
// no connection came in time or the provider is gone;
// ERR_WRONG_ABILITY_TYPE when the ability handed out no form provider.
//
// Thread safety: Call from any thread but "system:ipc" (it waits for that
// thread) and the provider's own threads; it blocks until the call is done.
#ifndef QOVA_PLATFORM_FORM_PROVIDER_CALLER_H
#define QOVA_PLATFORM_FORM_PROVIDER_CALLER_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "ability_connect_callback_stub.h"
#include "form_provider_info.h"
#include "iform_provider.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

// One call of IFormProvider.
struct FormProviderRequest {
    enum class Kind { CREATE, DELETE, UPDATE, CAST_TO_NORMAL, TRIGGER_EVENT, VISIBILITY };
    Kind kind = Kind::CREATE;
    int64_t formId = 0;
    // CREATE: the want OnCreate gets is `want` with the string parameter
    // Constants::PARAM_FORM_IDENTITY_KEY = `identity` (absent when not given), and
    // the form name, module, dimension and temporary keys when given.
    AAFwk::Want want;
    std::optional<std::string> identity;
    std::optional<std::string> formName;
    std::optional<std::string> moduleName;
    std::optional<int> dimension;
    std::optional<bool> temporary;
    std::string message;                     // TRIGGER_EVENT
    std::map<int64_t, int32_t> visibility;   // VISIBILITY

    // The IFormProvider call's name ("AcquireFormInfo", "NotifyDelete", ...)
    // and that of the provider's callback it reaches ("OnCreate", ...).
    const char *CallName() const;
    const char *CallbackName() const;
    // "<call> <bundle>/<ability> <id>": the id, the identity text ("-" when
    // absent) or the visibility entries "id=value" joined by ",".
    std::string Describe(const std::string &bundleName, const std::string &abilityName) const;
    // The want OnCreate gets.
    AAFwk::Want CreationWant() const;
    // Makes the call of `provider`; CREATE fills `info`.
    ErrCode SendTo(IFormProvider &provider, FormProviderInfo &info) const;
};

struct FormProviderReply {
    ErrCode result = ERR_OK;
    FormProviderInfo info;  // CREATE: the provider's answer
};

// What a caller needs of the device it calls on.
class FormProviderPlatform {
public:
    virtual ~FormProviderPlatform() = default;
    // A connection of the platform's own: no requester, callbacks on
    // "system:ipc".
    virtual ErrCode ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &conn) = 0;
    virtual ErrCode DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &conn) = 0;
    virtual bool FormRequestsRefused() = 0;
    // A journal entry without requester.
    virtual void Journal(const std::string &request, const std::string &arguments, ErrCode result) = 0;
    virtual std::chrono::milliseconds CallDeadline() = 0;
};

// The connection to one provider ability: the remote object its OnConnect
// handed out, as IFormProvider, and whether it still lasts.
class FormProviderConnection : public AAFwk::AbilityConnectionStub {
public:
    void OnAbilityConnectDone(const ElementName &element, const sptr<IRemoteObject> &remoteObject,
        int resultCode) override;
    void OnAbilityDisconnectDone(const ElementName &element, int resultCode) override;

    // Waits at most `deadline` for the connection: the provider, or empty
    // with `result` telling why (ERR_NOT_RUNNING when no answer came,
    // ERR_WRONG_ABILITY_TYPE when the object is no form provider).
    sptr<IFormProvider> WaitConnected(std::chrono::milliseconds deadline, ErrCode &result);
    // False once the connection ended (disconnected, or the provider ended).
    bool IsConnected();
    // A wait in progress or to come gives up (ERR_NOT_RUNNING) and the
    // connection counts as ended.
    void Cancel();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool answered_ = false;
    bool ended_ = false;
    int result_ = ERR_OK;
    sptr<IRemoteObject> remote_;
};

class FormProviderCaller {
public:
    explicit FormProviderCaller(FormProviderPlatform &platform) : platform_(platform) {}

    FormProviderReply Call(const std::string &bundleName, const std::string &abilityName,
        const FormProviderRequest &request);

private:
    FormProviderPlatform &platform_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_FORM_PROVIDER_CALLER_H
