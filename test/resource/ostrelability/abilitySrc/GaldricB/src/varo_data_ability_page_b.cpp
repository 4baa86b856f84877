/*
 * Registers the page of bundle B and hands its constant profile to the shared page base; the
 * subscriber forwards each test word to RunTree.
 */
#include "varo_data_ability_page_b.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlDataAbilityPageB() __attribute__((constructor));
void RegisterAAOstrlDataAbilityPageB()
{
    RegisterDataTestAbility<OstrlDataAbilityPageB>("OstrlDataAbilityPageB");
}

namespace {
// The first flag, true here, makes OnActive also log the latest want's tree and report "OnActive
// Done".
constexpr DataTestPageProfile PAGE_B = {"OstrlDataAbilityPageB", true,
    {"DataTestPageBEventSubscriber", PAGE_B_CODE, DataTestLogStyle::START, DataTestOperations::SIX, true}};
}  // namespace

OstrlDataAbilityPageB::OstrlDataAbilityPageB() : DataTestWantPageAbility(PAGE_B) {}

DataTestPageBEventSubscriber::~DataTestPageBEventSubscriber() = default;

void DataTestPageBEventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
