// OstrlAbilityF1: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELF_OSTRLABILITYF1_H
#define OSTRELF_OSTRLABILITYF1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_F1 = LifecyclePage::Row(
    "OstrlAbilityF1", "ostrlabilityf1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityF1 : public LifecycleTestPage<OSTRL_ABILITY_F1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELF_OSTRLABILITYF1_H
