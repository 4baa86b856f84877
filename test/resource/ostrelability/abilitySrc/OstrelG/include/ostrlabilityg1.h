// OstrlAbilityG1: the starter: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELG_OSTRLABILITYG1_H
#define OSTRELG_OSTRLABILITYG1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_G1 = LifecyclePage::Row(
    "OstrlAbilityG1", "ostrlabilityg1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityG1 : public LifecycleTestPage<OSTRL_ABILITY_G1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELG_OSTRLABILITYG1_H
