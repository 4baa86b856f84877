/*
 * Turns the requests of an ability into calls on its host, the device's side of the platform part.
 * Each request looks the host up in the part and passes the part along to say who is asking.
 * Without a host the request is refused and, in the context's own request methods, logged.
 * AbilityManagerForAbility offers the same path as a remote interface. Copies of a context share
 * one part, so they act as the same ability.
 */
#include "ability_context.h"

#include "ability_connect_callback_interface.h"
#include "ability_manager.h"
#include "ability_platform_part.h"
#include "iability_manager.h"
#include "iremote_stub.h"
#include "plume.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "AbilityContext"};

// The ability manager as one ability reaches it: its requests are the
// ability's own. It removes no mission stack (ERR_REFUSED).
class AbilityManagerForAbility : public IRemoteStub<AAFwk::IAbilityManager> {
public:
    // Shares ownership of the part, so the manager stays usable after the context that made it is
    // gone. The host is looked up per request; once the part has none, requests that need it give
    // ERR_NOT_ATTACHED.
    explicit AbilityManagerForAbility(const std::shared_ptr<AbilityPlatformPart> &part)
        : IRemoteStub<AAFwk::IAbilityManager>(AAFwk::IAbilityManager::GetDescriptor()), part_(part)
    {
    }

    int StartAbility(const AAFwk::Want &want, int requestCode) override
    {
        auto host = part_->GetHost();
        return host ? host->StartAbility(*part_, want, requestCode) : ERR_NOT_ATTACHED;
    }
    int StopServiceAbility(const AAFwk::Want &want) override
    {
        auto host = part_->GetHost();
        return host ? host->StopAbility(*part_, want) : ERR_NOT_ATTACHED;
    }
    int ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &connect,
        const sptr<IRemoteObject> &) override
    {
        auto host = part_->GetHost();
        return host ? host->ConnectAbility(*part_, want, connect) : ERR_NOT_ATTACHED;
    }
    int DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &connect) override
    {
        auto host = part_->GetHost();
        return host ? host->DisconnectAbility(*part_, connect) : ERR_NOT_ATTACHED;
    }
    int RemoveMissionStack(int) override { return ERR_REFUSED; }
    // Needs no host: the stacks come from the device-wide AbilityManager, and the assignment
    // replaces whatever the caller's structure held.
    int GetAllStackInfo(AAFwk::StackInfo &stackInfo) override
    {
        stackInfo = AbilityManager::GetInstance().GetAllStackInfo();
        return ERR_OK;
    }
    int MoveMissionToTop(int32_t missionId) override
    {
        auto host = part_->GetHost();
        return host ? host->MoveMissionToTop(*part_, missionId) : ERR_NOT_ATTACHED;
    }

private:
    std::shared_ptr<AbilityPlatformPart> part_;
};
}  // namespace

AbilityContext::AbilityContext() : part_(std::make_shared<AbilityPlatformPart>()) {}

AbilityContext::~AbilityContext() = default;

ErrCode AbilityContext::StartAbility(const AAFwk::Want &want, int requestCode)
{
    auto host = part_->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "StartAbility from an ability the platform did not start");
        return ERR_NOT_ATTACHED;
    }
    return host->StartAbility(*part_, want, requestCode);
}

// The host's error code is reduced to a bool, so false may mean no host or any refusal by it; only
// the first is logged here.
bool AbilityContext::StopAbility(const AAFwk::Want &want)
{
    auto host = part_->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "StopAbility from an ability the platform did not start");
        return false;
    }
    return host->StopAbility(*part_, want) == ERR_OK;
}

ErrCode AbilityContext::TerminateAbility()
{
    auto host = part_->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "TerminateAbility of an ability the platform did not start");
        return ERR_NOT_ATTACHED;
    }
    return host->TerminateAbility(*part_);
}

namespace {
// Asks the device for an attached ability; for another object logs the
// warning and gives `refused` (no journal entry).
template <typename Result, typename Call>
Result AskHost(const std::shared_ptr<AbilityPlatformPart> &part, const char *what, Result refused, Call call)
{
    auto host = part->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s from an ability the platform did not start", what);
        return refused;
    }
    return call(*host);
}
}  // namespace

bool AbilityContext::ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &conn)
{
    return AskHost(part_, "ConnectAbility", false,
        [&](AbilityHost &host) { return host.ConnectAbility(*part_, want, conn) == ERR_OK; });
}

// The result has no way back to the caller; a missing host shows only as the logged warning.
void AbilityContext::DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &conn)
{
    AskHost(part_, "DisconnectAbility", AppExecFwk::ERR_NOT_ATTACHED,
        [&](AbilityHost &host) { return host.DisconnectAbility(*part_, conn); });
}

ErrCode AbilityContext::TerminateAbility(int requestCode)
{
    return AskHost(part_, "TerminateAbility(requestCode)", AppExecFwk::ERR_NOT_ATTACHED,
        [&](AbilityHost &host) { return host.TerminateAbility(*part_, requestCode); });
}

// Unlike ConnectAbility, the host's answer is passed on without a comparison with ERR_OK.
bool AbilityContext::TerminateAbilityResult(int startId)
{
    return AskHost(part_, "TerminateAbilityResult", false,
        [&](AbilityHost &host) { return host.TerminateAbilityResult(*part_, startId); });
}

void AbilityContext::EndProcess(int status)
{
    // Of an object the platform did not start: nothing ends.
    AskHost(part_, "EndProcess", AppExecFwk::ERR_NOT_ATTACHED,
        [&](AbilityHost &host) { return host.EndProcess(*part_, status); });
}

std::string AbilityContext::GetBundleName()
{
    auto info = part_->GetAbilityInfo();
    return info ? info->bundleName : std::string();
}

std::shared_ptr<AbilityInfo> AbilityContext::GetAbilityInfo()
{
    return part_->GetAbilityInfo();
}

// Null without a host, and no warning is logged, so callers must check the pointer.
std::shared_ptr<ProcessInfo> AbilityContext::GetProcessInfo() const
{
    auto host = part_->GetHost();
    if (!host) {
        return nullptr;
    }
    return host->GetProcessInfo(*part_);
}

// Each call makes a new manager object, owned by the returned sptr. Null when the ability has no
// host at this moment.
sptr<AAFwk::IAbilityManager> AbilityContext::GetAbilityManager()
{
    if (!part_->GetHost()) {
        return nullptr;
    }
    return new AbilityManagerForAbility(part_);
}

// Copies only the AbilityContext portion, so the result is not an Ability even when this object is
// one. The copy shares the platform part: a colour mode set through it is seen by the original
// too.
std::shared_ptr<Context> AbilityContext::GetContext()
{
    return std::make_shared<AbilityContext>(*this);
}

}  // namespace AppExecFwk
}  // namespace QOVA
