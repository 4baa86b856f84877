// The service ServiceB of the kit data bundle com.qova.ostrl.data.AppKitB: code 320;
// "OnConnect" and "OnDisconnect" with code 1.
// See data_test_page_ability.h.
#ifndef TALVERNDATAB_VARO_KIT_DATA_ABILITY_SERVICE_B_H
#define TALVERNDATAB_VARO_KIT_DATA_ABILITY_SERVICE_B_H

#include <string>

#include "data_test_page_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlKitDataAbilityServiceB;

class KitTestServiceBEventSubscriber
    : public DataTestPageSubscriber<KitTestServiceBEventSubscriber, OstrlKitDataAbilityServiceB> {
public:
    using DataTestPageSubscriber::DataTestPageSubscriber;
    ~KitTestServiceBEventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlKitDataAbilityServiceB
    : public DataTestServiceAbility<OstrlKitDataAbilityServiceB, KitTestServiceBEventSubscriber> {
public:
    OstrlKitDataAbilityServiceB();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERNDATAB_VARO_KIT_DATA_ABILITY_SERVICE_B_H
