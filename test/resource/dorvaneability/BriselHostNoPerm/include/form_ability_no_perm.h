// FormAbilityNoPerm (libBriselHostNoPerm): a host whose bundle lacks the form permission; the form
// manager must refuse its three requests (form_unprivileged_host.h), each
// refusal published with code 200.
#ifndef BRISEL_FORM_ABILITY_NO_PERM_H
#define BRISEL_FORM_ABILITY_NO_PERM_H

#include "form_unprivileged_host.h"

namespace QOVA {
namespace AppExecFwk {

class FormAbilityNoPerm;

class FormEventSubscriber : public FormHostSubscriber<FormAbilityNoPerm> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

class FormAbilityNoPerm : public UnprivilegedFormHost<FormAbilityNoPerm, FormEventSubscriber> {
public:
    static constexpr FormHostShape SHAPE = {
        "FormAbilityNoPerm", "form_ability_no_perm", "FormEventSubscriber", FormSubscribeTime::START, false};
    static const Cases &CaseTable();
    static const FormUnprivilegedEvents &Events();

    FormAbilityNoPerm() = default;
    ~FormAbilityNoPerm() override;

    void FMS_acquireForm_0200();
    void FMS_deleteForm_0200();
    void FMS_releaseForm_0200();
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // BRISEL_FORM_ABILITY_NO_PERM_H
