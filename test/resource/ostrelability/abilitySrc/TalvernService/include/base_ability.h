// BaseAbility: the own base class of the kit service and kit page abilities.
//
// Each override writes one log line, "BaseAbility::" and the operation's name
// ("BaseAbility::Init called." for Init), then calls the platform Ability's
// operation of the same name with the same arguments; OnConnect returns what
// Ability::OnConnect returns. No override publishes anything.
//
// Two flavours, one per bundle: the service flavour overrides Init and ten
// lifecycle callbacks; the page flavour (built with QOVA_KIT_PAGE_FLAVOUR=1)
// also overrides OnBackPressed and OnAbilityResult. Each bundle's
// base_ability source compiles its flavour.
#ifndef TALVERN_KIT_BASE_ABILITY_H
#define TALVERN_KIT_BASE_ABILITY_H

#include <memory>
#include <string>

#include "ability.h"
#include "app_log_wrapper.h"
#include "want.h"

#ifndef QOVA_KIT_PAGE_FLAVOUR
#define QOVA_KIT_PAGE_FLAVOUR 0
#endif

namespace QOVA {
namespace AppExecFwk {

class BaseAbility : public Ability {
public:
    ~BaseAbility() override;

#if QOVA_KIT_PAGE_FLAVOUR
    void OnBackPressed() override
    {
        APP_LOGI("BaseAbility::OnBackPressed");
        Ability::OnBackPressed();
    }
#endif
    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override
    {
        APP_LOGI("BaseAbility::Init called.");
        Ability::Init(abilityInfo, application, handler, token);
    }
    void OnStart(const AAFwk::Want &want) override
    {
        APP_LOGI("BaseAbility::OnStart");
        Ability::OnStart(want);
    }
    void OnStop() override
    {
        APP_LOGI("BaseAbility::OnStop");
        Ability::OnStop();
    }
    void OnActive() override
    {
        APP_LOGI("BaseAbility::OnActive");
        Ability::OnActive();
    }
    void OnInactive() override
    {
        APP_LOGI("BaseAbility::OnInactive");
        Ability::OnInactive();
    }
    void OnForeground(const AAFwk::Want &want) override
    {
        APP_LOGI("BaseAbility::OnForeground");
        Ability::OnForeground(want);
    }
    void OnBackground() override
    {
        APP_LOGI("BaseAbility::OnBackground");
        Ability::OnBackground();
    }
    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override
    {
        APP_LOGI("BaseAbility::OnConnect");
        return Ability::OnConnect(want);
    }
    void OnDisconnect(const AAFwk::Want &want) override
    {
        APP_LOGI("BaseAbility::OnDisconnect");
        Ability::OnDisconnect(want);
    }
#if QOVA_KIT_PAGE_FLAVOUR
    void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData) override
    {
        APP_LOGI("BaseAbility::OnAbilityResult");
        Ability::OnAbilityResult(requestCode, resultCode, resultData);
    }
#endif
    void OnNewWant(const AAFwk::Want &want) override
    {
        APP_LOGI("BaseAbility::OnNewWant");
        Ability::OnNewWant(want);
    }
    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override
    {
        APP_LOGI("BaseAbility::OnCommand");
        Ability::OnCommand(want, restart, startId);
    }

    // The string parameter "No." of the Want; "" when it has none.
    static std::string GetNoFromWantInfo(const AAFwk::Want &want);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_BASE_ABILITY_H
