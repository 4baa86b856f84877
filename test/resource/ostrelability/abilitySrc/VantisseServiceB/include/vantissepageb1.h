// VantissePageB1: sets up in Init (":Init" after subscribing); "Page" targets through
// Ability::StartAbility.
// The first page's header: it declares AbilityConnectCallback (typed_target_step.h)
// for the deliverable's other sources, which include it.
#ifndef VANTISSESERVICEB_VANTISSEPAGEB1_H
#define VANTISSESERVICEB_VANTISSEPAGEB1_H

#include "typed_target_step.h"
#include "visibility_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr VisibilityPage::Description VANTISSE_PAGE_B1 = {"VantissePageB1", "vantissepageb1",
    VisibilityPage::Setup::INIT, VisibilityPage::PageStart::ABILITY, false, false, 1};

class VantissePageB1 : public VisibilityPageAbility<VANTISSE_PAGE_B1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // VANTISSESERVICEB_VANTISSEPAGEB1_H
