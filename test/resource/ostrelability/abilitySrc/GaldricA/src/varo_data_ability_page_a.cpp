/*
 * Registers the page of bundle A and hands its constant profile to the shared page base; the
 * subscriber forwards each test word to RunTree.
 */
#include "varo_data_ability_page_a.h"

#include "data_test_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlDataAbilityPageA() __attribute__((constructor));
void RegisterAAOstrlDataAbilityPageA()
{
    RegisterDataTestAbility<OstrlDataAbilityPageA>("OstrlDataAbilityPageA");
}

namespace {
// The false leaves out the extra OnActive work, the want's tree and "OnActive Done", that page B
// asks for.
constexpr DataTestPageProfile PAGE_A = {"OstrlDataAbilityPageA", false,
    {"DataTestPageAEventSubscriber", PAGE_A_CODE, DataTestLogStyle::PAGE_A, DataTestOperations::SIX, true}};
}  // namespace

OstrlDataAbilityPageA::OstrlDataAbilityPageA() : DataTestWantPageAbility(PAGE_A) {}

DataTestPageAEventSubscriber::~DataTestPageAEventSubscriber() = default;

void DataTestPageAEventSubscriber::TestPost(std::string word)
{
    RunTree(word);
}

}  // namespace AppExecFwk
}  // namespace QOVA
