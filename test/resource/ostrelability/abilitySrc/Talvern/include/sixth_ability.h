// The kit bundle's application-callbacks ability: tests the registries of
// ability-lifecycle and elements callback objects of its application and the
// application's dispatch to them, and follows the start chain. Commands
// "QOVAApplicationApi_<interface>_<case>" or "TerminateAbility" on
// "requ_com_qova_ostrl_appkit_sixth_ability"; verdicts and lifecycle reports
// on "resp_com_qova_ostrl_appkit_sixth_ability". From Init on, every
// ability-lifecycle event of the application is reported on
// "resp_sixth_ability_lifecycle_callback".
#ifndef TALVERN_SIXTH_ABILITY_H
#define TALVERN_SIXTH_ABILITY_H

#include <memory>
#include <string>
#include <vector>

#include "ability.h"
#include "common_event_manager.h"
#include "kit_command.h"
#include "kit_start_chain.h"

namespace QOVA {
namespace AppExecFwk {

class SixthAbility;

// The terminating command subscriber of SixthAbility: key
// "QOVAApplicationApi". It acts only once SetAbility has given it its ability.
class KitTestSixEventSubscriber : public EventFwk::CommonEventSubscriber {
public:
    explicit KitTestSixEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp);
    ~KitTestSixEventSubscriber() override;

    void SetAbility(SixthAbility *ability) { sixthAbility_ = ability; }
    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;
    void ApplicationStByCode(int apiIndex, int caseIndex, int code);
    void KitTerminateAbility();

private:
    SixthAbility *sixthAbility_ = nullptr;  // not owned
    KitHandlerMap mapTestFunc_;
};

class SixthAbility : public Ability {
public:
    SixthAbility();
    ~SixthAbility() override;

    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override;

    void SubscribeEvent(const std::vector<std::string> &eventList);
    // The dispatcher: runs case `caseIndex` of interface `apiIndex` with
    // `code`, or logs an error when the table has no such case.
    void ApplicationStByCode(int apiIndex, int caseIndex, int code);

    // The start chain.
    void GetWantInfo(const AAFwk::Want &want);
    std::string Split(std::string &list, std::string separator);
    void Clear();

    void SkillRegisterAbilityLifecycleCallbacksCase1(int code);
    void SkillRegisterAbilityLifecycleCallbacksCase2(int code);
    void SkillRegisterAbilityLifecycleCallbacksCase3(int code);
    void SkillRegisterAbilityLifecycleCallbacksCase4(int code);
    void SkillRegisterAbilityLifecycleCallbacksCase5(int code);
    void SkillRegisterAbilityLifecycleCallbacksCase6(int code);
    void SkillRegisterAbilityLifecycleCallbacksCase7(int code);
    void SkillRegisterAbilityLifecycleCallbacksCase8(int code);
    void SkillUnregisterAbilityLifecycleCallbacksCase1(int code);
    void SkillUnregisterAbilityLifecycleCallbacksCase2(int code);
    void SkillUnregisterAbilityLifecycleCallbacksCase3(int code);
    void SkillUnregisterAbilityLifecycleCallbacksCase4(int code);
    void SkillUnregisterAbilityLifecycleCallbacksCase5(int code);
    void SkillUnregisterAbilityLifecycleCallbacksCase6(int code);
    void SkillUnregisterAbilityLifecycleCallbacksCase7(int code);
    void SkillUnregisterAbilityLifecycleCallbacksCase8(int code);
    void SkillDispatchAbilitySavedStateCase1(int code);
    void SkillDispatchAbilitySavedStateCase2(int code);
    void SkillRegisterElementsCallbacksCase1(int code);
    void SkillRegisterElementsCallbacksCase2(int code);
    void SkillRegisterElementsCallbacksCase3(int code);
    void SkillRegisterElementsCallbacksCase4(int code);
    void SkillUnregisterElementsCallbacksCase1(int code);
    void SkillUnregisterElementsCallbacksCase2(int code);
    void SkillUnregisterElementsCallbacksCase3(int code);
    void SkillUnregisterElementsCallbacksCase4(int code);

    // What the cases make the application dispatch, and which counter of a
    // callback object each event raises.
    enum class LifecycleEvent { START, INACTIVE, BACKGROUND, FOREGROUND, ACTIVE, STOP, SAVE_STATE };
    enum class ElementsEvent { CONFIGURATION, MEMORY_LEVEL };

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

    // The registry and dispatch calls, each on the application fetched anew.
    void Register(const std::shared_ptr<AbilityLifecycleCallbacks> &callback, int times = 1);
    void Unregister(const std::shared_ptr<AbilityLifecycleCallbacks> &callback, int times = 1);
    void Register(const std::shared_ptr<ElementsCallback> &callback, int times = 1);
    void Unregister(const std::shared_ptr<ElementsCallback> &callback, int times = 1);
    // Dispatches `event` about a new, never started ability (a new, empty
    // PacMap for a saved state).
    void Dispatch(LifecycleEvent event);
    // A new, default configuration, or the memory level 1.
    void Dispatch(ElementsEvent event);

    // A First object registered `registrations` times, one dispatch: "1"
    // when it counted `registrations`. Unregistered once afterwards.
    void RegisterCase(int code, LifecycleEvent event, int registrations = 1);
    void RegisterCase(int code, ElementsEvent event, int registrations = 1);
    // A First object registered once and unregistered `unregistrations`
    // times before one dispatch: "1" when it counted nothing.
    void UnregisterCase(int code, LifecycleEvent event, int unregistrations = 1);
    void UnregisterCase(int code, ElementsEvent event, int unregistrations = 1);

    std::shared_ptr<KitTestSixEventSubscriber> subscriber_;
    KitStartChain chain_;
    KitCaseTable mapStKitFunc_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SIXTH_ABILITY_H
