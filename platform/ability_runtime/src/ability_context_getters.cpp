// The context getters: they read the records the device handed to Init and
// the platform part, so copies of an ability answer alike. An ability the
// platform did not start has no records: empty pointers and empty text.
#include "ability_context.h"

#include "ability_info.h"
#include "ability_platform_part.h"
#include "element_name.h"
#include "plume.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "AbilityContext"};

// A text of the application record; "" without records.
std::string ApplicationText(const std::shared_ptr<AbilityInfo> &info, std::string ApplicationInfo::*field)
{
    // `field` picks the member to read, so one null check serves all the text getters.
    return info ? info->applicationInfo.*field : std::string();
}
}  // namespace

// Builds a fresh copy on each call; changing it does not alter the ability's records.
// GetKivModuleInfo works the same way.
std::shared_ptr<ApplicationInfo> AbilityContext::GetApplicationInfo()
{
    auto info = part_->GetAbilityInfo();
    return info ? std::make_shared<ApplicationInfo>(info->applicationInfo) : nullptr;
}

std::shared_ptr<KivModuleInfo> AbilityContext::GetKivModuleInfo()
{
    auto info = part_->GetAbilityInfo();
    return info ? std::make_shared<KivModuleInfo>(info->moduleInfo) : nullptr;
}

std::string AbilityContext::GetDataDir()
{
    return ApplicationText(part_->GetAbilityInfo(), &ApplicationInfo::dataDir);
}

std::string AbilityContext::GetCacheDir()
{
    return ApplicationText(part_->GetAbilityInfo(), &ApplicationInfo::cacheDir);
}

std::string AbilityContext::GetCodeCacheDir()
{
    return ApplicationText(part_->GetAbilityInfo(), &ApplicationInfo::codeCacheDir);
}

std::string AbilityContext::GetDatabaseDir()
{
    return ApplicationText(part_->GetAbilityInfo(), &ApplicationInfo::databaseDir);
}

// Only joins the text; no directory is made, and the second argument is ignored. A data directory
// "/data/a" and the name "db" give "/data/a/db". An empty data directory gives empty text, since
// joining would yield "/db", a path at the root.
std::string AbilityContext::GetDir(const std::string &name, int)
{
    std::string dataDir = GetDataDir();
    return dataDir.empty() ? dataDir : dataDir + "/" + name;
}

// The ability's name is part of the path, so abilities of one bundle get separate directories:
// "/data/a" and the ability "Main" give "/data/a/files/Main/preferences". Empty without records or
// without a data directory, for the same reason as in GetDir.
std::string AbilityContext::GetPreferencesDir()
{
    auto info = part_->GetAbilityInfo();
    if (!info || info->applicationInfo.dataDir.empty()) {
        return std::string();
    }
    return info->applicationInfo.dataDir + "/files/" + info->name + "/preferences";
}

std::string AbilityContext::GetBundleCodePath()
{
    return ApplicationText(part_->GetAbilityInfo(), &ApplicationInfo::codePath);
}

std::string AbilityContext::GetBundleResourcePath()
{
    return ApplicationText(part_->GetAbilityInfo(), &ApplicationInfo::resourcePath);
}

std::string AbilityContext::GetAppType()
{
    return ApplicationText(part_->GetAbilityInfo(), &ApplicationInfo::appType);
}

std::shared_ptr<ElementName> AbilityContext::GetElementName()
{
    auto info = part_->GetAbilityInfo();
    return info ? std::make_shared<ElementName>("", info->bundleName, info->name) : nullptr;
}

// A copy of the caller's name, or null when the part knows no caller. GetCallingBundle reports
// that case as empty text.
std::shared_ptr<ElementName> AbilityContext::GetCallingAbility()
{
    auto caller = part_->GetCaller();
    return caller ? std::make_shared<ElementName>(*caller) : nullptr;
}

std::string AbilityContext::GetCallingBundle()
{
    auto caller = part_->GetCaller();
    return caller ? caller->GetBundleName() : std::string();
}

sptr<IBundleMgr> AbilityContext::GetBundleManager()
{
    auto host = part_->GetHost();
    return host ? host->GetBundleManager(*part_) : nullptr;
}

// The same kind of copy as GetContext, but only with a host; GetContext gives one in either case.
std::shared_ptr<Context> AbilityContext::GetApplicationContext()
{
    return part_->GetHost() ? GetContext() : nullptr;
}

int AbilityContext::GetDisplayOrientation()
{
    return 0;
}

int AbilityContext::GetColorMode()
{
    return part_->GetColorMode();
}

// The mode is kept in the shared part and then journaled, for instance as "mode=1". Without a host
// neither happens, and GetColorMode goes on giving the former value. The number is not checked
// here.
void AbilityContext::SetColorMode(int mode)
{
    auto host = part_->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "SetColorMode of an ability the platform did not start");
        return;
    }
    part_->SetColorMode(mode);
    host->Record(*part_, "SetColorMode", "mode=" + std::to_string(mode));
}

// False has two meanings: not the first in its mission, or no host to ask. Only the second logs a
// warning.
bool AbilityContext::IsFirstInMission()
{
    auto host = part_->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "IsFirstInMission of an ability the platform did not start");
        return false;
    }
    return host->IsFirstInMission(*part_);
}

// Starts are requested in the order of the list. Each result is dropped, so a refused start does
// not keep the later ones from being tried, and the caller does not learn which failed. An empty
// list does nothing.
void AbilityContext::StartAbilities(const std::vector<AAFwk::Want> &wants)
{
    for (const auto &want : wants) {
        StartAbility(want);
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
