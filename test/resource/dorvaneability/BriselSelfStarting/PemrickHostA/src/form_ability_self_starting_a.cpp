/*
 * Registers the host at library load and maps its one request to a member that runs the start case
 * and reports with code 100.
 */
#include "form_ability_self_starting_a.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAFormAbilitySelfStartingA() __attribute__((constructor));
void RegisterAAFormAbilitySelfStartingA()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilitySelfStartingA", NewFormHost<FormAbilitySelfStartingA>);
}

// The one event here must also be the key in CaseTable.
std::vector<std::string> eventList = {
    FORM_EVENT_REQ_PEMRICK_0100,
};

const FormAbilitySelfStartingA::Cases &FormAbilitySelfStartingA::CaseTable()
{
    static const Cases cases = {
        {FORM_EVENT_REQ_PEMRICK_0100, &FormAbilitySelfStartingA::FMS_Start_0300_01},
    };
    return cases;
}

FormAbilitySelfStartingA::~FormAbilitySelfStartingA()
{
    EndSubscription();
}

void FormAbilitySelfStartingA::FMS_Start_0300_01(std::string)
{
    // The request's data is not passed on; name, result event and code are fixed.
    RunStartCase(__FUNCTION__, FORM_EVENT_RECV_PEMRICK_0100, 100);
}

}  // namespace AppExecFwk
}  // namespace QOVA
