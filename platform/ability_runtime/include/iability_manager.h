// The ability-manager service as an ability reaches it through its context
// (AbilityContext::GetAbilityManager): requests made for that ability.
#ifndef QOVA_PLATFORM_IABILITY_MANAGER_H
#define QOVA_PLATFORM_IABILITY_MANAGER_H

#include <cstdint>

#include "iremote_object.h"

namespace QOVA {
namespace AAFwk {

class IAbilityManager : public IRemoteObject {
public:
    IAbilityManager() : IRemoteObject(u"qova.aafwk.IAbilityManager") {}
    ~IAbilityManager() override = default;

    // Queued: brings the mission (AbilityMissionInfo::id) to the front.
    // ERR_OK when accepted; ERR_INVALID_PARAMETER for no such mission.
    virtual int MoveMissionToTop(int32_t missionId) = 0;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_IABILITY_MANAGER_H
