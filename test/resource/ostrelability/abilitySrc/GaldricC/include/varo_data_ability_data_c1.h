// The first data ability of the data bundle com.qova.ostrl.dataC: code 230. It
// keeps its OpenFile descriptor for Insert; its runner applies the children
// that name C1 itself (the root's ability type and name) to C1 directly, and
// does not report the pages it starts.
// See data_test_data_ability.h.
#ifndef GALDRICC_VARO_DATA_ABILITY_DATA_C1_H
#define GALDRICC_VARO_DATA_ABILITY_DATA_C1_H

#include <memory>
#include <string>

#include "data_test_data_ability.h"
#include "data_test_subscribers.h"

namespace QOVA {
namespace AppExecFwk {

class OstrlDataAbilityDataC1;

class DataTestDataC1EventSubscriber : public DataTestDataSubscriber<OstrlDataAbilityDataC1> {
public:
    using DataTestDataSubscriber::DataTestDataSubscriber;
    ~DataTestDataC1EventSubscriber() override;
    void TestPost(std::string word);
    // Applies `child`'s operation to `ability` itself, through its own data
    // calls: a child of C1's tree that names C1.
    void GetResultBySelf(std::shared_ptr<STtools::StOperator> child, OstrlDataAbilityDataC1 *ability, Uri uri,
        std::string &result);
};

class OstrlDataAbilityDataC1 : public DataTestDataAbility<OstrlDataAbilityDataC1, DataTestDataC1EventSubscriber> {
public:
    OstrlDataAbilityDataC1();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // GALDRICC_VARO_DATA_ABILITY_DATA_C1_H
