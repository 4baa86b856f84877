/*
 * Registers the page with the ability loader at load time and fills its case table when a page is
 * constructed. Interfaces left out of the list, such as 188 or 203, still get their cases, which
 * only log.
 */
#include "second_ability.h"

#include "ability_loader.h"
#include "kit_event_names.h"
#include "kit_register.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAASecondAbility() __attribute__((constructor));
void RegisterAASecondAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("SecondAbility", NewKitAbility<SecondAbility>);
}

namespace {
using C = KitContextCase;

// The positions with a body; every other case is empty.
constexpr KitContextBodies SECOND_ABILITY_BODIES[] = {
    {181, {C::NONE, C::A, C::NONE}},
    {182, {C::NONE, C::T, C::NONE}},
    {183, {C::NONE, C::T, C::NONE}},
    {184, {C::NONE, C::T, C::NONE}},
    {185, {C::NONE, C::T, C::NONE}},
    {186, {C::NONE, C::D2, C::NONE}},
    {192, {C::NONE, C::T, C::NONE}},
    {193, {C::NONE, C::T, C::NONE}},
    {194, {C::NONE, C::T, C::NONE}},
    {197, {C::C, C::C, C::C3}},
    {200, {C::NONE, C::P, C::NONE}},
    {201, {C::NONE, C::T, C::NONE}},
    {202, {C::B, C::B, C::B3}},
    {205, {C::NONE, C::M, C::NONE}},
    {206, {C::NONE, C::K, C::NONE}},
};
}  // namespace

SecondAbility::SecondAbility()
    : KitContextPage({"SecondAbility", "SecondEventSubscriber", APP_KIT_SECOND_REQ_EVENT_NAME,
                         APP_KIT_SECOND_LIFECYCLE, 200},
          {APP_KIT_SECOND_RESP_EVENT_NAME, APP_KIT_SECOND_LIFECYCLE, APP_KIT_SECOND_LIFECYCLE,
              APP_KIT_SECOND_LIFECYCLE})
{
    // Runs in the constructor body, after `reportedCode_` has been set to 0. The table keeps its
    // address: once the third case of 197 reports with code 4, the third case of 202 reports for 4
    // but not for 5.
    FillCases(SECOND_ABILITY_BODIES, &reportedCode_);
}

}  // namespace AppExecFwk
}  // namespace QOVA
