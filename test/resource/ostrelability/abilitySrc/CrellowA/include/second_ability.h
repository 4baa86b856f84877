// Append A's second ability, installed as a service: it reports the page
// callbacks and the service callbacks alike, with code 200 on
// "resp_com_qova_ostrl_appkit_second_lifecycle"; OnCommand and OnConnect
// report "OnActive", OnDisconnect "OnDisconnect". Commands
// "Ability_<interface>_0" on "requ_com_qova_ostrl_appkit_second"; case
// reports on "resp_com_qova_ostrl_appkit_second".
#ifndef CRELLOW_A_SECOND_ABILITY_H
#define CRELLOW_A_SECOND_ABILITY_H

#include "kit_plain_ability.h"

namespace QOVA {
namespace AppExecFwk {

class SecondAbility : public KitPlainAbility<SecondAbility> {
public:
    SecondAbility();

    // Ends this service when its last start id is 1: "1", else "0".
    void TerminateAbilityResultCase1(int code);

protected:
    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override;
    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override;
    void OnDisconnect(const AAFwk::Want &want) override;
};

using SecondEventSubscriber = KitPlainSubscriber<SecondAbility>;

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // CRELLOW_A_SECOND_ABILITY_H
