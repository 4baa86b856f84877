// OstrlAbilityQ2: subscribes in Init, then reports ":Init" and sleeps 3 s; chained start.
#ifndef OSTRELQ_OSTRLABILITYQ2_H
#define OSTRELQ_OSTRLABILITYQ2_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_Q2 = LifecyclePage::Row(
    "OstrlAbilityQ2", "ostrlabilityq2", LifecyclePage::SubscribeIn::INIT, LifecyclePage::Step::CHAINED)
    .WithInitReport(LifecyclePage::InitReport::AFTER_SUBSCRIBING, 3);

class OstrlAbilityQ2 : public LifecycleTestPage<OSTRL_ABILITY_Q2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELQ_OSTRLABILITYQ2_H
