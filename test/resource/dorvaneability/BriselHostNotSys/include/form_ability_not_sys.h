// FormAbilityNotSys (libBriselHostNotSys): a host whose bundle is no system application; the form
// manager must refuse its three requests (form_unprivileged_host.h), each
// refusal published with code 100.
#ifndef BRISEL_FORM_ABILITY_NOT_SYS_H
#define BRISEL_FORM_ABILITY_NOT_SYS_H

#include "form_unprivileged_host.h"

namespace QOVA {
namespace AppExecFwk {

class FormAbilityNotSys;

class FormEventSubscriber : public FormHostSubscriber<FormAbilityNotSys> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

class FormAbilityNotSys : public UnprivilegedFormHost<FormAbilityNotSys, FormEventSubscriber> {
public:
    static constexpr FormHostShape SHAPE = {
        "FormAbilityNotSys", "form_ability_not_sys", "FormEventSubscriber", FormSubscribeTime::START, false};
    static const Cases &CaseTable();
    static const FormUnprivilegedEvents &Events();

    FormAbilityNotSys() = default;
    ~FormAbilityNotSys() override;

    void FMS_acquireForm_0100();
    void FMS_deleteForm_0100();
    void FMS_releaseForm_0100();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // BRISEL_FORM_ABILITY_NOT_SYS_H
