/*
 * Answers the queries about pages, missions and processes from the device's live state, and
 * journals the client calls among them. Missions are not stored: they are rebuilt at each query by
 * grouping the page stack by mission id. State is read under mutex_, and the journal entry is
 * written after that lock is released, because naming the calling bundle takes the same mutex
 * again. Queries return copies, so a result may be out of date as soon as the caller has it.
 */
#include <algorithm>

#include "device_impl.h"
#include "want.h"

namespace QOVA {
namespace Platform {

namespace {
AAFwk::AbilityRecordInfo AbilityRecordOf(int32_t id, const std::string &bundleName, const std::string &abilityName,
    int state)
{
    AAFwk::AbilityRecordInfo info;
    info.id = id;
    info.elementUri = "/" + bundleName + "/" + abilityName;
    info.bundleName = bundleName;
    info.abilityName = abilityName;
    info.state = state;
    return info;
}
}  // namespace

// ---- the ability-manager client's queries

std::vector<Device::Impl::Mission> Device::Impl::MissionsLocked() const
{
    // Missions in the order of their top pages, front first.
    std::vector<Mission> missions;
    // The caller must hold mutex_. The back of pageStack_ is the front page, hence the reverse
    // walk. With pages a, b, c from bottom to top, where a and c are in mission 1 and b in mission
    // 2, the result is mission 1 with pages c, a and then mission 2 with b.
    for (auto it = pageStack_.rbegin(); it != pageStack_.rend(); ++it) {
        const auto &record = records_.at(*it);
        auto mission = std::find_if(missions.begin(), missions.end(),
            [&record](const Mission &m) { return m.id == record->missionId; });
        if (mission == missions.end()) {
            missions.push_back(Mission{record->missionId, {}});
            // push_back may move the vector's elements, so the iterator is taken afresh.
            mission = missions.end() - 1;
        }
        mission->pages.push_back(record);
    }
    return missions;
}

std::shared_ptr<AbilityRecord> Device::Impl::FrontPage() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // back() needs a non-empty stack, so this relies on HomeInFrontLocked() being true when there
    // are no pages. Callers must be ready for null while home is in front.
    return HomeInFrontLocked() ? nullptr : records_.at(pageStack_.back());
}

// Finds the bundle by comparing the current thread's runner with that of each process. The result
// is empty on a thread without a runner, or with one that belongs to no process.
std::string Device::Impl::MainThreadBundle() const
{
    auto runner = EventRunner::Current();
    if (runner) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &process : processes_) {
            if (process.second->runner == runner) {
                return process.second->bundleName;
            }
        }
    }
    return std::string();
}

// Must be called without mutex_ held: MainThreadBundle() may lock it, and a std::mutex locked
// twice by one thread can deadlock. It must also run on the thread that made the request, as the
// bundle is taken from the current thread.
void Device::Impl::JournalClientCall(const std::string &request, const std::string &arguments, ErrCode result)
{
    JournalEntry entry;
    entry.request = request;
    entry.arguments = arguments;
    entry.result = result;
    entry.bundleName = MainThreadBundle();
    Append(std::move(entry));
}

// The launcher comes first, whatever its pid, followed by the other processes by rising pid.
std::vector<AppExecFwk::RunningProcessInfo> Device::Impl::GetAllRunningProcesses()
{
    using AppExecFwk::AppProcessState;
    std::vector<AppExecFwk::RunningProcessInfo> result;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const bool homeInFront = HomeInFrontLocked();
        result.push_back({LAUNCHER_BUNDLE, launcherPid_,
            homeInFront ? AppProcessState::APP_STATE_FOREGROUND : AppProcessState::APP_STATE_BACKGROUND});
        // Stays null while home is in front, so that no process compares equal to it below and the
        // launcher alone is in the foreground.
        std::shared_ptr<Process> front = homeInFront ? nullptr : records_.at(pageStack_.back())->process;
        std::vector<std::shared_ptr<Process>> processes;
        for (const auto &entry : processes_) {
            processes.push_back(entry.second);
        }
        std::sort(processes.begin(), processes.end(), [](const auto &a, const auto &b) { return a->pid < b->pid; });
        for (const auto &process : processes) {
            AppExecFwk::RunningProcessInfo info{process->bundleName, process->pid, AppProcessState::APP_STATE_CREATE};
            bool hasPage = std::any_of(pageStack_.begin(), pageStack_.end(),
                [this, &process](uint64_t id) { return records_.at(id)->process == process; });
            // The cases go from strongest to weakest: owner of the front page, then owner of some
            // page further down, then ready without pages. A process that fits none keeps the
            // CREATE state set above.
            if (process == front) {
                info.state = AppProcessState::APP_STATE_FOREGROUND;
            } else if (hasPage) {
                info.state = AppProcessState::APP_STATE_BACKGROUND;
            } else if (process->ready.load()) {
                info.state = AppProcessState::APP_STATE_READY;
            }
            result.push_back(info);
        }
    }
    JournalClientCall("GetAllRunningProcesses", std::string(), ERR_OK);
    return result;
}

// The result has the home stack first and the application stack second. The latter is present even
// when there are no missions.
AAFwk::StackInfo Device::Impl::GetAllStackInfo()
{
    AAFwk::StackInfo result;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        AAFwk::MissionStackInfo home;
        home.id = AAFwk::HOME_MISSION_STACK_ID;
        AAFwk::MissionRecordInfo homeMission;
        homeMission.id = AAFwk::HOME_MISSION_ID;
        homeMission.abilityRecordInfos.push_back(AbilityRecordOf(0, LAUNCHER_BUNDLE, LAUNCHER_ABILITY,
            HomeInFrontLocked() ? AppExecFwk::ABILITY_STATE_ACTIVE : AppExecFwk::ABILITY_STATE_BACKGROUND));
        home.missionRecords.push_back(homeMission);
        result.missionStackInfos.push_back(home);

        AAFwk::MissionStackInfo applications;
        applications.id = AAFwk::APPLICATION_MISSION_STACK_ID;
        for (const auto &mission : MissionsLocked()) {
            AAFwk::MissionRecordInfo record;
            record.id = mission.id;
            for (const auto &page : mission.pages) {
                // A page whose part does not exist yet is still listed, with the INITIAL state.
                record.abilityRecordInfos.push_back(AbilityRecordOf(static_cast<int32_t>(page->id),
                    page->info->bundleName, page->info->name,
                    page->part ? page->part->GetState() : AppExecFwk::ABILITY_STATE_INITIAL));
            }
            applications.missionRecords.push_back(record);
        }
        result.missionStackInfos.push_back(applications);
    }
    JournalClientCall("GetAllStackInfo", std::string(), ERR_OK);
    return result;
}

std::vector<AAFwk::AbilityMissionInfo> Device::Impl::MissionList(size_t numMax) const
{
    std::vector<AAFwk::AbilityMissionInfo> result;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &mission : MissionsLocked()) {
        // Checked before adding, so numMax is an upper limit and the missions nearest the front
        // are the ones kept.
        if (result.size() >= numMax) {
            break;
        }
        AAFwk::AbilityMissionInfo info;
        info.id = mission.id;
        info.abilityCount = static_cast<int32_t>(mission.pages.size());
        // Pages run front first, so the last is the base and the first is the top; for a single
        // page both are the same. A mission is only created together with its first page, so
        // neither access meets an empty vector.
        const auto &base = *mission.pages.back()->info;
        const auto &top = *mission.pages.front()->info;
        info.baseAbility = AppExecFwk::ElementName("", base.bundleName, base.name);
        info.topAbility = AppExecFwk::ElementName("", top.bundleName, top.name);
        result.push_back(info);
    }
    return result;
}

std::vector<AAFwk::AbilityMissionInfo> Device::Impl::QueryRecentAbilityMissionInfo(int numMax, int flags)
{
    std::vector<AAFwk::AbilityMissionInfo> result;
    bool valid = flags == AAFwk::RECENT_ALL_MISSIONS || flags == AAFwk::RECENT_AVAILABLE_MISSIONS;
    // The test for a positive numMax must come before the cast, since a negative number would turn
    // into a huge size_t and lift the limit. An unknown flag gives an empty list and shows as an
    // error only in the journal; a numMax of 0 with a known flag gives an empty list journaled as
    // ERR_OK.
    if (valid && numMax > 0) {
        result = MissionList(static_cast<size_t>(numMax));
    }
    JournalClientCall("QueryRecentAbilityMissionInfo",
        "numMax=" + std::to_string(numMax) + " flags=" + std::to_string(flags),
        valid ? ERR_OK : AppExecFwk::ERR_INVALID_PARAMETER);
    return result;
}

std::vector<AAFwk::AbilityMissionInfo> Device::Impl::QueryRunningAbilityMissionInfo(int numMax)
{
    std::vector<AAFwk::AbilityMissionInfo> result;
    if (numMax > 0) {
        result = MissionList(static_cast<size_t>(numMax));
    }
    JournalClientCall("QueryRunningAbilityMissionInfo", "numMax=" + std::to_string(numMax), ERR_OK);
    return result;
}

ErrCode Device::Impl::BundleCheck(const std::string &bundleName) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Shutdown is tested first, so during it even an unknown bundle gets ERR_REFUSED and not
    // ERR_ABILITY_NOT_FOUND.
    if (shuttingDown_) {
        return AppExecFwk::ERR_REFUSED;
    }
    return bundles_.count(bundleName) == 0 ? AppExecFwk::ERR_ABILITY_NOT_FOUND : ERR_OK;
}

ErrCode Device::Impl::ClearUpApplicationData(const std::string &bundleName)
{
    ErrCode result = BundleCheck(bundleName);
    // The stand-in keeps no application data: the request is recorded and
    // every process keeps running.
    JournalClientCall("ClearUpApplicationData", bundleName, result);
    return result;
}
}  // namespace Platform
}  // namespace QOVA
