/*
 * Registers the host at library load and routes three requests to members that take no data. Each
 * member passes its own name to the matching base case, and Events supplies the result event and
 * code to publish.
 */
#include "form_ability_not_sys.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAFormAbilityNotSys() __attribute__((constructor));
void RegisterAAFormAbilityNotSys()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilityNotSys", NewFormHost<FormAbilityNotSys>);
}

const FormAbilityNotSys::Cases &FormAbilityNotSys::CaseTable()
{
    static const Cases cases = {
        {FORM_EVENT_REQ_ACQUIRE_FORM_0100, &FormAbilityNotSys::FMS_acquireForm_0100},
        {FORM_EVENT_REQ_DELETE_FORM_0100, &FormAbilityNotSys::FMS_deleteForm_0100},
        {FORM_EVENT_REQ_RELEASE_FORM_0100, &FormAbilityNotSys::FMS_releaseForm_0100},
    };
    return cases;
}

const FormUnprivilegedEvents &FormAbilityNotSys::Events()
{
    // Filled by position: acquire, delete, release, then the code shared by all three. Swapped
    // events would still compile but report under the wrong case.
    static const FormUnprivilegedEvents events = {
        FORM_EVENT_RECV_ACQUIRE_FORM_0100,
        FORM_EVENT_RECV_DELETE_FORM_0100,
        FORM_EVENT_RECV_RELEASE_FORM_0100,
        100,
    };
    return events;
}

FormAbilityNotSys::~FormAbilityNotSys()
{
    EndSubscription();
}

void FormAbilityNotSys::FMS_acquireForm_0100()
{
    // __FUNCTION__ yields "FMS_acquireForm_0100", so renaming the method changes the name handed
    // to the base.
    AcquireCase(__FUNCTION__);
}

void FormAbilityNotSys::FMS_deleteForm_0100()
{
    DeleteCase(__FUNCTION__);
}

void FormAbilityNotSys::FMS_releaseForm_0100()
{
    ReleaseCase(__FUNCTION__);
}

}  // namespace AppExecFwk
}  // namespace QOVA
