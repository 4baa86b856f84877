// The device tests' own abilities. Each lifecycle callback calls the base and
// then reports "<bundle word>:<ability>:<callback>:<state>" through the
// application log; the tests read the reports back.
#ifndef QOVA_DEVICE_TEST_PAGE_H
#define QOVA_DEVICE_TEST_PAGE_H

#include <string>

#include "ability.h"
#include "app_log_wrapper.h"
#include "test_events.h"

namespace QOVA {
namespace AppExecFwk {

class TestPage : public Ability {
public:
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
    // Report, then the base.
    void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData) override;
    void OnBackPressed() override;
    void OnSetCaller() override;
    void OnConfigurationUpdated(const Configuration &configuration) override;

    // Logs and publishes "<bundle word>:<ability>:<what>" with the state.
    void Report(const std::string &what);
    void Unsubscribe();
    // The commands of test_page_commands.cpp (see test_events.h); false for
    // a command it does not know.
    bool RunCommand(const std::string &command);

private:
    // Starter: starts its target once, from its first OnActive.
    void StartTarget();

    std::shared_ptr<TestSubscriber> subscriber_;
    AAFwk::Want startWant_;
    bool targetStarted_ = false;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_DEVICE_TEST_PAGE_H
