// FormAbilityB, the second normal form host (libBriselHostNormalB): the frame
// and shared cases of FormAbilityA with ten requests of its own list.
//
// Its own cases ("fms_req_acquireForm_<case>" -> "fms_recv_acquireForm_<case>"):
//   1400 (1400): AcquireForm of the id in the data with the form name
//     "formName999"; refused "false"; its callback never deletes;
//   1500 (1500): AcquireForm of the id in the data; refused ""; its callback
//     deletes the form through the common delete after the acquired report;
//   1800_2 (1820), 1800_3 (1830, temporary): a new form; refused ""; their
//     callbacks delete the form after every update report;
//   2400_1 (2410): CastTempForm of the id in the data; refused "false".
// Shared: "deleteForm_common" (999), "temp" (9900), 3100, the batch adds
// "acquireForm_batch" (9000) and "acquireFormTemp_batch" (9020).
#ifndef BRISEL_FORM_ABILITY_B_H
#define BRISEL_FORM_ABILITY_B_H

#include <string>

#include "form_host_cases.h"

namespace QOVA {
namespace AppExecFwk {

class FormAbilityB;

class FormEventSubscriber : public FormHostSubscriber<FormAbilityB> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

class FormAbilityB : public NormalFormHost<FormAbilityB, FormEventSubscriber> {
public:
    static constexpr FormHostShape SHAPE = {
        "FormAbilityB", "form_ability_b", "FormEventSubscriber", FormSubscribeTime::INIT, true};
    static const Cases &CaseTable();
    static bool DeletesOnAcquired(const std::string &caseName);
    static bool DeletesOnUpdate(const std::string &caseName);

    FormAbilityB() = default;
    ~FormAbilityB() override;

    void FMS_acquireForm_1400(std::string data);
    void FMS_acquireForm_1500(std::string data);
    void FMS_acquireForm_1800_2(std::string data);
    void FMS_acquireForm_1800_3(std::string data);
    void FMS_acquireForm_2400_1(std::string data);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // BRISEL_FORM_ABILITY_B_H
