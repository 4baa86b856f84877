// What the kit's ability-manager ability and the second ability-manager
// bundle's page, which takes the kit's hand-overs, share: the interface
// numbers of their case tables and the checks both make of the ability
// manager's answers. Header only: the second bundle carries none of the
// kit's sources.
#ifndef TALVERN_KIT_ABILITY_MANAGER_COMMON_H
#define TALVERN_KIT_ABILITY_MANAGER_COMMON_H

#include <vector>

#include "mission_info.h"
#include "running_process_info.h"

namespace QOVA {
namespace AppExecFwk {

enum AbilityManagerApi {
    ABILITY_MANAGER_CLEAR_UP_APPLICATION_DATA = 219,
    ABILITY_MANAGER_GET_ALL_RUNNING_PROCESSES = 220,
    ABILITY_MANAGER_GET_ALL_STACK_INFO = 221,
    ABILITY_MANAGER_QUERY_RECENT_ABILITY_MISSION_INFO = 222,
    ABILITY_MANAGER_QUERY_RUNNING_ABILITY_MISSION_INFO = 223,
    ABILITY_MANAGER_MOVE_MISSION_TO_TOP = 224,
};

// Whether some process satisfies `matches`; every entry is looked at.
template <class Predicate>
bool AnyRunningProcess(const std::vector<RunningProcessInfo> &processes, Predicate matches)
{
    bool found = false;
    for (const auto &process : processes) {
        if (matches(process)) {
            found = true;
        }
    }
    return found;
}

// Copies the first stack numbered `id` (its number and mission records) into
// `stackInfo`; leaves `stackInfo` as it is when there is none.
inline void CopyMissionStack(const AAFwk::StackInfo &stacks, int id, AAFwk::MissionStackInfo &stackInfo)
{
    for (const auto &stack : stacks.missionStackInfos) {
        if (stack.id == id) {
            stackInfo.id = stack.id;
            stackInfo.missionRecords = stack.missionRecords;
            return;
        }
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_ABILITY_MANAGER_COMMON_H
