// The ability manager's view of the mission stacks.
//
// Stack 0 holds the home screen's mission alone (mission 0, one record);
// stack 1 holds the application missions, the front one first. A mission is
// a page started from outside together with the pages started from it; its
// ability records come top first.
#ifndef QOVA_PLATFORM_MISSION_INFO_H
#define QOVA_PLATFORM_MISSION_INFO_H

#include <cstdint>
#include <string>
#include <vector>

#include "element_name.h"

namespace QOVA {
namespace AAFwk {

constexpr int32_t HOME_MISSION_STACK_ID = 0;
constexpr int32_t APPLICATION_MISSION_STACK_ID = 1;
constexpr int32_t HOME_MISSION_ID = 0;

// The flags of QueryRecentAbilityMissionInfo; any other value lists nothing.
// Every mission here is available, so both list the same.
constexpr int32_t RECENT_ALL_MISSIONS = 1;
constexpr int32_t RECENT_AVAILABLE_MISSIONS = 2;

struct AbilityRecordInfo {
    int32_t id = 0;           // the instance number; 0 for the home screen
    std::string elementUri;   // "/bundle/ability"
    std::string bundleName;
    std::string abilityName;
    int32_t state = 0;        // the ability's GetState()
};

struct MissionRecordInfo {
    int32_t id = -1;
    std::vector<AbilityRecordInfo> abilityRecordInfos;  // top first
};

struct MissionStackInfo {
    int32_t id = -1;
    std::vector<MissionRecordInfo> missionRecords;  // front first
};

struct StackInfo {
    std::vector<MissionStackInfo> missionStackInfos;  // by stack id
};

// One mission of the recent or running mission lists.
struct AbilityMissionInfo {
    int32_t id = -1;
    int32_t abilityCount = 0;              // the pages the mission holds
    AppExecFwk::ElementName baseAbility;   // the page it was started with
    AppExecFwk::ElementName topAbility;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_MISSION_INFO_H
