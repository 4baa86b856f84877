// The configuration bundle's second page: reports its lifecycle trail with
// code 200; subscribed to no event, it takes no command.
#include "ability_loader.h"
#include "append_event_names.h"
#include "configuration_trail_ability.h"
#include "kit_register.h"

namespace QOVA {
namespace AppExecFwk {

class SecondAbility : public TrailAbility<SecondAbility> {
public:
    SecondAbility();
};

using SecondAbilityEventSubscriber = TrailSubscriber<SecondAbility>;

void RegisterAASecondAbility() __attribute__((constructor));
void RegisterAASecondAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("SecondAbility", NewKitAbility<SecondAbility>);
}

SecondAbility::SecondAbility()
    : TrailAbility({"SecondAbility", "SecondAbilityEventSubscriber", "", APPEND_MAIN_LIFECYCLE_EVENT, 200})
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
