// The factory every small kit bundle registers its abilities with:
//
//   void RegisterAAMainAbility() __attribute__((constructor));
//   void RegisterAAMainAbility()
//   {
//       AbilityLoader::GetInstance().RegisterAbility("MainAbility", NewKitAbility<MainAbility>);
//   }
//
// The registration function runs while the library is loaded, before the
// source file's namespace-scope constants are built, so neither it nor the
// factory reads them. The factory allocates without throwing: null when
// memory is short (also when a member's own allocation fails), which the
// platform takes as a failed start. The platform owns what it returns.
#ifndef TALVERN_KIT_REGISTER_H
#define TALVERN_KIT_REGISTER_H

#include <new>

#include "ability.h"

namespace QOVA {
namespace AppExecFwk {

template <typename AbilityT>
Ability *NewKitAbility()
{
    try {
        return new (std::nothrow) AbilityT();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_REGISTER_H
