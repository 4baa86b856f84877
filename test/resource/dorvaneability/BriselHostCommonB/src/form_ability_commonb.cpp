/*
 * Registers the commonB form host under its class name when the library is loaded, and names the
 * request and result events, all of the _B kind, that its base class template works with.
 */
#include "form_ability_commonb.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAFormAbilityCommonB() __attribute__((constructor));
void RegisterAAFormAbilityCommonB()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilityCommonB", NewFormHost<FormAbilityCommonB>);
}

std::vector<std::string> eventList = {
    FORM_EVENT_REQ_ONE_NORMAL_FORM_B,
    FORM_EVENT_REQ_ONE_NORMAL_FORM_B_DEL,
    FORM_EVENT_REQ_ACQUIRE_FORM_BATCH,
    FORM_EVENT_REQ_CLEAR_FORM_BATCH,
};

const FormCommonEvents &FormAbilityCommonB::Events()
{
    // Each request is followed by its own result event: acquire first, then delete.
    static const FormCommonEvents events = {
        FORM_EVENT_REQ_ONE_NORMAL_FORM_B,
        FORM_EVENT_RECV_ONE_NORMAL_FORM_B,
        FORM_EVENT_REQ_ONE_NORMAL_FORM_B_DEL,
        FORM_EVENT_RECV_ONE_NORMAL_FORM_B_DEL,
    };
    return events;
}

FormAbilityCommonB::~FormAbilityCommonB()
{
    EndSubscription();
}

}  // namespace AppExecFwk
}  // namespace QOVA
