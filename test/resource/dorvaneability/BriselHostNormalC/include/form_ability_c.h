// FormAbilityC, the third normal form host (libBriselHostNormalC): the frame
// and shared cases of FormAbilityA with five requests, and a report callback
// that never deletes.
//
// Its own case 3200 ("fms_req_acquireForm_3200" -> "fms_recv_acquireForm_3200",
// 3200): a new normal form like 3100, refused with "false" (3100: "").
// Shared: "deleteForm_common" (999), 3100, "acquireForm_batch" (9000),
// "acquireFormTemp_batch" (9020).
#ifndef BRISEL_FORM_ABILITY_C_H
#define BRISEL_FORM_ABILITY_C_H

#include <string>

#include "form_host_cases.h"

namespace QOVA {
namespace AppExecFwk {

class FormAbilityC;

class FormEventSubscriber : public FormHostSubscriber<FormAbilityC> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

class FormAbilityC : public NormalFormHost<FormAbilityC, FormEventSubscriber> {
public:
    static constexpr FormHostShape SHAPE = {
        "FormAbilityC", "form_ability_c", "FormEventSubscriber", FormSubscribeTime::INIT, true};
    static const Cases &CaseTable();

    FormAbilityC() = default;
    ~FormAbilityC() override;

    void FMS_acquireForm_3200(std::string data);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // BRISEL_FORM_ABILITY_C_H
