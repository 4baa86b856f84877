// MerrowMain: the ability-state bundle's main page. It appends the name of
// every callback it observes to a sequence and publishes the sequence on
// "resp_com_qova_ostrl_MerrowA" from OnActive (code 1), OnBackground (2) and
// OnStop (3), clearing it each time. It saves the marker 12345 under
// "int_data_1" and checks it on restore: a missing or different marker is
// reported as "NotEqual" with code 4.
//
// Commands on "requ_com_qova_ostrl_MerrowA":
//   "StartNextAbility"  starts MerrowSecond of this bundle
//   "BlockAndStart"     arms the next save to block, then starts MerrowSecond
//   "DoCrash"           ends this page's process at once (EndProcess(1)):
//                       nothing is saved, published or unsubscribed first
// A start want with the parameter "StartType1" (its presence alone) arms the
// next restore to block. A blocking save or restore sleeps twelve times one
// second on the thread that delivered it, logging the seconds left from 11
// down to 0; each arming blocks once.
//
// Threads: callbacks run on the process's main thread and commands on the
// subscriber's delivery thread; the two arming flags are the only state both
// touch, and they are atomic. The subscriber refers back through a plain
// pointer: the page unsubscribes in OnStop and again, first thing, in its
// destructor, and unsubscribing waits for a delivery in flight.
#ifndef MERROW_MERROWMAIN_H
#define MERROW_MERROWMAIN_H

#include <atomic>
#include <memory>
#include <string>

#include "ability.h"
#include "common_event_subscriber.h"
#include "merrow_common.h"
#include "pac_map.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

class MerrowMain;

class MerrowMainSubscriber : public EventFwk::CommonEventSubscriber {
public:
    explicit MerrowMainSubscriber(const EventFwk::CommonEventSubscribeInfo &sp);
    ~MerrowMainSubscriber() override = default;

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;

    MerrowMain *mainAbility_ = nullptr;  // not owned
    MerrowHandlerMap handlerMap_;
};

class MerrowMain : public Ability {
public:
    MerrowMain();
    ~MerrowMain() override;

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
    // Blocks twelve seconds when `flag` is set, then clears it.
    void OnBlockProcess(std::atomic<bool> &flag);
    void Action(const std::string &action, int code);
    void DoCrash(const std::string &action, int code);
    void StartNextAbility(int code);
    void BlockAndStart(const std::string &action, int code);

private:
    void Publish(int code);

    std::shared_ptr<MerrowMainSubscriber> subscriber_;
    std::string callbackSequence_;
    MerrowActionMap actionMap_;
    std::atomic<bool> blockOnSave_{false};
    std::atomic<bool> blockOnRestore_{false};
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // MERROW_MERROWMAIN_H
