// The states Ability::GetState() returns.
#ifndef QOVA_PLATFORM_ABILITY_STATE_H
#define QOVA_PLATFORM_ABILITY_STATE_H

namespace QOVA {
namespace AppExecFwk {

enum AbilityState : int {
    ABILITY_STATE_INITIAL = 0,     // created, or stopped
    ABILITY_STATE_INACTIVE = 1,    // a page started or coming back, or going out of the foreground
    ABILITY_STATE_ACTIVE = 2,      // a page on top of the stack; a started service
    ABILITY_STATE_BACKGROUND = 3,  // a page no longer shown
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_STATE_H
