// VantissePageA3: sets up in OnStart, no ":Init"; "Page" targets through Ability::StartAbility.
#ifndef VANTISSEPAGEA_VANTISSEPAGEA3_H
#define VANTISSEPAGEA_VANTISSEPAGEA3_H

#include "vantissepagea1.h"
#include "visibility_page.h"

namespace QOVA {
namespace AppExecFwk {

inline constexpr VisibilityPage::Description VANTISSE_PAGE_A3 = {"VantissePageA3", "vantissepagea3",
    VisibilityPage::Setup::ON_START, VisibilityPage::PageStart::ABILITY, false, false, 1};

class VantissePageA3 : public VisibilityPageAbility<VANTISSE_PAGE_A3> {};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // VANTISSEPAGEA_VANTISSEPAGEA3_H
