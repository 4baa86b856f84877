// Append A's main page: the caller notification, ending its mission, the
// display orientation, its preferences directory, starting two abilities at
// once, the colour mode and the first-in-mission query. Commands
// "Ability_<interface>_0" on "requ_com_qova_ostrl_appkit_first"; every case
// reports "1" or "0" with the command's code on
// "resp_com_qova_ostrl_appkit_first"; lifecycle reports with code 100 on
// "resp_com_qova_ostrl_appkit_first_lifecycle", OnSetCaller's before the
// base callback.
#ifndef CRELLOW_A_MAIN_ABILITY_H
#define CRELLOW_A_MAIN_ABILITY_H

#include "kit_plain_ability.h"

namespace QOVA {
namespace AppExecFwk {

class MainAbility : public KitPlainAbility<MainAbility> {
public:
    MainAbility();

    // "1".
    void OnSetCallerCase1(int code);
    // "1", then the whole mission ends.
    void TerminateAndRemoveMissonCase1(int code);
    // Ends this page when its last start id is 1: "1", else "0".
    void TerminateAbilityResultCase1(int code);
    // "1" when the display orientation is 0.
    void GetDispalyOrientationCase1(int code);
    // "1" when the preferences directory holds the bundle name and
    // "com.qova.ostrl.AppAppendA/files/MainAbility/preferences"; "0" for an
    // empty directory.
    void GetPreferencesDirCase1(int code);
    // Starts append A's SecondAbility, then append B's MainAbility; "1".
    void StartAbilitiesCase1(int code);
    // "1" when the colour mode is -1 (never set).
    void GetColorModeCase1(int code);
    // Sets the colour mode to 0; "1" when it reads back 0.
    void SetColorModeCase1(int code);
    // "1" when this page began its mission.
    void IsFirstInMissionCase1(int code);

protected:
    void OnSetCaller() override;

private:
    void ReportResult(int code, bool result);
};

using FirstEventSubscriber = KitPlainSubscriber<MainAbility>;

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // CRELLOW_A_MAIN_ABILITY_H
