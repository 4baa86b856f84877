// OstrlAbilityC2: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELC_OSTRLABILITYC2_H
#define OSTRELC_OSTRLABILITYC2_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_C2 = LifecyclePage::Row(
    "OstrlAbilityC2", "ostrlabilityc2", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityC2 : public LifecycleTestPage<OSTRL_ABILITY_C2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELC_OSTRLABILITYC2_H
