// The data ability of the data bundle com.qova.ostrl.dataA: code 210. It keeps
// its OpenFile descriptor for Insert, and answers a query without a shared
// block with an empty pointer.
// See data_test_data_ability.h.
#ifndef GALDRICA_VARO_DATA_ABILITY_DATA_A_H
#define GALDRICA_VARO_DATA_ABILITY_DATA_A_H

#include <string>

#include "data_test_data_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlDataAbilityDataA;

class DataTestDataAEventSubscriber : public DataTestDataSubscriber<OstrlDataAbilityDataA> {
public:
    using DataTestDataSubscriber::DataTestDataSubscriber;
    ~DataTestDataAEventSubscriber() override;
    void TestPost(std::string word);
};

class OstrlDataAbilityDataA : public DataTestDataAbility<OstrlDataAbilityDataA, DataTestDataAEventSubscriber> {
public:
    OstrlDataAbilityDataA();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // GALDRICA_VARO_DATA_ABILITY_DATA_A_H
