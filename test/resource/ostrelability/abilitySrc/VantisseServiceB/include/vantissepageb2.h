// VantissePageB2: the want-agent page: ":Init" before subscribing, the trigger kinds and
// "DataRelease", the base OnActive called twice.
#ifndef VANTISSESERVICEB_VANTISSEPAGEB2_H
#define VANTISSESERVICEB_VANTISSEPAGEB2_H

#include "vantissepageb1.h"
#include "visibility_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr VisibilityPage::Description VANTISSE_PAGE_B2 = {"VantissePageB2", "vantissepageb2",
    VisibilityPage::Setup::INIT_REPORT_FIRST, VisibilityPage::PageStart::ABILITY, true, true, 2};

class VantissePageB2 : public VisibilityPageAbility<VANTISSE_PAGE_B2> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // VANTISSESERVICEB_VANTISSEPAGEB2_H
