// The second data ability of the data bundle com.qova.ostrl.dataC: code 240.
// Its runner does not report the pages it starts.
// See data_test_data_ability.h.
#ifndef GALDRICC_VARO_DATA_ABILITY_DATA_C2_H
#define GALDRICC_VARO_DATA_ABILITY_DATA_C2_H

#include <string>

#include "data_test_data_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlDataAbilityDataC2;

class DataTestDataC2EventSubscriber : public DataTestDataSubscriber<OstrlDataAbilityDataC2> {
public:
    using DataTestDataSubscriber::DataTestDataSubscriber;
    ~DataTestDataC2EventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlDataAbilityDataC2 : public DataTestDataAbility<OstrlDataAbilityDataC2, DataTestDataC2EventSubscriber> {
public:
    OstrlDataAbilityDataC2();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // GALDRICC_VARO_DATA_ABILITY_DATA_C2_H
