// OstrlAbilityQ4: subscribes in OnStart; sleeps 10 s in OnBackground before its report;
// chained start.
#ifndef OSTRELQ_OSTRLABILITYQ4_H
#define OSTRELQ_OSTRLABILITYQ4_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_Q4 = LifecyclePage::Row(
    "OstrlAbilityQ4", "ostrlabilityq4", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::CHAINED)
    .WithBackgroundSleep(10);

class OstrlAbilityQ4 : public LifecycleTestPage<OSTRL_ABILITY_Q4> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELQ_OSTRLABILITYQ4_H
