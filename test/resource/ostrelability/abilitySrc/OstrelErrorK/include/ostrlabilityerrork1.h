// OstrlAbilityErrorK1: the error-test page of its bundle: starts the one target of its
// parameters on every activation and ends itself when named; no common events.
#ifndef OSTRELERRORK_OSTRLABILITYERRORK1_H
#define OSTRELERRORK_OSTRLABILITYERRORK1_H

#include "error_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr ErrorTestPageDescription OSTRL_ABILITY_ERROR_K1 =
    {"OstrlAbilityErrorK1", "ostrlabilityerrork1", "OstrelErrorK"};

class OstrlAbilityErrorK1 : public ErrorTestPage<OSTRL_ABILITY_ERROR_K1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELERRORK_OSTRLABILITYERRORK1_H
