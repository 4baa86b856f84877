/*
 * Keeps one process-wide table from an interface descriptor to the caster that makes a broker out
 * of a remote object.
 */
#include "iremote_broker.h"

namespace QOVA {

BrokerRegistration &BrokerRegistration::Get()
{
    // Never destroyed: casts may come from threads that outlive statics.
    static auto *registration = new BrokerRegistration();
    return *registration;
}

bool BrokerRegistration::Register(const std::u16string &descriptor, Caster caster)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // emplace leaves an existing entry alone: the first caster for a descriptor stays, and a
    // second registration returns false.
    return casters_.emplace(descriptor, caster).second;
}

sptr<IRemoteBroker> BrokerRegistration::NewInstance(const std::u16string &descriptor,
    const sptr<IRemoteObject> &object)
{
    Caster caster = nullptr;
    {
        // Only the lookup holds the lock; the caster runs after it is released, so it may use this
        // registry itself.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = casters_.find(descriptor);
        if (it != casters_.end()) {
            caster = it->second;
        }
    }
    if (caster == nullptr || object == nullptr) {
        return nullptr;
    }
    return caster(object);
}

}  // namespace QOVA
