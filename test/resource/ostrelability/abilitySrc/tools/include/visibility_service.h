// The visibility services: one class template for VantisseService and its
// invisible twin VantisseServiceA1, each a description row.
//
// Every callback logs "<name>::<Callback>" (a capital "On" throughout), calls
// the base and reports through the page-ability event helper (the
// callback's running count; the ability's name and the callback's word).
// OnStart subscribes the control events before the base call, with no
// connection callback, so "requ_disconnect_service" finds none; OnStop
// unsubscribes after the base and reports after that. OnConnect reads
// "type", "targetBundle" and "targetAbility" from the connect want and runs
// the typed target step (typed_target_step.h) before its report: "Page"
// starts the want, "Service" connects with a new AbilityConnectCallback
// held only for the call (a null one when it cannot be allocated: the
// platform refuses it), "Data" inserts into the data ability. It returns
// the base's remote object. The start and command wants are not read.
#ifndef OSTREL_TOOLS_VISIBILITY_SERVICE_H
#define OSTREL_TOOLS_VISIBILITY_SERVICE_H

#include <memory>
#include <string>

#include "ability.h"
#include "app_log_wrapper.h"
#include "page_log.h"
#include "page_registration.h"
#include "stpageabilityevent.h"
#include "typed_target_step.h"

namespace QOVA {
namespace AppExecFwk {
namespace VisibilityService {

struct Description {
    const char *name;    // class name = registered name, used in log texts
    const char *source;  // the service's brief source name, in the log prefix
};

}  // namespace VisibilityService

template <const VisibilityService::Description &D>
class VisibilityServiceAbility : public TypedTargetAbility {
public:
    ~VisibilityServiceAbility() override = default;

    void OnStart(const AAFwk::Want &want) override
    {
        Log(__FUNCTION__, __LINE__, "OnStart");
        pageAbilityEvent.SubscribeEvent(PAGE_ABILITY_CONTROL_EVENTS, shared_from_this(),
            sptr<AAFwk::IAbilityConnection>());
        Ability::OnStart(want);
        Report(pageAbilityEvent.GetOnStartCount(), PAGE_ABILITY_ON_START);
    }

    void OnStop() override
    {
        Log(__FUNCTION__, __LINE__, "OnStop");
        Ability::OnStop();
        pageAbilityEvent.UnsubscribeEvent();
        Report(pageAbilityEvent.GetOnStopCount(), PAGE_ABILITY_ON_STOP);
    }

    void OnActive() override
    {
        Log(__FUNCTION__, __LINE__, "OnActive");
        Ability::OnActive();
        Report(pageAbilityEvent.GetOnActiveCount(), PAGE_ABILITY_ON_ACTIVE);
    }

    void OnInactive() override
    {
        Log(__FUNCTION__, __LINE__, "OnInactive");
        Ability::OnInactive();
        Report(pageAbilityEvent.GetOnInactiveCount(), PAGE_ABILITY_ON_INACTIVE);
    }

    void OnBackground() override
    {
        Log(__FUNCTION__, __LINE__, "OnBackground");
        Ability::OnBackground();
        Report(pageAbilityEvent.GetOnBackgroundCount(), PAGE_ABILITY_ON_BACKGROUND);
    }

    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override
    {
        Log(__FUNCTION__, __LINE__, "OnConnect");
        sptr<IRemoteObject> result = Ability::OnConnect(want);
        GetWantInfo(want);
        RunTypedTargetStep([this](const std::string &kind, const std::string &bundle, const std::string &ability,
                               const AAFwk::Want &target) { Act(kind, bundle, ability, target); });
        Report(pageAbilityEvent.GetOnConnectCount(), PAGE_ABILITY_ON_CONNECT);
        return result;
    }

    void OnDisconnect(const AAFwk::Want &want) override
    {
        Log(__FUNCTION__, __LINE__, "OnDisconnect");
        Ability::OnDisconnect(want);
        Report(pageAbilityEvent.GetOnDisconnectCount(), PAGE_ABILITY_ON_DISCONNECT);
    }

    void OnNewWant(const AAFwk::Want &want) override
    {
        Log(__FUNCTION__, __LINE__, "OnNewWant");
        Ability::OnNewWant(want);
        Report(pageAbilityEvent.GetOnNewWantCount(), PAGE_ABILITY_ON_NEW_WANT);
    }

    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override
    {
        Log(__FUNCTION__, __LINE__, "OnCommand");
        Ability::OnCommand(want, restart, startId);
        Report(pageAbilityEvent.GetOnCommandCount(), PAGE_ABILITY_ON_COMMAND);
    }

protected:
    STPageAbilityEvent pageAbilityEvent;

private:
    static void Log(const char *function, int line, const char *callback)
    {
        LogPageStep(QOVA_APP_LOG_LABEL, D.source, function, line, D.name, callback);
    }

    void Act(const std::string &kind, const std::string &bundle, const std::string &ability, const AAFwk::Want &want)
    {
        if (kind == TypedTargetStep::PAGE) {
            StartAbility(want);
        } else if (kind == TypedTargetStep::SERVICE) {
            // Held for this call only: the platform keeps the connection.
            sptr<AbilityConnectCallback> callback = TypedTargetStep::NewConnectCallback();
            ConnectAbility(want, callback);
        } else if (kind == TypedTargetStep::DATA) {
            TypedTargetStep::InsertData(*this, bundle, ability, false);
        }
    }
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_TOOLS_VISIBILITY_SERVICE_H
