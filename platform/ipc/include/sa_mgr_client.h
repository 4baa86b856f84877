// SaMgrClient: the system-ability client the ability-manager side uses,
// obtained as DelayedSingleton<SaMgrClient>::GetInstance(); it asks the
// process's system-ability manager (iservice_registry.h).
#ifndef QOVA_PLATFORM_SA_MGR_CLIENT_H
#define QOVA_PLATFORM_SA_MGR_CLIENT_H

#include <cstdint>

#include "delayed_singleton.h"
#include "iremote_object.h"

namespace QOVA {
namespace AAFwk {

class SaMgrClient {
public:
    SaMgrClient() = default;
    ~SaMgrClient() = default;

    // The newest object registered for the id, or empty.
    sptr<IRemoteObject> GetSystemAbility(const int32_t systemAbilityId);
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_SA_MGR_CLIENT_H
