// OstrlAbilityP1: subscribes in OnStart; reports its process id (code 11) before its
// start; chained start.
#ifndef OSTRELP_OSTRLABILITYP1_H
#define OSTRELP_OSTRLABILITYP1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_P1 = LifecyclePage::Row(
    "OstrlAbilityP1", "ostrlabilityp1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::CHAINED)
    .WithPidCode(11);

class OstrlAbilityP1 : public LifecycleTestPage<OSTRL_ABILITY_P1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELP_OSTRLABILITYP1_H
