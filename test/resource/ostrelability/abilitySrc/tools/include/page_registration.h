// Registering a page class of the lifecycle bundles with the ability loader
// under its name, from the page's load-time registration function.
// Header only and free of the common-event library.
#ifndef OSTREL_TOOLS_PAGE_REGISTRATION_H
#define OSTREL_TOOLS_PAGE_REGISTRATION_H

#include <new>

#include "ability.h"
#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {

// The factory allocates without throwing: null when memory is exhausted, a
// failed start for the platform. The platform owns what it returns.
template <class Page>
void RegisterPage(const char *name)
{
    AbilityLoader::GetInstance().RegisterAbility(name, []() -> Ability * {
        try {
            return new (std::nothrow) Page();
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
    });
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_TOOLS_PAGE_REGISTRATION_H
