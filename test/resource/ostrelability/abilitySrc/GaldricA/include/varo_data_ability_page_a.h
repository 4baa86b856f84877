// The page of the data bundle com.qova.ostrl.dataA: code 110.
// See data_test_page_ability.h.
#ifndef GALDRICA_VARO_DATA_ABILITY_PAGE_A_H
#define GALDRICA_VARO_DATA_ABILITY_PAGE_A_H

#include <string>

#include "data_test_page_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

// Declared ahead because the subscriber's base takes the page as a template argument before the
// page is defined.
class OstrlDataAbilityPageA;

// Passes itself to its base as well as the page, so the base can reach TestPost, which is not
// virtual, by the concrete type.
class DataTestPageAEventSubscriber
    : public DataTestPageSubscriber<DataTestPageAEventSubscriber, OstrlDataAbilityPageA> {
public:
    using DataTestPageSubscriber::DataTestPageSubscriber;
    ~DataTestPageAEventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlDataAbilityPageA
    : public DataTestWantPageAbility<OstrlDataAbilityPageA, DataTestPageAEventSubscriber> {
public:
    OstrlDataAbilityPageA();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // GALDRICA_VARO_DATA_ABILITY_PAGE_A_H
