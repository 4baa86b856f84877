/*
 * Registers the host when the library loads and ties each request event to a member function. A
 * request is looked up in CaseTable and runs its member; the members defined here pass a constant
 * row and the request's data to RunAcquireRow or RunCastRow. The two Deletes predicates then pick,
 * by result event, the cases whose forms are deleted in a callback.
 */
#include "form_ability_b.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

// The constructor attribute runs this at library load, with no caller. It uses only the loader and
// a function address, not the tables below, whose initialization may not have run yet.
void RegisterAAFormAbilityB() __attribute__((constructor));
void RegisterAAFormAbilityB()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilityB", NewFormHost<FormAbilityB>);
}

// Holds the same ten events as the keys of CaseTable, in another order; a new request must be
// entered in both.
std::vector<std::string> eventList = {
    FORM_EVENT_REQ_DELETE_FORM_COMMON,
    FORM_EVENT_REQ_ACQUIRE_FORM_TEMP,
    FORM_EVENT_REQ_ACQUIRE_FORM_1400,
    FORM_EVENT_REQ_ACQUIRE_FORM_1500,
    FORM_EVENT_REQ_ACQUIRE_FORM_1800_2,
    FORM_EVENT_REQ_ACQUIRE_FORM_1800_3,
    FORM_EVENT_REQ_ACQUIRE_FORM_2400_1,
    FORM_EVENT_REQ_ACQUIRE_FORM_3100,
    FORM_EVENT_REQ_ACQUIRE_FORM_BATCH,
    FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH,
};

namespace {

// Works on a copy, so FORM_PROVIDER_A stays unchanged for the other rows; only the form name
// differs.
FormWantNames ProviderAWithForm(const std::string &form)
{
    FormWantNames names = FORM_PROVIDER_A;
    names.form = form;
    return names;
}

constexpr FormIdFrom FIXED = FormIdFrom::FIXED;
// Rows marked DATA take the form id from the request, so their own id column is just 0.
constexpr FormIdFrom DATA = FormIdFrom::DATA;

// member, result event, code, names, dimension, temporary, id from, id, bound, failure data
const FormAcquireRow ACQUIRE_ROWS[] = {
    {"FMS_acquireForm_1400", FORM_EVENT_RECV_ACQUIRE_FORM_1400, 1400, ProviderAWithForm("formName999"), 1, false,
        DATA, 0, false, "false"},
    {"FMS_acquireForm_1500", FORM_EVENT_RECV_ACQUIRE_FORM_1500, 1500, FORM_PROVIDER_A, 1, false, DATA, 0, true, ""},
    {"FMS_acquireForm_1800_2", FORM_EVENT_RECV_ACQUIRE_FORM_1800_2, 1820, FORM_PROVIDER_A, 1, false, FIXED, 0, true,
        ""},
    {"FMS_acquireForm_1800_3", FORM_EVENT_RECV_ACQUIRE_FORM_1800_3, 1830, FORM_PROVIDER_A, 1, true, FIXED, 0, true,
        ""},
};

// Casting works on a form that already exists, so this row type has no provider names, dimension
// or temporary flag.
const FormCastRow CAST_2400_1 = {"FMS_acquireForm_2400_1", FORM_EVENT_RECV_ACQUIRE_FORM_2400_1, 2410, DATA, 0, false};

}  // namespace

const FormAbilityB::Cases &FormAbilityB::CaseTable()
{
    // Built on the first call and shared by later ones. Shared cases are inherited members, whose
    // pointers convert to pointers to members of FormAbilityB.
    static const Cases cases = {
        {FORM_EVENT_REQ_DELETE_FORM_COMMON, &FormAbilityB::FMS_deleteFormCommon},
        {FORM_EVENT_REQ_ACQUIRE_FORM_TEMP, &FormAbilityB::FMS_acquireForm_tempForm},
        {FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, &FormAbilityB::FMS_acquireFormBatch},
        {FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH, &FormAbilityB::FMS_acquireFormTempBatch},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1400, &FormAbilityB::FMS_acquireForm_1400},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1500, &FormAbilityB::FMS_acquireForm_1500},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1800_2, &FormAbilityB::FMS_acquireForm_1800_2},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1800_3, &FormAbilityB::FMS_acquireForm_1800_3},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2400_1, &FormAbilityB::FMS_acquireForm_2400_1},
        {FORM_EVENT_REQ_ACQUIRE_FORM_3100, &FormAbilityB::FMS_acquireForm_3100},
    };
    return cases;
}

// Expects the result event, not the request: "fms_recv_acquireForm_1500" gives true,
// "fms_req_acquireForm_1500" false.
bool FormAbilityB::DeletesOnAcquired(const std::string &caseName)
{
    return caseName == FORM_EVENT_RECV_ACQUIRE_FORM_1500;
}

bool FormAbilityB::DeletesOnUpdate(const std::string &caseName)
{
    return caseName == FORM_EVENT_RECV_ACQUIRE_FORM_1800_2 || caseName == FORM_EVENT_RECV_ACQUIRE_FORM_1800_3;
}

FormAbilityB::~FormAbilityB()
{
    // Done here, while the FormAbilityB part of the object still exists, and not left to a base
    // destructor.
    EndSubscription();
}

void FormAbilityB::FMS_acquireForm_1400(std::string data)
{
    // __FUNCTION__ is the bare name "FMS_acquireForm_1400", which must match the first column of a
    // row exactly; the result is dereferenced at once, so a renamed method needs its row renamed
    // too.
    RunAcquireRow(*FindFormRow(ACQUIRE_ROWS, __FUNCTION__), data);
}
void FormAbilityB::FMS_acquireForm_1500(std::string data)
{
    RunAcquireRow(*FindFormRow(ACQUIRE_ROWS, __FUNCTION__), data);
}
void FormAbilityB::FMS_acquireForm_1800_2(std::string data)
{
    RunAcquireRow(*FindFormRow(ACQUIRE_ROWS, __FUNCTION__), data);
}
void FormAbilityB::FMS_acquireForm_1800_3(std::string data)
{
    RunAcquireRow(*FindFormRow(ACQUIRE_ROWS, __FUNCTION__), data);
}
void FormAbilityB::FMS_acquireForm_2400_1(std::string data)
{
    RunCastRow(CAST_2400_1, data);
}

}  // namespace AppExecFwk
}  // namespace QOVA
