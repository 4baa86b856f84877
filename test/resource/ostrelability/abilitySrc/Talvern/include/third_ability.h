// The kit bundle's process-information ability: tests ProcessInfo (its
// constructors, pid and name, parcel round trips) and follows the start
// chain. Commands "ProcessInfoApi_<interface>_<case>" or "TerminateAbility"
// on "requ_com_qova_ostrl_appkit_third_ability"; verdicts and lifecycle
// reports on "resp_com_qova_ostrl_appkit_third_ability".
#ifndef TALVERN_THIRD_ABILITY_H
#define TALVERN_THIRD_ABILITY_H

#include <memory>
#include <string>
#include <vector>

#include "ability.h"
#include "common_event_manager.h"
#include "kit_command.h"
#include "kit_start_chain.h"
#include "process_info.h"

namespace QOVA {
namespace AppExecFwk {

class ThirdAbility;

// The terminating command subscriber of ThirdAbility: key "ProcessInfoApi".
class KitTestThirdEventSubscriber : public EventFwk::CommonEventSubscriber {
public:
    KitTestThirdEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, ThirdAbility *ability);
    ~KitTestThirdEventSubscriber() override;

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;
    // Each acts only while the owning ability is set.
    void ProcessInfoStByCode(int apiIndex, int caseIndex, int code);
    void KitTerminateAbility();

private:
    KitHandlerMap mapTestFunc_;
    ThirdAbility *thirdAbility_ = nullptr;  // not owned
};

class ThirdAbility : public Ability {
public:
    ThirdAbility();
    ~ThirdAbility() override;

    void SubscribeEvent(const std::vector<std::string> &eventList);
    // The dispatcher: runs case `caseIndex` of interface `apiIndex` with
    // `code`, or logs an error when the table has no such case.
    void ProcessInfoStByCode(int apiIndex, int caseIndex, int code);

    // The start chain.
    void GetWantInfo(const AAFwk::Want &want);
    std::string Split(std::string &list, std::string separator);
    void Clear();

    // Each publishes the verdict of one round trip through a parcel: the
    // record marshalled and its name (or name and pid) read back, or a name
    // and pid written and unmarshalled.
    void GetParcelByProcessName(ProcessInfo &processInfo, const std::string &expectedName, int code);
    void GetParcelByProcessID(ProcessInfo &processInfo, int expectedPid, int code);
    void GetProcessNameByParcel(const std::string &processName, int pid, int code);
    void GetProcessIDByParcel(const std::string &processName, int pid, int code);
    // Publishes whether the record holds `pid` and `processName`.
    void ComparePidProcessName(ProcessInfo &processInfo, int pid, const std::string &processName, int code);

    void ProcessInfoGetPidCase1(int code);
    void ProcessInfoGetPidCase3(int code);
    void ProcessInfoGetPidCase4(int code);
    void ProcessInfoGetProcessNameCase1(int code);
    void ProcessInfoGetProcessNameCase3(int code);
    void ProcessInfoGetProcessNameCase4(int code);
    void ProcessInfoMarshallingCase1(int code);
    void ProcessInfoMarshallingCase2(int code);
    void ProcessInfoMarshallingCase3(int code);
    void ProcessInfoMarshallingCase4(int code);
    void ProcessInfoMarshallingCase5(int code);
    void ProcessInfoMarshallingCase6(int code);
    void ProcessInfoUnmarshallingCase1(int code);
    void ProcessInfoUnmarshallingCase2(int code);
    void ProcessInfoUnmarshallingCase3(int code);
    void ProcessInfoUnmarshallingCase4(int code);
    void ProcessInfoUnmarshallingCase5(int code);
    void ProcessInfoUnmarshallingCase6(int code);
    void ProcessInfoUnmarshallingCase7(int code);
    void ProcessInfoUnmarshallingCase8(int code);
    void ProcessInfoUnmarshallingCase9(int code);
    void ProcessInfoProcessInfoStringintCase1(int code);
    void ProcessInfoProcessInfoStringintCase2(int code);
    void ProcessInfoProcessInfoStringintCase3(int code);
    void ProcessInfoProcessInfoStringintCase4(int code);
    void ProcessInfoProcessInfoStringintCase5(int code);
    void ProcessInfoProcessInfoStringintCase6(int code);
    // ProcessInfoGetPidCase2, ProcessInfoGetProcessNameCase2,
    // ProcessInfoProcessInfoCase1 and ProcessInfoProcessInfoCase2: a default
    // record, always "1".
    void ProcessInfoDefaultCase(int code);

protected:
    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnBackground() override;
    void OnNewWant(const AAFwk::Want &want) override;

private:
    void ReportLifecycle(const std::string &word);
    void Publish(int code, bool verdict);
    // The round trip of a record through one parcel; no record back is "0".
    void RoundTrip(const std::string &processName, int pid, int code);

    std::shared_ptr<KitTestThirdEventSubscriber> subscriber_;
    KitStartChain chain_;
    KitCaseTable mapStKitFunc_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_THIRD_ABILITY_H
