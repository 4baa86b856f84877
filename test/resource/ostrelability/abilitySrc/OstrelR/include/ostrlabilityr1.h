// OstrlAbilityR1: subscribes in Init, then reports ":Init" and sleeps 3 s; chained start.
#ifndef OSTRELR_OSTRLABILITYR1_H
#define OSTRELR_OSTRLABILITYR1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_R1 = LifecyclePage::Row(
    "OstrlAbilityR1", "ostrlabilityr1", LifecyclePage::SubscribeIn::INIT, LifecyclePage::Step::CHAINED)
    .WithInitReport(LifecyclePage::InitReport::AFTER_SUBSCRIBING, 3);

class OstrlAbilityR1 : public LifecycleTestPage<OSTRL_ABILITY_R1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELR_OSTRLABILITYR1_H
