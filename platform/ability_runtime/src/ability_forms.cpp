// The form-host calls of an ability: each goes to the device that started it.
#include "ability.h"

#include "plume.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "Ability"};

// The device that started the ability, or empty (with a warning).
std::shared_ptr<AbilityHost> HostOf(const AbilityPlatformPart &part, const char *call)
{
    auto host = part.GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s from an ability the platform did not start", call);
    }
    return host;
}
}  // namespace

bool Ability::AcquireForm(const int64_t formId, const AAFwk::Want &want, const std::shared_ptr<FormCallback> callback)
{
    auto host = HostOf(*part_, "AcquireForm");
    return host && host->AcquireForm(*part_, formId, want, callback) == ERR_OK;
}

bool Ability::DeleteForm(const int64_t formId)
{
    auto host = HostOf(*part_, "DeleteForm");
    return host && host->DeleteForm(*part_, formId) == ERR_OK;
}

bool Ability::ReleaseForm(const int64_t formId)
{
    return ReleaseForm(formId, false);
}

bool Ability::ReleaseForm(const int64_t formId, const bool isReleaseCache)
{
    auto host = HostOf(*part_, "ReleaseForm");
    return host && host->ReleaseForm(*part_, formId, isReleaseCache) == ERR_OK;
}

bool Ability::CastTempForm(const int64_t formId)
{
    auto host = HostOf(*part_, "CastTempForm");
    return host && host->CastTempForm(*part_, formId) == ERR_OK;
}

}  // namespace AppExecFwk
}  // namespace QOVA
