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
//
// Data abilities answer the data calls (Insert ... GetType); the platform
// delivers them on the calling thread, possibly several at once. The base
// answers "not supported": -1, an empty pointer, an empty list or "".
//
// Form hosts ask the form manager for forms (AcquireForm ... CastTempForm):
// each call is decided at once on the calling thread (true: accepted) and
// never calls a callback from inside; the callback's reports come later on
// the host process's main thread (form_callback.h). An ability the platform
// did not start gets false.
//
// Form providers answer the form callbacks (OnCreate ... OnTriggerEvent); the
// platform's form side calls them on the ability's main thread through the
// FormProviderClient the ability hands out from OnConnect (platform/form). The
// base gives an empty FormProviderInfo and does nothing.
#ifndef QOVA_PLATFORM_ABILITY_H
#define QOVA_PLATFORM_ABILITY_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ability_connect_callback_stub.h"
#include "ability_context.h"
#include "ability_handler.h"
#include "ability_info.h"
#include "ability_lifecycle_callbacks.h"
#include "ability_package.h"
#include "ability_platform_part.h"
#include "ability_start_setting.h"
#include "form_callback.h"
#include "form_provider_info.h"
#include "iremote_object.h"
#include "lifecycle.h"
#include "ilifecycle_observer.h"
#include "qova_application.h"
#include "want.h"

namespace QOVA {
class Uri;
namespace NativeRdb {
class AbsSharedResultSet;
class DataAbilityPredicates;
class ValuesBucket;
}  // namespace NativeRdb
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
    // The result of a page this page started for a result, when that page
    // ends (docs/platform.md, "Results").
    virtual void OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData);
    // The back key. The base asks for the page's own termination.
    virtual void OnBackPressed();
    // Before OnStart (or OnNewWant) of a page whose start another ability
    // asked for.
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
    // Data abilities; the base answers "not supported".
    virtual int Insert(const Uri &uri, const NativeRdb::ValuesBucket &value);
    virtual int Delete(const Uri &uri, const NativeRdb::DataAbilityPredicates &predicates);
    virtual int Update(const Uri &uri, const NativeRdb::ValuesBucket &value,
        const NativeRdb::DataAbilityPredicates &predicates);
    virtual std::shared_ptr<NativeRdb::AbsSharedResultSet> Query(const Uri &uri,
        const std::vector<std::string> &columns, const NativeRdb::DataAbilityPredicates &predicates);
    virtual std::vector<std::string> GetFileTypes(const Uri &uri, const std::string &mimeTypeFilter);
    virtual int OpenFile(const Uri &uri, const std::string &mode);
    virtual std::string GetType(const Uri &uri);
    // Form providers; the base gives an empty info and does nothing.
    virtual FormProviderInfo OnCreate(const AAFwk::Want &want);
    virtual void OnDelete(const int64_t formId);
    virtual void OnCastTemptoNormal(const int64_t formId);
    virtual void OnUpdate(const int64_t formId);
    virtual void OnVisibilityChanged(const std::map<int64_t, int32_t> &formEventsMap);
    virtual void OnTriggerEvent(const int64_t formId, const std::string &message);

    // ---- starts for a result, with a setting, and ending the mission
    using AbilityContext::StartAbility;
    // A start that asks for a result when this ability and the target are
    // pages and requestCode >= 0; otherwise an ordinary start.
    ErrCode StartAbilityForResult(const AAFwk::Want &want, int requestCode);
    // As StartAbility(want); the setting is not used.
    ErrCode StartAbility(const AAFwk::Want &want, AAFwk::AbilityStartSetting setting);
    // A page: every page of its mission terminates, top first, and the
    // mission is gone. A service: as TerminateAbility().
    virtual void TerminateAndRemoveMission();

    // ---- form hosts (docs/platform.md, "Forms")
    using FormCallback = ::QOVA::AppExecFwk::FormCallback;
    // formId 0: a new form of the provider the want names; above 0: that
    // existing form. The callback hears of it.
    bool AcquireForm(const int64_t formId, const AAFwk::Want &want, const std::shared_ptr<FormCallback> callback);
    bool DeleteForm(const int64_t formId);
    // As ReleaseForm(formId, false).
    bool ReleaseForm(const int64_t formId);
    bool ReleaseForm(const int64_t formId, const bool isReleaseCache);
    bool CastTempForm(const int64_t formId);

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
