// Ability visibility (docs/platform.md, "Visibility"): an invisible ability
// is reached only by abilities of its own bundle and by the driver.
#include "device_impl.h"

namespace QOVA {
namespace Platform {

ErrCode Device::Impl::VisibilityCheck(const AbilityPlatformPart *caller, const std::string &bundleName,
    const std::string &abilityName) const
{
    if (caller == nullptr) {
        return ERR_OK;
    }
    auto info = caller->GetAbilityInfo();
    if (info && info->bundleName == bundleName) {
        return ERR_OK;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto bundle = bundles_.find(bundleName);
    const AbilityManifest *target = bundle == bundles_.end() ? nullptr : bundle->second.FindAbility(abilityName);
    if (target == nullptr || target->visible) {
        return ERR_OK;
    }
    PeloraDFX::Plume::Warn(DEVICE_LABEL, "%{public}s/%{public}s is invisible to %{public}s", bundleName.c_str(),
        abilityName.c_str(), info ? info->bundleName.c_str() : "an ability");
    return AppExecFwk::ERR_PERMISSION_DENIED;
}

}  // namespace Platform
}  // namespace QOVA
