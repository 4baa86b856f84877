// The page of the second ability-manager bundle: the far end of the kit's
// ability-manager hand-overs.
//
// Started (or, already running, given a new want) with the string parameters
// "apiIndex", "caseIndex" and "code", it runs that case of its table at its
// next OnActive, once, and publishes the verdict, "1" or "0" with the code,
// on "resp_com_qova_ostrl_appkit_manager_ability". Parameters that are no
// number read as atoi reads them (no leading digits: 0, out of range:
// clamped); a case the table lacks logs "AbilityManagerStByCode error" and
// publishes nothing. Every lifecycle callback reports code 0 and
// "KitTestAbilityManagerSecond:<callback>" on
// "resp_com_qova_ostrl_appkit_manager_second_ability", last.
//
// Two cases publish later, once, from whichever instance of the process gets
// there: the move to the top (224/0) at the next OnActive, after OnBackground
// has moved the mission back when it is the one recent mission of two pages;
// clearing data (219/0) at the next OnStop.
//
// Its one command, "TerminateAbility" exactly on
// "requ_com_qova_ostrl_appkit_manager_second_ability", ends the ability; any
// other data there logs "OnReceiveEvent: CommonEventData error(<data>)".
//
// Threads: the callbacks and the cases run on the process's main thread;
// the subscriber's delivery thread only asks for termination.
#ifndef KESTRO_KIT_TEST_ABILITY_MANAGER_SECOND_H
#define KESTRO_KIT_TEST_ABILITY_MANAGER_SECOND_H

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ability.h"
#include "ability_manager.h"
#include "common_event_manager.h"
#include "kit_ability_manager_common.h"
#include "kit_command.h"

namespace QOVA {
namespace AppExecFwk {

class KitTestAbilityManagerSecond;

class KitTestManagerSecondEventSubscriber : public EventFwk::CommonEventSubscriber {
public:
    explicit KitTestManagerSecondEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp);
    ~KitTestManagerSecondEventSubscriber() override;

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;
    // Terminates the ability while it is set.
    void KitTerminateAbility();

    KitTestAbilityManagerSecond *kitTestAbilityManagerSecond_ = nullptr;  // not owned
};

class KitTestAbilityManagerSecond : public Ability {
public:
    KitTestAbilityManagerSecond();
    ~KitTestAbilityManagerSecond() override;

    void SubscribeEvent(const std::vector<std::string> &events);
    // Keeps the three start parameters for the next OnActive.
    void GetWantInfo(const AAFwk::Want &want);
    // The dispatcher: runs case `caseIndex` of interface `apiIndex` with `code`.
    void AbilityManagerStByCode(int apiIndex, int caseIndex, int code);

    // Each publishes "1" when some process has the name (and the state, or
    // another state), else "0".
    void CompareProcessName(std::vector<RunningProcessInfo> &info, const std::string &processName, int code);
    void CompareProcessState(std::vector<RunningProcessInfo> &info, const std::string &processName, int state,
        int code);
    void ProcessStateNotEqual(std::vector<RunningProcessInfo> &info, const std::string &processName, int state,
        int code);
    // Copies stack `id` into `stackInfo`; leaves it as it is when there is none.
    void GetAllStackInfo(AAFwk::MissionStackInfo &stackInfo, int id);
    // Empties the three start parameters.
    void Clear();
    // Publishes one common event whose want's action is `eventName`; the
    // platform's result.
    bool PublishEvent(const std::string &eventName, const int &code, const std::string &data);

    void AbilityManagerGetAllRunningProcessesCase1(int code);
    void AbilityManagerGetAllRunningProcessesCase2(int code);
    void AbilityManagerGetAllRunningProcessesCase3(int code);
    void AbilityManagerGetAllRunningProcessesCase4(int code);
    void AbilityManagerGetAllRunningProcessesCase5(int code);
    void AbilityManagerGetAllRunningProcessesCase6(int code);

    void AbilityManagerGetAllStackInfoCase1(int code);
    void AbilityManagerGetAllStackInfoCase2(int code);
    void AbilityManagerGetAllStackInfoCase3(int code);
    void AbilityManagerGetAllStackInfoCase4(int code);
    void AbilityManagerGetAllStackInfoCase5(int code);

    void AbilityManagerQueryRecentAbilityMissionInfoCase1(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase2(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase3(int code);

    void AbilityManagerQueryRunningAbilityMissionInfoCase1(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase2(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase3(int code);

    void AbilityManagerMoveMissionToTopCase1(int code);

    void AbilityManagerClearUpApplicationDataCase1(int code);

protected:
    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnBackground() override;
    void OnNewWant(const AAFwk::Want &want) override;

private:
    using CaseMember = void (KitTestAbilityManagerSecond::*)(int);
    void AddCases(int apiIndex, std::initializer_list<CaseMember> cases);
    // The lifecycle report: the ability's name followed by `word`.
    void Report(const std::string &word);
    void Verdict(int code, bool pass);
    AAFwk::MissionStackInfo StackOf(int id);

    std::shared_ptr<KitTestManagerSecondEventSubscriber> subscriber_;
    KitCaseTable mapStKitFunc_;
    std::string apiIndex_;
    std::string caseIndex_;
    std::string code_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // KESTRO_KIT_TEST_ABILITY_MANAGER_SECOND_H
