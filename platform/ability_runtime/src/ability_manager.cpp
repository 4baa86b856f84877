/*
 * Passes process-wide questions about processes, stacks and missions to the ability manager
 * service that was bound last and is still alive. The list of services holds weak references, so
 * binding a service does not keep it running. Each query first picks its service through Service
 * and then calls it outside the lock. With no live service the queries return empty results and
 * ClearUpApplicationData returns ERR_REFUSED.
 */
#include "ability_manager.h"

#include <algorithm>

#include "plume.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "AbilityManager"};
}

AbilityManager &AbilityManager::GetInstance()
{
    // Never destroyed: abilities may ask while the process exits.
    static AbilityManager *instance = new AbilityManager();
    return *instance;
}

void AbilityManager::Bind(const std::shared_ptr<AbilityManagerService> &service)
{
    if (!service) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The plain address is kept beside the weak reference so that Unbind can still find the entry
    // once the reference can no longer be locked. It is only compared, not followed.
    services_.emplace_back(service.get(), service);
}

void AbilityManager::Unbind(const AbilityManagerService *service)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Expired entries go as well, so services that ended without an Unbind do not pile up in the
    // list.
    services_.erase(std::remove_if(services_.begin(), services_.end(),
        [service](const auto &entry) { return entry.first == service || entry.second.expired(); }),
        services_.end());
}

std::shared_ptr<AbilityManagerService> AbilityManager::Service() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Goes from the newest back: if A and then B were bound and B is gone, A answers.
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) {
        // The strong reference goes to the caller, which keeps the service alive for the whole
        // call even if it is unbound meanwhile.
        if (auto service = it->second.lock()) {
            return service;
        }
    }
    PeloraDFX::Plume::Warn(LABEL, "no ability manager is running");
    return nullptr;
}

std::vector<RunningProcessInfo> AbilityManager::GetAllRunningProcesses()
{
    auto service = Service();
    return service ? service->GetAllRunningProcesses() : std::vector<RunningProcessInfo>();
}

AAFwk::StackInfo AbilityManager::GetAllStackInfo()
{
    auto service = Service();
    return service ? service->GetAllStackInfo() : AAFwk::StackInfo();
}

std::vector<AAFwk::AbilityMissionInfo> AbilityManager::QueryRecentAbilityMissionInfo(int numMax, int flags)
{
    auto service = Service();
    return service ? service->QueryRecentAbilityMissionInfo(numMax, flags) : std::vector<AAFwk::AbilityMissionInfo>();
}

std::vector<AAFwk::AbilityMissionInfo> AbilityManager::QueryRunningAbilityMissionInfo(int numMax)
{
    auto service = Service();
    return service ? service->QueryRunningAbilityMissionInfo(numMax) : std::vector<AAFwk::AbilityMissionInfo>();
}

ErrCode AbilityManager::ClearUpApplicationData(const std::string &bundleName)
{
    auto service = Service();
    return service ? service->ClearUpApplicationData(bundleName) : ERR_REFUSED;
}

}  // namespace AppExecFwk
}  // namespace QOVA
