// OstrlAbilityF3: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELF_OSTRLABILITYF3_H
#define OSTRELF_OSTRLABILITYF3_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_F3 = LifecyclePage::Row(
    "OstrlAbilityF3", "ostrlabilityf3", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityF3 : public LifecycleTestPage<OSTRL_ABILITY_F3> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELF_OSTRLABILITYF3_H
