// The form providers: a service test peer (service_peer.h, the template
// peer's ten parameters and four commands, "zombie" included) that is also
// the provider of a form, written once for both provider bundles.
//
// A provider class derives from FormProviderPeer<itself> and gives, beside
// the service peer's SHAPE, its FORMS (FormProviderShape): what OnCreate
// publishes, where OnDelete reports, and the form data.
//
// OnConnect hands every connection a new FormProviderClient owned by this
// ability (no base call, no report); the platform's form side calls the form
// callbacks through it, on the provider's main thread. The callbacks keep no
// state and check no form id:
//   OnCreate             the creation want's "qova.extra.param.key.form_identity"
//                        (text, not converted) names the form; the info
//                        carries the provider's form data; without the key:
//                        "OnCreate, formId not exist" at error level, empty
//                        data, no report
//   OnUpdate, OnCastTemptoNormal, OnTriggerEvent, OnVisibilityChanged
//                        report (1, <callback name>) on "usual.event.test1"
//   OnDelete             reports as FORMS says
// Each logs "<callback> start" and an end line; all but OnCreate's carry the
// real-time clock in milliseconds. They take no lock: they read only their
// arguments, the clock and constants.
//
// Failures: OnConnect gives an empty object, with an error line, when no
// client can be allocated or this ability is not held by a shared pointer
// (the client must know its owner).
#ifndef DORVANE_FORM_PROVIDER_PEER_H
#define DORVANE_FORM_PROVIDER_PEER_H

#include <time.h>

#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "form_constants.h"
#include "form_provider_client.h"
#include "form_provider_data.h"
#include "form_provider_info.h"
#include "service_peer.h"

namespace QOVA {
namespace AppExecFwk {

struct FormProviderShape {
    const char *createEvent;  // what OnCreate publishes (1, "OnCreate") on; nullptr: nothing
    const char *deleteEvent;  // OnDelete's report goes here, code 1
    bool deleteReportsId;     // its data: the form id in decimal, else "OnDelete"
    std::string (*formData)();  // the JSON text of a new form, built per call
};

// The suite's log line with the provider's source name, the text alone.
#define FORM_PROVIDER_LOGI(fmt, ...) SERVICE_PEER_PRINT(INFO, Info, fmt, ##__VA_ARGS__)
#define FORM_PROVIDER_LOGE(fmt, ...) SERVICE_PEER_PRINT(ERROR, Error, fmt, ##__VA_ARGS__)

template <typename Peer>
class FormProviderPeer : public ServicePeer<Peer> {
public:
    using PeerClass = Peer;

    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override;
    FormProviderInfo OnCreate(const AAFwk::Want &want) override;
    void OnDelete(const int64_t formId) override;
    void OnCastTemptoNormal(const int64_t formId) override;
    void OnUpdate(const int64_t formId) override;
    void OnVisibilityChanged(const std::map<int64_t, int32_t> &formEventsMap) override;
    void OnTriggerEvent(const int64_t formId, const std::string &message) override;

private:
    static constexpr const char *FORM_EVENT = "usual.event.test1";

    // Milliseconds since the epoch by the real-time clock.
    static long Now();
    // The report (1, `data`) on `event`.
    static void Report(const std::string &event, const std::string &data)
    {
        ServicePeer<Peer>::PublishEvent(event, 1, data);
    }
    // A callback of one form id: "<name> start", the clock, the report, and
    // "<name> end, formId: <id>, current time: <ms>".
    static void ReportFormCall(const char *name, const std::string &event, const std::string &data, int64_t formId);
};

template <typename Peer>
sptr<IRemoteObject> FormProviderPeer<Peer>::OnConnect(const AAFwk::Want &)
{
    PEER_LOGI("::OnConnect");
    sptr<FormProviderClient> client = new (std::nothrow) FormProviderClient();
    if (client == nullptr) {
        PEER_LOGE("::OnConnect no memory for a provider client");
        return nullptr;
    }
    std::shared_ptr<Ability> owner = this->weak_from_this().lock();
    if (owner == nullptr) {
        PEER_LOGE("::OnConnect not held by the platform: no owner for a provider client");
        return nullptr;
    }
    client->SetOwner(owner);
    return client;
}

template <typename Peer>
FormProviderInfo FormProviderPeer<Peer>::OnCreate(const AAFwk::Want &want)
{
    FORM_PROVIDER_LOGI("%{public}s start", "OnCreate");
    FormProviderInfo info;
    if (!want.HasParameter(Constants::PARAM_FORM_IDENTITY_KEY)) {
        FORM_PROVIDER_LOGE("%{public}s, formId not exist", "OnCreate");
        return info;
    }
    const std::string formId = want.GetStringParam(Constants::PARAM_FORM_IDENTITY_KEY);
    info.SetFormData(FormProviderData(Peer::FORMS.formData()));
    if (Peer::FORMS.createEvent != nullptr) {
        Report(Peer::FORMS.createEvent, "OnCreate");
    }
    FORM_PROVIDER_LOGI("%{public}s end, formId: %{public}s", "OnCreate", formId.c_str());
    return info;
}

template <typename Peer>
long FormProviderPeer<Peer>::Now()
{
    struct timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long>(now.tv_sec) * 1000 + static_cast<long>(now.tv_nsec) / 1000000;
}

template <typename Peer>
void FormProviderPeer<Peer>::ReportFormCall(const char *name, const std::string &event, const std::string &data,
    int64_t formId)
{
    FORM_PROVIDER_LOGI("%{public}s start", name);
    const long now = Now();
    Report(event, data);
    FORM_PROVIDER_LOGI("%{public}s end, formId: %{public}lld, current time: %{public}ld", name,
        static_cast<long long>(formId), now);
}

template <typename Peer>
void FormProviderPeer<Peer>::OnDelete(const int64_t formId)
{
    const std::string data = Peer::FORMS.deleteReportsId ? std::to_string(formId) : std::string("OnDelete");
    ReportFormCall("OnDelete", Peer::FORMS.deleteEvent, data, formId);
}

template <typename Peer>
void FormProviderPeer<Peer>::OnCastTemptoNormal(const int64_t formId)
{
    ReportFormCall("OnCastTemptoNormal", FORM_EVENT, "OnCastTemptoNormal", formId);
}

template <typename Peer>
void FormProviderPeer<Peer>::OnUpdate(const int64_t formId)
{
    ReportFormCall("OnUpdate", FORM_EVENT, "OnUpdate", formId);
}

template <typename Peer>
void FormProviderPeer<Peer>::OnVisibilityChanged(const std::map<int64_t, int32_t> &)
{
    FORM_PROVIDER_LOGI("%{public}s start", "OnVisibilityChanged");
    const long now = Now();
    Report(FORM_EVENT, "OnVisibilityChanged");
    FORM_PROVIDER_LOGI("%{public}s end, current time: %{public}ld", "OnVisibilityChanged", now);
}

template <typename Peer>
void FormProviderPeer<Peer>::OnTriggerEvent(const int64_t formId, const std::string &message)
{
    FORM_PROVIDER_LOGI("%{public}s start", "OnTriggerEvent");
    const long now = Now();
    Report(FORM_EVENT, "OnTriggerEvent");
    FORM_PROVIDER_LOGI("%{public}s end, formId: %{public}lld, message: %{public}s,  current time: %{public}ld",
        "OnTriggerEvent", static_cast<long long>(formId), message.c_str(), now);
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // DORVANE_FORM_PROVIDER_PEER_H
