/*
 * Registers the page with the ability loader as the binary is loaded, and has each new page build
 * its case table from a constant list of bodies. At 197 and 202 this page does not read its own
 * caller: it starts other pages, which then have this one as theirs.
 */
#include "main_ability.h"

#include "ability_loader.h"
#include "kit_event_names.h"
#include "kit_register.h"

namespace QOVA {
namespace AppExecFwk {

// The attribute sits on a separate declaration because GCC does not accept it after the declarator
// of a function definition.
void RegisterAAMainAbility() __attribute__((constructor));
void RegisterAAMainAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("MainAbility", NewKitAbility<MainAbility>);
}

namespace {
using C = KitContextCase;

// Every position has a body.
constexpr KitContextBodies MAIN_ABILITY_BODIES[] = {
    {181, {C::A, C::A, C::A}},
    {182, {C::T, C::T, C::T}},
    {183, {C::T, C::T, C::T}},
    {184, {C::T, C::T, C::T}},
    {185, {C::T, C::T, C::T}},
    {186, {C::D1, C::D2, C::D2}},
    {188, {C::N}},
    {192, {C::T, C::T, C::T}},
    {193, {C::T, C::T, C::T}},
    {194, {C::T, C::T, C::T}},
    {196, {C::E}},
    {197, {C::S1, C::S2, C::S1}},
    {198, {C::N}},
    {199, {C::N}},
    {200, {C::P, C::P, C::P}},
    {201, {C::T, C::T, C::T}},
    {202, {C::S1, C::S2, C::S1}},
    {203, {C::R1, C::R2}},
    {204, {C::X}},
    {205, {C::M, C::M, C::M}},
    {206, {C::K, C::K, C::K}},
};
}  // namespace

MainAbility::MainAbility()
    : KitContextPage({"MainAbility", "FirstEventSubscriber", APP_KIT_FIRST_REQ_EVENT_NAME, APP_KIT_FIRST_LIFECYCLE,
                         100},
          {APP_KIT_FIRST_RESP_EVENT_NAME, APP_KIT_FIRST_ON_ABILITY_RESULT, APP_KIT_FIRST_ON_BACK_PRESSED,
              APP_KIT_FIRST_ON_NEW_WANT})
{
    // No latch is passed, which suits a list without C3 or B3; either of them added here would
    // stay silent.
    FillCases(MAIN_ABILITY_BODIES);
}

}  // namespace AppExecFwk
}  // namespace QOVA
