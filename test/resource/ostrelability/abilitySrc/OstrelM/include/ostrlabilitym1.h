// OstrlAbilityM1: as OstrlAbilityN1 of bundle N, its start and stop lines spelled "OnStart"/"OnStop".
#ifndef OSTRELM_OSTRLABILITYM1_H
#define OSTRELM_OSTRLABILITYM1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_M1 = LifecyclePage::Row(
    "OstrlAbilityM1", "ostrlabilitym1", LifecyclePage::SubscribeIn::INIT, LifecyclePage::Step::CHAINED)
    .WithPath(LifecyclePage::Path::AFTER_EVERY_REPORT)
    .WithUpperOn();

class OstrlAbilityM1 : public LifecycleTestPage<OSTRL_ABILITY_M1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELM_OSTRLABILITYM1_H
