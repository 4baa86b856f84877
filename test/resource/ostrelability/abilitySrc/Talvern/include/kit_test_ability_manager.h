// The kit bundle's ability-manager ability: tests the ability-manager client
// (running processes, mission stacks, recent and running missions, moving a
// mission to the top, clearing application data). Commands
// "AbilityManagerApi_<interface>_<case>" on
// "requ_com_qova_ostrl_appkit_manager_ability"; verdicts and lifecycle
// reports on "resp_com_qova_ostrl_appkit_manager_ability". Some cases hand
// the test over to "KitTestAbilityManagerSecond" of
// "com.qova.ostrl.AppKitAbilityManager", which reports the verdict on the
// same event; two arm a step that this ability's OnBackground and OnActive
// carry out.
#ifndef TALVERN_KIT_TEST_ABILITY_MANAGER_H
#define TALVERN_KIT_TEST_ABILITY_MANAGER_H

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

class KitTestAbilityManager;

// The terminating command subscriber of KitTestAbilityManager: key
// "AbilityManagerApi", or "TerminateAbility".
class KitTestManagerEventSubscriber : public EventFwk::CommonEventSubscriber {
public:
    KitTestManagerEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, KitTestAbilityManager *ability);
    ~KitTestManagerEventSubscriber() override;

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;
    // Each acts only while the owning ability is set.
    void AbilityManagerStByCode(int apiIndex, int caseIndex, int code);
    void KitTerminateAbility();

private:
    KitHandlerMap mapTestFunc_;
    KitTestAbilityManager *kitTestAbilityManager_;  // not owned
};

class KitTestAbilityManager : public Ability {
public:
    KitTestAbilityManager();
    ~KitTestAbilityManager() override;

    void SubscribeEvent(const std::vector<std::string> &eventList);
    // The dispatcher: runs case `caseIndex` of interface `apiIndex` with `code`.
    void AbilityManagerStByCode(int apiIndex, int caseIndex, int code);

    // Publish "1" when some process has the name (and the state).
    void CompareProcessName(std::vector<RunningProcessInfo> &info, const std::string &processName, int code);
    void CompareProcessState(std::vector<RunningProcessInfo> &info, const std::string &processName,
        AppProcessState processState, int code);
    // Starts the ability with the string parameters "apiIndex", "caseIndex"
    // and "code"; publishes nothing.
    void StartAbilitySelf(const std::string &bundleName, const std::string &abilityName, AbilityManagerApi api,
        int caseIndex, int code);
    // Copies stack `id` into `stackInfo`; leaves it as it is when there is none.
    void GetAllStackInfo(AAFwk::MissionStackInfo &stackInfo, int id);
    // Publish "1" when the query gives `expected` missions.
    void QueryRecentAbilityMissionInfoParam(int numMax, int code, unsigned int expected, int flags);
    void QueryRunningAbilityMissionInfoParam(int numMax, int code, unsigned int expected);

    void AbilityManagerClearUpApplicationDataCase1(int code);

    void AbilityManagerGetAllRunningProcessesCase1(int code);
    void AbilityManagerGetAllRunningProcessesCase2(int code);
    void AbilityManagerGetAllRunningProcessesCase3(int code);
    void AbilityManagerGetAllRunningProcessesCase4(int code);
    void AbilityManagerGetAllRunningProcessesCase5(int code);
    void AbilityManagerGetAllRunningProcessesCase6(int code);
    void AbilityManagerGetAllRunningProcessesCase7(int code);
    void AbilityManagerGetAllRunningProcessesCase8(int code);
    void AbilityManagerGetAllRunningProcessesCase9(int code);
    void AbilityManagerGetAllRunningProcessesCase10(int code);

    void AbilityManagerGetAllStackInfoCase1(int code);
    void AbilityManagerGetAllStackInfoCase2(int code);
    void AbilityManagerGetAllStackInfoCase3(int code);
    void AbilityManagerGetAllStackInfoCase4(int code);
    void AbilityManagerGetAllStackInfoCase5(int code);
    void AbilityManagerGetAllStackInfoCase6(int code);
    void AbilityManagerGetAllStackInfoCase7(int code);
    void AbilityManagerGetAllStackInfoCase8(int code);
    void AbilityManagerGetAllStackInfoCase9(int code);

    void AbilityManagerQueryRecentAbilityMissionInfoCase1(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase2(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase3(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase4(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase5(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase6(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase7(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase8(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase9(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase10(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase11(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase12(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase13(int code);
    void AbilityManagerQueryRecentAbilityMissionInfoCase14(int code);

    void AbilityManagerQueryRunningAbilityMissionInfoCase1(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase2(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase3(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase4(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase5(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase6(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase7(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase8(int code);
    void AbilityManagerQueryRunningAbilityMissionInfoCase9(int code);

    void AbilityManagerMoveMissionToTopCase1(int code);
    void AbilityManagerMoveMissionToTopCase2(int code);

protected:
    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnBackground() override;
    void OnNewWant(const AAFwk::Want &want) override;

private:
    // A hand-over of this family's case `caseIndex` to the peer ability.
    void HandOver(AbilityManagerApi api, int caseIndex, int code);
    void Report(const std::string &word);

    std::shared_ptr<KitTestManagerEventSubscriber> subscriber_;
    KitCaseTable mapStKitFunc_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_TEST_ABILITY_MANAGER_H
