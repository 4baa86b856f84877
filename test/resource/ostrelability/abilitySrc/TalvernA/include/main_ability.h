// Kit A's main page: the context getters, the starts of kit A's
// SecondAbility and kit B's MainAbility, and its own termination. Commands
// "Ability_<interface>_<case>" on "requ_com_qova_ostrl_appkit_first"; case
// reports on "resp_com_qova_ostrl_appkit_first"; lifecycle reports with code
// 100 on "resp_com_qova_ostrl_appkit_first_lifecycle"; the result, back-key
// and new-want reports with code 0 on their own three events. Every one of
// its 52 cases has a body (kit_context_cases.h).
#ifndef TALVERN_A_MAIN_ABILITY_H
#define TALVERN_A_MAIN_ABILITY_H

#include "kit_context_cases.h"

namespace QOVA {
namespace AppExecFwk {

class MainAbility : public KitContextPage<MainAbility> {
public:
    MainAbility();
};

using FirstEventSubscriber = KitPlainSubscriber<MainAbility>;

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_A_MAIN_ABILITY_H
