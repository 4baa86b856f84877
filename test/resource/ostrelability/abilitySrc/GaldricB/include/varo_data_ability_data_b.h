// The data ability of the data bundle com.qova.ostrl.dataB: code 220. Its
// runner does not report the pages it starts.
// See data_test_data_ability.h.
#ifndef GALDRICB_VARO_DATA_ABILITY_DATA_B_H
#define GALDRICB_VARO_DATA_ABILITY_DATA_B_H

#include <string>

#include "data_test_data_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlDataAbilityDataB;

class DataTestDataBEventSubscriber : public DataTestDataSubscriber<OstrlDataAbilityDataB> {
public:
    using DataTestDataSubscriber::DataTestDataSubscriber;
    ~DataTestDataBEventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlDataAbilityDataB : public DataTestDataAbility<OstrlDataAbilityDataB, DataTestDataBEventSubscriber> {
public:
    OstrlDataAbilityDataB();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // GALDRICB_VARO_DATA_ABILITY_DATA_B_H
