// The page of the data bundle com.qova.ostrl.dataB: code 120. Its OnActive also
// logs the tree of its latest want and reports "OnActive Done".
// See data_test_page_ability.h.
#ifndef GALDRICB_VARO_DATA_ABILITY_PAGE_B_H
#define GALDRICB_VARO_DATA_ABILITY_PAGE_B_H

#include <string>

#include "data_test_page_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlDataAbilityPageB;

class DataTestPageBEventSubscriber
    : public DataTestPageSubscriber<DataTestPageBEventSubscriber, OstrlDataAbilityPageB> {
public:
    using DataTestPageSubscriber::DataTestPageSubscriber;
    ~DataTestPageBEventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlDataAbilityPageB
    : public DataTestWantPageAbility<OstrlDataAbilityPageB, DataTestPageBEventSubscriber> {
public:
    OstrlDataAbilityPageB();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // GALDRICB_VARO_DATA_ABILITY_PAGE_B_H
