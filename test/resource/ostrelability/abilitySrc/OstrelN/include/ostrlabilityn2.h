// OstrlAbilityN2: as OstrlAbilityN1, but OnStart sends its path before its report.
#ifndef OSTRELN_OSTRLABILITYN2_H
#define OSTRELN_OSTRLABILITYN2_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_N2 = LifecyclePage::Row(
    "OstrlAbilityN2", "ostrlabilityn2", LifecyclePage::SubscribeIn::INIT, LifecyclePage::Step::CHAINED)
    .WithPath(LifecyclePage::Path::ON_START_BEFORE_REPORT);

class OstrlAbilityN2 : public LifecycleTestPage<OSTRL_ABILITY_N2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELN_OSTRLABILITYN2_H
