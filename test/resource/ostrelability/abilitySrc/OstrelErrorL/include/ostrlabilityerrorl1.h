// OstrlAbilityErrorL1: the error-test page of its bundle: starts the one target of its
// parameters on every activation and ends itself when named; no common events.
#ifndef OSTRELERRORL_OSTRLABILITYERRORL1_H
#define OSTRELERRORL_OSTRLABILITYERRORL1_H

#include "error_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr ErrorTestPageDescription OSTRL_ABILITY_ERROR_L1 =
    {"OstrlAbilityErrorL1", "ostrlabilityerrorl1", "OstrelErrorL"};

class OstrlAbilityErrorL1 : public ErrorTestPage<OSTRL_ABILITY_ERROR_L1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELERRORL_OSTRLABILITYERRORL1_H
