// The context part of every ability. It holds the ability's platform part
// behind a shared handle: copies of an ability (or of its context) act for the
// same registered ability. An object the platform did not start has a part of
// its own, and its requests fail with ERR_NOT_ATTACHED.
#ifndef QOVA_PLATFORM_ABILITY_CONTEXT_H
#define QOVA_PLATFORM_ABILITY_CONTEXT_H

#include <memory>
#include <string>
#include <vector>

#include "bundle_mgr_interface.h"
#include "context.h"
#include "iability_manager.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityPlatformPart;

class AbilityContext : public Context {
public:
    AbilityContext();
    ~AbilityContext() override;
    AbilityContext(const AbilityContext &) = default;
    AbilityContext &operator=(const AbilityContext &) = default;

    ErrCode StartAbility(const AAFwk::Want &want, int requestCode) override;
    ErrCode StartAbility(const AAFwk::Want &want) { return StartAbility(want, -1); }
    bool StopAbility(const AAFwk::Want &want) override;
    ErrCode TerminateAbility() override;

    bool ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &conn) override;
    void DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &conn) override;
    // Ends every running page or service this ability started with
    // StartAbility(want, requestCode) of that code, newest first;
    // ERR_INVALID_PARAMETER below 0, ERR_NOT_RUNNING when none matches.
    ErrCode TerminateAbility(int requestCode);
    // Terminates this ability when `startId` is its last start id (pages: 1
    // for the creating start, one more per OnNewWant; services: the start id
    // of the last OnCommand); false and nothing happens otherwise.
    bool TerminateAbilityResult(int startId);
    // Ends this ability's whole simulated process (any thread): no further
    // callback of it starts, each of its abilities gets the step "Killed".
    // Nothing else of the program ends.
    void EndProcess(int status);

    std::string GetBundleName() override;
    std::shared_ptr<AbilityInfo> GetAbilityInfo() override;
    std::shared_ptr<ProcessInfo> GetProcessInfo() const override;

    // A context acting for this ability.
    std::shared_ptr<Context> GetContext();
    // The ability-manager service, acting for this ability; empty for an
    // ability the platform did not start.
    sptr<AAFwk::IAbilityManager> GetAbilityManager();

    // ---- the context getters, the start of several wants and the page's
    // own settings (docs/platform.md, "Context getters")
    std::shared_ptr<ApplicationInfo> GetApplicationInfo() override;
    std::shared_ptr<KivModuleInfo> GetKivModuleInfo() override;
    std::string GetDataDir() override;
    std::string GetCacheDir() override;
    std::string GetCodeCacheDir() override;
    std::string GetDatabaseDir() override;
    std::string GetDir(const std::string &name, int mode) override;
    std::string GetPreferencesDir() override;
    std::string GetBundleCodePath() override;
    std::string GetBundleResourcePath() override;
    std::string GetAppType() override;
    std::shared_ptr<ElementName> GetElementName() override;
    std::shared_ptr<ElementName> GetCallingAbility() override;
    std::string GetCallingBundle() override;
    // The device's bundle-manager service; empty for an ability the platform
    // did not start.
    sptr<IBundleMgr> GetBundleManager();
    // A context acting for this ability (as GetContext()); empty for an
    // ability the platform did not start.
    std::shared_ptr<Context> GetApplicationContext();
    // Always 0 here.
    int GetDisplayOrientation();
    // -1 until set. Kept in the platform part: copies of the ability share it.
    int GetColorMode();
    void SetColorMode(int mode);
    // True for the page its mission began with; false for the other pages,
    // for services and for an ability the platform did not start.
    bool IsFirstInMission();
    // One StartAbility(want) per want, in order.
    void StartAbilities(const std::vector<AAFwk::Want> &wants);

    // The runtime's and the device's handle; bundles do not use it.
    const std::shared_ptr<AbilityPlatformPart> &GetPlatformPart() const { return part_; }

protected:
    std::shared_ptr<AbilityPlatformPart> part_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_CONTEXT_H
