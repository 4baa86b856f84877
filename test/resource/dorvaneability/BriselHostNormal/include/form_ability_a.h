// FormAbilityA, the normal form host of libBriselHostNormal: one request per
// instance (the first delivered), each run at most once, on the frame of
// form_host_frame.h with the shared case bodies of form_host_cases.h.
//
// Cases, by request event ("fms_req_" + case) -> result event ("fms_recv_" +
// case) and code:
//   acquire 0300 ... 3100 and "temp": AcquireForm with a report callback;
//     refused: (code, "false" or "") at once; accepted: OnAcquired (code, the
//     form id), OnUpdate (code + 1, the form data); the callbacks of 1200,
//     1600, 1600_1, 1800, 1800_1 and 1900 then delete the form through the
//     common delete;
//   cast 2200, 2300, 2500 (ids -1, 0, 1234) and 2600, 2700, 2800 (the id in
//     the data, then the common delete of that id): refused (code, "false"),
//     accepted nothing;
//   "deleteForm_common" (999): the form of the id in the data, between two
//     one-second sleeps;
//   batch adds "acquireForm_batch_b" (9010, provider B), "acquireFormTemp_batch"
//     (9020); "acquireForm_batch" (9000) is in the case map but not
//     subscribed; "clearForm_batch" (9030).
#ifndef BRISEL_FORM_ABILITY_A_H
#define BRISEL_FORM_ABILITY_A_H

#include <string>

#include "form_host_cases.h"

namespace QOVA {
namespace AppExecFwk {

class FormAbilityA;

class FormEventSubscriber : public FormHostSubscriber<FormAbilityA> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

class FormAbilityA : public NormalFormHost<FormAbilityA, FormEventSubscriber> {
public:
    static constexpr FormHostShape SHAPE = {
        "FormAbilityA", "form_ability_a", "FormEventSubscriber", FormSubscribeTime::INIT, true};
    static const Cases &CaseTable();
    static bool DeletesOnUpdate(const std::string &caseName);

    FormAbilityA() = default;
    ~FormAbilityA() override;

    void FMS_acquireForm_0300(std::string data);
    void FMS_acquireForm_0400(std::string data);
    void FMS_acquireForm_0500(std::string data);
    void FMS_acquireForm_0600(std::string data);
    void FMS_acquireForm_0700(std::string data);
    void FMS_acquireForm_1000(std::string data);
    void FMS_acquireForm_1100(std::string data);
    void FMS_acquireForm_1200(std::string data);
    void FMS_acquireForm_1500_1(std::string data);
    void FMS_acquireForm_1600(std::string data);
    void FMS_acquireForm_1600_1(std::string data);
    void FMS_acquireForm_1800(std::string data);
    void FMS_acquireForm_1800_1(std::string data);
    void FMS_acquireForm_1900(std::string data);
    void FMS_acquireForm_2100(std::string data);
    void FMS_acquireForm_2200(std::string data);
    void FMS_acquireForm_2300(std::string data);
    void FMS_acquireForm_2400(std::string data);
    void FMS_acquireForm_2500(std::string data);
    void FMS_acquireForm_2600(std::string data);
    void FMS_acquireForm_2600_1(std::string data);
    void FMS_acquireForm_2700(std::string data);
    void FMS_acquireForm_2800(std::string data);
    void FMS_acquireForm_2900(std::string data);
    void FMS_acquireForm_2900_1(std::string data);
    void FMS_acquireForm_3000(std::string data);
    void FMS_acquireFormBatchB(std::string data);
    void FMS_deleteFormBatch(std::string data);

private:
    void RunAcquireCase(const char *member, const std::string &data);
    void RunCastCase(const char *member, const std::string &data);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // BRISEL_FORM_ABILITY_A_H
