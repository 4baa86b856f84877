// VantissePageA4: VantissePageA3 under another name (declared invisible).
#ifndef VANTISSEPAGEA_VANTISSEPAGEA4_H
#define VANTISSEPAGEA_VANTISSEPAGEA4_H

#include "vantissepagea1.h"
#include "visibility_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr VisibilityPage::Description VANTISSE_PAGE_A4 = {"VantissePageA4", "vantissepagea4",
    VisibilityPage::Setup::ON_START, VisibilityPage::PageStart::ABILITY, false, false, 1};

class VantissePageA4 : public VisibilityPageAbility<VANTISSE_PAGE_A4> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // VANTISSEPAGEA_VANTISSEPAGEA4_H
