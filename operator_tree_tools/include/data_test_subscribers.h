// The two shapes of the data bundles' request subscribers. Every ability of
// the data bundles subscribes "event_data_test_action" (priority 1) with a
// subscriber of its own class, made from one of these templates; the class
// adds only its constructor and its TestPost, which runs the runner
// (data_test_runner.h) on its own `operators_`.
//
// Both log three lines for every event ("<class>::OnReceiveEvent:event=...",
// "...:data=...", "...:code=...") and act only on "event_data_test_action"
// with the owning ability's own code:
//  - a data ability's subscriber completes the data on the ability's
//    completion wait (st_event.h): data "Query" releases a waiting query, any
//    other data is stored;
//  - a page or service subscriber runs its tree for one of the five words of
//    `lifecycleFuncs_` ("OnStart", "OnStop", "OnActive", "OnInactive",
//    "OnBackground") and logs "OnReceiveEvent: CommonEventData error(...)"
//    for any other data.
//
// Ownership: the ability owns its subscriber (shared with the event service)
// and `mainAbility_` points back without owning it. The ability's destructor
// unsubscribes and then clears `mainAbility_`; an event or run that still
// finds it empty does nothing.
//
// Threads: events arrive one at a time on the subscriber's delivery thread;
// a page's run happens there.
#ifndef OPERATOR_TREE_TOOLS_DATA_TEST_SUBSCRIBERS_H
#define OPERATOR_TREE_TOOLS_DATA_TEST_SUBSCRIBERS_H

#include <functional>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "common_event_data.h"
#include "common_event_manager.h"
#include "common_event_subscribe_info.h"
#include "common_event_subscriber.h"
#include "data_test_runner.h"
#include "matching_skills.h"
#include "st_event.h"

namespace QOVA {
namespace AppExecFwk {

// The subscribe information of every data-bundle ability: the request event,
// priority 1.
inline EventFwk::CommonEventSubscribeInfo DataTestSubscribeInfo()
{
    EventFwk::MatchingSkills skills;
    skills.AddEvent("event_data_test_action");
    EventFwk::CommonEventSubscribeInfo info(skills);
    info.SetPriority(1);
    return info;
}

// Registers `T` under `abilityName` with a factory that allocates without
// throwing (null when memory runs out). Called from load-time constructors:
// reads nothing but its argument.
template <class T>
void RegisterDataTestAbility(const char *abilityName)
{
    AbilityLoader::GetInstance().RegisterAbility(abilityName, []() -> Ability * {
        try {
            return new (std::nothrow) T();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

// Made by the ability (never null) from the subscribe information and a
// pointer to itself; the runner's profile is the ability's RunnerProfile().
// AbilityT has a public `event_` (STtools::Event).
template <class AbilityT>
class DataTestDataSubscriber : public EventFwk::CommonEventSubscriber {
public:
    DataTestDataSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, AbilityT *ability)
        : CommonEventSubscriber(sp), mainAbility_(ability), runner_(ability->RunnerProfile())
    {
    }

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override
    {
        const std::string action = data.GetWant().GetAction();
        APP_LOGI("%{public}s::OnReceiveEvent:event=%{public}s", runner_.subscriberName, action.c_str());
        APP_LOGI("%{public}s::OnReceiveEvent:data=%{public}s", runner_.subscriberName, data.GetData().c_str());
        APP_LOGI("%{public}s::OnReceiveEvent:code=%{public}d", runner_.subscriberName, data.GetCode());
        if (action == "event_data_test_action" && data.GetCode() == runner_.code && mainAbility_ != nullptr) {
            STtools::Completed(mainAbility_->event_, data.GetData(), runner_.code);
        }
    }

    std::vector<std::string> operators_;
    AbilityT *mainAbility_;  // not owned; empty once the ability is going

protected:
    void RunTree(const std::string &word, DataTestRunnerHooks hooks = {})
    {
        DataTestRunner(runner_, std::move(hooks)).TestPost(operators_, mainAbility_, word);
    }

    const DataTestRunnerProfile &runner_;
};

// Self is the subscriber class itself, which has TestPost(std::string).
template <class Self, class AbilityT>
class DataTestPageSubscriber : public EventFwk::CommonEventSubscriber {
public:
    DataTestPageSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, AbilityT *ability)
        : CommonEventSubscriber(sp), mainAbility_(ability), runner_(ability->RunnerProfile())
    {
        for (const char *word : {"OnStart", "OnStop", "OnActive", "OnInactive", "OnBackground"}) {
            lifecycleFuncs_.emplace(word, [this, word]() { static_cast<Self *>(this)->TestPost(word); });
        }
    }

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override
    {
        const std::string action = data.GetWant().GetAction();
        APP_LOGI("%{public}s::OnReceiveEvent:event=%{public}s", runner_.subscriberName, action.c_str());
        APP_LOGI("%{public}s::OnReceiveEvent:data=%{public}s", runner_.subscriberName, data.GetData().c_str());
        APP_LOGI("%{public}s::OnReceiveEvent:code=%{public}d", runner_.subscriberName, data.GetCode());
        if (action != "event_data_test_action" || data.GetCode() != runner_.code || mainAbility_ == nullptr) {
            return;
        }
        auto func = lifecycleFuncs_.find(data.GetData());
        if (func != lifecycleFuncs_.end()) {
            func->second();
        } else {
            APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
        }
    }

    std::vector<std::string> operators_;
    AbilityT *mainAbility_;  // not owned; empty once the ability is going
    std::unordered_map<std::string, std::function<void()>> lifecycleFuncs_;

protected:
    void RunTree(const std::string &word)
    {
        DataTestRunner(runner_).TestPost(operators_, mainAbility_, word);
    }

    const DataTestRunnerProfile &runner_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OPERATOR_TREE_TOOLS_DATA_TEST_SUBSCRIBERS_H
