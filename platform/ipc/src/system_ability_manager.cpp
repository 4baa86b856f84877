// The process's system-ability registry.
#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "iservice_registry.h"
#include "sa_mgr_client.h"

namespace QOVA {
namespace {

// Each id has a list used much like a stack: adding pushes to the back and a lookup answers with
// the back. One mutex guards all lists.
class SystemAbilityRegistry : public ISystemAbilityManager {
public:
    sptr<IRemoteObject> GetSystemAbility(int32_t systemAbilityId) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = objects_.find(systemAbilityId);
        return it == objects_.end() || it->second.empty() ? nullptr : it->second.back();
    }

    bool AddSystemAbility(int32_t systemAbilityId, const sptr<IRemoteObject> &object) override
    {
        if (object == nullptr) {
            return false;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // The first object for an id creates its list. The same object may be added twice and then
        // needs two removals.
        objects_[systemAbilityId].push_back(object);
        return true;
    }

    bool RemoveSystemAbility(int32_t systemAbilityId, const sptr<IRemoteObject> &object) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = objects_.find(systemAbilityId);
        if (it == objects_.end()) {
            return false;
        }
        auto &list = it->second;
        // The newest registration of the object goes.
        auto found = std::find(list.rbegin(), list.rend(), object);
        if (found == list.rend()) {
            return false;
        }
        // A reverse iterator's base() lies one past its element, so stepping on once before base()
        // gives the element itself. Removing A from A, B, A erases index 2 and leaves A, B; the
        // lookup then answers B.
        list.erase(std::next(found).base());
        // Dropping the empty list keeps ids without objects out of the map.
        if (list.empty()) {
            objects_.erase(it);
        }
        return true;
    }

private:
    std::mutex mutex_;
    // Per id, the registrations oldest first.
    std::map<int32_t, std::vector<sptr<IRemoteObject>>> objects_;
};

}  // namespace

SystemAbilityManagerClient &SystemAbilityManagerClient::GetInstance()
{
    static auto *client = new SystemAbilityManagerClient();
    return *client;
}

sptr<ISystemAbilityManager> SystemAbilityManagerClient::GetSystemAbilityManager()
{
    // Never destroyed: devices and tools may outlive statics.
    static auto *registry = new sptr<ISystemAbilityManager>(new SystemAbilityRegistry());
    // The caller gets its own sptr to the one shared registry.
    return *registry;
}

namespace AAFwk {

sptr<IRemoteObject> SaMgrClient::GetSystemAbility(const int32_t systemAbilityId)
{
    return SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager()->GetSystemAbility(systemAbilityId);
}

}  // namespace AAFwk
}  // namespace QOVA
