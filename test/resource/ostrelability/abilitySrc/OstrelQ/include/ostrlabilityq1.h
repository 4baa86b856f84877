// OstrlAbilityQ1: subscribes in Init without a report there; chained start.
#ifndef OSTRELQ_OSTRLABILITYQ1_H
#define OSTRELQ_OSTRLABILITYQ1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_Q1 = LifecyclePage::Row(
    "OstrlAbilityQ1", "ostrlabilityq1", LifecyclePage::SubscribeIn::INIT, LifecyclePage::Step::CHAINED);

class OstrlAbilityQ1 : public LifecycleTestPage<OSTRL_ABILITY_Q1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELQ_OSTRLABILITYQ1_H
