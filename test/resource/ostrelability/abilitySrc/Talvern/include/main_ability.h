// The kit bundle's main ability: tests the getters and setters of the
// Ability base class on itself. Commands "Ability_<interface>_<case>" on
// "requ_com_qova_ostrl_appkit_first"; verdicts on
// "resp_com_qova_ostrl_appkit_first"; lifecycle reports on
// "resp_com_qova_ostrl_appkit_first_lifecycle" and the three report events of
// OnAbilityResult, OnBackPressed and OnNewWant.
#ifndef TALVERN_MAIN_ABILITY_H
#define TALVERN_MAIN_ABILITY_H

#include <memory>
#include <string>

#include "ability.h"
#include "common_event_manager.h"
#include "kit_command.h"

namespace QOVA {
namespace AppExecFwk {

class MainAbility;

// The plain command subscriber of MainAbility: key "Ability".
class FirstEventSubscriber : public EventFwk::CommonEventSubscriber {
public:
    FirstEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, MainAbility *ability);
    ~FirstEventSubscriber() override;

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;

private:
    MainAbility *mainAbility_;  // not owned, never null
    KitHandlerMap mapTestFunc_;
};

class MainAbility : public Ability {
public:
    MainAbility();
    ~MainAbility() override;

    void SubscribeEvent();
    // The dispatcher: runs case `caseIndex` of interface `apiIndex` with `code`.
    void TestAbility(int apiIndex, int caseIndex, int code);

    void GetAbilityNameCase1(int code);
    void GetAbilityPackageCase1(int code);
    void GetWantCase1(int code);
    void GetWantCase2(int code);
    void GetWantCase3(int code);
    void GetWindowCase1(int code);
    void DumpCase1(int code);
    void SetWantCase1(int code);
    void SetWantCase2(int code);

protected:
    void OnBackPressed() override;
    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override;
    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnBackground() override;
    void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData) override;
    void OnNewWant(const AAFwk::Want &want) override;

private:
    KitCaseTable mapStKitFunc_;
    std::shared_ptr<FirstEventSubscriber> subscriber_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_MAIN_ABILITY_H
