// OstrlAbilityB1: the returner: subscribes in OnStart; starts nothing.
#ifndef OSTRELB_OSTRLABILITYB1_H
#define OSTRELB_OSTRLABILITYB1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_B1 = LifecyclePage::Row(
    "OstrlAbilityB1", "ostrlabilityb1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::NONE);

class OstrlAbilityB1 : public LifecycleTestPage<OSTRL_ABILITY_B1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELB_OSTRLABILITYB1_H
