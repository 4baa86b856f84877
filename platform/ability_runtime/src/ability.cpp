/*
 * Gives an ability its default behaviour, which a bundle's subclass overrides where it needs more.
 * The lifecycle callbacks go through Dispatch, which stores the new state in the platform part and
 * then tells the observers of the LifeCycle object. The getters read that same part, so state,
 * records and want have one home. Init hands the part its records first. An override that does not
 * call its base callback leaves both the state and the observers untouched.
 */
#include "ability.h"

#include "plume.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "Ability"};
}

Ability::Ability() = default;

Ability::~Ability() = default;

void Ability::Init(const std::shared_ptr<AbilityInfo> &abilityInfo,
    const std::shared_ptr<QOVAApplication> &application, std::shared_ptr<AbilityHandler> &handler,
    const sptr<IRemoteObject> &token)
{
    part_->SetInitArguments(abilityInfo, application, handler, token);
    PeloraDFX::Plume::Debug(LABEL, "Init %{public}s", part_->Describe().c_str());
}

// The state is stored before the observers run, so an observer that asks GetState() already sees
// the new value.
void Ability::Dispatch(LifeCycle::Event event, int state)
{
    part_->SetState(state);
    part_->GetLifecycle()->DispatchLifecycle(event);
}

void Ability::Dispatch(LifeCycle::Event event, int state, const AAFwk::Want &want)
{
    part_->SetState(state);
    part_->GetLifecycle()->DispatchLifecycle(event, want);
}

// A page starts in two steps: it is INACTIVE here and becomes ACTIVE only with OnActive. Other
// types have no page to show and are ACTIVE at once. Without an ability record the object counts
// as a page, so it ends up INACTIVE.
void Ability::OnStart(const AAFwk::Want &want)
{
    auto info = part_->GetAbilityInfo();
    bool page = !info || info->type == AbilityType::PAGE;
    Dispatch(LifeCycle::ON_START, page ? ABILITY_STATE_INACTIVE : ABILITY_STATE_ACTIVE, want);
}

void Ability::OnStop()
{
    Dispatch(LifeCycle::ON_STOP, ABILITY_STATE_INITIAL);
}

void Ability::OnActive()
{
    Dispatch(LifeCycle::ON_ACTIVE, ABILITY_STATE_ACTIVE);
}

void Ability::OnInactive()
{
    Dispatch(LifeCycle::ON_INACTIVE, ABILITY_STATE_INACTIVE);
}

// Coming to the foreground gives INACTIVE, not ACTIVE; OnActive makes the last step.
void Ability::OnForeground(const AAFwk::Want &want)
{
    Dispatch(LifeCycle::ON_FOREGROUND, ABILITY_STATE_INACTIVE, want);
}

void Ability::OnBackground()
{
    Dispatch(LifeCycle::ON_BACKGROUND, ABILITY_STATE_BACKGROUND);
}

void Ability::OnNewWant(const AAFwk::Want &) {}

void Ability::OnAbilityResult(int, int, const AAFwk::Want &) {}

// The result is dropped: on an object without a host TerminateAbility only logs a warning, and the
// page stays as it was.
void Ability::OnBackPressed()
{
    // The back key ends the page.
    TerminateAbility();
}

void Ability::OnSetCaller() {}

void Ability::OnConfigurationUpdated(const Configuration &) {}

void Ability::OnSaveAbilityState(PacMap &) {}

void Ability::OnRestoreAbilityState(const PacMap &) {}

void Ability::OnCommand(const AAFwk::Want &, bool, int) {}

sptr<IRemoteObject> Ability::OnConnect(const AAFwk::Want &)
{
    return nullptr;
}

void Ability::OnDisconnect(const AAFwk::Want &) {}

void Ability::Dump(const std::string &) {}

// The data operations answer -1, null or empty until a subclass overrides them, so a caller has to
// check Query's pointer before using it.
int Ability::Insert(const Uri &, const NativeRdb::ValuesBucket &)
{
    return -1;
}

int Ability::Delete(const Uri &, const NativeRdb::DataAbilityPredicates &)
{
    return -1;
}

int Ability::Update(const Uri &, const NativeRdb::ValuesBucket &, const NativeRdb::DataAbilityPredicates &)
{
    return -1;
}

std::shared_ptr<NativeRdb::AbsSharedResultSet> Ability::Query(const Uri &, const std::vector<std::string> &,
    const NativeRdb::DataAbilityPredicates &)
{
    return nullptr;
}

std::vector<std::string> Ability::GetFileTypes(const Uri &, const std::string &)
{
    return {};
}

int Ability::OpenFile(const Uri &, const std::string &)
{
    return -1;
}

std::string Ability::GetType(const Uri &)
{
    return std::string();
}

FormProviderInfo Ability::OnCreate(const AAFwk::Want &)
{
    return FormProviderInfo();
}

void Ability::OnDelete(const int64_t) {}

void Ability::OnCastTemptoNormal(const int64_t) {}

void Ability::OnUpdate(const int64_t) {}

void Ability::OnVisibilityChanged(const std::map<int64_t, int32_t> &) {}

void Ability::OnTriggerEvent(const int64_t, const std::string &) {}

int Ability::GetState()
{
    return part_->GetState();
}

std::string Ability::GetAbilityName()
{
    auto info = part_->GetAbilityInfo();
    return info ? info->name : std::string();
}

std::shared_ptr<LifeCycle> Ability::GetLifecycle()
{
    return part_->GetLifecycle();
}

std::shared_ptr<QOVAApplication> Ability::GetApplication()
{
    return part_->GetApplication();
}

std::shared_ptr<AbilityPackage> Ability::GetAbilityPackage()
{
    return part_->GetAbilityPackage();
}

std::shared_ptr<AAFwk::Want> Ability::GetWant()
{
    return part_->GetWant();
}

void Ability::SetWant(const AAFwk::Want &want)
{
    part_->SetWant(want);
}

}  // namespace AppExecFwk
}  // namespace QOVA
