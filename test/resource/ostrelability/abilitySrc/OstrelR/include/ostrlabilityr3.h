// OstrlAbilityR3: subscribes in OnStart; sleeps 15 s in OnBackground before its report;
// chained start.
#ifndef OSTRELR_OSTRLABILITYR3_H
#define OSTRELR_OSTRLABILITYR3_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_R3 = LifecyclePage::Row(
    "OstrlAbilityR3", "ostrlabilityr3", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::CHAINED)
    .WithBackgroundSleep(15);

class OstrlAbilityR3 : public LifecycleTestPage<OSTRL_ABILITY_R3> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELR_OSTRLABILITYR3_H
