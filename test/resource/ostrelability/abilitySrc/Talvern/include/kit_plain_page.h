// The shape the pages of the small kit bundles share (kit A and kit B, the
// append bundles): a case table filled by the page's constructor, a plain
// command subscriber holding the one key "Ability", and a lifecycle report
// on one event with one code after every callback.
//
// A page is `class MainAbility : public KitPlainPage<MainAbility>`, built
// with its names (KitPageNames) and filling `mapStKitFunc_` in its
// constructor; its subscriber is `KitPlainSubscriber<MainAbility>`, named in
// the log lines by `subscriberName` ("FirstEventSubscriber", ...).
//
// Contract:
// - OnStart subscribes, calls the base, then reports "onStart" (lower-case
//   o). OnStop calls the base, unsubscribes, then reports "OnStop". OnActive,
//   OnInactive, OnForeground and OnBackground call the base, then report
//   their name. Every callback logs "<ability>::<callback>" first; Init only
//   logs and forwards. Reports go through TestUtils::PublishEvent on
//   `lifecycleEvent` with `lifecycleCode`; their results are not looked at.
// - SubscribeEvent subscribes a new subscriber to `requestEvent` alone
//   (priority 1), its back pointer set before the subscription is made. A
//   subscriber held from an earlier call is unsubscribed first, so one page
//   never answers a command twice.
// - The subscriber logs the event's action, data and code, then parses the
//   data with ParsePlainCommand: a command it runs calls TestAbility of the
//   page; a rejected one (an unknown key, an index that is no decimal number
//   or lies outside the int range) logs "OnReceiveEvent: CommonEventData
//   error(<data>)" and runs nothing; anything else is dropped silently.
// - TestAbility logs "<ability>::TestAbility" and runs the case the table
//   holds at (interface index, case index), if any.
// - The destructor unsubscribes the held subscriber once more (none when
//   OnStart never ran).
//
// Ownership and threads: the page owns its subscriber; the subscriber's back
// pointer is not owning. It stays valid for every delivery because OnStop
// unsubscribes before the page is destroyed and unsubscribing waits for a
// delivery in flight. Lifecycle callbacks run on the page's main thread,
// commands on the subscriber's delivery thread; neither takes a lock, and the
// case table is only read after construction.
#ifndef TALVERN_KIT_PLAIN_PAGE_H
#define TALVERN_KIT_PLAIN_PAGE_H

#include <memory>
#include <string>
#include <utility>

#include "ability.h"
#include "app_log_wrapper.h"
#include "common_event_manager.h"
#include "kit_command.h"
#include "kit_terminating_subscriber.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {

// What one page is called and where it reports.
struct KitPageNames {
    std::string abilityName;     // in its log lines
    std::string subscriberName;  // in its subscriber's log lines
    std::string requestEvent;
    std::string lifecycleEvent;
    int lifecycleCode = 0;
};

template <typename AbilityT>
class KitPlainSubscriber : public EventFwk::CommonEventSubscriber {
public:
    KitPlainSubscriber(const EventFwk::CommonEventSubscribeInfo &info, std::string name, std::string requestEvent)
        : CommonEventSubscriber(info), name_(std::move(name)), requestEvent_(std::move(requestEvent))
    {
        mapTestFunc_ = {
            {"Ability", [this](int apiIndex, int caseIndex, int code) {
                 ability_->TestAbility(apiIndex, caseIndex, code);
             }},
        };
    }

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override
    {
        const std::string action = data.GetWant().GetAction();
        APP_LOGI("%{public}s::OnReceiveEvent:event=%{public}s", name_.c_str(), action.c_str());
        APP_LOGI("%{public}s::OnReceiveEvent:data=%{public}s", name_.c_str(), data.GetData().c_str());
        APP_LOGI("%{public}s::OnReceiveEvent:code=%{public}d", name_.c_str(), data.GetCode());
        KitCommand command = ParsePlainCommand(action, requestEvent_, data.GetData(), mapTestFunc_);
        if (command.kind == KitCommand::Kind::RUN) {
            (*command.handler)(command.apiIndex, command.caseIndex, data.GetCode());
        } else if (command.kind == KitCommand::Kind::REJECTED) {
            APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
        }
    }

    // The page's back pointer (`mainAbility_`, `secondAbility_`): not owned,
    // set by the page before the subscription is made.
    AbilityT *ability_ = nullptr;

private:
    std::string name_;
    std::string requestEvent_;
    KitHandlerMap mapTestFunc_;
};

template <typename Derived>
class KitPlainPage : public Ability {
public:
    using Subscriber = KitPlainSubscriber<Derived>;

    ~KitPlainPage() override
    {
        if (subscriber_ != nullptr) {
            EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
        }
    }

    void SubscribeEvent()
    {
        if (subscriber_ != nullptr) {
            EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
        }
        subscriber_ = std::make_shared<Subscriber>(
            KitSubscribeInfo({names_.requestEvent}), names_.subscriberName, names_.requestEvent);
        subscriber_->ability_ = static_cast<Derived *>(this);
        EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
    }

    void TestAbility(int apiIndex, int caseIndex, int code)
    {
        APP_LOGI("%{public}s::TestAbility", names_.abilityName.c_str());
        RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code);
    }

protected:
    explicit KitPlainPage(KitPageNames names) : names_(std::move(names)) {}

    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override
    {
        APP_LOGI("%{public}s::Init", names_.abilityName.c_str());
        Ability::Init(abilityInfo, application, handler, token);
    }

    void OnStart(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s::OnStart", names_.abilityName.c_str());
        SubscribeEvent();
        Ability::OnStart(want);
        ReportLifecycle("onStart");
    }

    void OnStop() override
    {
        APP_LOGI("%{public}s::OnStop", names_.abilityName.c_str());
        Ability::OnStop();
        EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
        ReportLifecycle("OnStop");
    }

    void OnActive() override
    {
        APP_LOGI("%{public}s::OnActive", names_.abilityName.c_str());
        Ability::OnActive();
        ReportLifecycle("OnActive");
    }

    void OnInactive() override
    {
        APP_LOGI("%{public}s::OnInactive", names_.abilityName.c_str());
        Ability::OnInactive();
        ReportLifecycle("OnInactive");
    }

    void OnForeground(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s::OnForeground", names_.abilityName.c_str());
        Ability::OnForeground(want);
        ReportLifecycle("OnForeground");
    }

    void OnBackground() override
    {
        APP_LOGI("%{public}s::OnBackground", names_.abilityName.c_str());
        Ability::OnBackground();
        ReportLifecycle("OnBackground");
    }

    // `word` on the page's lifecycle event with its lifecycle code.
    void ReportLifecycle(const std::string &word) const
    {
        TestUtils::PublishEvent(names_.lifecycleEvent, names_.lifecycleCode, word);
    }

    const KitPageNames &Names() const { return names_; }

    KitCaseTable mapStKitFunc_;
    std::shared_ptr<Subscriber> subscriber_;

private:
    KitPageNames names_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_PLAIN_PAGE_H
