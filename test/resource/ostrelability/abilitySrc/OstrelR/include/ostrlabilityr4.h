// OstrlAbilityR4: subscribes in OnStart; chained start.
#ifndef OSTRELR_OSTRLABILITYR4_H
#define OSTRELR_OSTRLABILITYR4_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_R4 = LifecyclePage::Row(
    "OstrlAbilityR4", "ostrlabilityr4", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::CHAINED);

class OstrlAbilityR4 : public LifecycleTestPage<OSTRL_ABILITY_R4> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELR_OSTRLABILITYR4_H
