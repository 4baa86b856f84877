/*
 * Passes ability lifecycle events, saved state, configuration changes and memory levels on to
 * registered callbacks. There are two lists under one mutex: lifecycle callbacks hear about
 * abilities, elements callbacks about configuration and memory. Each notification copies its list
 * under the lock and then runs the callbacks through Tell without it, on the calling thread. A
 * callback may therefore register or unregister others; the change takes effect with the next
 * notification.
 */
#include "qova_application.h"

#include <algorithm>

namespace QOVA {
namespace AppExecFwk {
namespace {
// Calls `method` on every object of the snapshot, in registration order.
template <typename List, typename Method, typename... Args>
void Tell(const List &callbacks, Method method, const Args &...args)
{
    // No null check is needed, because the register methods refuse null. The callbacks run one
    // after another, so a slow one delays the rest.
    for (const auto &callback : callbacks) {
        ((*callback).*method)(args...);
    }
}
}  // namespace

QOVAApplication::QOVAApplication(const std::string &bundleName) : bundleName_(bundleName) {}

QOVAApplication::~QOVAApplication() = default;

void QOVAApplication::RegisterAbilityLifecycleCallbacks(const std::shared_ptr<AbilityLifecycleCallbacks> &callBack)
{
    if (!callBack) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Duplicates are kept: a callback registered twice is called twice for each event.
    lifecycleCallbacks_.push_back(callBack);
}

void QOVAApplication::UnregisterAbilityLifecycleCallbacks(const std::shared_ptr<AbilityLifecycleCallbacks> &callBack)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Removes every entry of this callback, so one call undoes repeated registrations. Null or an
    // unknown callback changes nothing.
    lifecycleCallbacks_.erase(std::remove(lifecycleCallbacks_.begin(), lifecycleCallbacks_.end(), callBack),
        lifecycleCallbacks_.end());
}

void QOVAApplication::RegisterElementsCallbacks(const std::shared_ptr<ElementsCallback> &callback)
{
    if (!callback) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    elementsCallbacks_.push_back(callback);
}

void QOVAApplication::UnregisterElementsCallbacks(const std::shared_ptr<ElementsCallback> &callback)
{
    std::lock_guard<std::mutex> lock(mutex_);
    elementsCallbacks_.erase(std::remove(elementsCallbacks_.begin(), elementsCallbacks_.end(), callback),
        elementsCallbacks_.end());
}

// The copy shares ownership, so a callback unregistered during a notification stays alive and may
// still be called once the unregistering call has returned.
QOVAApplication::LifecycleList QOVAApplication::LifecycleSnapshot()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lifecycleCallbacks_;
}

QOVAApplication::ElementsList QOVAApplication::ElementsSnapshot()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return elementsCallbacks_;
}

void QOVAApplication::OnAbilityStart(const std::shared_ptr<Ability> &ability)
{
    Tell(LifecycleSnapshot(), &AbilityLifecycleCallbacks::OnAbilityStart, ability);
}

void QOVAApplication::OnAbilityInactive(const std::shared_ptr<Ability> &ability)
{
    Tell(LifecycleSnapshot(), &AbilityLifecycleCallbacks::OnAbilityInactive, ability);
}

void QOVAApplication::OnAbilityBackground(const std::shared_ptr<Ability> &ability)
{
    Tell(LifecycleSnapshot(), &AbilityLifecycleCallbacks::OnAbilityBackground, ability);
}

void QOVAApplication::OnAbilityForeground(const std::shared_ptr<Ability> &ability)
{
    Tell(LifecycleSnapshot(), &AbilityLifecycleCallbacks::OnAbilityForeground, ability);
}

void QOVAApplication::OnAbilityActive(const std::shared_ptr<Ability> &ability)
{
    Tell(LifecycleSnapshot(), &AbilityLifecycleCallbacks::OnAbilityActive, ability);
}

void QOVAApplication::OnAbilityStop(const std::shared_ptr<Ability> &ability)
{
    Tell(LifecycleSnapshot(), &AbilityLifecycleCallbacks::OnAbilityStop, ability);
}

void QOVAApplication::DispatchAbilitySavedState(const PacMap &outState)
{
    // Despite its name, outState is input here: it is const and goes to each lifecycle callback in
    // turn.
    Tell(LifecycleSnapshot(), &AbilityLifecycleCallbacks::OnAbilitySaveState, outState);
}

void QOVAApplication::OnConfigurationUpdated(const Configuration &config)
{
    // The change concerns no single ability, so callbacks get a null ability and must not follow
    // it unchecked.
    Tell(ElementsSnapshot(), &ElementsCallback::OnConfigurationUpdated, std::shared_ptr<Ability>(), config);
}

void QOVAApplication::OnMemoryLevel(int level)
{
    // The level is passed on as it is, without a range check, so callbacks have to cope with
    // values they do not know.
    Tell(ElementsSnapshot(), &ElementsCallback::OnMemoryLevel, level);
}

}  // namespace AppExecFwk
}  // namespace QOVA
