// OstrlAbilityF2: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELF_OSTRLABILITYF2_H
#define OSTRELF_OSTRLABILITYF2_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_F2 = LifecyclePage::Row(
    "OstrlAbilityF2", "ostrlabilityf2", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityF2 : public LifecycleTestPage<OSTRL_ABILITY_F2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELF_OSTRLABILITYF2_H
