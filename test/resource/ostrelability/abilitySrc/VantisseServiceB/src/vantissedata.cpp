/*
 * Registers VantisseData at library load and turns each data call into a report for the driver.
 * OnStart subscribes the control events, runs the base start and then publishes the start count.
 * The data methods share one pattern: log, call the base, send the operation's word through
 * Report, and hand the base result back unchanged.
 */
#include "vantissedata.h"

#include "abs_shared_result_set.h"
#include "data_ability_predicates.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAVantisseData() __attribute__((constructor));
void RegisterAAVantisseData()
{
    // No description constant supplies the name here, as one does for the pages.
    RegisterPage<VantisseData>("VantisseData");
}

namespace {
// Every data call's report carries this code, so repeated calls are not
// told apart by it.
constexpr int DATA_REPORT_CODE = 1;
}  // namespace

void VantisseData::Report(const std::string &word)
{
    STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY, DATA_REPORT_CODE, GetAbilityName() + word);
}

void VantisseData::OnStart(const AAFwk::Want &want)
{
    APP_LOGI("VantisseData::OnStart");
    // shared_from_this() needs a shared_ptr that already owns the object, so this step cannot move
    // to a constructor.
    pageAbilityEvent.SubscribeEvent(PAGE_ABILITY_CONTROL_EVENTS, shared_from_this(),
        sptr<AAFwk::IAbilityConnection>());
    Ability::OnStart(want);
    // The code is the helper's start count, not DATA_REPORT_CODE, and it is read after the base
    // call.
    STPageAbilityEvent::PublishEvent(EVENT_RESP_PAGE_ABILITY, pageAbilityEvent.GetOnStartCount(),
        GetAbilityName() + PAGE_ABILITY_ON_START);
}

int VantisseData::Insert(const Uri &uri, const NativeRdb::ValuesBucket &value)
{
    APP_LOGI("VantisseData::Insert");
    int result = Ability::Insert(uri, value);
    // Sent whatever the base returned, so the report shows that the call arrived, not that it
    // succeeded.
    Report(DATA_ABILITY_INSERT);
    return result;
}

int VantisseData::Update(const Uri &uri, const NativeRdb::ValuesBucket &value,
    const NativeRdb::DataAbilityPredicates &predicates)
{
    APP_LOGI("VantisseData::Update");
    int result = Ability::Update(uri, value, predicates);
    Report(DATA_ABILITY_UPDATE);
    return result;
}

int VantisseData::Delete(const Uri &uri, const NativeRdb::DataAbilityPredicates &predicates)
{
    APP_LOGI("VantisseData::Delete");
    int result = Ability::Delete(uri, predicates);
    Report(DATA_ABILITY_DELETE);
    return result;
}

std::vector<std::string> VantisseData::GetFileTypes(const Uri &uri, const std::string &mimeTypeFilter)
{
    APP_LOGI("VantisseData::GetFileTypes");
    std::vector<std::string> result = Ability::GetFileTypes(uri, mimeTypeFilter);
    Report(DATA_ABILITY_GET_FILE_TYPES);
    return result;
}

int VantisseData::OpenFile(const Uri &uri, const std::string &mode)
{
    APP_LOGI("VantisseData::OpenFile");
    int result = Ability::OpenFile(uri, mode);
    Report(DATA_ABILITY_OPEN_FILE);
    return result;
}

std::shared_ptr<NativeRdb::AbsSharedResultSet> VantisseData::Query(const Uri &uri,
    const std::vector<std::string> &columns, const NativeRdb::DataAbilityPredicates &predicates)
{
    APP_LOGI("VantisseData::Query");
    std::shared_ptr<NativeRdb::AbsSharedResultSet> result = Ability::Query(uri, columns, predicates);
    // The result pointer is not looked at, so an empty one is reported and returned in the same
    // way.
    Report(DATA_ABILITY_QUERY);
    return result;
}

}  // namespace AppExecFwk
}  // namespace QOVA
