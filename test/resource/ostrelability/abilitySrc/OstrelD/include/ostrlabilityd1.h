// OstrlAbilityD1: the starter: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELD_OSTRLABILITYD1_H
#define OSTRELD_OSTRLABILITYD1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_D1 = LifecyclePage::Row(
    "OstrlAbilityD1", "ostrlabilityd1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityD1 : public LifecycleTestPage<OSTRL_ABILITY_D1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELD_OSTRLABILITYD1_H
