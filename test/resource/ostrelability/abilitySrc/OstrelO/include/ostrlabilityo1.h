// OstrlAbilityO1: subscribes in OnStart; reports its process id (code 10) before its
// start; chained start.
#ifndef OSTRELO_OSTRLABILITYO1_H
#define OSTRELO_OSTRLABILITYO1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_O1 = LifecyclePage::Row(
    "OstrlAbilityO1", "ostrlabilityo1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::CHAINED)
    .WithPidCode(10);

class OstrlAbilityO1 : public LifecycleTestPage<OSTRL_ABILITY_O1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELO_OSTRLABILITYO1_H
