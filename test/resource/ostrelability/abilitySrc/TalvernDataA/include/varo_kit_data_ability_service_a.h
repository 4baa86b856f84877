// The service ServiceA of the kit data bundle com.qova.ostrl.data.AppKitA: code 310;
// "OnConnect" and "OnDisconnect" with code 1.
// See data_test_page_ability.h.
#ifndef TALVERNDATAA_VARO_KIT_DATA_ABILITY_SERVICE_A_H
#define TALVERNDATAA_VARO_KIT_DATA_ABILITY_SERVICE_A_H

#include <string>

#include "data_test_page_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlKitDataAbilityServiceA;

class KitTestServiceAEventSubscriber
    : public DataTestPageSubscriber<KitTestServiceAEventSubscriber, OstrlKitDataAbilityServiceA> {
public:
    using DataTestPageSubscriber::DataTestPageSubscriber;
    ~KitTestServiceAEventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlKitDataAbilityServiceA
    : public DataTestServiceAbility<OstrlKitDataAbilityServiceA, KitTestServiceAEventSubscriber> {
public:
    OstrlKitDataAbilityServiceA();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERNDATAA_VARO_KIT_DATA_ABILITY_SERVICE_A_H
