// The driver tests' bundle: a page that reports its lifecycle and answers
// every request with the request's own code and data.
//   requ_driver_echo            -> resp_driver_echo (same code and data)
//   requ_driver_echo_terminate  -> the page terminates itself
//   lifecycle                   -> resp_driver_echo_lifecycle (code GetState(), data the callback)
#include <memory>
#include <new>

#include "ability.h"
#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "common_event_manager.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

using EventFwk::CommonEventData;
using EventFwk::CommonEventManager;

// The driver tests spell these event names out again as literals, so a change here needs the same
// change there.
const char *const REQUEST = "requ_driver_echo";
const char *const TERMINATE = "requ_driver_echo_terminate";
const char *const RESPONSE = "resp_driver_echo";
const char *const LIFECYCLE = "resp_driver_echo_lifecycle";

void Publish(const std::string &event, int code, const std::string &data)
{
    AAFwk::Want want;
    want.SetAction(event);
    CommonEventManager::PublishCommonEvent(CommonEventData(want, code, data));
}

class EchoSubscriber : public EventFwk::CommonEventSubscriber {
public:
    EchoSubscriber(const EventFwk::CommonEventSubscribeInfo &info, std::weak_ptr<Ability> ability)
        : CommonEventSubscriber(info), ability_(std::move(ability))
    {
    }

    void OnReceiveEvent(const CommonEventData &data) override
    {
        const std::string action = data.GetWant().GetAction();
        APP_LOGI("EchoSubscriber::OnReceiveEvent:event=%{public}s data=%{public}s code=%{public}d",
            action.c_str(), data.GetData().c_str(), data.GetCode());
        if (action == REQUEST) {
            // Code and data go back untouched, so a waiting test can match its own request: code
            // -5 with "with spaces" returns as exactly that pair.
            Publish(RESPONSE, data.GetCode(), data.GetData());
        } else if (action == TERMINATE) {
            // The lock yields null once the page is destroyed, and the terminate request is then
            // dropped.
            auto ability = ability_.lock();
            if (ability) {
                ability->TerminateAbility();
            }
        }
    }

private:
    // Weak because the page owns this subscriber through subscriber_; a shared pointer here would
    // form a cycle that keeps both alive.
    std::weak_ptr<Ability> ability_;
};

class EchoAbility : public Ability {
public:
    void OnStart(const AAFwk::Want &want) override
    {
        Ability::OnStart(want);
        EventFwk::MatchingSkills skills;
        skills.AddEvent(REQUEST);
        skills.AddEvent(TERMINATE);
        EventFwk::CommonEventSubscribeInfo info(skills);
        info.SetPriority(1);
        // shared_from_this() needs the page to be owned by a shared_ptr already when OnStart runs.
        subscriber_ = std::make_shared<EchoSubscriber>(info, shared_from_this());
        // Subscribing comes before the OnStart report, so a test that has seen the report can
        // publish requests at once. The result is not looked at: the page reports OnStart even
        // when the subscription was refused.
        CommonEventManager::SubscribeCommonEvent(subscriber_);
        Publish(LIFECYCLE, GetState(), "OnStart");
    }
    void OnActive() override
    {
        Ability::OnActive();
        Publish(LIFECYCLE, GetState(), "OnActive");
    }
    void OnInactive() override
    {
        Ability::OnInactive();
        Publish(LIFECYCLE, GetState(), "OnInactive");
    }
    void OnBackground() override
    {
        Ability::OnBackground();
        Publish(LIFECYCLE, GetState(), "OnBackground");
    }
    void OnStop() override
    {
        Ability::OnStop();
        // Unsubscribing before the OnStop report means that a request published after that report
        // finds no receiver.
        CommonEventManager::UnSubscribeCommonEvent(subscriber_);
        Publish(LIFECYCLE, GetState(), "OnStop");
    }

private:
    std::shared_ptr<EchoSubscriber> subscriber_;
};

__attribute__((constructor)) void RegisterAAEchoAbility()
{
    // Runs when the binary is loaded, before any start can ask for the page. The name must equal
    // the one the tests pass to StartAbility. When allocation fails the factory returns null
    // instead of throwing.
    AbilityLoader::GetInstance().RegisterAbility("EchoAbility", [] { return new (std::nothrow) EchoAbility(); });
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
