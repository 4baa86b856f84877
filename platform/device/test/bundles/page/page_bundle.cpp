// The page bundle's registrations. "NullAbility" and "NullService" have a
// factory that returns null; "Unregistered" and "DataTarget" are in the
// manifest but never registered.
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
             "LifecycleService", "ConnectService", "NullConnectService", "SleepyPage"}) {
        AbilityLoader::GetInstance().RegisterAbility(name, [] { return new (std::nothrow) TestPage(); });
    }
    for (const char *name : {"NullAbility", "NullService"}) {
        AbilityLoader::GetInstance().RegisterAbility(name, []() -> Ability * { return nullptr; });
    }
}
}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
