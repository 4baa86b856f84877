// FormAbilityDeleteForm, the delete-form host of libBriselHostNormal: it
// subscribes in OnStart to its 25 requests, runs each as it comes (no record)
// and ends the subscription after the first one.
//
// Families, by case ("fms_req_deleteForm_<case>" -> "fms_recv_deleteForm_<case>"):
//   acquire, then a delete step when the callback reports the form (on
//     OnAcquired for 0600, which asks for the id in the data; on OnUpdate for
//     the others): 0300/0400 delete id -1/0 and clear the acquired form
//     ("true"/"false"); 0600 "true"/"false"; 0700, 0800, 1100 the form id or
//     "false"; 0900 deletes twice, 1000 releases then deletes ("true",
//     "false", or "" when the first call fails); 1200, 1400 (temporary when
//     the data is exactly "true"), 1500 (temporary), 1600, 1700 report the
//     form id only. A refused acquire: "" at once.
//   delete by id (the data): 0500, 1201, 1401, 1502 (code 1511), 1602 (1611),
//     1702: "true"/"false".
//   delete by id, then acquire: 1501 (code 1510, temporary), 1601 (1610),
//     1701: "deleteError", "acquireError", or later the new form's id.
//   bulk: "acquireForm_batch" (9000), "acquireFormTemp_batch" (9020),
//     "clearForm_batch" (9030).
// Ids in the data are read as atoll would, without its undefined cases
// (ReadFormIdOrZero): no digits is form id 0.
//
// The callbacks publish nothing themselves: they hand the form to
// FMS_deleteForm_common, which picks the case's step by the result event.
#ifndef BRISEL_FORM_ABILITY_DELETEFORM_H
#define BRISEL_FORM_ABILITY_DELETEFORM_H

#include <cstdint>
#include <string>

#include "form_host_cases.h"

namespace QOVA {
namespace AppExecFwk {

class FormAbilityDeleteForm;

class FormEventSubscriberForDeleteForm : public FormHostSubscriber<FormAbilityDeleteForm> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

class FormAbilityDeleteForm : public FormHost<FormAbilityDeleteForm, FormEventSubscriberForDeleteForm> {
public:
    static constexpr FormHostShape SHAPE = {"FormAbilityDeleteForm", "form_ability_deleteform",
        "FormEventSubscriberForDeleteForm", FormSubscribeTime::START, false};
    static const Cases &CaseTable();

    // Hands the form to FMS_deleteForm_common with its case name.
    class AcquireFormCallback : public FormStepCallback<FormAbilityDeleteForm> {
    public:
        using FormStepCallback::FormStepCallback;

    protected:
        void Step(FormAbilityDeleteForm &host, int64_t formId) const override;
    };
    // The cases whose step runs on OnAcquired (0600) and on OnUpdate.
    static bool StepsOnAcquired(const std::string &caseName);
    static bool StepsOnUpdate(const std::string &caseName);

    FormAbilityDeleteForm() = default;
    ~FormAbilityDeleteForm() override;

    // The callback's way in: the step of the case whose result event is
    // `caseName`; nothing after the first log line for any other name.
    void FMS_deleteForm_common(int64_t formId, std::string caseName);
    // Deletes `formId`, logging under `caseName`; the result is only logged.
    void Clear(std::string caseName, int64_t formId);

    void FMS_deleteForm_0300(std::string data);
    void FMS_deleteForm_0400(std::string data);
    void FMS_deleteForm_0500(std::string data);
    void FMS_deleteForm_0600(std::string data);
    void FMS_deleteForm_0700(std::string data);
    void FMS_deleteForm_0800(std::string data);
    void FMS_deleteForm_0900(std::string data);
    void FMS_deleteForm_1000(std::string data);
    void FMS_deleteForm_1100(std::string data);
    void FMS_deleteForm_1200(std::string data);
    void FMS_deleteForm_1201(std::string data);
    void FMS_deleteForm_1400(std::string data);
    void FMS_deleteForm_1401(std::string data);
    void FMS_deleteForm_1500(std::string data);
    void FMS_deleteForm_1501(std::string data);
    void FMS_deleteForm_1502(std::string data);
    void FMS_deleteForm_1600(std::string data);
    void FMS_deleteForm_1601(std::string data);
    void FMS_deleteForm_1602(std::string data);
    void FMS_deleteForm_1700(std::string data);
    void FMS_deleteForm_1701(std::string data);
    void FMS_deleteForm_1702(std::string data);
    void FMS_acquireForm_batch(std::string data);
    void FMS_acquire_tempForm_batch(std::string data);
    void FMS_deleteFormBatch(std::string data);

    void DeleteForm_0300(int64_t formId);
    void DeleteForm_0400(int64_t formId);
    void DeleteForm_0600(int64_t formId);
    void DeleteForm_0700(int64_t formId);
    void DeleteForm_0800(int64_t formId);
    void DeleteForm_0900(int64_t formId);
    void DeleteForm_1000(int64_t formId);
    void DeleteForm_1100(int64_t formId);
    void DeleteForm_1200(int64_t formId);
    void DeleteForm_1400(int64_t formId);
    void DeleteForm_1500(int64_t formId);
    void DeleteForm_1501(int64_t formId);
    void DeleteForm_1600(int64_t formId);
    void DeleteForm_1601(int64_t formId);
    void DeleteForm_1700(int64_t formId);
    void DeleteForm_1701(int64_t formId);

private:
    // The acquire step: a new callback for `result`, the form Want of
    // provider A, AcquireForm(formId). Refused: (result, code, failureData).
    void AcquireStep(const char *member, const std::string &result, int code, int64_t formId, bool temporary,
        const std::string &failureData);
    // A delete by the id in the data: (result, code, "true"/"false").
    void DeleteById(const char *member, const std::string &result, int code, const std::string &data);
    // A delete by the id in the data, then a new form: "deleteError",
    // "acquireError", or later the new form's id from the step.
    void DeleteThenAcquire(const char *member, const std::string &result, int code, bool temporary,
        const std::string &data);
    // DeleteForm(invalidId), then the acquired form cleared: "true"/"false".
    void DeleteInvalidId(const char *step, const char *member, const std::string &result, int code,
        int64_t invalidId, int64_t formId);
    // DeleteForm(formId): the form id, or "false".
    void DeleteReportingId(const char *step, const std::string &result, int code, int64_t formId);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // BRISEL_FORM_ABILITY_DELETEFORM_H
