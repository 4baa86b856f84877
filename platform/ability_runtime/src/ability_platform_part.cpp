/*
 * Ties an ability to the device host that started it and stores what it was started with. The
 * AbilityHost bodies here are the fallback answers: they ignore their arguments and return a
 * refusal, false or null. AbilityPlatformPart holds the host weakly and the start data by shared
 * pointer, all under one mutex. Its getters hand out their own references, so a caller can go on
 * using a value after another thread has replaced it.
 */
#include "ability_platform_part.h"

#include "ability_handler.h"
#include "ability_package.h"
#include "lifecycle.h"
#include "qova_application.h"
#include "element_name.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

ErrCode AbilityHost::MoveMissionToTop(const AbilityPlatformPart &, int32_t)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::ConnectAbility(const AbilityPlatformPart &, const AAFwk::Want &,
    const sptr<AAFwk::IAbilityConnection> &)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::DisconnectAbility(const AbilityPlatformPart &, const sptr<AAFwk::IAbilityConnection> &)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::TerminateAbility(const AbilityPlatformPart &, int)
{
    return ERR_REFUSED;
}

// False is the refusal here, since this call has no error code to return.
bool AbilityHost::TerminateAbilityResult(const AbilityPlatformPart &, int)
{
    return false;
}

ErrCode AbilityHost::EndProcess(const AbilityPlatformPart &, int)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::StartAbilityWithSetting(const AbilityPlatformPart &, const AAFwk::Want &)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::TerminateAndRemoveMission(const AbilityPlatformPart &)
{
    return ERR_REFUSED;
}

bool AbilityHost::IsFirstInMission(const AbilityPlatformPart &)
{
    return false;
}

// The fallback has no bundle manager to give, so callers must be ready for null.
sptr<IBundleMgr> AbilityHost::GetBundleManager(const AbilityPlatformPart &)
{
    return nullptr;
}

bool AbilityHost::AllowDataAbilityHelper(const AbilityPlatformPart &)
{
    return false;
}

// The ability reference passed for the result is left untouched, so the caller must go by the
// return code and not by that pointer.
ErrCode AbilityHost::AcquireDataAbility(const AbilityPlatformPart &, const Uri &, const std::string &,
    std::shared_ptr<Ability> &)
{
    return ERR_REFUSED;
}

// The function is dropped without being run, so work that must happen needs a check of the return
// code.
ErrCode AbilityHost::RunOnMainThread(const AbilityPlatformPart &, const std::function<void()> &)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::CheckWantAgent(const AbilityPlatformPart &, const WantAgentStart &)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::AcquireForm(const AbilityPlatformPart &, int64_t, const AAFwk::Want &,
    const std::shared_ptr<FormCallback> &)
{
    return ERR_REFUSED;
}

// The completion callback is not called on this refusal. A caller that waits for it must look at
// the return code first.
ErrCode AbilityHost::TriggerWantAgent(const AbilityPlatformPart &, const WantAgentStart &, std::function<void(ErrCode)>)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::DeleteForm(const AbilityPlatformPart &, int64_t)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::ReleaseForm(const AbilityPlatformPart &, int64_t, bool)
{
    return ERR_REFUSED;
}

ErrCode AbilityHost::CastTempForm(const AbilityPlatformPart &, int64_t)
{
    return ERR_REFUSED;
}

// The lifecycle exists from construction on, before Attach or SetInitArguments has been called.
AbilityPlatformPart::AbilityPlatformPart() : lifecycle_(std::make_shared<LifeCycle>()) {}

AbilityPlatformPart::~AbilityPlatformPart() = default;

// Stores the id and the host under one lock. The host is held weakly, so an ability that lives on
// does not keep its device alive.
void AbilityPlatformPart::Attach(uint64_t instanceId, const std::shared_ptr<AbilityHost> &host)
{
    std::lock_guard<std::mutex> lock(mutex_);
    instanceId_.store(instanceId);
    host_ = host;
}

std::shared_ptr<AbilityHost> AbilityPlatformPart::GetHost() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Null before Attach and again once the host is gone, so each caller has to check the result.
    // A non-null result keeps the host alive while the caller holds it.
    return host_.lock();
}

void AbilityPlatformPart::SetInitArguments(const std::shared_ptr<AbilityInfo> &info,
    const std::shared_ptr<QOVAApplication> &application, const std::shared_ptr<AbilityHandler> &handler,
    const sptr<IRemoteObject> &token)
{
    // The package is built before the lock is taken, which keeps the locked part to plain
    // assignments. Without an info there is no package either.
    auto package = info ? std::make_shared<AbilityPackage>(info->bundleName, info->libraryPath) : nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    // All five values change under one lock, but each getter locks on its own. Two getters called
    // in a row can therefore return values from before and after a new SetInitArguments.
    info_ = info;
    package_ = std::move(package);
    application_ = application;
    handler_ = handler;
    token_ = token;
}

std::shared_ptr<AbilityInfo> AbilityPlatformPart::GetAbilityInfo() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return info_;
}

std::shared_ptr<QOVAApplication> AbilityPlatformPart::GetApplication() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return application_;
}

std::shared_ptr<AbilityHandler> AbilityPlatformPart::GetHandler() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return handler_;
}

sptr<IRemoteObject> AbilityPlatformPart::GetToken() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return token_;
}

std::shared_ptr<AbilityPackage> AbilityPlatformPart::GetAbilityPackage() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return package_;
}

std::shared_ptr<AAFwk::Want> AbilityPlatformPart::GetWant() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return want_;
}

void AbilityPlatformPart::SetWant(const AAFwk::Want &want)
{
    // A fresh copy each time: later changes to the caller's want do not show here, and a want
    // handed out earlier by GetWant is replaced, not altered.
    auto copy = std::make_shared<AAFwk::Want>(want);
    std::lock_guard<std::mutex> lock(mutex_);
    want_ = std::move(copy);
}

// Joins bundle and ability name with a slash: bundle "com.example.app" and ability "Main" give
// "com.example.app/Main". Empty while there is no info.
std::string AbilityPlatformPart::Describe() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!info_) {
        return std::string();
    }
    return info_->bundleName + "/" + info_->name;
}

// Shares the element instead of copying it. Passing null clears an earlier caller.
void AbilityPlatformPart::SetCaller(const std::shared_ptr<const ElementName> &caller)
{
    std::lock_guard<std::mutex> lock(mutex_);
    caller_ = caller;
}

std::shared_ptr<const ElementName> AbilityPlatformPart::GetCaller() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return caller_;
}

}  // namespace AppExecFwk
}  // namespace QOVA
