// OstrlAbilityI3: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELI_OSTRLABILITYI3_H
#define OSTRELI_OSTRLABILITYI3_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_I3 = LifecyclePage::Row(
    "OstrlAbilityI3", "ostrlabilityi3", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityI3 : public LifecycleTestPage<OSTRL_ABILITY_I3> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELI_OSTRLABILITYI3_H
