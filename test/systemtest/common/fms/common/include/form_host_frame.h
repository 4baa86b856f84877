// The frame every form host of the suite stands on.
//
// A form host is a page ability that takes commands as common events named
// "fms_req_<case>" and answers on "fms_recv_<case>" (form_test_constants.h).
// A host class derives from FormHost<Host, Subscriber[, Case]>, where its
// subscriber class derives from FormHostSubscriber<Host>, and gives:
//   - `static constexpr FormHostShape SHAPE`: its names and its way of
//     subscribing;
//   - `static const Cases &CaseTable()`: request event -> case member, in the
//     order Init enters them into caseMap_;
//   - optionally `static bool KeepsSubscription(action, code, data)`: the
//     requests after which its subscriber stays subscribed (none otherwise);
//   - a destructor that calls EndSubscription() first, and no data members of
//     its own (a case in flight may use the whole host until then).
// A host that subscribes in Init reads the plug-in's `eventList`, which its
// source file defines; the others subscribe to their case table's events.
//
// What the frame does (texts begin with SHAPE.className, "X" below):
//   Init       "X::Init", the base Init, caseMap_ filled; INIT hosts then
//              SubscribeEvent() ("X::SubscribeEvent", eventList).
//   OnStart    "X::onStart", the base OnStart; START hosts then subscribe,
//              without a log line, to the case table's events.
//   OnActive   "X::OnActive", the base, then the activation report
//              (FORM_EVENT_ABILITY_ONACTIVED, 0, "<ability name>:OnActive").
//   OnStop, OnInactive, OnBackground: "X::<name>" and the base, nothing more.
//   A request: the subscriber logs its event, data (INIT hosts only) and
//   code, hands it to handleEvent on the delivery thread and then ends the
//   subscription unless KeepsSubscription says otherwise. handleEvent logs
//   "handleEvent called" (not for cases without data), skips an event name it
//   has seen before when SHAPE.recordsRequests (handledEvents_, which only
//   grows), and runs the case to its end.
//   Subscribing again first ends the earlier subscription and clears that
//   subscriber's back pointer, so no subscription outlives what it points to.
//   EndSubscription (the destructor's first step) unsubscribes, which waits
//   for a request in flight, then clears the subscriber's back pointer.
//
// Threads: lifecycle calls and form callbacks run on the host process's main
// thread, where the host is also destroyed; requests run on the subscriber's
// delivery thread. caseMap_ is written only by Init, before any subscription;
// handledEvents_ only on the delivery path. No lock is taken.
//
// Form callbacks are held by the platform and may outlive their host. They
// keep a weak reference (FormHostLink) taken without a strong one on the
// delivery thread, and lock it only on the main thread, so a callback never
// reaches a destroyed host and no host is ever destroyed off its main thread.
#ifndef QOVA_FORM_HOST_FRAME_H
#define QOVA_FORM_HOST_FRAME_H

#include <map>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ability.h"
#include "app_log_wrapper.h"
#include "common_event_data.h"
#include "common_event_manager.h"
#include "common_event_subscribe_info.h"
#include "common_event_subscriber.h"
#include "form_test_constants.h"
#include "form_test_utils.h"
#include "matching_skills.h"

// One log line of a form host: the suite's prefix "[<source>(<function>):
// <line>] " with the host's source name, under the plug-in's label, after the
// level check. FORM_HOST_LOGI/E are for the frame's templates (Host in scope).
#define FORM_HOST_LOG_AT(level, method, source, function, fmt, ...)                                      \
    do {                                                                                                 \
        if (::QOVA::AppExecFwk::AppLogWrapper::JudgeLevel(::QOVA::AppExecFwk::AppLogLevel::level)) {     \
            ::QOVA::PeloraDFX::Plume::method(QOVA_APP_LOG_LABEL, "[%{public}s(%{public}s):%{public}d] " fmt, \
                source, function, __LINE__, ##__VA_ARGS__);                                              \
        }                                                                                                \
    } while (0)
#define FORM_HOST_LOGI(fmt, ...) FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, __FUNCTION__, fmt, ##__VA_ARGS__)
#define FORM_HOST_LOGE(fmt, ...) FORM_HOST_LOG_AT(ERROR, Error, Host::SHAPE.sourceFile, __FUNCTION__, fmt, ##__VA_ARGS__)
// The same with the log prefix's function named.
#define FORM_HOST_LOGI_IN(function, fmt, ...) \
    FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, function, fmt, ##__VA_ARGS__)
#define FORM_HOST_LOGE_IN(function, fmt, ...) \
    FORM_HOST_LOG_AT(ERROR, Error, Host::SHAPE.sourceFile, function, fmt, ##__VA_ARGS__)

namespace QOVA {
namespace AppExecFwk {

// The request events of the plug-in's host that subscribes in Init; defined
// by that host's source file, filled while the plug-in loads.
extern std::vector<std::string> eventList;

enum class FormSubscribeTime {
    INIT,   // in Init, to eventList, with "X::SubscribeEvent"; the subscriber logs the data too
    START,  // in OnStart, to the case table's events, silently; the subscriber logs no data
};

struct FormHostShape {
    const char *className;       // "FormAbilityA": begins the lifecycle texts
    const char *sourceFile;      // "form_ability_a": the log prefix's source
    const char *subscriberName;  // "FormEventSubscriber": begins the subscriber's texts
    FormSubscribeTime subscribeIn;
    bool recordsRequests;        // an event name runs at most once per host
};

// The factory every host registers: a new host with everything empty, or
// null when memory is short. The platform owns what it returns.
template <typename Host>
Ability *NewFormHost()
{
    try {
        return new (std::nothrow) Host();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// A form callback's way back to its host.
template <typename Host>
class FormHostLink {
public:
    // Called by the case that makes the callback, while the host is alive.
    // No strong reference is taken: a case runs off the main thread.
    void Bind(Host *host)
    {
        host_ = host;
        alive_ = host->weak_from_this();
    }
    bool IsBound() const { return host_ != nullptr; }
    // Runs `step` on the host when it is still there (callbacks run on the
    // host's main thread, where it is destroyed); otherwise one Error line
    // naming `where` and the form, and nothing else.
    template <typename Step>
    void Reach(const char *where, int64_t formId, Step &&step) const
    {
        const std::shared_ptr<Ability> keep = alive_.lock();
        if (host_ == nullptr || keep == nullptr) {
            FORM_HOST_LOG_AT(ERROR, Error, Host::SHAPE.sourceFile, where,
                "%{public}s, the host is gone, formId: %{public}s", where, std::to_string(formId).c_str());
            return;
        }
        step(*host_);
    }

private:
    Host *host_ = nullptr;  // not owned; used only while alive_ locks
    std::weak_ptr<Ability> alive_;
};

// The subscriber of a host: hands each request to the host's handleEvent.
template <typename Host>
class FormHostSubscriber : public EventFwk::CommonEventSubscriber {
public:
    explicit FormHostSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo)
        : EventFwk::CommonEventSubscriber(subscribeInfo)
    {}
    ~FormHostSubscriber() override { ability_ = nullptr; }

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;
    // Asks the platform to end the host; nothing in the suite calls it.
    void KitTerminateAbility()
    {
        if (ability_ != nullptr) {
            ability_->TerminateAbility();
        }
    }

    Host *ability_ = nullptr;  // not owned; set before subscribing, cleared when the host ends the subscription
};

template <typename Host, typename Subscriber, typename Case = void (Host::*)(std::string)>
class FormHost : public Ability {
public:
    using CaseMember = Case;
    using Cases = std::vector<std::pair<std::string, CaseMember>>;
    static constexpr bool CASES_TAKE_DATA = std::is_same_v<CaseMember, void (Host::*)(std::string)>;

    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override
    {
        FORM_HOST_LOGI("%{public}s::Init", Host::SHAPE.className);
        Ability::Init(abilityInfo, application, handler, token);
        for (const auto &entry : Host::CaseTable()) {
            caseMap_[entry.first] = entry.second;
        }
        if constexpr (Host::SHAPE.subscribeIn == FormSubscribeTime::INIT) {
            SubscribeEvent();
        }
    }

    void OnStart(const AAFwk::Want &want) override
    {
        FORM_HOST_LOGI("%{public}s::onStart", Host::SHAPE.className);
        Ability::OnStart(want);
        if constexpr (Host::SHAPE.subscribeIn == FormSubscribeTime::START) {
            std::vector<std::string> events;
            for (const auto &entry : Host::CaseTable()) {
                events.push_back(entry.first);
            }
            SubscribeEvent(events);
        }
    }

    void OnStop() override
    {
        FORM_HOST_LOGI("%{public}s::OnStop", Host::SHAPE.className);
        Ability::OnStop();
    }

    void OnActive() override
    {
        FORM_HOST_LOGI("%{public}s::OnActive", Host::SHAPE.className);
        Ability::OnActive();
        FormTestUtils::PublishEvent(FORM_EVENT_ABILITY_ONACTIVED, 0, GetAbilityName() + FORM_ABILITY_STATE_ONACTIVE);
    }

    void OnInactive() override
    {
        FORM_HOST_LOGI("%{public}s::OnInactive", Host::SHAPE.className);
        Ability::OnInactive();
    }

    void OnBackground() override
    {
        FORM_HOST_LOGI("%{public}s::OnBackground", Host::SHAPE.className);
        Ability::OnBackground();
    }

    // INIT hosts: "X::SubscribeEvent", then the plug-in's eventList.
    void SubscribeEvent()
    {
        FORM_HOST_LOGI("%{public}s::SubscribeEvent", Host::SHAPE.className);
        SubscribeEvent(eventList);
    }

    // A new subscriber for `events` (priority 1) in place of any earlier one.
    void SubscribeEvent(const std::vector<std::string> &events)
    {
        EndSubscription();
        EventFwk::MatchingSkills matchingSkills;
        for (const auto &event : events) {
            matchingSkills.AddEvent(event);
        }
        EventFwk::CommonEventSubscribeInfo subscribeInfo(matchingSkills);
        subscribeInfo.SetPriority(1);
        subscriber_ = std::make_shared<Subscriber>(subscribeInfo);
        subscriber_->ability_ = static_cast<Host *>(this);
        EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
    }

    // Cases that take the request's data.
    void handleEvent(std::string event, std::string data)
    {
        FORM_HOST_LOGI("%{public}s called", "handleEvent");
        if constexpr (Host::SHAPE.recordsRequests) {
            if (handledEvents_.count(event) != 0) {
                return;
            }
            handledEvents_[event] = 0;
        }
        auto found = caseMap_.find(event);
        if (found == caseMap_.end() || found->second == nullptr) {
            return;
        }
        (static_cast<Host *>(this)->*(found->second))(data);
    }

    // Cases without arguments: no log line, no record.
    void handleEvent(std::string event)
    {
        auto found = caseMap_.find(event);
        if (found == caseMap_.end() || found->second == nullptr) {
            return;
        }
        (static_cast<Host *>(this)->*(found->second))();
    }

    // No request is kept: the subscription ends after each one.
    static bool KeepsSubscription(const std::string &, int, const std::string &) { return false; }

protected:
    friend class FormHostSubscriber<Host>;

    FormHost() = default;
    ~FormHost() override { EndSubscription(); }

    // Ends the subscription (waiting for a request in flight unless called
    // from it) and clears the subscriber's back pointer. Safe to repeat.
    void EndSubscription()
    {
        if (subscriber_ != nullptr) {
            EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
            subscriber_->ability_ = nullptr;
        }
    }

    std::shared_ptr<Subscriber> subscriber_;
    std::map<std::string, CaseMember> caseMap_;
    std::map<std::string, int> handledEvents_;  // used when SHAPE.recordsRequests
};

template <typename Host>
void FormHostSubscriber<Host>::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    const std::string action = data.GetWant().GetAction();
    FORM_HOST_LOGI("%{public}s::OnReceiveEvent:event=%{public}s", Host::SHAPE.subscriberName, action.c_str());
    if constexpr (Host::SHAPE.subscribeIn == FormSubscribeTime::INIT) {
        FORM_HOST_LOGI("%{public}s::OnReceiveEvent:data=%{public}s", Host::SHAPE.subscriberName,
            data.GetData().c_str());
    }
    FORM_HOST_LOGI("%{public}s::OnReceiveEvent:code=%{public}d", Host::SHAPE.subscriberName, data.GetCode());
    Host *host = ability_;
    if (host == nullptr) {
        FORM_HOST_LOGE("%{public}s::OnReceiveEvent: no host", Host::SHAPE.subscriberName);
        return;
    }
    // Held here: once unsubscribed, the host may be destroyed at any moment,
    // and nothing below may touch it.
    const auto self = host->subscriber_;
    if constexpr (Host::CASES_TAKE_DATA) {
        host->handleEvent(action, data.GetData());
    } else {
        host->handleEvent(action);
    }
    if (!Host::KeepsSubscription(action, data.GetCode(), data.GetData())) {
        EventFwk::CommonEventManager::UnSubscribeCommonEvent(self);
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_HOST_FRAME_H
