// VantissePageA1: VantissePageB1 with "Page" targets started through
// AbilityContext::StartAbility(want, 1).
// The first page's header: it declares AbilityConnectCallback (typed_target_step.h)
// for the deliverable's other sources, which include it.
#ifndef VANTISSEPAGEA_VANTISSEPAGEA1_H
#define VANTISSEPAGEA_VANTISSEPAGEA1_H

#include "typed_target_step.h"
#include "visibility_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr VisibilityPage::Description VANTISSE_PAGE_A1 = {"VantissePageA1", "vantissepagea1",
    VisibilityPage::Setup::INIT, VisibilityPage::PageStart::CONTEXT_WITH_CODE, false, false, 1};

class VantissePageA1 : public VisibilityPageAbility<VANTISSE_PAGE_A1> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // VANTISSEPAGEA_VANTISSEPAGEA1_H
