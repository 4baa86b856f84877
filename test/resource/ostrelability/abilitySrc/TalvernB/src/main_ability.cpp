// Kit B's one page: the context getters at the third case of each
// interface, its own caller at the second case of 197 and 202, and at the
// third case of those two the start of kit A's SecondAbility, which then
// reports this page as its caller. Commands "Ability_<interface>_<case>" on
// "requ_com_qova_ostrl_appkit_firstb"; case reports on
// "resp_com_qova_ostrl_appkit_firstb"; every lifecycle report (code 300;
// the result, back-key and new-want reports code 0) on
// "resp_com_qova_ostrl_appkit_firstb_lifecycle".
#include "ability_loader.h"
#include "kit_context_cases.h"
#include "kit_event_names.h"
#include "kit_register.h"

namespace QOVA {
namespace AppExecFwk {

class MainAbility : public KitContextPage<MainAbility> {
public:
    MainAbility();
};

using FirstEventSubscriber = KitPlainSubscriber<MainAbility>;

void RegisterAAMainAbility() __attribute__((constructor));
void RegisterAAMainAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("MainAbility", NewKitAbility<MainAbility>);
}

namespace {
using C = KitContextCase;

// The positions with a body; every other case is empty.
constexpr KitContextBodies KIT_B_MAIN_ABILITY_BODIES[] = {
    {181, {C::NONE, C::NONE, C::A}},
    {182, {C::NONE, C::NONE, C::T}},
    {183, {C::NONE, C::NONE, C::T}},
    {184, {C::NONE, C::NONE, C::T}},
    {185, {C::NONE, C::NONE, C::T}},
    {186, {C::NONE, C::NONE, C::D2}},
    {192, {C::NONE, C::NONE, C::T}},
    {193, {C::NONE, C::NONE, C::T}},
    {194, {C::NONE, C::NONE, C::T}},
    {197, {C::NONE, C::C, C::S1}},
    {200, {C::NONE, C::NONE, C::P}},
    {201, {C::NONE, C::NONE, C::T}},
    {202, {C::NONE, C::B, C::S1}},
    {205, {C::NONE, C::NONE, C::M}},
    {206, {C::NONE, C::NONE, C::K}},
};
}  // namespace

MainAbility::MainAbility()
    : KitContextPage({"MainAbility", "FirstEventSubscriber", APP_KIT_FIRSTB_REQ_EVENT_NAME,
                         APP_KIT_FIRSTB_LIFECYCLE, 300},
          {APP_KIT_FIRSTB_RESP_EVENT_NAME, APP_KIT_FIRSTB_LIFECYCLE, APP_KIT_FIRSTB_LIFECYCLE,
              APP_KIT_FIRSTB_LIFECYCLE})
{
    FillCases(KIT_B_MAIN_ABILITY_BODIES);
}

}  // namespace AppExecFwk
}  // namespace QOVA
