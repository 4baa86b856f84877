// OstrlAbilityG2: the returner: subscribes in OnStart; starts nothing.
#ifndef OSTRELG_OSTRLABILITYG2_H
#define OSTRELG_OSTRLABILITYG2_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_G2 = LifecyclePage::Row(
    "OstrlAbilityG2", "ostrlabilityg2", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::NONE);

class OstrlAbilityG2 : public LifecycleTestPage<OSTRL_ABILITY_G2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELG_OSTRLABILITYG2_H
