// OstrlAbilityR2: reports ":Init" before it subscribes in Init; sleeps 1000 s in OnBackground
// before its report; chained start.
#ifndef OSTRELR_OSTRLABILITYR2_H
#define OSTRELR_OSTRLABILITYR2_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_R2 = LifecyclePage::Row(
    "OstrlAbilityR2", "ostrlabilityr2", LifecyclePage::SubscribeIn::INIT, LifecyclePage::Step::CHAINED)
    .WithInitReport(LifecyclePage::InitReport::BEFORE_SUBSCRIBING)
    .WithBackgroundSleep(1000);

class OstrlAbilityR2 : public LifecycleTestPage<OSTRL_ABILITY_R2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELR_OSTRLABILITYR2_H
