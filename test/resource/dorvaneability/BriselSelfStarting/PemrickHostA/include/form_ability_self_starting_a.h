// FormAbilitySelfStartingA (libPemrickHostA): a self-starting form host of
// form_self_starting_host.h.
#ifndef PEMRICK_FORM_ABILITY_SELF_STARTING_A_H
#define PEMRICK_FORM_ABILITY_SELF_STARTING_A_H

#include <string>

#include "form_self_starting_host.h"

namespace QOVA {
namespace AppExecFwk {

// Declared ahead because the subscriber below names the host as a template argument before the
// host is defined.
class FormAbilitySelfStartingA;

class FormEventSubscriber : public FormHostSubscriber<FormAbilitySelfStartingA> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

// The host passes itself and its subscriber to the base, which can then reach SHAPE and CaseTable
// without virtual calls.
class FormAbilitySelfStartingA : public SelfStartingFormHost<FormAbilitySelfStartingA, FormEventSubscriber> {
public:
    static constexpr FormHostShape SHAPE = {
        "FormAbilitySelfStartingA", "form_ability_self_starting_a", "FormEventSubscriber", FormSubscribeTime::INIT, true};
    static const Cases &CaseTable();

    FormAbilitySelfStartingA() = default;
    ~FormAbilitySelfStartingA() override;

    // The parameter is there to fit the case table's signature; the definition ignores it.
    void FMS_Start_0300_01(std::string data);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // PEMRICK_FORM_ABILITY_SELF_STARTING_A_H
