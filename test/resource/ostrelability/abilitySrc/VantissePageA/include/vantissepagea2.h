// VantissePageA2: the want-agent page: ":Init" before subscribing, the trigger kinds, no
// "DataRelease".
#ifndef VANTISSEPAGEA_VANTISSEPAGEA2_H
#define VANTISSEPAGEA_VANTISSEPAGEA2_H

#include "vantissepagea1.h"
#include "visibility_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr VisibilityPage::Description VANTISSE_PAGE_A2 = {"VantissePageA2", "vantissepagea2",
    VisibilityPage::Setup::INIT_REPORT_FIRST, VisibilityPage::PageStart::ABILITY, true, false, 1};

class VantissePageA2 : public VisibilityPageAbility<VANTISSE_PAGE_A2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // VANTISSEPAGEA_VANTISSEPAGEA2_H
