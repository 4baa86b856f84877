// OstrlAbilityD2: the returner: subscribes in OnStart; starts nothing.
#ifndef OSTRELD_OSTRLABILITYD2_H
#define OSTRELD_OSTRLABILITYD2_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_D2 = LifecyclePage::Row(
    "OstrlAbilityD2", "ostrlabilityd2", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::NONE);

class OstrlAbilityD2 : public LifecycleTestPage<OSTRL_ABILITY_D2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELD_OSTRLABILITYD2_H
