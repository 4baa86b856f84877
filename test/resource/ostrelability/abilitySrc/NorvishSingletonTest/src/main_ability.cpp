// The singleton configuration bundle's one page: reports its lifecycle
// trail with code 300; subscribed to no event, it takes no command.
#include "ability_loader.h"
#include "append_event_names.h"
#include "configuration_trail_ability.h"
#include "kit_register.h"

namespace QOVA {
namespace AppExecFwk {

class MainAbility : public TrailAbility<MainAbility> {
public:
    MainAbility();
};

using MainAbilityEventSubscriber = TrailSubscriber<MainAbility>;

void RegisterAAMainAbility() __attribute__((constructor));
void RegisterAAMainAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("MainAbility", NewKitAbility<MainAbility>);
}

MainAbility::MainAbility()
    : TrailAbility({"MainAbility", "MainAbilityEventSubscriber", "", APPEND_MAIN_LIFECYCLE_EVENT, 300})
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
