// OstrlAbilityC3: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELC_OSTRLABILITYC3_H
#define OSTRELC_OSTRLABILITYC3_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_C3 = LifecyclePage::Row(
    "OstrlAbilityC3", "ostrlabilityc3", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityC3 : public LifecycleTestPage<OSTRL_ABILITY_C3> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELC_OSTRLABILITYC3_H
