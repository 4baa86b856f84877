// The diagnostics service: one class template for both services of the
// diagnostics bundle. Each service class derives from DfxServiceAbility<ROW>,
// ROW being its constexpr description: its name, its brief source name and
// the callback that sleeps.
//
// Every callback logs "<name>::<callback>" (information level, the bundle's
// label, prefix "[<row's source>(<callback>):<line>] "), calls the base and
// reports: "resp_st_page_ability_callback" with the callback's running count
// (the page-ability event helper's counter) as code and GetAbilityName()
// followed by the callback's word as data. Besides:
//  - OnStart subscribes the control events, with no connection callback,
//    before the base call;
//  - OnStop unsubscribes after the base call and reports after that;
//  - OnConnect returns what the base returned;
//  - the row's sleeping callback (OnConnect or OnDisconnect) sleeps 500 ms
//    through the platform's sleep clock after its report, so the driver has
//    the report at once and the platform sees the callback return later.
// OnForeground is not overridden. The destructor does not unsubscribe.
#ifndef OSTRELDFX_DFX_SERVICE_ABILITY_H
#define OSTRELDFX_DFX_SERVICE_ABILITY_H

#include <chrono>
#include <memory>
#include <string>

#include "ability.h"
#include "app_log_wrapper.h"
#include "page_log.h"
#include "page_registration.h"
#include "sleep_clock.h"
#include "stpageabilityevent.h"

namespace QOVA {
namespace AppExecFwk {
namespace DfxService {

enum class SleepIn { CONNECT, DISCONNECT };

struct Description {
    const char *name;    // class name = registered name, used in log texts
    const char *source;  // the service's brief source name, in the log prefix
    SleepIn sleepIn;
};

constexpr std::chrono::milliseconds DELAY{500};

}  // namespace DfxService

template <const DfxService::Description &D>
class DfxServiceAbility : public Ability {
public:
    ~DfxServiceAbility() override = default;

    void OnStart(const AAFwk::Want &want) override
    {
        LogStep(__FUNCTION__, __LINE__, "OnStart");
        pageAbilityEvent.SubscribeEvent(PAGE_ABILITY_CONTROL_EVENTS, shared_from_this(),
            sptr<AAFwk::IAbilityConnection>());
        Ability::OnStart(want);
        Report(pageAbilityEvent.GetOnStartCount(), PAGE_ABILITY_ON_START);
    }

    void OnStop() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnStop");
        Ability::OnStop();
        pageAbilityEvent.UnsubscribeEvent();
        Report(pageAbilityEvent.GetOnStopCount(), PAGE_ABILITY_ON_STOP);
    }

    void OnActive() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnActive");
        Ability::OnActive();
        Report(pageAbilityEvent.GetOnActiveCount(), PAGE_ABILITY_ON_ACTIVE);
    }

    void OnInactive() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnInactive");
        Ability::OnInactive();
        Report(pageAbilityEvent.GetOnInactiveCount(), PAGE_ABILITY_ON_INACTIVE);
    }

    void OnBackground() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnBackground");
        Ability::OnBackground();
        Report(pageAbilityEvent.GetOnBackgroundCount(), PAGE_ABILITY_ON_BACKGROUND);
    }

    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override
    {
        LogStep(__FUNCTION__, __LINE__, "OnConnect");
        sptr<IRemoteObject> remote = Ability::OnConnect(want);
        Report(pageAbilityEvent.GetOnConnectCount(), PAGE_ABILITY_ON_CONNECT);
        if constexpr (D.sleepIn == DfxService::SleepIn::CONNECT) {
            SleepClock::SleepFor(DfxService::DELAY);
        }
        return remote;
    }

    void OnDisconnect(const AAFwk::Want &want) override
    {
        LogStep(__FUNCTION__, __LINE__, "OnDisconnect");
        Ability::OnDisconnect(want);
        Report(pageAbilityEvent.GetOnDisconnectCount(), PAGE_ABILITY_ON_DISCONNECT);
        if constexpr (D.sleepIn == DfxService::SleepIn::DISCONNECT) {
            SleepClock::SleepFor(DfxService::DELAY);
        }
    }

    void OnNewWant(const AAFwk::Want &want) override
    {
        LogStep(__FUNCTION__, __LINE__, "OnNewWant");
        Ability::OnNewWant(want);
        Report(pageAbilityEvent.GetOnNewWantCount(), PAGE_ABILITY_ON_NEW_WANT);
    }

    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override
    {
        LogStep(__FUNCTION__, __LINE__, "OnCommand");
        Ability::OnCommand(want, restart, startId);
        Report(pageAbilityEvent.GetOnCommandCount(), PAGE_ABILITY_ON_COMMAND);
    }

protected:
    STPageAbilityEvent pageAbilityEvent;

private:
    static void LogStep(const char *function, int line, const char *callback)
    {
        LogPageStep(QOVA_APP_LOG_LABEL, D.source, function, line, D.name, callback);
    }

    void Report(const int &code, const std::string &word)
    {
        STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY, code, GetAbilityName() + word);
    }
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELDFX_DFX_SERVICE_ABILITY_H
