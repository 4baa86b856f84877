// OstrlAbilityA1: the starter: subscribes in OnStart; starts the one target of its parameters.
#ifndef OSTRELA_OSTRLABILITYA1_H
#define OSTRELA_OSTRLABILITYA1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_A1 = LifecyclePage::Row(
    "OstrlAbilityA1", "ostrlabilitya1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::SINGLE);

class OstrlAbilityA1 : public LifecycleTestPage<OSTRL_ABILITY_A1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELA_OSTRLABILITYA1_H
