// OstrlAbilityA2: the returner: subscribes in OnStart; starts nothing.
#ifndef OSTRELA_OSTRLABILITYA2_H
#define OSTRELA_OSTRLABILITYA2_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_A2 = LifecyclePage::Row(
    "OstrlAbilityA2", "ostrlabilitya2", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::NONE);

class OstrlAbilityA2 : public LifecycleTestPage<OSTRL_ABILITY_A2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELA_OSTRLABILITYA2_H
