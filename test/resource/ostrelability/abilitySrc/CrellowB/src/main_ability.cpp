// Append B's one page, the second target of append A's StartAbilitiesCase1.
// It takes commands on "requ_com_qova_ostrl_appkit_firstb" but its case
// table is empty, so none answers; it only reports its lifecycle, with code
// 300 on "resp_com_qova_ostrl_appkit_firstb_lifecycle" (no OnSetCaller
// report: it keeps the platform's callback).
#include "ability_loader.h"
#include "append_event_names.h"
#include "kit_plain_ability.h"
#include "kit_register.h"

namespace QOVA {
namespace AppExecFwk {

class MainAbility : public KitPlainAbility<MainAbility> {
public:
    MainAbility();
};

using FirstEventSubscriber = KitPlainSubscriber<MainAbility>;

void RegisterAAMainAbility() __attribute__((constructor));
void RegisterAAMainAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("MainAbility", NewKitAbility<MainAbility>);
}

MainAbility::MainAbility()
    : KitPlainAbility({"MainAbility", "FirstEventSubscriber", APPEND_FIRSTB_REQ_EVENT_NAME,
          APPEND_FIRSTB_LIFECYCLE_EVENT, 300})
{
    mapStKitFunc_ = KitCaseTable();
}

}  // namespace AppExecFwk
}  // namespace QOVA
