/*
 * Registers the host at library load and maps two requests to two members. Both run the same start
 * case and differ only in result event and code.
 */
#include "form_ability_self_starting_b.h"

#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAAFormAbilitySelfStartingB() __attribute__((constructor));
void RegisterAAFormAbilitySelfStartingB()
{
    AbilityLoader::GetInstance().RegisterAbility("FormAbilitySelfStartingB", NewFormHost<FormAbilitySelfStartingB>);
}

// Both events are repeated as keys in CaseTable, so change the two together.
std::vector<std::string> eventList = {
    FORM_EVENT_REQ_PEMRICK_0200,
    FORM_EVENT_REQ_PEMRICK_0300,
};

const FormAbilitySelfStartingB::Cases &FormAbilitySelfStartingB::CaseTable()
{
    static const Cases cases = {
        {FORM_EVENT_REQ_PEMRICK_0200, &FormAbilitySelfStartingB::FMS_Start_0300_02},
        {FORM_EVENT_REQ_PEMRICK_0300, &FormAbilitySelfStartingB::FMS_Start_0300_03},
    };
    return cases;
}

FormAbilitySelfStartingB::~FormAbilitySelfStartingB()
{
    EndSubscription();
}

void FormAbilitySelfStartingB::FMS_Start_0300_02(std::string)
{
    // Request 0200 reports code 200 and request 0300 code 300, so the results can be told apart by
    // code as well as by event.
    RunStartCase(__FUNCTION__, FORM_EVENT_RECV_PEMRICK_0200, 200);
}

void FormAbilitySelfStartingB::FMS_Start_0300_03(std::string)
{
    RunStartCase(__FUNCTION__, FORM_EVENT_RECV_PEMRICK_0300, 300);
}

}  // namespace AppExecFwk
}  // namespace QOVA
