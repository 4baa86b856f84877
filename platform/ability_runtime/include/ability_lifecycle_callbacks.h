// Callbacks of the application object: told of the lifecycle events of every
// ability of the process (AbilityLifecycleCallbacks) and of configuration and
// memory-level changes (ElementsCallback). Every operation does nothing
// unless overridden.
#ifndef QOVA_PLATFORM_ABILITY_LIFECYCLE_CALLBACKS_H
#define QOVA_PLATFORM_ABILITY_LIFECYCLE_CALLBACKS_H

#include <memory>

namespace QOVA {
namespace AppExecFwk {

class Ability;
class PacMap;
class Configuration;

class AbilityLifecycleCallbacks {
public:
    AbilityLifecycleCallbacks() = default;
    virtual ~AbilityLifecycleCallbacks() = default;

    virtual void OnAbilityStart(const std::shared_ptr<Ability> &) {}
    virtual void OnAbilityInactive(const std::shared_ptr<Ability> &) {}
    virtual void OnAbilityBackground(const std::shared_ptr<Ability> &) {}
    virtual void OnAbilityForeground(const std::shared_ptr<Ability> &) {}
    virtual void OnAbilityActive(const std::shared_ptr<Ability> &) {}
    virtual void OnAbilityStop(const std::shared_ptr<Ability> &) {}
    virtual void OnAbilitySaveState(const PacMap &) {}
};

class ElementsCallback {
public:
    ElementsCallback() = default;
    virtual ~ElementsCallback() = default;

    virtual void OnConfigurationUpdated(const std::shared_ptr<Ability> &, const Configuration &) {}
    virtual void OnMemoryLevel(int) {}
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_LIFECYCLE_CALLBACKS_H
