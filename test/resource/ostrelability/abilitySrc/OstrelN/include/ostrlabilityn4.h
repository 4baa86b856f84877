// OstrlAbilityN4: subscribes in OnStart; chained start.
#ifndef OSTRELN_OSTRLABILITYN4_H
#define OSTRELN_OSTRLABILITYN4_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_N4 = LifecyclePage::Row(
    "OstrlAbilityN4", "ostrlabilityn4", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::CHAINED);

class OstrlAbilityN4 : public LifecycleTestPage<OSTRL_ABILITY_N4> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELN_OSTRLABILITYN4_H
