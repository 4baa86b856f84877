/*
 * Registers the commonA form host with the ability loader as the library is loaded, and supplies
 * the events and the subscription rule its base class template works with.
 */
#include "form_ability_commona.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAFormAbilityCommonA() __attribute__((constructor));
void RegisterAAFormAbilityCommonA()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilityCommonA", NewFormHost<FormAbilityCommonA>);
}

std::vector<std::string> eventList = {
    FORM_EVENT_REQ_ONE_NORMAL_FORM,
    FORM_EVENT_REQ_ONE_NORMAL_FORM_DEL,
    FORM_EVENT_REQ_ACQUIRE_FORM_BATCH,
    FORM_EVENT_REQ_CLEAR_FORM_BATCH,
};

const FormCommonEvents &FormAbilityCommonA::Events()
{
    static const FormCommonEvents events = {
        FORM_EVENT_REQ_ONE_NORMAL_FORM,
        FORM_EVENT_RECV_ONE_NORMAL_FORM,
        FORM_EVENT_REQ_ONE_NORMAL_FORM_DEL,
        FORM_EVENT_RECV_ONE_NORMAL_FORM_DEL,
    };
    return events;
}

// The data plays no part: the delete request gives false even with code 100.
bool FormAbilityCommonA::KeepsSubscription(const std::string &action, int code, const std::string &)
{
    return action == FORM_EVENT_REQ_ONE_NORMAL_FORM && code == 100;
}

FormAbilityCommonA::~FormAbilityCommonA()
{
    // Called here because the derived object is still whole; in a base destructor it no longer
    // would be.
    EndSubscription();
}

}  // namespace AppExecFwk
}  // namespace QOVA
