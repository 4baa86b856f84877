// OstrlAbilityN1: subscribes in Init and sends its path after every report; chained start.
#ifndef OSTRELN_OSTRLABILITYN1_H
#define OSTRELN_OSTRLABILITYN1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_N1 = LifecyclePage::Row(
    "OstrlAbilityN1", "ostrlabilityn1", LifecyclePage::SubscribeIn::INIT, LifecyclePage::Step::CHAINED)
    .WithPath(LifecyclePage::Path::AFTER_EVERY_REPORT);

class OstrlAbilityN1 : public LifecycleTestPage<OSTRL_ABILITY_N1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELN_OSTRLABILITYN1_H
