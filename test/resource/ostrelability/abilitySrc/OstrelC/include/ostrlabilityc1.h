// OstrlAbilityC1: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELC_OSTRLABILITYC1_H
#define OSTRELC_OSTRLABILITYC1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_C1 = LifecyclePage::Row(
    "OstrlAbilityC1", "ostrlabilityc1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityC1 : public LifecycleTestPage<OSTRL_ABILITY_C1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELC_OSTRLABILITYC1_H
