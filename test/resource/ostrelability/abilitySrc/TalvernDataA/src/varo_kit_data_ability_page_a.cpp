/*
 * Registers the page under its class name at load time, builds it from a constant profile and lets
 * its subscriber pass words on to RunTree.
 */
#include "varo_kit_data_ability_page_a.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlKitDataAbilityPageA() __attribute__((constructor));
void RegisterAAOstrlKitDataAbilityPageA()
{
    RegisterDataTestAbility<OstrlKitDataAbilityPageA>("OstrlKitDataAbilityPageA");
}

namespace {
// Being constexpr, the profile needs no run-time initialisation and is ready however early a page
// is constructed.
constexpr DataTestPageProfile KIT_PAGE_A = {"OstrlKitDataAbilityPageA", false,
    {"KitTestPageAEventSubscriber", KIT_PAGE_A_CODE, DataTestLogStyle::START_AND_LISTING,
        DataTestOperations::SEVEN, true}};
}  // namespace

OstrlKitDataAbilityPageA::OstrlKitDataAbilityPageA() : DataTestPageAbility(KIT_PAGE_A) {}

KitTestPageAEventSubscriber::~KitTestPageAEventSubscriber() = default;

void KitTestPageAEventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
