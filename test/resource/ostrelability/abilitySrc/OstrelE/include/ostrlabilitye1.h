// OstrlAbilityE1: the returner: subscribes in OnStart; starts nothing.
#ifndef OSTRELE_OSTRLABILITYE1_H
#define OSTRELE_OSTRLABILITYE1_H

#include "lifecycle_test_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr LifecyclePage::Description OSTRL_ABILITY_E1 = LifecyclePage::Row(
    "OstrlAbilityE1", "ostrlabilitye1", LifecyclePage::SubscribeIn::START, LifecyclePage::Step::NONE);

class OstrlAbilityE1 : public LifecycleTestPage<OSTRL_ABILITY_E1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTRELE_OSTRLABILITYE1_H
