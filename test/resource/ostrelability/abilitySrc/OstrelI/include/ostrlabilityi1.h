// OstrlAbilityI1: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELI_OSTRLABILITYI1_H
#define OSTRELI_OSTRLABILITYI1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_I1 = LifecyclePage::Row(
    "OstrlAbilityI1", "ostrlabilityi1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityI1 : public LifecycleTestPage<OSTRL_ABILITY_I1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELI_OSTRLABILITYI1_H
