// The device tests' own abilities. Each lifecycle callback calls the base and
// then reports "<bundle word>:<ability>:<callback>:<state>" through the
// application log; the tests read the reports back.
//
// Services report "OnConnect<n> <tag>" (n counts the instance's connects,
// tag is the connect want's string parameter "tag") and "OnDisconnect<n>
// <tag>"; OnConnect returns a remote object of the test's own, except
// "NullConnectService", which returns an empty one. A start want with the
// string parameter "endProcess" makes OnStart end the ability's process with
// that status. "SleepyPage" reports "sleeping" in OnBackground, then sleeps
// 1000 s through the sleep clock before its "OnBackground" report. The
// destructor unsubscribes too, for abilities whose process ended.
//
// Page state: each save puts the instance's count of saves under "counter"
// and reports "OnSaveAbilityState <count>"; a restore reports
// "OnRestoreAbilityState <counter>" (-1: none) and counts on from it. The
// application's saved-state dispatch reports "<bundle word>:app:
// OnAbilitySaveState <counter>". Start parameters: "stateTag" is reported as
// "start stateTag=<value>"; "sleepInSave" makes each save report "saving"
// and sleep 12 s through the clock first; "sleepInActive" makes OnActive
// sleep 1 s through the clock after its report.
#ifndef QOVA_DEVICE_TEST_PAGE_H
#define QOVA_DEVICE_TEST_PAGE_H

#include <string>
#include <vector>

#include "ability.h"
#include "app_log_wrapper.h"
#include "test_events.h"

#ifndef TEST_BUNDLE_WORD
#error "TEST_BUNDLE_WORD names the bundle in the reports"
#endif

namespace QOVA {
namespace AppExecFwk {

// A command's words, split at blanks.
std::vector<std::string> CommandWords(const std::string &command);

class TestPage : public Ability {
public:
    ~TestPage() override;
    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override;
    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnBackground() override;
    void OnNewWant(const AAFwk::Want &want) override;
    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override;
    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override;
    void OnDisconnect(const AAFwk::Want &want) override;
    // Report, then the base.
    void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData) override;
    void OnBackPressed() override;
    void OnSetCaller() override;
    void OnConfigurationUpdated(const Configuration &configuration) override;
    void OnSaveAbilityState(PacMap &outState) override;
    void OnRestoreAbilityState(const PacMap &inState) override;

    // Logs and publishes "<bundle word>:<ability>:<what>" with the state.
    void Report(const std::string &what);
    void Unsubscribe();
    // The commands of test_page_commands.cpp (see test_events.h); false for
    // a command it does not know.
    bool RunCommand(const std::string &command);

    // The connection object of the connection commands (test_connection.h)
    // and the target it connected to last.
    sptr<AAFwk::IAbilityConnection> connection_;
    AAFwk::Want target_;
    // Its process's main thread (the "busy-main" command).
    std::shared_ptr<AbilityHandler> mainHandler_;

private:
    // Starter: starts its target once, from its first OnActive.
    void StartTarget();

    std::shared_ptr<TestSubscriber> subscriber_;
    int connects_ = 0;
    int disconnects_ = 0;
    AAFwk::Want startWant_;
    bool targetStarted_ = false;
    int saves_ = 0;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_DEVICE_TEST_PAGE_H
