// The base of every ability a bundle registers.
//
// The device creates each ability through the factory registered under its
// class name, holds it in a shared pointer from then on (so shared_from_this()
// works from Init on), calls Init first and OnStop last, and destroys it on
// its process's main thread. Every lifecycle callback runs on that thread.
//
// The base callbacks set the state that GetState() returns and dispatch the
// matching event to the ability's LifeCycle; overrides call them. States:
// see ability_state.h.
//
// Ability is copy-assignable: a copy shares the platform part of the
// original, so the copy's requests and getters act for the registered
// ability.
#ifndef QOVA_PLATFORM_ABILITY_H
#define QOVA_PLATFORM_ABILITY_H

#include <memory>
#include <string>

#include "ability_connect_callback_stub.h"
#include "ability_context.h"
#include "ability_handler.h"
#include "ability_info.h"
#include "ability_lifecycle_callbacks.h"
#include "ability_package.h"
#include "ability_platform_part.h"
#include "iremote_object.h"
#include "lifecycle.h"
#include "ilifecycle_observer.h"
#include "qova_application.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

class Configuration;
class PacMap;

class Ability : public AbilityContext, public std::enable_shared_from_this<Ability> {
public:
    Ability();
    ~Ability() override;
    Ability(const Ability &) = default;
    Ability &operator=(const Ability &) = default;

    virtual void Init(const std::shared_ptr<AbilityInfo> &abilityInfo,
        const std::shared_ptr<QOVAApplication> &application, std::shared_ptr<AbilityHandler> &handler,
        const sptr<IRemoteObject> &token);

    // Pages and services.
    virtual void OnStart(const AAFwk::Want &want);
    virtual void OnStop();
    // Pages.
    virtual void OnActive();
    virtual void OnInactive();
    virtual void OnForeground(const AAFwk::Want &want);
    virtual void OnBackground();
    virtual void OnNewWant(const AAFwk::Want &want);
    virtual void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData);
    virtual void OnBackPressed();
    virtual void OnSetCaller();
    virtual void OnConfigurationUpdated(const Configuration &configuration);
    virtual void OnSaveAbilityState(PacMap &outState);
    virtual void OnRestoreAbilityState(const PacMap &inState);
    // Services.
    virtual void OnCommand(const AAFwk::Want &want, bool restart, int startId);
    // The base returns an empty object.
    virtual sptr<IRemoteObject> OnConnect(const AAFwk::Want &want);
    virtual void OnDisconnect(const AAFwk::Want &want);
    // Writes the ability's state for a dump request; the base writes nothing.
    virtual void Dump(const std::string &extra);

    int GetState();
    // The registered class name, or "" before Init.
    std::string GetAbilityName();
    std::shared_ptr<LifeCycle> GetLifecycle();
    std::shared_ptr<QOVAApplication> GetApplication();
    // The package the ability was loaded from; empty before Init.
    std::shared_ptr<AbilityPackage> GetAbilityPackage();
    // Empty until SetWant; the platform does not set it.
    std::shared_ptr<AAFwk::Want> GetWant();
    void SetWant(const AAFwk::Want &want);

private:
    void Dispatch(LifeCycle::Event event, int state);
    void Dispatch(LifeCycle::Event event, int state, const AAFwk::Want &want);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_H
