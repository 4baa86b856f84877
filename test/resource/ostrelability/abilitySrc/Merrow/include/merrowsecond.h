// MerrowSecond: the ability-state bundle's second page. It appends "OnStart"
// and "OnActive" to its sequence and publishes it on
// "resp_com_qova_ostrl_MerrowB" with code 1 from OnActive, clearing it; its
// other callbacks only log and call the base.
//
// Command on "requ_com_qova_ostrl_MerrowB": "Terminate" starts MerrowSecond
// of this bundle again (it terminates nothing).
//
// It subscribes in OnStart and stays subscribed after OnStop; its destructor
// unsubscribes, first thing, so that the subscriber's plain pointer back to
// it never outlives it (unsubscribing waits for a delivery in flight). A
// command that arrives after OnStop is refused by the platform.
#ifndef MERROW_MERROWSECOND_H
#define MERROW_MERROWSECOND_H

#include <memory>
#include <string>

#include "ability.h"
#include "common_event_subscriber.h"
#include "merrow_common.h"
#include "pac_map.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

class MerrowSecond;

class MerrowSecondSubscriber : public EventFwk::CommonEventSubscriber {
public:
    explicit MerrowSecondSubscriber(const EventFwk::CommonEventSubscribeInfo &sp);
    ~MerrowSecondSubscriber() override = default;

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;

    MerrowSecond *secondAbility_ = nullptr;  // not owned
    MerrowHandlerMap handlerMap_;
};

class MerrowSecond : public Ability {
public:
    MerrowSecond();
    ~MerrowSecond() override;

    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnBackground() override;
    void OnNewWant(const AAFwk::Want &want) override;
    void OnRestoreAbilityState(const PacMap &inState) override;
    void OnSaveAbilityState(PacMap &outState) override;

    void SubscribeEvent();
    void Action(const std::string &action, int code);
    void TerminateThis(int code);

private:
    std::shared_ptr<MerrowSecondSubscriber> subscriber_;
    MerrowActionMap actionMap_;
    std::string callbackSequence_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // MERROW_MERROWSECOND_H
