// A second bundle registering a class name the page bundle registers too.
#include <new>

#include "ability_loader.h"
#include "test_page.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
__attribute__((constructor)) void RegisterTwinBundle()
{
    AbilityLoader::GetInstance().RegisterAbility("PageA", [] { return new (std::nothrow) TestPage(); });
}
}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
