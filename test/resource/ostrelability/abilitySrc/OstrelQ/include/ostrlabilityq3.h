// OstrlAbilityQ3: subscribes in OnStart; chained start.
#ifndef OSTRELQ_OSTRLABILITYQ3_H
#define OSTRELQ_OSTRLABILITYQ3_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_Q3 = LifecyclePage::Row(
    "OstrlAbilityQ3", "ostrlabilityq3", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::CHAINED);

class OstrlAbilityQ3 : public LifecycleTestPage<OSTRL_ABILITY_Q3> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELQ_OSTRLABILITYQ3_H
