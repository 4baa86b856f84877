// The kit bundle's intent-filter ability: tests Skills (its seven lists, the
// match types and pattern matchers of paths and types, its parameters,
// matching, copying and parcel round trips). Commands
// "SkillsApi_<interface>_<case>" or "TerminateAbility" on
// "requ_com_qova_ostrl_appkit_fourth_ability"; verdicts and lifecycle
// reports on "resp_com_qova_ostrl_appkit_fourth_ability".
#ifndef TALVERN_FOURTH_ABILITY_H
#define TALVERN_FOURTH_ABILITY_H

#include <memory>
#include <string>
#include <vector>

#include "ability.h"
#include "common_event_manager.h"
#include "fourth_ability_cases.h"
#include "kit_command.h"
#include "skills.h"

namespace QOVA {
namespace AppExecFwk {

class FourthAbility;

// The terminating command subscriber of FourthAbility: key "SkillsApi".
class KitTestFourthEventSubscriber : public EventFwk::CommonEventSubscriber {
public:
    KitTestFourthEventSubscriber(const EventFwk::CommonEventSubscribeInfo &sp, FourthAbility *ability);
    ~KitTestFourthEventSubscriber() override;

    void OnReceiveEvent(const EventFwk::CommonEventData &data) override;
    // Hands a command to the ability's dispatcher when there is an ability.
    void SkillsApiStByCode(int apiIndex, int caseIndex, int code);
    void KitTerminateAbility();

private:
    KitHandlerMap mapTestFunc_;
    FourthAbility *fourthAbility_ = nullptr;  // not owned
};

class FourthAbility : public Ability {
public:
    FourthAbility();
    ~FourthAbility() override;

    void SubscribeEvent(const std::vector<std::string> &eventList);
    // The dispatcher: runs case `caseIndex` of interface `apiIndex` with
    // `code`, or logs an error when the table has no such case.
    void SkillsApiStByCode(int apiIndex, int caseIndex, int code);

    // Whether two filters hold the same values in the same order in one
    // list, the same parameter keys, or all of these.
    bool CompareEntity(const AAFwk::Skills &a, const AAFwk::Skills &b);
    bool CompareAction(const AAFwk::Skills &a, const AAFwk::Skills &b);
    bool CompareAuthority(const AAFwk::Skills &a, const AAFwk::Skills &b);
    bool CompareScheme(const AAFwk::Skills &a, const AAFwk::Skills &b);
    bool CompareSPath(const AAFwk::Skills &a, const AAFwk::Skills &b);
    bool CompareSsp(const AAFwk::Skills &a, const AAFwk::Skills &b);
    bool CompareType(const AAFwk::Skills &a, const AAFwk::Skills &b);
    bool CompareWantParams(const AAFwk::Skills &a, const AAFwk::Skills &b);
    bool CompareSkills(const AAFwk::Skills &a, const AAFwk::Skills &b);

    // The case members, e.g. SkillsAddActionAndRemoveActionCase9 (see
    // fourth_ability_cases.h for how the names are formed).
#define FOURTH_DECLARE_CASE(api, name, k, verdict) void name##Case##k(int code);
    FOURTH_ABILITY_CASES(FOURTH_DECLARE_CASE)
#undef FOURTH_DECLARE_CASE

protected:
    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnBackground() override;
    void OnNewWant(const AAFwk::Want &want) override;

private:
    // Publishes a lifecycle report: the ability's name and `word`, code 0.
    void ReportLifecycle(const std::string &word);
    // The verdicts of the cases that compare whole filters, by case index.
    bool UnmarshallingVerdict(size_t caseIndex);
    bool CopyVerdict(size_t caseIndex);

    std::shared_ptr<KitTestFourthEventSubscriber> subscriber_;
    KitCaseTable mapStKitFunc_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_FOURTH_ABILITY_H
