// The common form hosts, FormAbilityCommonA and FormAbilityCommonB: one
// implementation over each host's names.
//
// A host class derives from CommonFormHost<Host, Subscriber> and gives, beside
// the frame's SHAPE (INIT, no record): `LOG_WORD` ("commonA"), the word of its
// "[form_ability_<word>]" lines; `Events()`: its acquire and delete request
// and result events; and, for A, KeepsSubscription (the acquire request with
// code 100 keeps the subscription; B keeps it for nothing).
//
// Cases (codes fixed, the request's code plays no part in a result):
//   acquire (100): a new form of provider A, temporary exactly when the data
//     is "true"; refused: (100, "") at once; accepted: every update of the
//     form publishes (100, its id in decimal);
//   delete (101): DeleteForm of the id in the data, read as atoll would
//     without its undefined cases (no digits: form id 0): "true"/"false";
//   "fms_req_acquireForm_batch" (9000): BatchAddFormRecords with the count in
//     the data, normal forms; "fms_req_clearForm_batch" (9030).
#ifndef QOVA_FORM_COMMON_HOST_H
#define QOVA_FORM_COMMON_HOST_H

#include <string>

#include "form_host_cases.h"

namespace QOVA {
namespace AppExecFwk {

struct FormCommonEvents {
    std::string acquireRequest;
    std::string acquireResult;
    std::string deleteRequest;
    std::string deleteResult;
};

template <typename Host, typename Subscriber>
class CommonFormHost : public FormHost<Host, Subscriber> {
public:
    using typename FormHost<Host, Subscriber>::Cases;

    // Holds nothing: reports on the host's acquire result event.
    class AcquireFormCallback : public Ability::FormCallback {
    public:
        void OnAcquired(const int32_t, const FormJsInfo &info) const override
        {
            FORM_HOST_LOGI("%{public}s called[%{public}s]", "OnAcquired", std::to_string(info.formId).c_str());
        }
        void OnUpdate(const int32_t, const FormJsInfo &info) const override
        {
            FORM_HOST_LOGI("%{public}s called", "OnUpdate");
            FormTestUtils::PublishEvent(Host::Events().acquireResult, 100, std::to_string(info.formId));
        }
        void OnFormUninstall(const int64_t) const override { FORM_HOST_LOGI("%{public}s called", "OnFormUninstall"); }
    };

    static const Cases &CaseTable()
    {
        static const Cases cases = {
            {Host::Events().acquireRequest, &Host::FMS_acquireForm},
            {Host::Events().deleteRequest, &Host::FMS_deleteForm},
            {FORM_EVENT_REQ_ACQUIRE_FORM_BATCH, &Host::FMS_acquireForm_batch},
            {FORM_EVENT_REQ_CLEAR_FORM_BATCH, &Host::FMS_deleteFormBatch},
        };
        return cases;
    }

    void FMS_acquireForm(std::string data)
    {
        FORM_HOST_LOGI("%{public}s called, data: %{public}s", "FMS_acquireForm", data.c_str());
        auto callback = std::make_shared<AcquireFormCallback>();
        const AAFwk::Want want = MakeFormWant(FORM_PROVIDER_A, 1, data == "true");
        if (this->AcquireForm(0, want, callback)) {
            FORM_HOST_LOGI("[form_ability_%{public}s]AcquireForm end", Host::LOG_WORD);
        } else {
            FORM_HOST_LOGE("[form_ability_%{public}s]AcquireForm error", Host::LOG_WORD);
            FormTestUtils::PublishEvent(Host::Events().acquireResult, 100, "");
        }
    }

    void FMS_deleteForm(std::string data)
    {
        FORM_HOST_LOGI("%{public}s formId: %{public}s", "FMS_deleteForm", data.c_str());
        if (this->DeleteForm(ReadFormIdOrZero(data))) {
            FORM_HOST_LOGI("%{public}s DeleteForm end", "FMS_deleteForm");
            FormTestUtils::PublishEvent(Host::Events().deleteResult, 101, "true");
        } else {
            FORM_HOST_LOGE("%{public}s DeleteForm error", "FMS_deleteForm");
            FormTestUtils::PublishEvent(Host::Events().deleteResult, 101, "false");
        }
    }

    void FMS_acquireForm_batch(std::string data)
    {
        static const FormBatchRow row = {"FMS_acquireForm_batch", FORM_PROVIDER_A, false,
            FORM_EVENT_RECV_ACQUIRE_FORM_BATCH, 9000, "Batch add form end", "Batch add form error"};
        RunFormBatchRow<Host>(row, data);
    }

    void FMS_deleteFormBatch(std::string) { RunFormBatchClear<Host>(); }

protected:
    ~CommonFormHost() override = default;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_COMMON_HOST_H
