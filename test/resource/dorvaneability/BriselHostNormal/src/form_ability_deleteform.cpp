/*
 * Runs the delete-form cases of a form host ability and reports each outcome as a published result
 * event. CaseTable maps a request event to the member that starts its case. Some cases delete at
 * once by an id held in the request data; others first acquire a form through AcquireStep, whose
 * callback brings the result event's name back to FMS_deleteForm_common, which looks up the
 * matching step in STEPS. That name ties the two halves together, so an acquiring case needs a row
 * in both tables. StepsOnAcquired and StepsOnUpdate sort the cases by the moment at which their
 * step is due.
 */
#include "form_ability_deleteform.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

// The constructor attribute makes this run when the binary is loaded, before main or any explicit
// call. It sits on a separate declaration because GCC-style attributes are not accepted after the
// declarator of a function definition.
void RegisterAAFormAbilityDeleteForm() __attribute__((constructor));
void RegisterAAFormAbilityDeleteForm()
{
    // The factory is passed as a function, not called here, and the string is the name it is
    // registered under.
    AbilityLoader::GetInstance().RegisterAbility("FormAbilityDeleteForm", NewFormHost<FormAbilityDeleteForm>);
}

namespace {

using Host = FormAbilityDeleteForm;
using Step = void (FormAbilityDeleteForm::*)(int64_t);

// The delete steps, by the result event of their case, in the order they are
// looked for.
const std::pair<std::string, Step> STEPS[] = {
    {FORM_EVENT_RECV_DELETE_FORM_0300, &Host::DeleteForm_0300},
    {FORM_EVENT_RECV_DELETE_FORM_0400, &Host::DeleteForm_0400},
    {FORM_EVENT_RECV_DELETE_FORM_0600, &Host::DeleteForm_0600},
    {FORM_EVENT_RECV_DELETE_FORM_0700, &Host::DeleteForm_0700},
    {FORM_EVENT_RECV_DELETE_FORM_0800, &Host::DeleteForm_0800},
    {FORM_EVENT_RECV_DELETE_FORM_0900, &Host::DeleteForm_0900},
    {FORM_EVENT_RECV_DELETE_FORM_1000, &Host::DeleteForm_1000},
    {FORM_EVENT_RECV_DELETE_FORM_1100, &Host::DeleteForm_1100},
    {FORM_EVENT_RECV_DELETE_FORM_1200, &Host::DeleteForm_1200},
    {FORM_EVENT_RECV_DELETE_FORM_1400, &Host::DeleteForm_1400},
    {FORM_EVENT_RECV_DELETE_FORM_1500, &Host::DeleteForm_1500},
    {FORM_EVENT_RECV_DELETE_FORM_1501, &Host::DeleteForm_1501},
    {FORM_EVENT_RECV_DELETE_FORM_1600, &Host::DeleteForm_1600},
    {FORM_EVENT_RECV_DELETE_FORM_1601, &Host::DeleteForm_1601},
    {FORM_EVENT_RECV_DELETE_FORM_1700, &Host::DeleteForm_1700},
    {FORM_EVENT_RECV_DELETE_FORM_1701, &Host::DeleteForm_1701},
};

}  // namespace

// Keys are request events and values are members taking the request data as a string. A new case
// needs a row here, and one in STEPS too if it acquires a form first.
const Host::Cases &Host::CaseTable()
{
    // Built once, on the first call, and shared from then on, so the returned reference stays
    // valid until static objects are destroyed.
    static const Cases cases = {
        {FORM_EVENT_REQ_DELETE_FORM_0300, &Host::FMS_deleteForm_0300},
        {FORM_EVENT_REQ_DELETE_FORM_0400, &Host::FMS_deleteForm_0400},
        {FORM_EVENT_REQ_DELETE_FORM_0500, &Host::FMS_deleteForm_0500},
        {FORM_EVENT_REQ_DELETE_FORM_0600, &Host::FMS_deleteForm_0600},
        {FORM_EVENT_REQ_DELETE_FORM_0700, &Host::FMS_deleteForm_0700},
        {FORM_EVENT_REQ_DELETE_FORM_0800, &Host::FMS_deleteForm_0800},
        {FORM_EVENT_REQ_DELETE_FORM_0900, &Host::FMS_deleteForm_0900},
        {FORM_EVENT_REQ_DELETE_FORM_1000, &Host::FMS_deleteForm_1000},
        {FORM_EVENT_REQ_DELETE_FORM_1100, &Host::FMS_deleteForm_1100},
        {FORM_EVENT_REQ_DELETE_FORM_1200, &Host::FMS_deleteForm_1200},
        {FORM_EVENT_REQ_DELETE_FORM_1201, &Host::FMS_deleteForm_1201},
        {FORM_EVENT_REQ_DELETE_FORM_1400, &Host::FMS_deleteForm_1400},
        {FORM_EVENT_REQ_DELETE_FORM_1401, &Host::FMS_deleteForm_1401},
        {FORM_EVENT_REQ_DELETE_FORM_1500, &Host::FMS_deleteForm_1500},
        {FORM_EVENT_REQ_DELETE_FORM_1501, &Host::FMS_deleteForm_1501},
        {FORM_EVENT_REQ_DELETE_FORM_1502, &Host::FMS_deleteForm_1502},
        {FORM_EVENT_REQ_DELETE_FORM_1600, &Host::FMS_deleteForm_1600},
        {FORM_EVENT_REQ_DELETE_FORM_1601, &Host::FMS_deleteForm_1601},
        {FORM_EVENT_REQ_DELETE_FORM_1602, &Host::FMS_deleteForm_1602},
        {FORM_EVENT_REQ_DELETE_FORM_1700, &Host::FMS_deleteForm_1700},
        {FORM_EVENT_REQ_DELETE_FORM_1701, &Host::FMS_deleteForm_1701},
        {FORM_EVENT_REQ_DELETE_FORM_1702, &Host::FMS_deleteForm_1702},
        {FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, &Host::FMS_acquireForm_batch},
        {FORM_EVENT_REQ_ACQUIRE_FORM_TEMP_BATCH, &Host::FMS_acquire_tempForm_batch},
        {FORM_EVENT_REQ_CLEAR_FORM_BATCH, &Host::FMS_deleteFormBatch},
    };
    return cases;
}

// The body runs before the object's own members and bases are torn down, so the subscription is
// ended while the host is still whole.
Host::~FormAbilityDeleteForm()
{
    EndSubscription();
}

// Case 0600 is the one case that hands AcquireStep an id from its request instead of 0, and its
// step is tied to the acquired moment rather than to an update.
bool Host::StepsOnAcquired(const std::string &caseName)
{
    return caseName == FORM_EVENT_RECV_DELETE_FORM_0600;
}

// The answer is derived from STEPS, so a new row there steps on update without a change here. For
// example 0300 gives true, while 0500, which has no row, gives false.
bool Host::StepsOnUpdate(const std::string &caseName)
{
    // Case 0600 has a row in STEPS as well, so it must be ruled out first; otherwise it would
    // answer true to both questions and its step could be due twice.
    if (StepsOnAcquired(caseName)) {
        return false;
    }
    for (const auto &step : STEPS) {
        if (step.first == caseName) {
            return true;
        }
    }
    return false;
}

// Hands the form's id back to the host together with the result event kept since AcquireStep,
// which selects the delete step.
void Host::AcquireFormCallback::Step(Host &host, int64_t formId) const
{
    host.FMS_deleteForm_common(formId, caseName_);
}

// Searches STEPS from the top and runs the first step whose event equals caseName. A name without
// a row is logged and then ignored: no step runs and no result event is published from here.
void Host::FMS_deleteForm_common(int64_t formId, std::string caseName)
{
    FORM_HOST_LOGI_IN("FMS_deleteForm_common", "%{public}s called, formId: %{public}s, caseName:%{public}s",
        "FMS_deleteForm_common", std::to_string(formId).c_str(), caseName.c_str());
    for (const auto &step : STEPS) {
        if (step.first == caseName) {
            (this->*step.second)(formId);
            // One call runs at most one step, so a second row with the same event would never be
            // reached.
            return;
        }
    }
}

// In this file caseName receives the name of the FMS_ member that began the case, not a result
// event as in FMS_deleteForm_common.
void Host::Clear(std::string caseName, int64_t formId)
{
    ClearFormOf(*this, caseName, formId);
}

// Common start of the acquiring cases. The result event is used twice: the callback keeps it to
// find the step later, and RunFormAcquireStep receives it along with the code and failureData. The
// callers here pass 0 as formId, except case 0600.
void Host::AcquireStep(const char *member, const std::string &result, int code, int64_t formId, bool temporary,
    const std::string &failureData)
{
    RunFormAcquireStep(*this, member, std::make_shared<AcquireFormCallback>(result), result, code, formId, temporary,
        failureData);
}

// Deletes the form named in the request data without acquiring anything, then publishes the
// outcome. The caller passes its own __FUNCTION__ as member, so the log lines carry the case's
// name and not this helper's.
void Host::DeleteById(const char *member, const std::string &result, int code, const std::string &data)
{
    // Case 0500 words its lines its own way.
    const bool plainWords = result == FORM_EVENT_RECV_DELETE_FORM_0500;
    if (plainWords) {
        FORM_HOST_LOGI_IN(member, "%{public}s start[%{public}s]", member, data.c_str());
    } else {
        FORM_HOST_LOGI_IN(member, "%{public}s formId: %{public}s", member, data.c_str());
    }
    const bool deleted = DeleteForm(ReadFormIdOrZero(data));
    if (deleted && plainWords) {
        FORM_HOST_LOGI_IN(member, "%{public}s end", member);
    } else if (deleted) {
        FORM_HOST_LOGI_IN(member, "%{public}s DeleteForm end", member);
    } else if (plainWords) {
        FORM_HOST_LOGE_IN(member, "%{public}s error", member);
    } else {
        FORM_HOST_LOGE_IN(member, "%{public}s DeleteForm error", member);
    }
    // Published on success and failure alike, after the log line, so a request always gets its
    // result event once DeleteForm has returned.
    FormTestUtils::PublishEvent(result, code, TrueOrFalse(deleted));
}

// Deletes the form named in data and, only if that worked, acquires a new one under the same
// result event and code. The text tells the endings apart: "deleteError" from here, "acquireError"
// handed on as the failure text, or the new form's id from the report step.
void Host::DeleteThenAcquire(const char *member, const std::string &result, int code, bool temporary,
    const std::string &data)
{
    FORM_HOST_LOGI_IN(member, "%{public}s formId: %{public}s", member, data.c_str());
    if (!DeleteForm(ReadFormIdOrZero(data))) {
        FORM_HOST_LOGE_IN(member, "%{public}s DeleteForm error", member);
        FormTestUtils::PublishEvent(result, code, "deleteError");
        // Without this return a failed delete would still start an acquire, and a second event
        // could follow under the same name and code.
        return;
    }
    FORM_HOST_LOGI_IN(member, "%{public}s DeleteForm end", member);
    // The id is 0, not the one just deleted, as in the other cases that ask for a new form.
    AcquireStep(member, result, code, 0, temporary, "acquireError");
}

// Tries to delete invalidId while a real form, formId, exists, then clears that real form away.
// step names the log lines, while member is the name given to Clear. The published text reflects
// only the attempt on invalidId.
void Host::DeleteInvalidId(const char *step, const char *member, const std::string &result, int code,
    int64_t invalidId, int64_t formId)
{
    const bool deleted = DeleteForm(invalidId);
    // The clean-up runs whatever the attempt returned, and before the result is published, so
    // whoever waits for the event does not see it ahead of this call.
    Clear(member, formId);
    if (deleted) {
        FORM_HOST_LOGI_IN(step, "%{public}s DeleteForm end", step);
    } else {
        FORM_HOST_LOGE_IN(step, "%{public}s DeleteForm error", step);
    }
    FormTestUtils::PublishEvent(result, code, TrueOrFalse(deleted));
}

// Publishes the deleted id itself on success, so the receiver can tell which form went: for id 42
// the text is "42", and on failure it is "false".
void Host::DeleteReportingId(const char *step, const std::string &result, int code, int64_t formId)
{
    if (DeleteForm(formId)) {
        FORM_HOST_LOGI_IN(step, "%{public}s DeleteForm end", step);
        FormTestUtils::PublishEvent(result, code, std::to_string(formId));
    } else {
        FORM_HOST_LOGE_IN(step, "%{public}s DeleteForm error", step);
        FormTestUtils::PublishEvent(result, code, "false");
    }
}

// Acquiring cases.
void Host::FMS_deleteForm_0300(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_0300, 300, 0, false, "");
}
void Host::FMS_deleteForm_0400(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_0400, 400, 0, false, "");
}
// Unlike its neighbours this case works on a form that already exists: the id comes from the
// request data, goes to AcquireStep, and DeleteForm_0600 then deletes the form.
void Host::FMS_deleteForm_0600(std::string data)
{
    FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s start[%{public}s]", __FUNCTION__, data.c_str());
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_0600, 600, ReadFormIdOrZero(data), false, "");
}
void Host::FMS_deleteForm_0700(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_0700, 700, 0, false, "");
}
void Host::FMS_deleteForm_0800(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_0800, 800, 0, false, "");
}
void Host::FMS_deleteForm_0900(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_0900, 900, 0, false, "");
}
void Host::FMS_deleteForm_1000(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1000, 1000, 0, false, "");
}
// The temporary flag is true here, so the form that DeleteForm_1100 deletes is a temporary one.
void Host::FMS_deleteForm_1100(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1100, 1100, 0, true, "");
}
// The request data chooses the kind of form: exactly "true" asks for a temporary one, and any
// other text, such as "", "1" or "True", for a normal one.
void Host::FMS_deleteForm_1200(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1200, 1200, 0, data == "true", "");
}
// Reads its data by the same exact comparison as case 1200.
void Host::FMS_deleteForm_1400(std::string data)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1400, 1400, 0, data == "true", "");
}
void Host::FMS_deleteForm_1500(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1500, 1500, 0, true, "");
}
void Host::FMS_deleteForm_1600(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1600, 1600, 0, false, "");
}
void Host::FMS_deleteForm_1700(std::string)
{
    AcquireStep(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1700, 1700, 0, false, "");
}

// Delete by id.
void Host::FMS_deleteForm_0500(std::string data)
{
    DeleteById(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_0500, 500, data);
}
void Host::FMS_deleteForm_1201(std::string data)
{
    DeleteById(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1201, 1201, data);
}
void Host::FMS_deleteForm_1401(std::string data)
{
    DeleteById(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1401, 1401, data);
}
// The published code is 1511, not 1502, so a receiver that checks codes cannot derive it from the
// case's number. Case 1602 likewise uses 1611, whereas 1702 keeps its own number.
void Host::FMS_deleteForm_1502(std::string data)
{
    DeleteById(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1502, 1511, data);
}
void Host::FMS_deleteForm_1602(std::string data)
{
    DeleteById(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1602, 1611, data);
}
void Host::FMS_deleteForm_1702(std::string data)
{
    DeleteById(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1702, 1702, data);
}

// Delete by id, then acquire.
void Host::FMS_deleteForm_1501(std::string data)
{
    DeleteThenAcquire(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1501, 1510, true, data);
}
void Host::FMS_deleteForm_1601(std::string data)
{
    DeleteThenAcquire(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1601, 1610, false, data);
}
void Host::FMS_deleteForm_1701(std::string data)
{
    DeleteThenAcquire(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1701, 1701, false, data);
}

// Bulk.
void Host::FMS_acquireForm_batch(std::string data)
{
    static const FormBatchRow row = {"FMS_acquireForm_batch", FORM_PROVIDER_A, false,
        FORM_EVENT_RECV_ACQUIRE_FORM_BATCH, 9000, "Batch add form end", "Batch add form error"};
    RunFormBatchRow<Host>(row, data);
}
// Differs from FMS_acquireForm_batch in the temporary flag, the result event and the code, 9020
// instead of 9000.
void Host::FMS_acquire_tempForm_batch(std::string data)
{
    static const FormBatchRow row = {"FMS_acquire_tempForm_batch", FORM_PROVIDER_A, true,
        FORM_EVENT_RECV_ACQUIRE_FORM_TEMP_BATCH, 9020, "Batch add form end", "Batch add form error"};
    RunFormBatchRow<Host>(row, data);
}
void Host::FMS_deleteFormBatch(std::string)
{
    RunFormBatchClear<Host>();
}

// Delete steps.
void Host::DeleteForm_0300(int64_t formId)
{
    // The id tried is -1; the form acquired for the case is only cleared away afterwards.
    DeleteInvalidId(__FUNCTION__, "FMS_deleteForm_0300", FORM_EVENT_RECV_DELETE_FORM_0300, 300, -1, formId);
}
void Host::DeleteForm_0400(int64_t formId)
{
    // The same check as case 0300 with 0 as the id to delete.
    DeleteInvalidId(__FUNCTION__, "FMS_deleteForm_0400", FORM_EVENT_RECV_DELETE_FORM_0400, 400, 0, formId);
}
void Host::DeleteForm_0600(int64_t formId)
{
    const bool deleted = DeleteForm(formId);
    if (deleted) {
        FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s DeleteForm end", __FUNCTION__);
    } else {
        FORM_HOST_LOGE_IN(__FUNCTION__, "%{public}s DeleteForm error", __FUNCTION__);
    }
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_0600, 600, TrueOrFalse(deleted));
}
void Host::DeleteForm_0700(int64_t formId)
{
    DeleteReportingId(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_0700, 700, formId);
}
void Host::DeleteForm_0800(int64_t formId)
{
    DeleteReportingId(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_0800, 800, formId);
}
// Deletes the same id twice to see what the second attempt returns. An empty text means the first
// delete failed and the second was not tried; otherwise the text tells the outcome of the second
// alone.
void Host::DeleteForm_0900(int64_t formId)
{
    if (!DeleteForm(formId)) {
        FORM_HOST_LOGE_IN(__FUNCTION__, "%{public}s DeleteForm1 error", __FUNCTION__);
        FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_0900, 900, "");
        return;
    }
    FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s DeleteForm1 end", __FUNCTION__);
    const bool deleted = DeleteForm(formId);
    if (deleted) {
        FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s DeleteForm2 end", __FUNCTION__);
    } else {
        FORM_HOST_LOGE_IN(__FUNCTION__, "%{public}s DeleteForm2 error", __FUNCTION__);
    }
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_0900, 900, TrueOrFalse(deleted));
}
// Releases the form and then deletes it, in that order. An empty text marks a failed release,
// after which no delete is tried, so it cannot be mistaken for a failed delete.
void Host::DeleteForm_1000(int64_t formId)
{
    if (!ReleaseForm(formId)) {
        FORM_HOST_LOGE_IN(__FUNCTION__, "%{public}s ReleaseForm error", __FUNCTION__);
        FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1000, 1000, "");
        return;
    }
    FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s ReleaseForm end", __FUNCTION__);
    const bool deleted = DeleteForm(formId);
    if (deleted) {
        FORM_HOST_LOGI_IN(__FUNCTION__, "%{public}s DeleteForm end", __FUNCTION__);
    } else {
        FORM_HOST_LOGE_IN(__FUNCTION__, "%{public}s DeleteForm error", __FUNCTION__);
    }
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1000, 1000, TrueOrFalse(deleted));
}
void Host::DeleteForm_1100(int64_t formId)
{
    DeleteReportingId(__FUNCTION__, FORM_EVENT_RECV_DELETE_FORM_1100, 1100, formId);
}

// Report steps: the new form's id, nothing deleted.
void Host::DeleteForm_1200(int64_t formId)
{
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1200, 1200, std::to_string(formId));
}
void Host::DeleteForm_1400(int64_t formId)
{
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1400, 1400, std::to_string(formId));
}
void Host::DeleteForm_1500(int64_t formId)
{
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1500, 1500, std::to_string(formId));
}
// Runs after DeleteThenAcquire has removed the old form, so the id published is that of the newly
// acquired one.
void Host::DeleteForm_1501(int64_t formId)
{
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1501, 1510, std::to_string(formId));
}
void Host::DeleteForm_1600(int64_t formId)
{
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1600, 1600, std::to_string(formId));
}
void Host::DeleteForm_1601(int64_t formId)
{
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1601, 1610, std::to_string(formId));
}
void Host::DeleteForm_1700(int64_t formId)
{
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1700, 1700, std::to_string(formId));
}
void Host::DeleteForm_1701(int64_t formId)
{
    FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_1701, 1701, std::to_string(formId));
}

}  // namespace AppExecFwk
}  // namespace QOVA
