// Kit A's second page: the target of the caller cases. Commands
// "Ability_<interface>_<case>" on "requ_com_qova_ostrl_appkit_second"; case
// reports on "resp_com_qova_ostrl_appkit_second"; every lifecycle report
// (code 200; the result, back-key and new-want reports code 0) on
// "resp_com_qova_ostrl_appkit_second_lifecycle". Its cases are those of
// kit_context_cases.h; mostly the second of each interface has a body, and
// the third calling-ability and calling-bundle cases share `reportedCode_`.
#ifndef TALVERN_A_SECOND_ABILITY_H
#define TALVERN_A_SECOND_ABILITY_H

#include "kit_context_cases.h"

namespace QOVA {
namespace AppExecFwk {

class SecondAbility : public KitContextPage<SecondAbility> {
public:
    SecondAbility();

private:
    // The code the latched caller cases report under; 0 until the first of
    // them reports with a code other than 0, never reset.
    int reportedCode_ = 0;
};

using SecondEventSubscriber = KitPlainSubscriber<SecondAbility>;

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_A_SECOND_ABILITY_H
