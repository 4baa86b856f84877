// FormAbilitySelfStartingB (libPemrickHostB): a self-starting form host of
// form_self_starting_host.h.
#ifndef PEMRICK_FORM_ABILITY_SELF_STARTING_B_H
#define PEMRICK_FORM_ABILITY_SELF_STARTING_B_H

#include <string>

#include "form_self_starting_host.h"

namespace QOVA {
namespace AppExecFwk {

// Lets the subscriber template take the host type while that type is still incomplete.
class FormAbilitySelfStartingB;

class FormEventSubscriber : public FormHostSubscriber<FormAbilitySelfStartingB> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

// The subscriber must be defined above, since it is a template argument of this base.
class FormAbilitySelfStartingB : public SelfStartingFormHost<FormAbilitySelfStartingB, FormEventSubscriber> {
public:
    static constexpr FormHostShape SHAPE = {
        "FormAbilitySelfStartingB", "form_ability_self_starting_b", "FormEventSubscriber", FormSubscribeTime::INIT, true};
    static const Cases &CaseTable();

    FormAbilitySelfStartingB() = default;
    // Defined in the source file, where it ends the subscription.
    ~FormAbilitySelfStartingB() override;

    // This and the next case share a signature, so one table can hold both; neither uses the data.
    void FMS_Start_0300_02(std::string data);
    void FMS_Start_0300_03(std::string data);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // PEMRICK_FORM_ABILITY_SELF_STARTING_B_H
