/*
 * Runs the normal host's acquire, cast and batch cases from tables instead of one body per case.
 * CaseTable leads from a request event to a member; most members only pass their own name on, and
 * that name finds the row holding the result event, code, provider names and form id to use. The
 * shared runners of the base then do the work, and DeletesOnUpdate tells for which result events
 * an update is followed by a delete. A member's name, its row and its CaseTable entry therefore
 * have to change together.
 */
#include "form_ability_a.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

// The constructor attribute makes this run while the library is being loaded. It hands over just a
// literal and a function, and should stay that way: the tables below are built during static
// initialisation too, in no guaranteed order relative to this function.
void RegisterAAFormAbilityA() __attribute__((constructor));
void RegisterAAFormAbilityA()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilityA", NewFormHost<FormAbilityA>);
}

// A new case needs its request both here, to be subscribed to, and in CaseTable, to reach its
// member. The order differs from CaseTable's (2400 stands before 2100).
std::vector<std::string> eventList = {
    FORM_EVENT_REQ_DELETE_FORM_COMMON,
    FORM_EVENT_REQ_ACQUIRE_FORM_TEMP,
    FORM_EVENT_REQ_ACQUIRE_FORM_0300,
    FORM_EVENT_REQ_ACQUIRE_FORM_0400,
    FORM_EVENT_REQ_ACQUIRE_FORM_0500,
    FORM_EVENT_REQ_ACQUIRE_FORM_0600,
    FORM_EVENT_REQ_ACQUIRE_FORM_0700,
    FORM_EVENT_REQ_ACQUIRE_FORM_1000,
    FORM_EVENT_REQ_ACQUIRE_FORM_1100,
    FORM_EVENT_REQ_ACQUIRE_FORM_1200,
    FORM_EVENT_REQ_ACQUIRE_FORM_1500_1,
    FORM_EVENT_REQ_ACQUIRE_FORM_1600,
    FORM_EVENT_REQ_ACQUIRE_FORM_1600_1,
    FORM_EVENT_REQ_ACQUIRE_FORM_1800,
    FORM_EVENT_REQ_ACQUIRE_FORM_1800_1,
    FORM_EVENT_REQ_ACQUIRE_FORM_1900,
    FORM_EVENT_REQ_ACQUIRE_FORM_2400,
    FORM_EVENT_REQ_ACQUIRE_FORM_2100,
    FORM_EVENT_REQ_ACQUIRE_FORM_2200,
    FORM_EVENT_REQ_ACQUIRE_FORM_2300,
    FORM_EVENT_REQ_ACQUIRE_FORM_2500,
    FORM_EVENT_REQ_ACQUIRE_FORM_2600,
    FORM_EVENT_REQ_ACQUIRE_FORM_2600_1,
    FORM_EVENT_REQ_ACQUIRE_FORM_2700,
    FORM_EVENT_REQ_ACQUIRE_FORM_2800,
    FORM_EVENT_REQ_ACQUIRE_FORM_2900,
    FORM_EVENT_REQ_ACQUIRE_FORM_2900_1,
    FORM_EVENT_REQ_ACQUIRE_FORM_3000,
    FORM_EVENT_REQ_ACQUIRE_FORM_3100,
    FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH,
    FORM_EVENT_REQ_CLEAR_FORM_BATCH,
    FORM_EVENT_REQ_ACQUIRE_FORM_BATCH_B,
};

namespace {

// Copies provider A's names and replaces the one field that part points to, so a refusal can be
// put down to that field. With &FormWantNames::bundle and "com.form.bundlename99", as in case
// 0400, the module, ability and form names stay provider A's.
FormWantNames ProviderAWith(std::string FormWantNames::*part, const std::string &wrong)
{
    FormWantNames names = FORM_PROVIDER_A;
    names.*part = wrong;
    return names;
}

// Short names that keep the rows readable. A FIXED row uses the id written in it; a DATA row takes
// the id from the request data, and the 0 in its id column is a mere filler.
constexpr FormIdFrom FIXED = FormIdFrom::FIXED;
constexpr FormIdFrom DATA = FormIdFrom::DATA;

// member, result event, code, names, dimension, temporary, id from, id, bound, failure data
const FormAcquireRow ACQUIRE_ROWS[] = {
    {"FMS_acquireForm_0300", FORM_EVENT_RECV_ACQUIRE_FORM_0300, 300, FORM_PROVIDER_A, 1, false, FIXED, -1, false,
        "false"},
    {"FMS_acquireForm_0400", FORM_EVENT_RECV_ACQUIRE_FORM_0400, 400,
        ProviderAWith(&FormWantNames::bundle, "com.form.bundlename99"), 1, false, FIXED, 0, false, "false"},
    {"FMS_acquireForm_0500", FORM_EVENT_RECV_ACQUIRE_FORM_0500, 500,
        ProviderAWith(&FormWantNames::module, "moduleName99"), 1, false, FIXED, 0, false, "false"},
    {"FMS_acquireForm_0600", FORM_EVENT_RECV_ACQUIRE_FORM_0600, 600,
        ProviderAWith(&FormWantNames::form, "formName999"), 1, false, FIXED, 0, false, "false"},
    {"FMS_acquireForm_0700", FORM_EVENT_RECV_ACQUIRE_FORM_0700, 700,
        ProviderAWith(&FormWantNames::ability, "abilityName9"), 1, false, FIXED, 0, false, "false"},
    {"FMS_acquireForm_1000", FORM_EVENT_RECV_ACQUIRE_FORM_1000, 1000, FORM_PROVIDER_A, 0, false, FIXED, 0, false,
        "false"},
    {"FMS_acquireForm_1100", FORM_EVENT_RECV_ACQUIRE_FORM_1100, 1100, FORM_PROVIDER_A, 1, false, FIXED, 0, true, ""},
    {"FMS_acquireForm_1200", FORM_EVENT_RECV_ACQUIRE_FORM_1200, 1200, FORM_PROVIDER_B, 1, false, FIXED, 0, true, ""},
    {"FMS_acquireForm_1500_1", FORM_EVENT_RECV_ACQUIRE_FORM_1500_1, 1510, FORM_PROVIDER_A, 1, false, FIXED, 0, true,
        ""},
    {"FMS_acquireForm_1600", FORM_EVENT_RECV_ACQUIRE_FORM_1600, 1600, FORM_PROVIDER_A, 1, false, FIXED, 0, true, ""},
    {"FMS_acquireForm_1600_1", FORM_EVENT_RECV_ACQUIRE_FORM_1600_1, 1610, FORM_PROVIDER_A, 1, true, FIXED, 0, true,
        ""},
    {"FMS_acquireForm_1800", FORM_EVENT_RECV_ACQUIRE_FORM_1800, 1800, FORM_PROVIDER_A, 1, false, FIXED, 0, true, ""},
    {"FMS_acquireForm_1800_1", FORM_EVENT_RECV_ACQUIRE_FORM_1800_1, 1810, FORM_PROVIDER_A, 1, true, FIXED, 0, true,
        ""},
    {"FMS_acquireForm_1900", FORM_EVENT_RECV_ACQUIRE_FORM_1900, 1900, FORM_PROVIDER_A, 1, true, FIXED, 0, true, ""},
    {"FMS_acquireForm_2100", FORM_EVENT_RECV_ACQUIRE_FORM_2100, 2100, FORM_PROVIDER_A, 1, true, DATA, 0, true,
        "false"},
    {"FMS_acquireForm_2400", FORM_EVENT_RECV_ACQUIRE_FORM_2400, 2400, FORM_PROVIDER_A, 1, true, FIXED, 0, true, ""},
    {"FMS_acquireForm_2600_1", FORM_EVENT_RECV_ACQUIRE_FORM_2600_1, 2610, FORM_PROVIDER_A, 1, true, FIXED, 0, false,
        ""},
    {"FMS_acquireForm_2900", FORM_EVENT_RECV_ACQUIRE_FORM_2900, 2900, FORM_PROVIDER_A, 1, false, FIXED, 0, true, ""},
    {"FMS_acquireForm_2900_1", FORM_EVENT_RECV_ACQUIRE_FORM_2900_1, 2910, FORM_PROVIDER_B, 1, false, FIXED, 0, true,
        ""},
    {"FMS_acquireForm_3000", FORM_EVENT_RECV_ACQUIRE_FORM_3000, 3000, FORM_PROVIDER_A, 1, false, FIXED, 0, false,
        "false"},
};

// member, result event, code, id from, id, then the common delete of the data
const FormCastRow CAST_ROWS[] = {
    {"FMS_acquireForm_2200", FORM_EVENT_RECV_ACQUIRE_FORM_2200, 2200, FIXED, -1, false},
    {"FMS_acquireForm_2300", FORM_EVENT_RECV_ACQUIRE_FORM_2300, 2300, FIXED, 0, false},
    {"FMS_acquireForm_2500", FORM_EVENT_RECV_ACQUIRE_FORM_2500, 2500, FIXED, 1234, false},
    {"FMS_acquireForm_2600", FORM_EVENT_RECV_ACQUIRE_FORM_2600, 2600, DATA, 0, true},
    {"FMS_acquireForm_2700", FORM_EVENT_RECV_ACQUIRE_FORM_2700, 2700, DATA, 0, true},
    {"FMS_acquireForm_2800", FORM_EVENT_RECV_ACQUIRE_FORM_2800, 2800, DATA, 0, true},
};

// Stands alone rather than in a table because a single member uses it, so no lookup by name is
// needed. The last two texts are the log lines for success and failure.
const FormBatchRow BATCH_B_ROW = {"FMS_acquireFormBatchB", FORM_PROVIDER_B, false,
    FORM_EVENT_RECV_ACQUIRE_FORM_BATCH_B, 9010, "Batch add form end", "Batch add form error"};

// The result events whose update deletes the form.
const std::string DELETE_ON_UPDATE[] = {
    FORM_EVENT_RECV_ACQUIRE_FORM_1200,
    FORM_EVENT_RECV_ACQUIRE_FORM_1600,
    FORM_EVENT_RECV_ACQUIRE_FORM_1600_1,
    FORM_EVENT_RECV_ACQUIRE_FORM_1800,
    FORM_EVENT_RECV_ACQUIRE_FORM_1800_1,
    FORM_EVENT_RECV_ACQUIRE_FORM_1900,
};

}  // namespace

// Members that FormAbilityA does not declare itself, such as FMS_acquireForm_3100 and
// FMS_deleteFormCommon, come from its base; a pointer to a base member converts to one of the
// derived class, so both kinds fit in one map.
const FormAbilityA::Cases &FormAbilityA::CaseTable()
{
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const Cases cases = {
        {FORM_EVENT_REQ_ACQUIRE_FORM_0300, &FormAbilityA::FMS_acquireForm_0300},
        {FORM_EVENT_REQ_ACQUIRE_FORM_0400, &FormAbilityA::FMS_acquireForm_0400},
        {FORM_EVENT_REQ_ACQUIRE_FORM_0500, &FormAbilityA::FMS_acquireForm_0500},
        {FORM_EVENT_REQ_ACQUIRE_FORM_0600, &FormAbilityA::FMS_acquireForm_0600},
        {FORM_EVENT_REQ_ACQUIRE_FORM_0700, &FormAbilityA::FMS_acquireForm_0700},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1000, &FormAbilityA::FMS_acquireForm_1000},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1100, &FormAbilityA::FMS_acquireForm_1100},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1200, &FormAbilityA::FMS_acquireForm_1200},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1500_1, &FormAbilityA::FMS_acquireForm_1500_1},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1600, &FormAbilityA::FMS_acquireForm_1600},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1600_1, &FormAbilityA::FMS_acquireForm_1600_1},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1800, &FormAbilityA::FMS_acquireForm_1800},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1800_1, &FormAbilityA::FMS_acquireForm_1800_1},
        {FORM_EVENT_REQ_ACQUIRE_FORM_1900, &FormAbilityA::FMS_acquireForm_1900},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2100, &FormAbilityA::FMS_acquireForm_2100},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2200, &FormAbilityA::FMS_acquireForm_2200},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2300, &FormAbilityA::FMS_acquireForm_2300},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2400, &FormAbilityA::FMS_acquireForm_2400},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2500, &FormAbilityA::FMS_acquireForm_2500},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2600, &FormAbilityA::FMS_acquireForm_2600},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2600_1, &FormAbilityA::FMS_acquireForm_2600_1},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2700, &FormAbilityA::FMS_acquireForm_2700},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2800, &FormAbilityA::FMS_acquireForm_2800},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2900, &FormAbilityA::FMS_acquireForm_2900},
        {FORM_EVENT_REQ_ACQUIRE_FORM_2900_1, &FormAbilityA::FMS_acquireForm_2900_1},
        {FORM_EVENT_REQ_ACQUIRE_FORM_3000, &FormAbilityA::FMS_acquireForm_3000},
        {FORM_EVENT_REQ_ACQUIRE_FORM_3100, &FormAbilityA::FMS_acquireForm_3100},
        {FORM_EVENT_REQ_DELETE_FORM_COMMON, &FormAbilityA::FMS_deleteFormCommon},
        {FORM_EVENT_REQ_ACQUIRE_FORM_TEMP, &FormAbilityA::FMS_acquireForm_tempForm},
        {FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, &FormAbilityA::FMS_acquireFormBatch},
        {FORM_EVENT_REQ_ACQUIRE_FORM_BATCH_B, &FormAbilityA::FMS_acquireFormBatchB},
        {FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH, &FormAbilityA::FMS_acquireFormTempBatch},
        {FORM_EVENT_REQ_CLEAR_FORM_BATCH, &FormAbilityA::FMS_deleteFormBatch},
    };
    return cases;
}

// Expects the result event, not the request event or the member name.
// FORM_EVENT_RECV_ACQUIRE_FORM_1900 gives true; the result event of 1100 is not listed and gives
// false, so that form stays after its update.
bool FormAbilityA::DeletesOnUpdate(const std::string &caseName)
{
    for (const std::string &name : DELETE_ON_UPDATE) {
        if (name == caseName) {
            return true;
        }
    }
    return false;
}

FormAbilityA::~FormAbilityA()
{
    // The subscription has to end while this object is still a complete FormAbilityA, that is
    // before the base destructors run.
    EndSubscription();
}

// Finds the row whose first column equals the member name and runs it. The result is dereferenced
// at once, so a member calling this must have a row in ACQUIRE_ROWS. For FMS_acquireForm_1100 that
// row gives code 1100, provider A, dimension 1, a fixed id of 0, and empty failure data.
void FormAbilityA::RunAcquireCase(const char *member, const std::string &data)
{
    RunAcquireRow(*FindFormRow(ACQUIRE_ROWS, member), data);
}

// The same lookup in CAST_ROWS, with the same need for a matching row. The tables are separate
// because a cast row has no provider names, dimension or failure data, but says whether the common
// delete follows.
void FormAbilityA::RunCastCase(const char *member, const std::string &data)
{
    RunCastRow(*FindFormRow(CAST_ROWS, member), data);
}

// __FUNCTION__ has to be expanded in the member itself: inside RunAcquireCase it would name that
// helper and match no row. This case has valid provider names but the id -1.
void FormAbilityA::FMS_acquireForm_0300(std::string data) { RunAcquireCase(__FUNCTION__, data); }
// From here to 0700 a single name is wrong in each case: bundle, module, form, then ability.
void FormAbilityA::FMS_acquireForm_0400(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_0500(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_0600(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_0700(std::string data) { RunAcquireCase(__FUNCTION__, data); }
// The names are right, but this is the one row with dimension 0; the others have 1.
void FormAbilityA::FMS_acquireForm_1000(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_1100(std::string data) { RunAcquireCase(__FUNCTION__, data); }
// Uses provider B, and its result event is in DELETE_ON_UPDATE, so the form is deleted after its
// update.
void FormAbilityA::FMS_acquireForm_1200(std::string data) { RunAcquireCase(__FUNCTION__, data); }
// Cases ending in _1 use their number plus 10 as code, here 1510. This keeps 1600_1 (1610, and
// 1611 for its update) apart from 1600 (1600 and 1601).
void FormAbilityA::FMS_acquireForm_1500_1(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_1600(std::string data) { RunAcquireCase(__FUNCTION__, data); }
// Differs from 1600 in asking for a temporary form; 1800 and 1800_1 form the same kind of pair.
void FormAbilityA::FMS_acquireForm_1600_1(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_1800(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_1800_1(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_1900(std::string data) { RunAcquireCase(__FUNCTION__, data); }
// The only acquire row with its id from the data, so the request must carry the id of the form
// wanted.
void FormAbilityA::FMS_acquireForm_2100(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_2400(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_2600_1(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_2900(std::string data) { RunAcquireCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_2900_1(std::string data) { RunAcquireCase(__FUNCTION__, data); }
// Has the names, dimension and id of 2900, but its bound column is false and a refusal reports
// "false" instead of empty data.
void FormAbilityA::FMS_acquireForm_3000(std::string data) { RunAcquireCase(__FUNCTION__, data); }

// This case, 2300 and 2500 have fixed ids (-1, 0 and 1234), so the data does not choose the form.
void FormAbilityA::FMS_acquireForm_2200(std::string data) { RunCastCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_2300(std::string data) { RunCastCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_2500(std::string data) { RunCastCase(__FUNCTION__, data); }
// From here to 2800 the data names the form to cast, and the same data then serves the common
// delete, so the form does not outlast the case.
void FormAbilityA::FMS_acquireForm_2600(std::string data) { RunCastCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_2700(std::string data) { RunCastCase(__FUNCTION__, data); }
void FormAbilityA::FMS_acquireForm_2800(std::string data) { RunCastCase(__FUNCTION__, data); }

// Only the row sets this apart from the inherited batch cases: provider B, not temporary, code
// 9010. The request data goes to the runner as received.
void FormAbilityA::FMS_acquireFormBatchB(std::string data)
{
    RunFormBatchRow<FormAbilityA>(BATCH_B_ROW, data);
}

// The data is ignored; the parameter is there because the members in CaseTable share one
// signature.
void FormAbilityA::FMS_deleteFormBatch(std::string)
{
    RunFormBatchClear<FormAbilityA>();
}

}  // namespace AppExecFwk
}  // namespace QOVA
