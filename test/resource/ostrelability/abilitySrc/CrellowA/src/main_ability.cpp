/*
 * Turns numbered commands into calls on the platform's ability API and publishes a verdict for
 * each. The constructor gives the base the event names and code 100, then fills the case table
 * through which commands reach the case methods. Those answer through ReportResult, while
 * OnSetCaller reports on the lifecycle event. The cases share the page's live state, so an earlier
 * one can change what a later one sees.
 */
#include "main_ability.h"

#include <vector>

#include "ability_loader.h"
#include "append_event_names.h"
#include "kit_register.h"

namespace QOVA {
namespace AppExecFwk {

// Runs as the library loads, when this file's string constants may not be built yet, so the name
// is passed as a literal.
void RegisterAAMainAbility() __attribute__((constructor));
void RegisterAAMainAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("MainAbility", NewKitAbility<MainAbility>);
}

namespace {
const std::string PREFERENCES_FRAGMENT = "com.qova.ostrl.AppAppendA/files/MainAbility/preferences";
const std::string APPEND_A_BUNDLE = "com.qova.ostrl.AppAppendA";
const std::string APPEND_B_BUNDLE = "com.qova.ostrl.AppAppendB";
constexpr int TERMINATED_START_ID = 1;
constexpr int DEFAULT_ORIENTATION = 0;
constexpr int UNSET_COLOR_MODE = -1;
constexpr int SET_COLOR_MODE = 0;
}  // namespace

MainAbility::MainAbility()
    : KitPlainAbility({"MainAbility", "FirstEventSubscriber", APPEND_FIRST_REQ_EVENT_NAME,
          APPEND_FIRST_LIFECYCLE_EVENT, 100})
{
    // The key is the interface number and the position in the inner list is the case:
    // "Ability_10_0" reaches StartAbilitiesCase1. The lambdas hold this, so the table must not
    // outlive the page.
    mapStKitFunc_ = {
        {0, {[this](int code) { OnSetCallerCase1(code); }}},
        {1, {[this](int code) { TerminateAndRemoveMissonCase1(code); }}},
        {7, {[this](int code) { TerminateAbilityResultCase1(code); }}},
        {8, {[this](int code) { GetDispalyOrientationCase1(code); }}},
        {9, {[this](int code) { GetPreferencesDirCase1(code); }}},
        {10, {[this](int code) { StartAbilitiesCase1(code); }}},
        {11, {[this](int code) { GetColorModeCase1(code); }}},
        {12, {[this](int code) { SetColorModeCase1(code); }}},
        {13, {[this](int code) { IsFirstInMissionCase1(code); }}},
    };
}

void MainAbility::OnSetCaller()
{
    APP_LOGI("MainAbility::OnSetCaller");
    ReportLifecycle("OnSetCaller");
    Ability::OnSetCaller();
}

// std::to_string promotes the bool to int, which gives exactly "1" or "0".
void MainAbility::ReportResult(int code, bool result)
{
    TestUtils::PublishEvent(APPEND_FIRST_RESP_EVENT_NAME, code, std::to_string(result));
}

void MainAbility::OnSetCallerCase1(int code)
{
    ReportResult(code, true);
}

void MainAbility::TerminateAndRemoveMissonCase1(int code)
{
    // Published first, because the next call ends the page that reports.
    ReportResult(code, true);
    TerminateAndRemoveMission();
}

void MainAbility::TerminateAbilityResultCase1(int code)
{
    ReportResult(code, TerminateAbilityResult(TERMINATED_START_ID));
}

void MainAbility::GetDispalyOrientationCase1(int code)
{
    ReportResult(code, GetDisplayOrientation() == DEFAULT_ORIENTATION);
}

void MainAbility::GetPreferencesDirCase1(int code)
{
    const std::string dir = GetPreferencesDir();
    bool result = false;
    if (!dir.empty()) {
        // An empty bundle name counts as contained.
        result = dir.find(GetBundleName()) != std::string::npos &&
                 dir.find(PREFERENCES_FRAGMENT) != std::string::npos;
    }
    ReportResult(code, result);
}

void MainAbility::StartAbilitiesCase1(int code)
{
    // Append B's page is also named "MainAbility", so only the bundle name tells it from this one.
    std::vector<AAFwk::Want> wants = {
        TestUtils::MakeWant("", "SecondAbility", APPEND_A_BUNDLE, {}),
        TestUtils::MakeWant("", "MainAbility", APPEND_B_BUNDLE, {}),
    };
    StartAbilities(wants);
    ReportResult(code, true);
}

// Holds only until SetColorModeCase1 runs on the same page: after that the mode is 0, not -1, and
// this reports "0".
void MainAbility::GetColorModeCase1(int code)
{
    ReportResult(code, GetColorMode() == UNSET_COLOR_MODE);
}

void MainAbility::SetColorModeCase1(int code)
{
    SetColorMode(SET_COLOR_MODE);
    ReportResult(code, GetColorMode() == SET_COLOR_MODE);
}

void MainAbility::IsFirstInMissionCase1(int code)
{
    ReportResult(code, IsFirstInMission());
}

}  // namespace AppExecFwk
}  // namespace QOVA
