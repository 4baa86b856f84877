// The ability-manager service as a remote interface: what an ability reaches
// through its context (AbilityContext::GetAbilityManager(), requests made
// for that ability) and what the device offers as system ability 180 (acting
// for no ability: the journal shows an empty requester, as for the driver).
//
// Every request is checked, journaled and queued as the device's own
// (docs/platform.md, "Processes and programs"); results are ERR_OK or an
// error of ability_errors.h.
//
// Ownership: reference counted; hold it in sptr.
#ifndef QOVA_PLATFORM_IABILITY_MANAGER_H
#define QOVA_PLATFORM_IABILITY_MANAGER_H

#include <cstdint>
#include <string>

#include "iremote_broker.h"
#include "iremote_object.h"
#include "mission_info.h"

namespace QOVA {
namespace AAFwk {

class IAbilityConnection;
class Want;

class IAbilityManager : public IRemoteBroker {
public:
    ~IAbilityManager() override = default;
    // u"qova.aafwk.IAbilityManager"
    static const std::u16string &GetDescriptor();

    // The start of the want's ability (a home want: the home screen).
    virtual int StartAbility(const Want &want, int requestCode) = 0;
    virtual int StopServiceAbility(const Want &want) = 0;
    // The callerToken is not looked at.
    virtual int ConnectAbility(const Want &want, const sptr<IAbilityConnection> &connect,
        const sptr<IRemoteObject> &callerToken) = 0;
    virtual int DisconnectAbility(const sptr<IAbilityConnection> &connect) = 0;
    // Stack 1 (APPLICATION_MISSION_STACK_ID): every application page is
    // terminated; any other id ERR_INVALID_PARAMETER.
    virtual int RemoveMissionStack(int id) = 0;
    // Fills the stacks (mission_info.h); 0.
    virtual int GetAllStackInfo(StackInfo &stackInfo) = 0;
    // Queued: brings the mission (AbilityMissionInfo::id) to the front.
    // ERR_OK when accepted; ERR_INVALID_PARAMETER for no such mission.
    virtual int MoveMissionToTop(int32_t missionId) = 0;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_IABILITY_MANAGER_H
