// The starts and ends an ability asks for beyond those of its context: for a
// result, with a setting, and the end of its mission.
#include "ability.h"

#include "plume.h"
#include "want.h"

namespace QOVA {
namespace AAFwk {

std::shared_ptr<AbilityStartSetting> AbilityStartSetting::GetEmptySetting()
{
    static const auto empty = std::make_shared<AbilityStartSetting>();
    return empty;
}

}  // namespace AAFwk

namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "Ability"};
}

ErrCode Ability::StartAbilityForResult(const AAFwk::Want &want, int requestCode)
{
    return StartAbility(want, requestCode);
}

ErrCode Ability::StartAbility(const AAFwk::Want &want, AAFwk::AbilityStartSetting)
{
    auto host = part_->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "StartAbility from an ability the platform did not start");
        return ERR_NOT_ATTACHED;
    }
    return host->StartAbilityWithSetting(*part_, want);
}

void Ability::TerminateAndRemoveMission()
{
    auto host = part_->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "TerminateAndRemoveMission of an ability the platform did not start");
        return;
    }
    host->TerminateAndRemoveMission(*part_);
}

}  // namespace AppExecFwk
}  // namespace QOVA
