// The device's operating-system side (system_processes.h): ending simulated
// processes by name and the program start, which runs nothing; the app
// manager's kill and the removal of the application mission stack.
#include <algorithm>

#include "device_files.h"
#include "device_impl.h"

namespace QOVA {
namespace Platform {

ErrCode Device::Impl::ClaimProcessEnd(const std::string &bundleName, std::shared_ptr<Process> &process)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = processes_.find(bundleName);
    if (shuttingDown_ || bundleName == LAUNCHER_BUNDLE) {
        return AppExecFwk::ERR_REFUSED;
    }
    if (bundles_.count(bundleName) == 0) {
        return AppExecFwk::ERR_ABILITY_NOT_FOUND;
    }
    if (it == processes_.end() || it->second->ending.exchange(true)) {
        return AppExecFwk::ERR_NOT_RUNNING;
    }
    process = it->second;
    return ERR_OK;
}

ErrCode Device::Impl::KillApplication(const std::string &bundleName)
{
    std::shared_ptr<Process> process;
    ErrCode result = ClaimProcessEnd(bundleName, process);
    if (result == AppExecFwk::ERR_NOT_RUNNING) {
        result = AppExecFwk::ERR_ABILITY_NOT_FOUND;
    }
    Journal(nullptr, "KillApplication", bundleName, result);
    if (result == ERR_OK) {
        EndProcessNow(process);
    }
    return result;
}

ErrCode Device::Impl::KillProcessByName(const std::string &name, int signal)
{
    // The simulated process table only: the name is compared with the
    // process names (the bundle names), never run or looked up elsewhere.
    std::shared_ptr<Process> process;
    ErrCode result = ClaimProcessEnd(name, process);
    if (result == AppExecFwk::ERR_ABILITY_NOT_FOUND) {
        result = AppExecFwk::ERR_NOT_RUNNING;
    }
    JournalClientCall("KillProcess", "name=" + name + " signal=" + std::to_string(signal), result);
    if (result == ERR_OK) {
        EndProcessNow(process);
    }
    return result;
}

ErrCode Device::Impl::StartProgram(const std::string &path)
{
    const std::string directory = AppExecFwk::PROGRAM_DIRECTORY;
    if (path.compare(0, directory.size(), directory) != 0 ||
        !AppExecFwk::DeviceFiles::IsPlainFileName(path.substr(std::min(path.size(), directory.size())))) {
        PeloraDFX::Plume::Warn(DEVICE_LABEL, "no program path: %{public}s", path.c_str());
        return AppExecFwk::ERR_INVALID_PARAMETER;
    }
    // The simulated device has no programs of its own: the start is
    // recorded and nothing runs.
    JournalClientCall("StartProgram", "path=" + path, ERR_OK);
    return ERR_OK;
}

ErrCode Device::Impl::RequestRemoveMissionStack(int32_t stackId)
{
    ErrCode result = ERR_OK;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (stackId != AAFwk::APPLICATION_MISSION_STACK_ID) {
            result = AppExecFwk::ERR_INVALID_PARAMETER;
        }
    }
    JournalClientCall("RemoveMissionStack", "id=" + std::to_string(stackId), result);
    if (result != ERR_OK) {
        return result;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    Request request{Request::CALL, nullptr, 0, {}, {}};
    request.work = [weak] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        std::vector<int32_t> missions;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            for (const auto &mission : self->MissionsLocked()) {
                missions.push_back(mission.id);
            }
        }
        // Each mission ends as TerminateAndRemoveMission ends it, the front
        // one first, before any other request.
        for (auto it = missions.rbegin(); it != missions.rend(); ++it) {
            self->BeginWork();
            Request remove{Request::REMOVE_MISSION, nullptr, 0, {}, {}};
            remove.missionId = *it;
            self->requests_.push_front(remove);
        }
        self->Done();
    };
    Enqueue(request);
    return ERR_OK;
}

}  // namespace Platform
}  // namespace QOVA
