/*
 * Builds an application record and a module record from a bundle's manifest and keeps the pair in
 * a map under the bundle name. Add stores a pair, Fill looks one up by the bundle name already set
 * in the ability information, and Remove drops it. One mutex guards the map, and Fill hands out
 * copies, so information filled earlier keeps its values after a later Add or Remove.
 */
#include "device_bundle_info.h"

#include "device_impl.h"
#include "bundle_mgr_interface.h"
#include "device_system_abilities.h"
#include "iremote_broker.h"
#include "system_ability_definition.h"

namespace QOVA {
namespace Platform {
namespace {
constexpr const char *DATA_ROOT = "/qova/data/";
constexpr const char *CODE_ROOT = "/qova/app/";

}  // namespace

AppExecFwk::ApplicationInfo MakeApplicationInfo(const BundleManifest &manifest)
{
    AppExecFwk::ApplicationInfo info;
    info.name = manifest.bundleName;
    info.bundleName = manifest.bundleName;
    info.process = manifest.bundleName;
    // The root ends in a slash, so a bundle "demo" gets /qova/data/demo, and its cache is
    // /qova/data/demo/cache.
    info.dataDir = DATA_ROOT + manifest.bundleName;
    info.cacheDir = info.dataDir + "/cache";
    info.codeCacheDir = info.dataDir + "/code_cache";
    info.databaseDir = info.dataDir + "/database";
    info.codePath = CODE_ROOT + manifest.bundleName;
    info.resourcePath = info.codePath + "/resources";
    info.appType = "normal";
    return info;
}

AppExecFwk::KivModuleInfo MakeModuleInfo(const BundleManifest &manifest)
{
    AppExecFwk::KivModuleInfo info;
    info.name = manifest.bundleName;
    info.moduleName = manifest.deliverable;
    info.moduleSourceDir = CODE_ROOT + manifest.bundleName;
    return info;
}

void BundleInfoRecords::Add(const BundleManifest &manifest)
{
    // Built before the lock is taken, to hold the mutex only for the map change. A second Add of
    // the same bundle replaces its pair.
    Records records{MakeApplicationInfo(manifest), MakeModuleInfo(manifest)};
    std::lock_guard<std::mutex> lock(mutex_);
    records_[manifest.bundleName] = std::move(records);
}

void BundleInfoRecords::Remove(const std::string &bundleName)
{
    std::lock_guard<std::mutex> lock(mutex_);
    records_.erase(bundleName);
}

void BundleInfoRecords::Fill(AppExecFwk::AbilityInfo &info) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = records_.find(info.bundleName);
    // For an unknown bundle the information stays as it came.
    if (it != records_.end()) {
        info.applicationInfo = it->second.application;
        info.moduleInfo = it->second.module;
    }
}

sptr<AppExecFwk::IBundleMgr> Device::Impl::GetBundleManager(const AbilityPlatformPart &)
{
    return iface_cast<AppExecFwk::IBundleMgr>(systemAbilities_->Find(BUNDLE_MGR_SERVICE_SYS_ABILITY_ID));
}

}  // namespace Platform
}  // namespace QOVA
