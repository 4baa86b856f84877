/*
 * Carries out the operations held in a flattened tree and publishes a text result for each, so a
 * listener can check what the data calls returned. TestPost rebuilds the tree, optionally lists it
 * in the log, then handles the root's children one by one through the self hook, a data call or a
 * page start. GetResult makes the data call and turns its outcome into text. Only the root's
 * direct children are acted on here; deeper levels travel onward, as query columns or as the
 * started page's parameter. The log style and the known operations come from the profile.
 */
#include "data_test_runner.h"

#include <unistd.h>

#include <utility>

#include "abs_shared_result_set.h"
#include "ability.h"
#include "app_log_wrapper.h"
#include "common_event_data.h"
#include "common_event_manager.h"
#include "data_ability_helper.h"
#include "data_ability_predicates.h"
#include "data_test_names.h"
#include "values_bucket.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

namespace {
const std::string RESULT_FAILED = "failed";
const std::string STATE_UNDEFINED = "UNDEFINED";
const std::string OPERATOR_PARAM = "operator";
constexpr int HEAD_BUFFER_SIZE = 5;  // 4 characters and the terminating zero

bool HasListing(DataTestLogStyle style)
{
    return style == DataTestLogStyle::START_AND_LISTING || style == DataTestLogStyle::DATA_LISTING ||
        style == DataTestLogStyle::PAGE_A;
}
}  // namespace

// The profile is kept by reference, so it has to outlive the runner; the hooks are moved in and
// belong to it.
DataTestRunner::DataTestRunner(const DataTestRunnerProfile &profile, DataTestRunnerHooks hooks)
    : profile_(profile), hooks_(std::move(hooks))
{
}

// The list is used up by the run: a second call with the same list, not refilled, finds no
// children and reports nothing.
void DataTestRunner::TestPost(std::vector<std::string> &operators, Ability *ability, const std::string &word) const
{
    if (ability == nullptr) {
        return;
    }
    const DataTestLogStyle style = profile_.logStyle;
    const bool logs = style != DataTestLogStyle::NONE;
    if (logs) {
        APP_LOGI("%{public}s::TestPost %{public}s", profile_.subscriberName, word.c_str());
    }
    STtools::StOperator root;
    // The result is ignored on purpose of the walk below: a list that ends early still leaves the
    // children read so far, and those are run.
    STtools::DeserializationStOperatorFromVector(root, operators);

    if (HasListing(style)) {
        for (const auto &child : root.GetChildOperator()) {
            const size_t grandchildren = child->GetChildOperator().size();
            if (style == DataTestLogStyle::DATA_LISTING) {
                APP_LOGI("---------data--------targetBundle:%{public}s", child->GetBundleName().c_str());
                APP_LOGI("---------data--------targetAbility:%{public}s", child->GetAbilityName().c_str());
                APP_LOGI("---------data--------targetAbilityType:%{public}s", child->GetAbilityType().c_str());
                APP_LOGI("---------data--------operatorName:%{public}s", child->GetOperatorName().c_str());
                APP_LOGI("---------data--------childOperatorNum:%{public}zu", grandchildren);
            } else {
                APP_LOGI("-----------------targetBundle:%{public}s", child->GetBundleName().c_str());
                APP_LOGI("-----------------targetAbility:%{public}s", child->GetAbilityName().c_str());
                APP_LOGI("-----------------targetAbilityType:%{public}s", child->GetAbilityType().c_str());
                APP_LOGI("-----------------operatorName:%{public}s", child->GetOperatorName().c_str());
                APP_LOGI("-----------------childOperatorNum:%{public}zu", grandchildren);
            }
        }
    }

    // One helper serves all data children of the run. It may be null, which is checked at each
    // data child, so page children are still started without it.
    const std::shared_ptr<DataAbilityHelper> helper = DataAbilityHelper::Creator(ability->GetContext());
    for (const auto &child : root.GetChildOperator()) {
        std::string result;
        const std::string operatorName = child->GetOperatorName();
        // This test comes before the type cases, so with a hook set a child of type "2" that
        // matches a root of type "2" with the same ability name goes to the hook, not through the
        // helper. Bundle names are not compared. Without a hook such a child falls through to the
        // cases below.
        if (hooks_.getResultBySelf && child->GetAbilityType() == root.GetAbilityType() &&
            child->GetAbilityName() == root.GetAbilityName()) {
            hooks_.getResultBySelf(child, DataTestUri(*child), result);
            PublishDataTestEvent(ABILITY_EVENT_NAME, profile_.code, operatorName + " " + result);
        } else if (child->GetAbilityType() == ABILITY_TYPE_DATA) {
            if (style == DataTestLogStyle::PAGE_A) {
                APP_LOGI("---------------------targetAbility_--------------targetAbility:%{public}s",
                    child->GetAbilityName().c_str());
            } else if (logs) {
                APP_LOGI("---------------------targetAbility_--------------------");
            }
            Uri uri = DataTestUri(*child);
            if (style == DataTestLogStyle::PAGE_A) {
                APP_LOGI("---------------------targetAbility_--------------operatorName:%{public}s",
                    operatorName.c_str());
            }
            if (helper != nullptr) {
                if (logs) {
                    APP_LOGI("---------------------helper--------------------");
                }
                GetResult(child, *ability, helper, uri, result);
            }
            PublishDataTestEvent(ABILITY_EVENT_NAME, profile_.code, operatorName + " " + result);
        } else if (child->GetAbilityType() == ABILITY_TYPE_PAGE) {
            if (logs) {
                APP_LOGI("---------------------StartPageAbility--------------------");
            }
            // The child itself becomes the root of the list handed on, so the started page acts on
            // the child's own children. A child with one leaf below it gives 12 entries, six per
            // node. A leaf would still flatten to six entries, so it is left out here and the list
            // stays empty.
            std::vector<std::string> handedOn;
            if (!child->GetChildOperator().empty()) {
                handedOn = STtools::SerializationStOperatorToVector(*child);
            }
            AAFwk::Want want;
            want.SetElementName(child->GetBundleName(), child->GetAbilityName());
            want.SetParam(OPERATOR_PARAM, handedOn);
            ability->StartAbility(want);
            if (profile_.reportsPageChild) {
                PublishDataTestEvent(ABILITY_EVENT_NAME, profile_.code, operatorName);
            }
        }
    }
}

// The result starts as "failed" and each known operation overwrites it, so an early return or an
// unknown name needs no handling of its own. Insert and Update pass an empty bucket, and the
// predicates are empty too.
void DataTestRunner::GetResult(const std::shared_ptr<STtools::StOperator> &child, Ability &ability,
    const std::shared_ptr<DataAbilityHelper> &helper, Uri uri, std::string &result) const
{
    NativeRdb::DataAbilityPredicates predicates;
    NativeRdb::ValuesBucket bucket;
    result = RESULT_FAILED;
    const std::string name = child->GetOperatorName();
    // A name outside the profile's set matches no branch: under SIX, a GetType child reports
    // "failed".
    const bool knowsGetType = profile_.operations != DataTestOperations::SIX;
    const bool knowsLifecycle = profile_.operations == DataTestOperations::SEVEN_LIFECYCLE;
    if (name == OPERATOR_INSERT) {
        result = std::to_string(helper->Insert(uri, bucket));
    } else if (name == OPERATOR_DELETE) {
        result = std::to_string(helper->Delete(uri, predicates));
    } else if (name == OPERATOR_UPDATE) {
        result = std::to_string(helper->Update(uri, bucket, predicates));
    } else if (name == OPERATOR_QUERY) {
        // The operation name goes in first, so a null result set still reports the query as made.
        // The column list carries the whole flattened subtree to the provider; for a childless
        // query that is six entries, the first being "0".
        result = OPERATOR_QUERY;
        auto set = helper->Query(uri, STtools::SerializationStOperatorToVector(*child), predicates);
        if (set != nullptr) {
            set->GoToRow(0);
            set->GetString(0, result);
        }
    } else if (name == OPERATOR_GETFILETYPES) {
        std::vector<std::string> types = helper->GetFileTypes(uri, child->GetMessage());
        if (!types.empty()) {
            result = types.front();
        }
    } else if (name == OPERATOR_OPENFILE) {
        const int fd = helper->OpenFile(uri, child->GetMessage());
        if (fd < 0) {
            if (profile_.logStyle == DataTestLogStyle::PAGE_A) {
                APP_LOGI("---------------------------DataTestPageAEventSubscriber::fd < 0");
            }
            return;
        }
        // On success the stream takes over the descriptor and fclose closes both; closing it
        // separately as well would be a double close. When fdopen fails, the descriptor still
        // belongs to this function and must be closed here.
        FILE *file = fdopen(fd, "r");
        if (file == nullptr) {
            if (profile_.logStyle == DataTestLogStyle::PAGE_A) {
                APP_LOGI("---------------------------DataTestPageAEventSubscriber::file == nullptr");
            }
            close(fd);
            return;
        }
        result = ReadFileHead(file);
        fclose(file);
    } else if (knowsGetType && name == OPERATOR_GETTYPE) {
        // An empty type text replaces "failed" with an empty result, so the two outcomes stay
        // distinguishable.
        result = helper->GetType(uri).empty() ? "" : OPERATOR_GETTYPE;
    } else if (knowsLifecycle && name == OPERATOR_TEST_LIFECYCLE) {
        // Calling an empty std::function would throw, hence the test; the reported word is the
        // same with or without a hook.
        if (hooks_.testLifeCycle) {
            hooks_.testLifeCycle();
        }
        result = OPERATOR_TEST_LIFECYCLE;
    } else if (knowsLifecycle && name == OPERATOR_GET_LIFECYCLE_STATE) {
        auto lifecycle = ability.GetLifecycle();
        // A missing lifecycle object counts as the undefined state.
        const LifeCycle::Event state = lifecycle != nullptr ? lifecycle->GetLifecycleState() : LifeCycle::UNDEFINED;
        result = state == LifeCycle::UNDEFINED ? STATE_UNDEFINED : OPERATOR_GET_LIFECYCLE_STATE;
    }
}

Uri DataTestUri(const STtools::StOperator &node)
{
    return Uri("dataability:///" + node.GetBundleName() + "." + node.GetAbilityName());
}

// fgets stores at most one character less than the buffer size: "abcdef" gives "abcd", and "ab",
// newline, "cd" gives "ab" with its newline. The stream stays open for the caller to close.
std::string ReadFileHead(FILE *file)
{
    char head[HEAD_BUFFER_SIZE] = {};
    if (file == nullptr || feof(file) || fgets(head, sizeof head, file) == nullptr) {
        return "";
    }
    return head;
}

// The code is what tells one ability's reports from another's, since they share an event name.
bool PublishDataTestEvent(const std::string &eventName, int code, const std::string &data)
{
    AAFwk::Want want;
    want.SetAction(eventName);
    EventFwk::CommonEventData commonData;
    commonData.SetWant(want);
    commonData.SetCode(code);
    commonData.SetData(data);
    return EventFwk::CommonEventManager::PublishCommonEvent(commonData);
}

}  // namespace AppExecFwk
}  // namespace QOVA
