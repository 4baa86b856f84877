// The kit abilities of the small kit bundles (kit A and kit B, the append
// bundles): a case table filled by the ability's constructor and a plain
// command subscriber holding the one key "Ability", on the shared shape of
// kit_reporting_ability.h.
//
// An ability is `class MainAbility : public KitPlainAbility<MainAbility>`,
// built with its names (KitAbilityNames) and filling `mapStKitFunc_` in its
// constructor; its subscriber is `KitPlainSubscriber<MainAbility>`, named in
// the log lines by `subscriberName` ("FirstEventSubscriber", ...). A
// service adds its own OnCommand, OnConnect and OnDisconnect.
//
// Contract, besides the shared shape's:
// - The lifecycle reports are the callbacks' names, OnStart's as "onStart"
//   (lower-case o).
// - The subscriber logs the event's action, data and code, then parses the
//   data with ParsePlainCommand: a command it runs calls TestAbility of the
//   ability; a rejected one (an unknown key, an index that is no decimal
//   number or lies outside the int range) logs "OnReceiveEvent:
//   CommonEventData error(<data>)" and runs nothing; anything else is
//   dropped silently.
// - TestAbility logs "<ability>::TestAbility" and runs the case the table
//   holds at (interface index, case index), if any. The table is only read
//   after construction.
#ifndef TALVERN_KIT_PLAIN_ABILITY_H
#define TALVERN_KIT_PLAIN_ABILITY_H

#include <memory>
#include <string>
#include <utility>

#include "kit_command.h"
#include "kit_reporting_ability.h"
#include "kit_terminating_subscriber.h"

namespace QOVA {
namespace AppExecFwk {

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
        KIT_LOG_RECEIVED(name_, data);
        KitCommand command = ParsePlainCommand(data.GetWant().GetAction(), requestEvent_, data.GetData(), mapTestFunc_);
        if (command.kind == KitCommand::Kind::RUN) {
            (*command.handler)(command.apiIndex, command.caseIndex, data.GetCode());
        } else if (command.kind == KitCommand::Kind::REJECTED) {
            APP_LOGI("OnReceiveEvent: CommonEventData error(%{public}s)", data.GetData().c_str());
        }
    }

    // The ability's back pointer (`mainAbility_`, `secondAbility_`): not
    // owned, set by the ability before the subscription is made.
    AbilityT *ability_ = nullptr;

private:
    std::string name_;
    std::string requestEvent_;
    KitHandlerMap mapTestFunc_;
};

template <typename Derived>
class KitPlainAbility : public KitReportingAbility<KitPlainSubscriber<Derived>> {
public:
    using Subscriber = KitPlainSubscriber<Derived>;

    void TestAbility(int apiIndex, int caseIndex, int code)
    {
        APP_LOGI("%{public}s::TestAbility", this->Names().abilityName.c_str());
        RunKitCase(mapStKitFunc_, apiIndex, caseIndex, code);
    }

protected:
    explicit KitPlainAbility(KitAbilityNames names) : KitReportingAbility<Subscriber>(std::move(names)) {}

    std::shared_ptr<Subscriber> MakeSubscriber() override
    {
        const KitAbilityNames &names = this->Names();
        auto subscriber = std::make_shared<Subscriber>(
            KitSubscribeInfo({names.requestEvent}), names.subscriberName, names.requestEvent);
        subscriber->ability_ = static_cast<Derived *>(this);
        return subscriber;
    }

    std::string LifecycleReport(const std::string &callback) override
    {
        return callback == "OnStart" ? "onStart" : callback;
    }

    KitCaseTable mapStKitFunc_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_PLAIN_ABILITY_H
