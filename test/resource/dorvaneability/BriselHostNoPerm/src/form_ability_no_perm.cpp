/*
 * Registers the unprivileged form host at library load and ties three requests to their cases.
 * CaseTable leads from a request event to a member, which passes its own name to the shared body
 * for acquire, delete or release.
 */
#include "form_ability_no_perm.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAFormAbilityNoPerm() __attribute__((constructor));
void RegisterAAFormAbilityNoPerm()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilityNoPerm", NewFormHost<FormAbilityNoPerm>);
}

const FormAbilityNoPerm::Cases &FormAbilityNoPerm::CaseTable()
{
    static const Cases cases = {
        {FORM_EVENT_REQ_ACQUIRE_FORM_0200, &FormAbilityNoPerm::FMS_acquireForm_0200},
        {FORM_EVENT_REQ_DELETE_FORM_0200, &FormAbilityNoPerm::FMS_deleteForm_0200},
        {FORM_EVENT_REQ_RELEASE_FORM_0200, &FormAbilityNoPerm::FMS_releaseForm_0200},
    };
    return cases;
}

const FormUnprivilegedEvents &FormAbilityNoPerm::Events()
{
    // Result events in the order acquire, delete, release, then the code they share.
    static const FormUnprivilegedEvents events = {
        FORM_EVENT_RECV_ACQUIRE_FORM_0200,
        FORM_EVENT_RECV_DELETE_FORM_0200,
        FORM_EVENT_RECV_RELEASE_FORM_0200,
        200,
    };
    return events;
}

FormAbilityNoPerm::~FormAbilityNoPerm()
{
    EndSubscription();
}

void FormAbilityNoPerm::FMS_acquireForm_0200()
{
    // __FUNCTION__ is the bare member name, here FMS_acquireForm_0200, so renaming the member
    // changes what the shared body receives.
    AcquireCase(__FUNCTION__);
}

void FormAbilityNoPerm::FMS_deleteForm_0200()
{
    DeleteCase(__FUNCTION__);
}

void FormAbilityNoPerm::FMS_releaseForm_0200()
{
    ReleaseCase(__FUNCTION__);
}

}  // namespace AppExecFwk
}  // namespace QOVA
