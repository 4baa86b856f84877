// The page bundle's registrations. "NullAbility" and "NullService" have a
// factory that returns null; "Unregistered" and "DataTarget" are in the
// manifest but never registered. The others' factories return null while
// the device file "/devicetest/refuse-create/<ability>" exists. "HiddenPage",
// "HiddenService" and "HiddenData" are invisible.
#include <new>
#include <unistd.h>

#include "ability_loader.h"
#include "device_files.h"
#include "test_page.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
__attribute__((constructor)) void RegisterPageBundle()
{
    for (const char *name : {"PageA", "PageB", "SelfTerminating", "TerminatingInInit",
             "TerminatingInStart", "CopyTerminating", "Starter", "Singleton",
             "LifecycleService", "ConnectService", "NullConnectService", "SleepyPage",
             "HiddenPage", "HiddenService", "HiddenData"}) {
        const std::string refusal = std::string("/devicetest/refuse-create/") + name;
        AbilityLoader::GetInstance().RegisterAbility(name, [refusal]() -> Ability * {
            if (access(DeviceFiles::HostPath(refusal).c_str(), F_OK) == 0) {
                return nullptr;
            }
            return new (std::nothrow) TestPage();
        });
    }
    for (const char *name : {"NullAbility", "NullService"}) {
        AbilityLoader::GetInstance().RegisterAbility(name, []() -> Ability * { return nullptr; });
    }
}
}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
