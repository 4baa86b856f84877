// What the abilities of the small kit bundles share (kit A and B, append,
// configuration update): one subscriber to at most one request event, held
// from OnStart to OnStop, and a report on one lifecycle event with one code
// from every lifecycle callback.
//
// A bundle uses it through KitPlainAbility (kit_plain_ability.h) or the
// configuration bundles' TrailAbility; each says what its subscriber is
// (MakeSubscriber) and what a callback reports (LifecycleReport).
//
// Contract:
// - Each callback logs "<ability>::<callback>", calls the base with the
//   same arguments, then publishes LifecycleReport(<callback>) through
//   TestUtils::PublishEvent on `lifecycleEvent` with `lifecycleCode`; the
//   publish's result is not looked at. OnStart subscribes before the base
//   call; OnStop unsubscribes after it. Init only logs and forwards.
// - SubscribeEvent unsubscribes a subscriber held from an earlier call (so
//   one ability never receives a command twice), makes a new one whose back
//   pointer is set, and subscribes it.
// - The destructor unsubscribes the held subscriber once more (none when
//   OnStart never ran).
//
// Ownership and threads: the ability owns its subscriber; the subscriber's
// back pointer is not owning. It stays valid for every delivery because
// OnStop unsubscribes before the ability is destroyed and unsubscribing
// waits for a delivery in flight. Lifecycle callbacks run on the ability's
// main thread, commands on the subscriber's delivery thread; neither takes a
// lock.
#ifndef TALVERN_KIT_REPORTING_ABILITY_H
#define TALVERN_KIT_REPORTING_ABILITY_H

#include <memory>
#include <string>
#include <utility>

#include "ability.h"
#include "app_log_wrapper.h"
#include "common_event_manager.h"
#include "test_utils.h"

// The three receipt lines of a subscriber named `name` (a std::string) for
// `data`. A macro so that they carry the subscriber's own function.
#define KIT_LOG_RECEIVED(name, data)                                                                         \
    do {                                                                                                     \
        APP_LOGI("%{public}s::OnReceiveEvent:event=%{public}s", (name).c_str(),                              \
            (data).GetWant().GetAction().c_str());                                                           \
        APP_LOGI("%{public}s::OnReceiveEvent:data=%{public}s", (name).c_str(), (data).GetData().c_str());    \
        APP_LOGI("%{public}s::OnReceiveEvent:code=%{public}d", (name).c_str(), (data).GetCode());            \
    } while (0)

namespace QOVA {
namespace AppExecFwk {

// What one ability is called and where it reports.
struct KitAbilityNames {
    std::string abilityName;     // in its log lines
    std::string subscriberName;  // in its subscriber's log lines
    std::string requestEvent;    // empty: subscribed to no event
    std::string lifecycleEvent;
    int lifecycleCode = 0;
};

template <typename SubscriberT>
class KitReportingAbility : public Ability {
public:
    ~KitReportingAbility() override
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
        subscriber_ = MakeSubscriber();
        EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
    }

protected:
    explicit KitReportingAbility(KitAbilityNames names) : names_(std::move(names)) {}

    // A new subscriber to the request event, its back pointer set.
    virtual std::shared_ptr<SubscriberT> MakeSubscriber() = 0;
    // What the report of `callback` ("OnStart", "OnActive", ...) carries.
    virtual std::string LifecycleReport(const std::string &callback) = 0;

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
        ReportLifecycle(LifecycleReport("OnStart"));
    }

    void OnStop() override
    {
        APP_LOGI("%{public}s::OnStop", names_.abilityName.c_str());
        Ability::OnStop();
        EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
        ReportLifecycle(LifecycleReport("OnStop"));
    }

    void OnActive() override
    {
        APP_LOGI("%{public}s::OnActive", names_.abilityName.c_str());
        Ability::OnActive();
        ReportLifecycle(LifecycleReport("OnActive"));
    }

    void OnInactive() override
    {
        APP_LOGI("%{public}s::OnInactive", names_.abilityName.c_str());
        Ability::OnInactive();
        ReportLifecycle(LifecycleReport("OnInactive"));
    }

    void OnForeground(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s::OnForeground", names_.abilityName.c_str());
        Ability::OnForeground(want);
        ReportLifecycle(LifecycleReport("OnForeground"));
    }

    void OnBackground() override
    {
        APP_LOGI("%{public}s::OnBackground", names_.abilityName.c_str());
        Ability::OnBackground();
        ReportLifecycle(LifecycleReport("OnBackground"));
    }

    // `data` on the ability's lifecycle event with its lifecycle code.
    void ReportLifecycle(const std::string &data) const
    {
        TestUtils::PublishEvent(names_.lifecycleEvent, names_.lifecycleCode, data);
    }

    const KitAbilityNames &Names() const { return names_; }

    std::shared_ptr<SubscriberT> subscriber_;

private:
    KitAbilityNames names_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_REPORTING_ABILITY_H
