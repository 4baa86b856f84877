// The page PageB of the kit data bundle com.qova.ostrl.data.AppKitB: code 140.
// See data_test_page_ability.h.
#ifndef TALVERNDATAB_VARO_KIT_DATA_ABILITY_PAGE_B_H
#define TALVERNDATAB_VARO_KIT_DATA_ABILITY_PAGE_B_H

#include <string>

#include "data_test_page_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlKitDataAbilityPageB;

class KitTestPageBEventSubscriber
    : public DataTestPageSubscriber<KitTestPageBEventSubscriber, OstrlKitDataAbilityPageB> {
public:
    using DataTestPageSubscriber::DataTestPageSubscriber;
    ~KitTestPageBEventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlKitDataAbilityPageB
    : public DataTestPageAbility<OstrlKitDataAbilityPageB, KitTestPageBEventSubscriber> {
public:
    OstrlKitDataAbilityPageB();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERNDATAB_VARO_KIT_DATA_ABILITY_PAGE_B_H
