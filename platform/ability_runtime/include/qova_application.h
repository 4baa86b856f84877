// The application object: one per simulated process, created by the device
// when the process starts and handed to every ability's Init.
//
// It keeps registries of callback objects. Registering the same object n
// times makes each dispatch reach it n times; unregistering removes every
// registration of the object, and unregistering an object that is not
// registered (or an empty pointer) has no effect. The dispatch operations
// call the registered objects synchronously, in registration order, without
// a lock held; the device calls the ability ones after each lifecycle
// callback of an ability of the process, on the process's main thread.
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_QOVA_APPLICATION_H
#define QOVA_PLATFORM_QOVA_APPLICATION_H

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ability_lifecycle_callbacks.h"

namespace QOVA {
namespace AppExecFwk {

class QOVAApplication : public std::enable_shared_from_this<QOVAApplication> {
public:
    explicit QOVAApplication(const std::string &bundleName = std::string());
    virtual ~QOVAApplication();
    QOVAApplication(const QOVAApplication &) = delete;
    QOVAApplication &operator=(const QOVAApplication &) = delete;

    const std::string &GetBundleName() const { return bundleName_; }

    virtual void RegisterAbilityLifecycleCallbacks(const std::shared_ptr<AbilityLifecycleCallbacks> &callBack);
    virtual void UnregisterAbilityLifecycleCallbacks(const std::shared_ptr<AbilityLifecycleCallbacks> &callBack);
    virtual void RegisterElementsCallbacks(const std::shared_ptr<ElementsCallback> &callback);
    virtual void UnregisterElementsCallbacks(const std::shared_ptr<ElementsCallback> &callback);

    // The dispatch operations.
    virtual void OnAbilityStart(const std::shared_ptr<Ability> &ability);
    virtual void OnAbilityInactive(const std::shared_ptr<Ability> &ability);
    virtual void OnAbilityBackground(const std::shared_ptr<Ability> &ability);
    virtual void OnAbilityForeground(const std::shared_ptr<Ability> &ability);
    virtual void OnAbilityActive(const std::shared_ptr<Ability> &ability);
    virtual void OnAbilityStop(const std::shared_ptr<Ability> &ability);
    virtual void DispatchAbilitySavedState(const PacMap &outState);
    // Elements callbacks receive an empty ability pointer.
    virtual void OnConfigurationUpdated(const Configuration &config);
    virtual void OnMemoryLevel(int level);

private:
    using LifecycleList = std::vector<std::shared_ptr<AbilityLifecycleCallbacks>>;
    using ElementsList = std::vector<std::shared_ptr<ElementsCallback>>;
    LifecycleList LifecycleSnapshot();
    ElementsList ElementsSnapshot();

    const std::string bundleName_;
    std::mutex mutex_;
    LifecycleList lifecycleCallbacks_;
    ElementsList elementsCallbacks_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_QOVA_APPLICATION_H
