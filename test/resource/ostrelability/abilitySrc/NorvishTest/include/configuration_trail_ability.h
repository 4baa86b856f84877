// The shape of the configuration-update abilities: every lifecycle callback
// reports on "resp_com_qova_ostrl_appkit_main_lifecycle" with the ability's
// code, and a configuration update reports "Updated".
//
// An ability is `class MainAbility : public TrailAbility<MainAbility>`,
// built with its names (KitAbilityNames) and its commands, on the shared
// shape of kit_reporting_ability.h.
//
// Contract, besides the shared shape's:
// - `callbackSeq_` collects the callback words in the order they come,
//   without separator. OnStart, OnInactive, OnBackground and OnForeground
//   report their own word; OnActive and OnStop report the whole collected
//   sequence, their own word last, and empty it. OnConfigurationUpdated
//   reports "Updated" through `updatedSeq_`, which is empty again right
//   after, and leaves `callbackSeq_` alone.
// - The subscriber is subscribed to `requestEvent`, or to no event at all
//   when it is empty. It logs the action, data and code of every event it
//   gets. With a request event, an event of that action whose whole data is
//   one of the ability's commands calls it with the data and the code; other
//   data logs "OnReceiveEvent: CommonEventData error(<data>)".
//
// Commands touch neither sequence.
#ifndef NORVISH_CONFIGURATION_TRAIL_ABILITY_H
#define NORVISH_CONFIGURATION_TRAIL_ABILITY_H

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "configuration.h"
#include "kit_reporting_ability.h"
#include "kit_terminating_subscriber.h"

namespace QOVA {
namespace AppExecFwk {

// Command word -> what it calls on the ability, with the data and the code.
template <typename AbilityT>
using TrailCommands = std::map<std::string, void (AbilityT::*)(std::string, int)>;

template <typename AbilityT>
class TrailSubscriber : public EventFwk::CommonEventSubscriber {
public:
    TrailSubscriber(const EventFwk::CommonEventSubscribeInfo &info, std::string name, std::string requestEvent,
        const TrailCommands<AbilityT> &commands)
        : CommonEventSubscriber(info), name_(std::move(name)), requestEvent_(std::move(requestEvent))
    {
        for (const auto &command : commands) {
            auto member = command.second;
            mapTestFunc_[command.first] = [this, member](std::string data, int code) {
                (ability_->*member)(std::move(data), code);
            };
        }
    }

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override
    {
        KIT_LOG_RECEIVED(name_, data);
        if (requestEvent_.empty() || data.GetWant().GetAction() != requestEvent_) {
            return;
        }
        auto command = mapTestFunc_.find(data.GetData());
        if (command == mapTestFunc_.end()) {
            APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
            return;
        }
        command->second(data.GetData(), data.GetCode());
    }

    // The ability's back pointer (`mainAbility_`, `secondAbility_`): not
    // owned, set by the ability before the subscription is made.
    AbilityT *ability_ = nullptr;

private:
    std::string name_;
    std::string requestEvent_;
    std::unordered_map<std::string, std::function<void(std::string, int)>> mapTestFunc_;
};

template <typename Derived>
class TrailAbility : public KitReportingAbility<TrailSubscriber<Derived>> {
public:
    using Subscriber = TrailSubscriber<Derived>;

protected:
    explicit TrailAbility(KitAbilityNames names, TrailCommands<Derived> commands = {})
        : KitReportingAbility<Subscriber>(std::move(names)), commands_(std::move(commands))
    {
    }

    std::shared_ptr<Subscriber> MakeSubscriber() override
    {
        const KitAbilityNames &names = this->Names();
        std::vector<std::string> eventList;
        if (!names.requestEvent.empty()) {
            eventList.push_back(names.requestEvent);
        }
        auto subscriber = std::make_shared<Subscriber>(
            KitSubscribeInfo(eventList), names.subscriberName, names.requestEvent, commands_);
        subscriber->ability_ = static_cast<Derived *>(this);
        return subscriber;
    }

    // Collects the callback's word; OnActive and OnStop report the whole
    // sequence and empty it, the others their own word.
    std::string LifecycleReport(const std::string &callback) override
    {
        callbackSeq_ += callback;
        if (callback != "OnActive" && callback != "OnStop") {
            return callback;
        }
        std::string sequence;
        sequence.swap(callbackSeq_);
        return sequence;
    }

    void OnConfigurationUpdated(const Configuration &configuration) override
    {
        APP_LOGI("%{public}s::OnConfigurationUpdated", this->Names().abilityName.c_str());
        Ability::OnConfigurationUpdated(configuration);
        updatedSeq_ += "Updated";
        this->ReportLifecycle(updatedSeq_);
        updatedSeq_.clear();
    }

    std::string callbackSeq_;
    std::string updatedSeq_;

private:
    TrailCommands<Derived> commands_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // NORVISH_CONFIGURATION_TRAIL_ABILITY_H
