// The visibility pages: one class template for the six pages of the two
// visibility bundles, each page a description row (VisibilityPage::
// Description). The pages start the chains of the typed target step
// (typed_target_step.h) on their first activation and report every
// lifecycle callback with its count through the page-ability event helper.
//
// What every page does (the row picks among the forms):
//  - Init: rows set up in Init log "<name>::Init", call the base, then make
//    their connection callback `stub` and subscribe the control events with
//    it, sending ":Init" (code 0) after subscribing, or before making the
//    callback (the want-agent pages: a control event answering ":Init" may
//    then be lost). Rows set up in OnStart have no Init of their own.
//  - OnStart reads "type", "targetBundle" and "targetAbility" from its want
//    (before the log line), logs "<name>::onStart", makes `stub` and
//    subscribes (rows set up in OnStart: each OnStart replaces the callback),
//    calls the base and reports ":OnStart".
//  - OnActive logs, calls the base (twice in the row that says so), runs the
//    step and reports ":OnActive": "Page" starts the want (Ability::
//    StartAbility, or AbilityContext::StartAbility(want, 1) by the row),
//    "Service" connects with `stub` (nothing when it is null), "Data" inserts
//    into the data ability; the want-agent rows add "DataRelease" (their row
//    saying so: "Data", then the helper is released) and the two trigger
//    kinds ("TriggerWantAgentPageAbility": an agent starting the want,
//    "TriggerWantAgentServiceAbility": one starting it as a service).
//  - OnStop logs "<name>::onStop", calls the base, unsubscribes, reports.
//  - OnInactive, OnForeground, OnBackground, OnNewWant log, call the base and
//    report; no callback sleeps.
// A report is "resp_st_page_ability_callback" with the callback's running
// count and the ability's name followed by the callback's word; the
// want-agent pages also publish ":GetWantAgentFail" (code 0, no name) when
// they get no agent, and their completion callback ":TriggerWantAgentSuccess"
// (code 0, no name) when a trigger's start was carried out.
//
// PendingWantCallback: one made per trigger and held by the platform only.
// It reports the success only for a result of 0; another result (a start
// that failed) is only logged, "PendingWantCallback::OnSendFinished:
// resultCode = <n>", so the driver sees it as a trigger the platform never
// completed.
#ifndef OSTREL_TOOLS_VISIBILITY_PAGE_H
#define OSTREL_TOOLS_VISIBILITY_PAGE_H

#include <memory>
#include <string>
#include <vector>

#include "ability.h"
#include "app_log_wrapper.h"
#include "completed_callback.h"
#include "page_log.h"
#include "page_registration.h"
#include "stpageabilityevent.h"
#include "typed_target_step.h"
#include "want_agent_helper.h"

namespace QOVA {
namespace AppExecFwk {

class PendingWantCallback : public Notification::WantAgent::CompletedCallback {
public:
    ~PendingWantCallback() override = default;
    void OnSendFinished(const AAFwk::Want &, int resultCode, const std::string &, const AAFwk::WantParams &) override
    {
        if (resultCode != ERR_OK) {
            APP_LOGI("PendingWantCallback::OnSendFinished:resultCode = %{public}d", resultCode);
            return;
        }
        STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY, 0, WANT_AGENT_TRIGGER_SUCCESS);
    }
};

namespace VisibilityPage {

// Where the page makes its connection callback and subscribes.
enum class Setup {
    INIT,                    // in Init, ":Init" after subscribing
    INIT_REPORT_FIRST,       // in Init, ":Init" before the callback and the subscription
    ON_START,                // in OnStart, no ":Init"
};
// How "Page" targets are started.
enum class PageStart { ABILITY, CONTEXT_WITH_CODE };

constexpr const char *DATA_RELEASE = "DataRelease";
constexpr const char *TRIGGER_PAGE = "TriggerWantAgentPageAbility";
constexpr const char *TRIGGER_SERVICE = "TriggerWantAgentServiceAbility";
// The request code of the context start, and the want agents' flags.
constexpr int CONTEXT_REQUEST_CODE = 1;
constexpr int WANT_AGENT_FLAGS = 3;

struct Description {
    const char *name;    // class name = registered name, used in log texts
    const char *source;  // the page's brief source name, in the log prefix
    Setup setup;
    PageStart pageStart;
    bool wantAgents;     // the two trigger kinds
    bool dataRelease;    // the kind "DataRelease"
    int activeCalls;     // base OnActive calls
};

}  // namespace VisibilityPage

// Everything of a visibility page but Init.
template <const VisibilityPage::Description &D>
class VisibilityPageBody : public TypedTargetAbility {
public:
    ~VisibilityPageBody() override = default;

    void OnStart(const AAFwk::Want &want) override
    {
        GetWantInfo(want);
        Log(__FUNCTION__, __LINE__, "onStart");
        if constexpr (D.setup == VisibilityPage::Setup::ON_START) {
            Subscribe();
        }
        Ability::OnStart(want);
        Report(pageAbilityEvent.GetOnStartCount(), PAGE_ABILITY_ON_START);
    }

    void OnStop() override
    {
        Log(__FUNCTION__, __LINE__, "onStop");
        Ability::OnStop();
        pageAbilityEvent.UnsubscribeEvent();
        Report(pageAbilityEvent.GetOnStopCount(), PAGE_ABILITY_ON_STOP);
    }

    void OnActive() override
    {
        Log(__FUNCTION__, __LINE__, "OnActive");
        for (int call = 0; call < D.activeCalls; ++call) {
            Ability::OnActive();
        }
        RunTypedTargetStep([this](const std::string &kind, const std::string &bundle, const std::string &ability,
                               const AAFwk::Want &want) { Act(kind, bundle, ability, want); });
        Report(pageAbilityEvent.GetOnActiveCount(), PAGE_ABILITY_ON_ACTIVE);
    }

    void OnInactive() override
    {
        Log(__FUNCTION__, __LINE__, "OnInactive");
        Ability::OnInactive();
        Report(pageAbilityEvent.GetOnInactiveCount(), PAGE_ABILITY_ON_INACTIVE);
    }

    void OnForeground(const AAFwk::Want &want) override
    {
        Log(__FUNCTION__, __LINE__, "OnForeground");
        Ability::OnForeground(want);
        Report(pageAbilityEvent.GetOnForegroundCount(), PAGE_ABILITY_ON_FOREGROUND);
    }

    void OnBackground() override
    {
        Log(__FUNCTION__, __LINE__, "OnBackground");
        Ability::OnBackground();
        Report(pageAbilityEvent.GetOnBackgroundCount(), PAGE_ABILITY_ON_BACKGROUND);
    }

    void OnNewWant(const AAFwk::Want &want) override
    {
        Log(__FUNCTION__, __LINE__, "OnNewWant");
        Ability::OnNewWant(want);
        Report(pageAbilityEvent.GetOnNewWantCount(), PAGE_ABILITY_ON_NEW_WANT);
    }

    // An agent for `want` of the operation type, triggered once; no agent:
    // ":GetWantAgentFail". `kind` is not used. The page keeps neither the
    // agent nor the callback.
    void GetAndTriggerWantAgent(std::string kind, AAFwk::Want want,
        Notification::WantAgent::WantAgentConstant::OperationType operationType)
    {
        using namespace Notification::WantAgent;
        (void)kind;
        std::vector<std::shared_ptr<AAFwk::Want>> wants = {std::make_shared<AAFwk::Want>(want)};
        WantAgentInfo info(0, operationType, static_cast<WantAgentConstant::Flags>(VisibilityPage::WANT_AGENT_FLAGS),
            wants, nullptr);
        Log(__FUNCTION__, __LINE__, "StartOtherAbility()");
        std::shared_ptr<WantAgent> agent = WantAgentHelper::GetWantAgent(GetContext(), info);
        if (agent == nullptr) {
            STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY, 0, WANT_AGENT_GET_FAIL);
            Log(__FUNCTION__, __LINE__, "StartOtherAbility():GetWantAgent is nullptr.");
            return;
        }
        WantAgentHelper::TriggerWantAgent(GetContext(), agent, std::make_shared<PendingWantCallback>(),
            TriggerInfo());
        Log(__FUNCTION__, __LINE__, "StartOtherAbility():WantAgentHelper::TriggerWantAgent end.");
    }

protected:
    sptr<AbilityConnectCallback> stub;
    STPageAbilityEvent pageAbilityEvent;

    static void Log(const char *function, int line, const char *callback)
    {
        LogPageStep(QOVA_APP_LOG_LABEL, D.source, function, line, D.name, callback);
    }

    // A new callback into `stub` (the earlier one loses this reference),
    // then the control events with it.
    void Subscribe()
    {
        stub = TypedTargetStep::NewConnectCallback();
        pageAbilityEvent.SubscribeEvent(PAGE_ABILITY_CONTROL_EVENTS, shared_from_this(), stub);
    }

private:
    void Act(const std::string &kind, const std::string &bundle, const std::string &ability, const AAFwk::Want &want)
    {
        using Notification::WantAgent::WantAgentConstant;
        if (kind == TypedTargetStep::PAGE) {
            if constexpr (D.pageStart == VisibilityPage::PageStart::CONTEXT_WITH_CODE) {
                AbilityContext::StartAbility(want, VisibilityPage::CONTEXT_REQUEST_CODE);
            } else {
                StartAbility(want);
            }
        } else if (kind == TypedTargetStep::SERVICE) {
            if (stub != nullptr) {
                ConnectAbility(want, stub);
            }
        } else if (kind == TypedTargetStep::DATA) {
            TypedTargetStep::InsertData(*this, bundle, ability, false);
        } else if (D.dataRelease && kind == VisibilityPage::DATA_RELEASE) {
            TypedTargetStep::InsertData(*this, bundle, ability, true);
        } else if (D.wantAgents && kind == VisibilityPage::TRIGGER_PAGE) {
            GetAndTriggerWantAgent(kind, want, WantAgentConstant::OperationType::START_ABILITY);
        } else if (D.wantAgents && kind == VisibilityPage::TRIGGER_SERVICE) {
            GetAndTriggerWantAgent(kind, want, WantAgentConstant::OperationType::START_SERVICE);
        }
    }
};

// The page class template: rows set up in OnStart have no Init of their
// own; rows set up in Init override it.
template <const VisibilityPage::Description &D, bool IN_INIT = D.setup != VisibilityPage::Setup::ON_START>
class VisibilityPageAbility : public VisibilityPageBody<D> {};

template <const VisibilityPage::Description &D>
class VisibilityPageAbility<D, true> : public VisibilityPageBody<D> {
public:
    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override
    {
        this->Log(__FUNCTION__, __LINE__, "Init");
        Ability::Init(abilityInfo, application, handler, token);
        if constexpr (D.setup == VisibilityPage::Setup::INIT_REPORT_FIRST) {
            this->Report(0, PAGE_ABILITY_INIT);
        }
        this->Subscribe();
        if constexpr (D.setup == VisibilityPage::Setup::INIT) {
            this->Report(0, PAGE_ABILITY_INIT);
        }
    }
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_TOOLS_VISIBILITY_PAGE_H
