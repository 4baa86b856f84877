/*
 * Registers the page under its class name at load time, builds it from a constant profile and lets
 * its subscriber pass words on to RunTree.
 */
#include "varo_kit_data_ability_page_b.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlKitDataAbilityPageB() __attribute__((constructor));
void RegisterAAOstrlKitDataAbilityPageB()
{
    RegisterDataTestAbility<OstrlKitDataAbilityPageB>("OstrlKitDataAbilityPageB");
}

namespace {
// The log style is START, where PageA has START_AND_LISTING; the operations are SEVEN in both.
constexpr DataTestPageProfile KIT_PAGE_B = {"OstrlKitDataAbilityPageB", false,
    {"KitTestPageBEventSubscriber", KIT_PAGE_B_CODE, DataTestLogStyle::START, DataTestOperations::SEVEN, true}};
}  // namespace

OstrlKitDataAbilityPageB::OstrlKitDataAbilityPageB() : DataTestPageAbility(KIT_PAGE_B) {}

KitTestPageBEventSubscriber::~KitTestPageBEventSubscriber() = default;

void KitTestPageBEventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
