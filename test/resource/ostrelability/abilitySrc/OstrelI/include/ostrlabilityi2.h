// OstrlAbilityI2: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELI_OSTRLABILITYI2_H
#define OSTRELI_OSTRLABILITYI2_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_I2 = LifecyclePage::Row(
    "OstrlAbilityI2", "ostrlabilityi2", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityI2 : public LifecycleTestPage<OSTRL_ABILITY_I2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELI_OSTRLABILITYI2_H
