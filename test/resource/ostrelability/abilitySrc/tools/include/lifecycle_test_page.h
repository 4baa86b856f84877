// The lifecycle test page: one class template for every page of the
// page-lifecycle bundles that reports through the page-ability event helper.
// Each page class derives from LifecycleTestPage<ROW>, ROW being its
// constexpr description (LifecyclePage::Description); the template writes
// every step order once and the row picks among them.
//
// What every page does:
//  - OnStart reads "shouldReturn", "targetBundle" and "targetAbility" from
//    its want (before anything else), logs, subscribes the control events
//    (rows subscribing in OnStart), calls the base, sends the process-id
//    report (rows with a pid code), then its ":OnStart" report;
//  - OnActive logs, calls the base, takes the row's test step (chained
//    start, single start or none), asks for its own termination when its
//    name occurs in "shouldReturn", clears the three strings and reports
//    ":OnActive": only the first activation of an instance acts;
//  - OnStop logs, calls the base, unsubscribes, then reports ":OnStop";
//  - every other callback logs, calls the base and reports; OnBackground
//    sleeps the row's seconds between the base call and the report.
// A report is "resp_st_page_ability_callback" with the callback's running
// count as code and GetAbilityName() followed by the callback's word as data.
// Rows subscribing in Init override Init: it logs "<name>::Init", calls the
// base and subscribes, with the row's ":Init" report (its code drawn from
// the OnStart counter) before or after subscribing and its sleep after the
// report. Rows subscribing in OnStart have no Init of their own.
// Rows with path reporting send, after each report and after subscribing in
// Init, two reports with code 0: the name followed by every callback name so
// far, then by every state number so far (OnStart's come before its report
// in rows that say so).
//
// Logging: information level, the compiling bundle's label, the prefix
// "[<row's source>(<callback>):<line>] " and "<name>::<callback>", the start
// and stop lines spelled "onStart"/"onStop" unless the row says otherwise.
// Sleeps go through the platform's sleep clock.
#ifndef OSTREL_TOOLS_LIFECYCLE_TEST_PAGE_H
#define OSTREL_TOOLS_LIFECYCLE_TEST_PAGE_H

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "ability.h"
#include "app_log_wrapper.h"
#include "lifecycle_steps.h"
#include "page_log.h"
#include "page_registration.h"
#include "process_info.h"
#include "sleep_clock.h"
#include "stpageabilityevent.h"

namespace QOVA {
namespace AppExecFwk {
namespace LifecyclePage {

enum class SubscribeIn { INIT, START };
enum class InitReport { NONE, AFTER_SUBSCRIBING, BEFORE_SUBSCRIBING };
enum class Path { NONE, AFTER_EVERY_REPORT, ON_START_BEFORE_REPORT };
enum class Step { CHAINED, SINGLE, NONE };

// One page's row: Row(name, source, subscribeIn, step), then With... for
// what differs from none/0.
struct Description {
    constexpr Description(const char *pageName, const char *pageSource, SubscribeIn subscribe, Step testStep)
        : name(pageName), source(pageSource), subscribeIn(subscribe), step(testStep)
    {
    }

    const char *name;    // class name = registered name, used in log texts
    const char *source;  // the page's brief source name, in the log prefix
    SubscribeIn subscribeIn;
    Step step;
    InitReport initReport = InitReport::NONE;
    int initSleep = 0;  // seconds at the end of Init
    Path path = Path::NONE;
    int backgroundSleep = 0;  // seconds between the base OnBackground and its report
    std::optional<int> pidCode;  // code of the process-id report
    bool lowerOn = true;         // "onStart"/"onStop", else "OnStart"/"OnStop"

    constexpr Description WithInitReport(InitReport report, int sleepSeconds = 0) const
    {
        Description row = *this;
        row.initReport = report;
        row.initSleep = sleepSeconds;
        return row;
    }
    constexpr Description WithPath(Path where) const
    {
        Description row = *this;
        row.path = where;
        return row;
    }
    constexpr Description WithBackgroundSleep(int seconds) const
    {
        Description row = *this;
        row.backgroundSleep = seconds;
        return row;
    }
    constexpr Description WithPidCode(int code) const
    {
        Description row = *this;
        row.pidCode = code;
        return row;
    }
    constexpr Description WithUpperOn() const
    {
        Description row = *this;
        row.lowerOn = false;
        return row;
    }
};

constexpr Description Row(const char *name, const char *source, SubscribeIn subscribeIn, Step step)
{
    return Description(name, source, subscribeIn, step);
}

}  // namespace LifecyclePage

// Everything of a lifecycle test page but Init.
template <const LifecyclePage::Description &D>
class LifecyclePageBody : public Ability {
public:
    ~LifecyclePageBody() override = default;

    void OnStart(const AAFwk::Want &want) override
    {
        GetWantInfo(want);
        LogStep(__FUNCTION__, __LINE__, D.lowerOn ? "onStart" : "OnStart");
        if constexpr (D.subscribeIn == LifecyclePage::SubscribeIn::START) {
            Subscribe();
        }
        Ability::OnStart(want);
        if constexpr (D.pidCode.has_value()) {
            ReportPid();
        }
        if constexpr (D.path == LifecyclePage::Path::ON_START_BEFORE_REPORT) {
            SendPath("OnStart");
        }
        Report(pageAbilityEvent.GetOnStartCount(), PAGE_ABILITY_ON_START);
        if constexpr (D.path == LifecyclePage::Path::AFTER_EVERY_REPORT) {
            SendPath("OnStart");
        }
    }

    void OnStop() override
    {
        LogStep(__FUNCTION__, __LINE__, D.lowerOn ? "onStop" : "OnStop");
        Ability::OnStop();
        pageAbilityEvent.UnsubscribeEvent();
        Reported(pageAbilityEvent.GetOnStopCount(), PAGE_ABILITY_ON_STOP, "OnStop");
    }

    void OnActive() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnActive");
        Ability::OnActive();
        if constexpr (D.step == LifecyclePage::Step::CHAINED) {
            LifecycleSteps::StartChained(*this, shouldReturn, targetBundle, targetAbility);
        } else if constexpr (D.step == LifecyclePage::Step::SINGLE) {
            LifecycleSteps::StartSingle(*this, shouldReturn, targetBundle, targetAbility);
        }
        LifecycleSteps::TerminateIfNamed(*this, shouldReturn);
        Clear();
        Reported(pageAbilityEvent.GetOnActiveCount(), PAGE_ABILITY_ON_ACTIVE, "OnActive");
    }

    void OnInactive() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnInactive");
        Ability::OnInactive();
        Reported(pageAbilityEvent.GetOnInactiveCount(), PAGE_ABILITY_ON_INACTIVE, "OnInactive");
    }

    void OnForeground(const AAFwk::Want &want) override
    {
        LogStep(__FUNCTION__, __LINE__, "OnForeground");
        Ability::OnForeground(want);
        Reported(pageAbilityEvent.GetOnForegroundCount(), PAGE_ABILITY_ON_FOREGROUND, "OnForeground");
    }

    void OnBackground() override
    {
        LogStep(__FUNCTION__, __LINE__, "OnBackground");
        Ability::OnBackground();
        if constexpr (D.backgroundSleep > 0) {
            SleepClock::SleepFor(std::chrono::seconds(D.backgroundSleep));
        }
        Reported(pageAbilityEvent.GetOnBackgroundCount(), PAGE_ABILITY_ON_BACKGROUND, "OnBackground");
    }

    void OnNewWant(const AAFwk::Want &want) override
    {
        LogStep(__FUNCTION__, __LINE__, "OnNewWant");
        Ability::OnNewWant(want);
        Reported(pageAbilityEvent.GetOnNewWantCount(), PAGE_ABILITY_ON_NEW_WANT, "OnNewWant");
    }

    void GetWantInfo(const AAFwk::Want &want)
    {
        LifecycleSteps::ReadWantInfo(want, shouldReturn, targetBundle, targetAbility);
    }

    std::string Split(std::string &str, std::string separator)
    {
        return LifecycleSteps::Split(str, separator);
    }

    void Clear()
    {
        shouldReturn = "";
        targetBundle = "";
        targetAbility = "";
    }

    // Two reports with code 0: the name followed by the callback path, then
    // by the state numbers.
    void SendPath(const std::string &callBack)
    {
        const std::string path = pageAbilityEvent.GetCallBackPath(callBack);
        const std::string status = pageAbilityEvent.GetAbilityStatus(std::to_string(GetState()));
        STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY, 0, GetAbilityName() + path);
        STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY, 0, GetAbilityName() + status);
    }

protected:
    std::string shouldReturn;
    std::string targetBundle;
    std::string targetAbility;
    STPageAbilityEvent pageAbilityEvent;

    static void LogStep(const char *function, int line, const char *callback)
    {
        LogPageStep(QOVA_APP_LOG_LABEL, D.source, function, line, D.name, callback);
    }

    void Subscribe()
    {
        pageAbilityEvent.SubscribeEvent(PAGE_ABILITY_CONTROL_EVENTS, shared_from_this(),
            sptr<AAFwk::IAbilityConnection>());
    }

    void Report(const int &code, const std::string &word)
    {
        STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY, code, GetAbilityName() + word);
    }

    // The report, then the path reports where the row has them.
    void Reported(const int &code, const std::string &word, const char *callBack)
    {
        Report(code, word);
        if constexpr (D.path != LifecyclePage::Path::NONE) {
            SendPath(callBack);
        }
    }

    void ReportPid()
    {
        std::shared_ptr<ProcessInfo> info = GetProcessInfo();
        if (info == nullptr) {
            return;
        }
        const int code = *D.pidCode;
        STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY_PID, code, std::to_string(info->GetPid()));
    }
};

// The page class template: rows subscribing in OnStart have no Init of
// their own; rows subscribing in Init override it.
template <const LifecyclePage::Description &D, bool IN_INIT = D.subscribeIn == LifecyclePage::SubscribeIn::INIT>
class LifecycleTestPage : public LifecyclePageBody<D> {};

template <const LifecyclePage::Description &D>
class LifecycleTestPage<D, true> : public LifecyclePageBody<D> {
public:
    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override
    {
        this->LogStep(__FUNCTION__, __LINE__, "Init");
        Ability::Init(abilityInfo, application, handler, token);
        if constexpr (D.initReport == LifecyclePage::InitReport::BEFORE_SUBSCRIBING) {
            this->Report(this->pageAbilityEvent.GetOnStartCount(), PAGE_ABILITY_INIT);
        }
        this->Subscribe();
        if constexpr (D.initReport == LifecyclePage::InitReport::AFTER_SUBSCRIBING) {
            this->Report(this->pageAbilityEvent.GetOnStartCount(), PAGE_ABILITY_INIT);
        }
        if constexpr (D.path != LifecyclePage::Path::NONE) {
            this->SendPath("Init");
        }
        if constexpr (D.initSleep > 0) {
            SleepClock::SleepFor(std::chrono::seconds(D.initSleep));
        }
    }
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_TOOLS_LIFECYCLE_TEST_PAGE_H
