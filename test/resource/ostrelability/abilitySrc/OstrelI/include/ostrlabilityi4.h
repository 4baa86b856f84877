// OstrlAbilityI4: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELI_OSTRLABILITYI4_H
#define OSTRELI_OSTRLABILITYI4_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_I4 = LifecyclePage::Row(
    "OstrlAbilityI4", "ostrlabilityi4", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityI4 : public LifecycleTestPage<OSTRL_ABILITY_I4> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELI_OSTRLABILITYI4_H
