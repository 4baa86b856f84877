// The page bundle's registrations. "NullAbility" has a factory that returns
// null; "Unregistered" is in the manifest but never registered.
#include <new>

#include "ability_loader.h"
#include "test_page.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
__attribute__((constructor)) void RegisterPageBundle()
{
    for (const char *name : {"PageA", "PageB", "SelfTerminating", "TerminatingInInit",
             "TerminatingInStart", "CopyTerminating", "Starter", "Singleton",
             "LifecycleService"}) {
        AbilityLoader::GetInstance().RegisterAbility(name, [] { return new (std::nothrow) TestPage(); });
    }
    AbilityLoader::GetInstance().RegisterAbility("NullAbility", []() -> Ability * { return nullptr; });
}
}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
