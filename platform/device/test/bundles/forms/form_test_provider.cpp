// The form tests' provider (form_test_events.h).
#include <new>
#include <string>

#include "ability.h"
#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "common_event_manager.h"
#include "event_handler.h"
#include "form_constants.h"
#include "form_provider_client.h"
#include "form_test_events.h"
#include "sleep_clock.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// Reports each form callback through Report, which adds the thread. The start parameters read in
// OnCommand decide whether it sleeps or calls its own client.
class FormTestProvider : public Ability {
public:
    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override
    {
        Ability::OnCommand(want, restart, startId);
        if (want.HasParameter("sleep")) {
            SleepClock::SleepFor(std::chrono::seconds(1));
        }
        // Set anew by each command, so a start without the parameter turns the sleep off again. It
        // comes before the self call, whose OnUpdate already obeys it.
        sleepInUpdate_ = want.HasParameter("sleepInUpdate");
        if (want.HasParameter("selfCall")) {
            sptr<FormProviderClient> client = new FormProviderClient();
            // Locking the weak pointer gives an empty owner, not an exception, if no shared
            // pointer holds this object.
            client->SetOwner(weak_from_this().lock());
            // Reset just before the call, so a count of 1 right after it means that OnUpdate ran
            // inside NotifyUpdate. A count still at 0 is reported as "queued".
            updates_ = 0;
            ErrCode result = client->NotifyUpdate(42);
            Report("selfCall " + std::to_string(result) + (updates_ == 1 ? " nested" : " queued"));
        }
    }

    sptr<IRemoteObject> OnConnect(const AAFwk::Want &) override
    {
        sptr<FormProviderClient> client = new (std::nothrow) FormProviderClient();
        if (client == nullptr) {
            return nullptr;
        }
        client->SetOwner(weak_from_this().lock());
        // Counted only once a client exists, so a failed allocation neither reports nor uses up a
        // number.
        Report("OnConnect " + std::to_string(++connects_));
        return client;
    }

    FormProviderInfo OnCreate(const AAFwk::Want &want) override
    {
        // Asked apart from the value, so that a missing identity can be told from an empty one.
        const bool given = want.HasParameter(Constants::PARAM_FORM_IDENTITY_KEY);
        Report("OnCreate " + (given ? want.GetStringParam(Constants::PARAM_FORM_IDENTITY_KEY) : "(none)"));
        const bool bad = want.GetStringParam(Constants::PARAM_FORM_NAME_KEY) == "OtherForm";
        FormProviderInfo info;
        info.SetFormData(FormProviderData(std::string(bad ? "not json" : R"({"n":1})")));
        return info;
    }

    void OnUpdate(const int64_t formId) override
    {
        // Counted before the sleep, while the report below comes after it.
        ++updates_;
        if (sleepInUpdate_) {
            SleepClock::SleepFor(std::chrono::seconds(1));
        }
        Report("OnUpdate " + std::to_string(formId));
    }

    void OnDelete(const int64_t formId) override { Report("OnDelete " + std::to_string(formId)); }

    void OnCastTemptoNormal(const int64_t formId) override
    {
        Report("OnCastTemptoNormal " + std::to_string(formId));
    }

    void OnTriggerEvent(const int64_t formId, const std::string &message) override
    {
        Report("OnTriggerEvent " + std::to_string(formId) + " " + message);
    }

    void OnVisibilityChanged(const std::map<int64_t, int32_t> &formEventsMap) override
    {
        // The map is ordered by form id: {7: 1, 9: 0} gives "7=1,9=0". The comma is added only
        // once there is an entry before it.
        std::string entries;
        for (const auto &entry : formEventsMap) {
            entries += (entries.empty() ? "" : ",") + std::to_string(entry.first) + "=" +
                std::to_string(entry.second);
        }
        Report("OnVisibilityChanged " + entries);
    }

private:
    // Publishes "<what> <main|other>".
    void Report(const std::string &what)
    {
        auto handler = GetPlatformPart()->GetHandler();
        // Without a handler the thread counts as "other", even if the current one is empty too.
        const bool main = handler && EventHandler::Current() == handler;
        const std::string data = what + (main ? " main" : " other");
        APP_LOGI("FormTestProvider %{public}s", data.c_str());
        AAFwk::Want want;
        want.SetAction(FORM_PROVIDER_REPORT);
        EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, 0, data));
    }

    // Belongs to the instance, so a newly created provider starts again at 1.
    int connects_ = 0;
    bool sleepInUpdate_ = false;
    int updates_ = 0;
};

// Runs at library load, so that the loader already knows the name when the ability is wanted.
__attribute__((constructor)) void RegisterFormTestProvider()
{
    AbilityLoader::GetInstance().RegisterAbility("FormTestProvider",
        [] { return new (std::nothrow) FormTestProvider(); });
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
