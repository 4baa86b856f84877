/*
 * Registers the host at library load and maps five request events to members, four of them
 * inherited shared cases. Only 3200 is defined here: it hands a constant row and the request's
 * data to RunAcquireRow.
 */
#include "form_ability_c.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAFormAbilityC() __attribute__((constructor));
void RegisterAAFormAbilityC()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilityC", NewFormHost<FormAbilityC>);
}

// Must name the same events as the keys of CaseTable.
std::vector<std::string> eventList = {
    FORM_EVENT_REQ_DELETE_FORM_COMMON,
    FORM_EVENT_REQ_ACQUIRE_FORM_3100,
    FORM_EVENT_REQ_ACQUIRE_FORM_3200,
    FORM_EVENT_REQ_ACQUIRE_FORM_BATCH,
    FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH,
};

namespace {
// member, result event, code, names, dimension, temporary, id from, id, bound, failure data
const FormAcquireRow ACQUIRE_3200 = {"FMS_acquireForm_3200", FORM_EVENT_RECV_ACQUIRE_FORM_3200, 3200,
    FORM_PROVIDER_A, 1, false, FormIdFrom::FIXED, 0, true, "false"};
}  // namespace

const FormAbilityC::Cases &FormAbilityC::CaseTable()
{
    static const Cases cases = {
        {FORM_EVENT_REQ_DELETE_FORM_COMMON, &FormAbilityC::FMS_deleteFormCommon},
        {FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, &FormAbilityC::FMS_acquireFormBatch},
        {FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH, &FormAbilityC::FMS_acquireFormTempBatch},
        {FORM_EVENT_REQ_ACQUIRE_FORM_3100, &FormAbilityC::FMS_acquireForm_3100},
        {FORM_EVENT_REQ_ACQUIRE_FORM_3200, &FormAbilityC::FMS_acquireForm_3200},
    };
    return cases;
}

FormAbilityC::~FormAbilityC()
{
    // Ends the subscription before the base parts of the host are destroyed.
    EndSubscription();
}

void FormAbilityC::FMS_acquireForm_3200(std::string data)
{
    // With a single acquire case the row is passed directly, so no lookup by function name is
    // needed.
    RunAcquireRow(ACQUIRE_3200, data);
}

}  // namespace AppExecFwk
}  // namespace QOVA
