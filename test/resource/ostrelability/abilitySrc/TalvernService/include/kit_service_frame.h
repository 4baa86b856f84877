// The frame that every ability of the kit service and kit page bundles is
// built on: registration aside, all that the classes share.
//
// An ability class Derived is
//   class Derived : public KitAbilityFrame<Derived, Base, DerivedEventSubscriber>
// with Base its bundle's BaseAbility (or the platform Ability), and a
// subscriber class
//   class DerivedEventSubscriber : public KitCaseSubscriber<Derived>
// whose constructor hands over the case map: case name -> member of Derived.
// The class's KitReportRules say what it is called, which events it uses and
// how its lifecycle callbacks report.
//
// Contract:
// - Init logs "<ability>::Init called.", calls the base Init, subscribes
//   (SubscribeEvent, result not looked at), then runs AfterInit().
// - SubscribeEvent makes the subscriber for the request event (priority 1),
//   assigns the whole ability to the subscriber's abilityCopy_ and subscribes
//   it. Every case runs on that copy; its platform part is the registered
//   ability's, so its requests act for the registered ability. The copy's own
//   subscriber_ is cleared at once: it would hold the subscriber that holds
//   the copy, and neither would ever be freed.
// - OnStart runs StoreStart(want) (the class stores "No." and its want, and
//   logs), then the base OnStart, then reports. Every other callback in
//   `reported` logs "<ability>::<callback>", calls the base callback with the
//   same arguments and reports; a callback outside it only calls the base.
// - A report is (code, callback name) on the response event: the fixed code
//   of the callback (KIT_CALLBACK_REPORTS; OnAbilityResult: the request
//   code), or GetState() after the base call. With `stateReport` it is
//   followed by (lifecycle state, "TestLifeCycleGetLifecycleState"). Then
//   AfterReport() runs.
// - The destructor unsubscribes subscriber_ (nothing for an empty one) and
//   releases it; OnStop does not unsubscribe.
// - The subscriber logs every event it receives (action, data, code); an
//   event on its request event runs the case whose name is the whole data,
//   synchronously on the delivery thread, or logs
//   "<subscriber>::OnReceiveEvent: CommonEventData error(<data>)" when there
//   is none. The code of a request is not used.
//
// Threads: lifecycle callbacks run on the ability's main thread, cases on the
// subscriber's delivery thread. The copy is made before the subscription, so
// the delivery thread sees it complete; after that, the copy is touched only
// by cases and the registered object only by callbacks. What both read (the
// static sequence numbers) is guarded: GuardedText or std::atomic<int>.
#ifndef TALVERN_KIT_SERVICE_FRAME_H
#define TALVERN_KIT_SERVICE_FRAME_H

#include <cctype>
#include <climits>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ability.h"
#include "app_log_wrapper.h"
#include "common_event_manager.h"
#include "event_handler.h"
#include "inner_event.h"
#include "test_utils.h"

// 1 in the kit page bundle, which builds the page flavour of the classes.
#ifndef QOVA_KIT_PAGE_FLAVOUR
#define QOVA_KIT_PAGE_FLAVOUR 0
#endif

namespace QOVA {
namespace AppExecFwk {

// A text several threads read and write: the string sequence numbers.
class GuardedText {
public:
    explicit GuardedText(std::string text = std::string()) : text_(std::move(text)) {}

    std::string Get() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }
    void Set(std::string text)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        text_ = std::move(text);
    }

private:
    mutable std::mutex mutex_;
    std::string text_;
};

// The leading decimal integer of `text`: blanks, an optional sign, digits;
// what follows the digits is ignored (" 3" and "3abc" are 3). Empty when
// there are no digits or the value lies outside int. Never throws.
inline std::optional<int> ReadLeadingInt(const std::string &text)
{
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        at++;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        at++;
    }
    const size_t firstDigit = at;
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); at++) {
        value = value * 10 + (text[at] - '0');
        if (value > -static_cast<long long>(INT_MIN)) {
            return std::nullopt;
        }
    }
    if (at == firstDigit) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The sub-case a text selects: its leading integer, or 0 (which no case
// lists) when it has none.
inline int SubCaseOf(const std::string &text)
{
    return ReadLeadingInt(text).value_or(0);
}

// Posts an empty task to the event handler of the calling thread (delay 0,
// priority 2); nothing when the thread has none. The type only names the
// instantiation.
template <typename T>
void PostTask()
{
    std::shared_ptr<EventHandler> handler = EventHandler::Current();
    if (handler == nullptr) {
        return;
    }
    std::function<void()> task = [] {};
    InnerEvent::Pointer event = InnerEvent::Get(task, "");
    handler->SendEvent(event, 0, static_cast<EventQueue::Priority>(2));
}

enum class KitCallback {
    ON_START,
    ON_STOP,
    ON_ACTIVE,
    ON_INACTIVE,
    ON_BACKGROUND,
    ON_FOREGROUND,
    ON_COMMAND,
    ON_CONNECT,
    ON_DISCONNECT,
    ON_NEW_WANT,
    ON_ABILITY_RESULT,
};

struct KitCallbackReport {
    const char *name;
    int code;  // the fixed code; OnAbilityResult reports its request code
};

// By KitCallback.
inline constexpr KitCallbackReport KIT_CALLBACK_REPORTS[] = {
    {"OnStart", 2}, {"OnStop", 3}, {"OnActive", 0}, {"OnInactive", 2}, {"OnBackground", 1}, {"OnForeground", 2},
    {"OnCommand", 0}, {"OnConnect", 0}, {"OnDisconnect", 1}, {"OnNewWant", 2}, {"OnAbilityResult", 0},
};

using KitCallbackSet = unsigned;

constexpr KitCallbackSet KitCallbacks(std::initializer_list<KitCallback> callbacks)
{
    KitCallbackSet set = 0;
    for (KitCallback callback : callbacks) {
        set |= 1u << static_cast<unsigned>(callback);
    }
    return set;
}

// OnStart to OnDisconnect: what every BaseAbility class reports.
inline constexpr KitCallbackSet KIT_SERVICE_CALLBACKS = KitCallbacks({KitCallback::ON_START, KitCallback::ON_STOP,
    KitCallback::ON_ACTIVE, KitCallback::ON_INACTIVE, KitCallback::ON_BACKGROUND, KitCallback::ON_FOREGROUND,
    KitCallback::ON_COMMAND, KitCallback::ON_CONNECT, KitCallback::ON_DISCONNECT});

enum class KitReportCode {
    FIXED,  // the callback's fixed code
    STATE,  // GetState() after the base call
};

// What one ability class is called, where it listens and reports, and how
// its lifecycle callbacks report.
struct KitReportRules {
    std::string abilityName;     // "AbilityAbility": its log lines
    std::string subscriberName;  // "AbilityAbilityEventSubscriber": its subscriber's log lines
    std::string requestEvent;
    std::string responseEvent;
    KitCallbackSet reported;
    KitReportCode code;
    bool stateReport;  // each report followed by (lifecycle state, "TestLifeCycleGetLifecycleState")
};

template <typename Derived, typename BaseT, typename SubscriberT>
class KitAbilityFrame : public BaseT {
public:
    ~KitAbilityFrame() override
    {
        EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    }

    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override
    {
        APP_LOGI("%{public}s::Init called.", rules_->abilityName.c_str());
        BaseT::Init(abilityInfo, application, handler, token);
        SubscribeEvent();
        AfterInit();
    }

    bool SubscribeEvent()
    {
        EventFwk::MatchingSkills matchingSkills;
        matchingSkills.AddEvent(rules_->requestEvent);
        EventFwk::CommonEventSubscribeInfo subscribeInfo(matchingSkills);
        subscribeInfo.SetPriority(1);
        subscriber_ = std::make_shared<SubscriberT>(subscribeInfo);
        subscriber_->abilityCopy_ = static_cast<const Derived &>(*this);
        subscriber_->abilityCopy_.subscriber_ = nullptr;
        return EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
    }

    void OnStart(const AAFwk::Want &want) override
    {
        StoreStart(want);
        BaseT::OnStart(want);
        Report(KitCallback::ON_START);
    }
    void OnStop() override
    {
        Log(KitCallback::ON_STOP);
        BaseT::OnStop();
        Report(KitCallback::ON_STOP);
    }
    void OnActive() override
    {
        Log(KitCallback::ON_ACTIVE);
        BaseT::OnActive();
        Report(KitCallback::ON_ACTIVE);
    }
    void OnInactive() override
    {
        Log(KitCallback::ON_INACTIVE);
        BaseT::OnInactive();
        Report(KitCallback::ON_INACTIVE);
    }
    void OnForeground(const AAFwk::Want &want) override
    {
        Log(KitCallback::ON_FOREGROUND);
        BaseT::OnForeground(want);
        Report(KitCallback::ON_FOREGROUND);
    }
    void OnBackground() override
    {
        Log(KitCallback::ON_BACKGROUND);
        BaseT::OnBackground();
        Report(KitCallback::ON_BACKGROUND);
    }
    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override
    {
        Log(KitCallback::ON_COMMAND);
        BaseT::OnCommand(want, restart, startId);
        Report(KitCallback::ON_COMMAND);
    }
    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override
    {
        Log(KitCallback::ON_CONNECT);
        sptr<IRemoteObject> remote = BaseT::OnConnect(want);
        Report(KitCallback::ON_CONNECT);
        return remote;
    }
    void OnDisconnect(const AAFwk::Want &want) override
    {
        Log(KitCallback::ON_DISCONNECT);
        BaseT::OnDisconnect(want);
        Report(KitCallback::ON_DISCONNECT);
    }
    void OnNewWant(const AAFwk::Want &want) override
    {
        Log(KitCallback::ON_NEW_WANT);
        BaseT::OnNewWant(want);
        Report(KitCallback::ON_NEW_WANT);
    }
    void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData) override
    {
        Log(KitCallback::ON_ABILITY_RESULT);
        BaseT::OnAbilityResult(requestCode, resultCode, resultData);
        Report(KitCallback::ON_ABILITY_RESULT, requestCode);
    }

    const KitReportRules &Rules() const { return *rules_; }

    // One report on the class's response event.
    void Publish(int code, const std::string &data) const
    {
        TestUtils::PublishEvent(rules_->responseEvent, code, data);
    }
    // (lifecycle state, "TestLifeCycleGetLifecycleState").
    void PublishLifecycleState()
    {
        std::shared_ptr<LifeCycle> lifecycle = this->GetLifecycle();
        Publish(lifecycle != nullptr ? static_cast<int>(lifecycle->GetLifecycleState()) : -1,
            "TestLifeCycleGetLifecycleState");
    }

    std::shared_ptr<SubscriberT> subscriber_;

protected:
    explicit KitAbilityFrame(const KitReportRules &rules) : rules_(&rules) {}

    // Runs first in OnStart, before the base call.
    virtual void StoreStart(const AAFwk::Want &) {}
    // Runs last in Init.
    virtual void AfterInit() {}
    // Runs after each report of a lifecycle callback.
    virtual void AfterReport() {}

private:
    bool Reports(KitCallback callback) const
    {
        return (rules_->reported & KitCallbacks({callback})) != 0;
    }
    void Log(KitCallback callback) const
    {
        if (Reports(callback)) {
            APP_LOGI("%{public}s::%{public}s", rules_->abilityName.c_str(),
                KIT_CALLBACK_REPORTS[static_cast<int>(callback)].name);
        }
    }
    void Report(KitCallback callback, int requestCode = 0)
    {
        if (!Reports(callback)) {
            return;
        }
        const KitCallbackReport &report = KIT_CALLBACK_REPORTS[static_cast<int>(callback)];
        int code = callback == KitCallback::ON_ABILITY_RESULT ? requestCode : report.code;
        if (rules_->code == KitReportCode::STATE) {
            code = this->GetState();
        }
        Publish(code, report.name);
        if (rules_->stateReport) {
            PublishLifecycleState();
        }
        AfterReport();
    }

    const KitReportRules *rules_;
};

// The subscriber of one ability class: holds a copy of the ability and the
// case map. `cases` maps a case name to what runs on the copy.
template <typename AbilityT>
class KitCaseSubscriber : public EventFwk::CommonEventSubscriber {
public:
    struct Case {
        const char *name;
        std::function<void(AbilityT &)> run;
    };

    KitCaseSubscriber(const EventFwk::CommonEventSubscribeInfo &subscribeInfo, const std::vector<Case> &cases)
        : EventFwk::CommonEventSubscriber(subscribeInfo)
    {
        for (const Case &entry : cases) {
            std::function<void(AbilityT &)> run = entry.run;
            mapTestFunc_.emplace(entry.name, [this, run] { run(abilityCopy_); });
        }
    }

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override
    {
        const KitReportRules &rules = abilityCopy_.Rules();
        const std::string action = data.GetWant().GetAction();
        const std::string text = data.GetData();
        APP_LOGI("%{public}s::OnReceiveEvent:event=%{public}s", rules.subscriberName.c_str(), action.c_str());
        APP_LOGI("%{public}s::OnReceiveEvent:data=%{public}s", rules.subscriberName.c_str(), text.c_str());
        APP_LOGI("%{public}s::OnReceiveEvent:code=%{public}d", rules.subscriberName.c_str(), data.GetCode());
        if (action != rules.requestEvent) {
            return;
        }
        auto found = mapTestFunc_.find(text);
        if (found == mapTestFunc_.end()) {
            APP_LOGI("%{public}s::OnReceiveEvent: CommonEventData error(%{public}s)", rules.subscriberName.c_str(),
                text.c_str());
            return;
        }
        found->second();
    }

    AbilityT abilityCopy_;
    std::unordered_map<std::string, std::function<void()>> mapTestFunc_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_SERVICE_FRAME_H
