// The ability-manager client: what any code of a process may ask of the
// device's ability manager about processes and missions.
//
// One device at a time answers: the newest one still running. Without one
// the queries give empty results and ClearUpApplicationData ERR_REFUSED.
// Every call is recorded in the device's journal.
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_ABILITY_MANAGER_H
#define QOVA_PLATFORM_ABILITY_MANAGER_H

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ability_errors.h"
#include "mission_info.h"
#include "running_process_info.h"

namespace QOVA {
namespace AppExecFwk {

// The device's side; bundles do not use it.
class AbilityManagerService {
public:
    virtual ~AbilityManagerService() = default;
    virtual std::vector<RunningProcessInfo> GetAllRunningProcesses() = 0;
    virtual AAFwk::StackInfo GetAllStackInfo() = 0;
    virtual std::vector<AAFwk::AbilityMissionInfo> QueryRecentAbilityMissionInfo(int numMax, int flags) = 0;
    virtual std::vector<AAFwk::AbilityMissionInfo> QueryRunningAbilityMissionInfo(int numMax) = 0;
    virtual ErrCode ClearUpApplicationData(const std::string &bundleName) = 0;
};

class AbilityManager {
public:
    static AbilityManager &GetInstance();

    // The home screen's process first, then the bundles' in start order.
    std::vector<RunningProcessInfo> GetAllRunningProcesses();
    // Stacks 0 and 1 (mission_info.h).
    AAFwk::StackInfo GetAllStackInfo();
    // The application missions, front first, at most `numMax` (none when
    // `numMax` < 1); `flags` is RECENT_ALL_MISSIONS or
    // RECENT_AVAILABLE_MISSIONS.
    std::vector<AAFwk::AbilityMissionInfo> QueryRecentAbilityMissionInfo(int numMax, int flags);
    // The application missions, front first, at most `numMax`.
    std::vector<AAFwk::AbilityMissionInfo> QueryRunningAbilityMissionInfo(int numMax);
    // Recorded; ERR_OK for an installed bundle, ERR_ABILITY_NOT_FOUND for
    // another name. No process is ended.
    ErrCode ClearUpApplicationData(const std::string &bundleName);

    // The device binds itself when it starts and unbinds when it ends.
    void Bind(const std::shared_ptr<AbilityManagerService> &service);
    void Unbind(const AbilityManagerService *service);

private:
    AbilityManager() = default;
    std::shared_ptr<AbilityManagerService> Service() const;

    mutable std::mutex mutex_;
    // Bound services, newest last.
    std::vector<std::pair<const AbilityManagerService *, std::weak_ptr<AbilityManagerService>>> services_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_MANAGER_H
