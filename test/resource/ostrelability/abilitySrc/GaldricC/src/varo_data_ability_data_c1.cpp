/*
 * Registers the first data ability of bundle C and runs its operation trees. Unlike its siblings,
 * its subscriber gives RunTree a hook, so that a child naming C1 itself is handled by
 * GetResultBySelf on the ability at hand. That method picks the operation by name and leaves its
 * answer as text in the caller's string.
 */
#include "varo_data_ability_data_c1.h"

#include <cstdio>
#include <vector>

#include "abs_shared_result_set.h"
#include "app_log_wrapper.h"
#include "data_ability_predicates.h"
#include "data_test_names.h"
#include "device_files.h"
#include "values_bucket.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAOstrlDataAbilityDataC1() __attribute__((constructor));
void RegisterAAOstrlDataAbilityDataC1()
{
    RegisterDataTestAbility<OstrlDataAbilityDataC1>("OstrlDataAbilityDataC1");
}

namespace {
// Keeps the OpenFile descriptor, as data ability A does, but without A's empty-pointer answer to
// queries.
constexpr DataTestDataProfile DATA_C1 = {"OstrlDataAbilityDataC1", "/system/vendor/test.txt", true, false,
    {"DataTestDataC1EventSubscriber", DATA_C1_CODE, DataTestLogStyle::START, DataTestOperations::SIX, false}};
}  // namespace

OstrlDataAbilityDataC1::OstrlDataAbilityDataC1() : DataTestDataAbility(DATA_C1) {}

DataTestDataC1EventSubscriber::~DataTestDataC1EventSubscriber() = default;

void DataTestDataC1EventSubscriber::TestPost(std::string word)
{
    DataTestRunnerHooks hooks;
    // The hook captures this and reads mainAbility_ only when called, so the subscriber must still
    // exist and the pointer must be set by then.
    hooks.getResultBySelf = [this](const std::shared_ptr<STtools::StOperator> &child, const Uri &uri,
                                std::string &result) { GetResultBySelf(child, mainAbility_, uri, result); };
    RunTree(word, hooks);
}

// A name that matches no branch leaves result as the caller set it. Numeric answers become decimal
// text, so an Insert returning 5 gives "5".
void DataTestDataC1EventSubscriber::GetResultBySelf(
    std::shared_ptr<STtools::StOperator> child, OstrlDataAbilityDataC1 *ability, Uri uri, std::string &result)
{
    NativeRdb::DataAbilityPredicates predicates;
    NativeRdb::ValuesBucket bucket;
    const std::string name = child->GetOperatorName();
    if (name == OPERATOR_INSERT) {
        APP_LOGI("---------------------Insert--------------------");
        result = std::to_string(ability->Insert(uri, bucket));
    } else if (name == OPERATOR_DELETE) {
        APP_LOGI("---------------------Delete--------------------");
        result = std::to_string(ability->Delete(uri, predicates));
    } else if (name == OPERATOR_UPDATE) {
        APP_LOGI("---------------------Update--------------------");
        result = std::to_string(ability->Update(uri, bucket, predicates));
    } else if (name == OPERATOR_QUERY) {
        APP_LOGI("---------------------Query--------------------");
        // Set beforehand so that a null result set yields "failed"; otherwise column 0 of row 0 is
        // read into the same string.
        result = "failed";
        auto resultSet = ability->Query(uri, STtools::SerializationStOperatorToVector(*child), predicates);
        if (resultSet != nullptr) {
            resultSet->GoToRow(0);
            resultSet->GetString(0, result);
        }
    } else if (name == OPERATOR_GETFILETYPES) {
        APP_LOGI("---------------------GetFileTypes--------------------");
        std::vector<std::string> types = ability->GetFileTypes(uri, child->GetMessage());
        // Only the first type is reported, and the empty check guards front(), which is undefined
        // on an empty vector.
        result = types.empty() ? "failed" : types.front();
    } else if (name == OPERATOR_OPENFILE) {
        APP_LOGI("---------------------OpenFile--------------------");
        // Opens the fixed file directly, using neither uri nor ability. On failure the method
        // returns with result untouched and no event published.
        FILE *file = fopen(DeviceFiles::HostPath("/system/vendor/test.txt").c_str(), "r");
        if (file == nullptr) {
            return;
        }
        PublishDataTestEvent(ABILITY_EVENT_NAME, DATA_C1_CODE, OPERATOR_OPENFILE);
        result = ReadFileHead(file);
        // The stream is owned here, so it is closed once its head has been read.
        fclose(file);
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
