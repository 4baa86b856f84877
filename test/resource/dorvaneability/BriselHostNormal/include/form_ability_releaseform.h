// FormAbilityReleaseForm, the release-form host of libBriselHostNormal: it
// subscribes in OnStart to its 13 requests and runs each as it comes (no
// record). The subscription stays after a request with code 1300 and empty
// data, and after the requests 0700, 0800, 0900, 1000, 1100 and 1200; any
// other request ends it.
//
// Cases ("fms_req_releaseForm_<case>" -> "fms_recv_releaseForm_<case>",
// code = the case number): each but 0500 and the common delete acquires a
// form of provider A (by the id in the data for 0700 and 1000, reported
// through OnAcquired; a new one for the others, through OnUpdate; temporary
// for 1400 only), then its release step releases it (or an invalid id, 0300
// and 0400; after deleting it, 0600), clears what it acquired (0300, 0400,
// 1400) and publishes "true"/"false" or, for 0800, 0900, 1100 and 1200, the
// form id. 1300 takes two requests: the first (empty data) reports the new
// form's id, the second (that id as data) releases both forms and clears
// them. 0500 releases the id in the data at once. "releaseForm_common_del"
// (code 101) deletes the id in the data. A refused acquire: "" at once.
// Ids in the data are read as atoll would, without its undefined cases.
#ifndef BRISEL_FORM_ABILITY_RELEASEFORM_H
#define BRISEL_FORM_ABILITY_RELEASEFORM_H

#include <cstdint>
#include <string>

#include "form_host_cases.h"

namespace QOVA {
namespace AppExecFwk {

class FormAbilityReleaseForm;

class FormEventSubscriberForReleaseForm : public FormHostSubscriber<FormAbilityReleaseForm> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

class FormAbilityReleaseForm : public FormHost<FormAbilityReleaseForm, FormEventSubscriberForReleaseForm> {
public:
    static constexpr FormHostShape SHAPE = {"FormAbilityReleaseForm", "form_ability_releaseform",
        "FormEventSubscriberForReleaseForm", FormSubscribeTime::START, false};
    static const Cases &CaseTable();
    // Decided from the request alone, not from what its case did.
    static bool KeepsSubscription(const std::string &action, int code, const std::string &data);

    // Hands the form to FMS_releaseForm_common with its case name and the
    // request data it was made with.
    class AcquireFormCallback : public FormStepCallback<FormAbilityReleaseForm> {
    public:
        AcquireFormCallback(std::string caseName, std::string lastFormId)
            : FormStepCallback(std::move(caseName)), lastFormId_(std::move(lastFormId))
        {}

        std::string lastFormId_;  // the request data as received

    protected:
        void Step(FormAbilityReleaseForm &host, int64_t formId) const override;
    };
    // The cases whose step runs on OnAcquired (0700, 1000: an existing form
    // asked for by id) and on OnUpdate (a new form).
    static bool StepsOnAcquired(const std::string &caseName);
    static bool StepsOnUpdate(const std::string &caseName);

    FormAbilityReleaseForm() = default;
    ~FormAbilityReleaseForm() override;

    // The callback's way in: the release step of the case whose result event
    // is `caseName`; nothing after the first log line for any other name.
    void FMS_releaseForm_common(int64_t formId, std::string caseName, std::string lastFormId);
    void Clear(std::string caseName, int64_t formId);

    void FMS_releaseForm_0300(std::string data);
    void FMS_releaseForm_0400(std::string data);
    void FMS_releaseForm_0500(std::string data);
    void FMS_releaseForm_0600(std::string data);
    void FMS_releaseForm_0700(std::string data);
    void FMS_releaseForm_0800(std::string data);
    void FMS_releaseForm_0900(std::string data);
    void FMS_releaseForm_1000(std::string data);
    void FMS_releaseForm_1100(std::string data);
    void FMS_releaseForm_1200(std::string data);
    void FMS_releaseForm_1300(std::string data);
    void FMS_releaseForm_1400(std::string data);
    void FMS_releaseForm_common_del(std::string data);

    void ReleaseForm_0300(int64_t formId);
    void ReleaseForm_0400(int64_t formId);
    void ReleaseForm_0600(int64_t formId);
    void ReleaseForm_0700(int64_t formId);
    void ReleaseForm_0800(int64_t formId);
    void ReleaseForm_0900(int64_t formId);
    void ReleaseForm_1000(int64_t formId);
    void ReleaseForm_1100(int64_t formId);
    void ReleaseForm_1200(int64_t formId);
    void ReleaseForm_1300(int64_t formId, std::string lastFormId);
    void ReleaseForm_1400(int64_t formId);

private:
    // The acquire step: a callback for `result` carrying `data`, provider
    // A's form Want, AcquireForm(formId). Refused: (result, code, "") at once.
    void AcquireStep(const char *member, const std::string &result, int code, int64_t formId, bool temporary,
        const std::string &data);
    // "<step> ReleaseForm end" or "... error"; the result passed through.
    bool LogRelease(const char *step, bool released);
    // ReleaseForm(formId, cache): the form id, or "false".
    void ReleaseReportingId(const char *step, const std::string &result, int code, int64_t formId, bool cache);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // BRISEL_FORM_ABILITY_RELEASEFORM_H
