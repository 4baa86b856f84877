// OstrlAbilityN3: subscribes in OnStart; chained start.
#ifndef OSTRELN_OSTRLABILITYN3_H
#define OSTRELN_OSTRLABILITYN3_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_N3 = LifecyclePage::Row(
    "OstrlAbilityN3", "ostrlabilityn3", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::CHAINED);

class OstrlAbilityN3 : public LifecycleTestPage<OSTRL_ABILITY_N3> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELN_OSTRLABILITYN3_H
