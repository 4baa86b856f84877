// The page PageA of the kit data bundle com.qova.ostrl.data.AppKitA: code 130.
// See data_test_page_ability.h.
#ifndef TALVERNDATAA_VARO_KIT_DATA_ABILITY_PAGE_A_H
#define TALVERNDATAA_VARO_KIT_DATA_ABILITY_PAGE_A_H

#include <string>

#include "data_test_page_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlKitDataAbilityPageA;

class KitTestPageAEventSubscriber
    : public DataTestPageSubscriber<KitTestPageAEventSubscriber, OstrlKitDataAbilityPageA> {
public:
    using DataTestPageSubscriber::DataTestPageSubscriber;
    ~KitTestPageAEventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlKitDataAbilityPageA
    : public DataTestPageAbility<OstrlKitDataAbilityPageA, KitTestPageAEventSubscriber> {
public:
    OstrlKitDataAbilityPageA();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERNDATAA_VARO_KIT_DATA_ABILITY_PAGE_A_H
