// The callback objects SixthAbility hands to its application: counting
// ability-lifecycle and elements callbacks, and the one that reports every
// ability-lifecycle event of the application on
// "resp_sixth_ability_lifecycle_callback".
#ifndef TALVERN_SIXTH_ABILITY_CALLBACKS_H
#define TALVERN_SIXTH_ABILITY_CALLBACKS_H

#include <memory>
#include <string>

#include "ability.h"
#include "ability_lifecycle_callbacks.h"
#include "configuration.h"
#include "pac_map.h"

namespace QOVA {
namespace AppExecFwk {

// How often each event reached a callback object. Plain counters: the
// application calls its callbacks synchronously, on the dispatching thread.
class CallbackCount {
public:
    int GetOnAbilityStartCount() const { return onAbilityStartCount_; }
    int GetOnAbilityInactiveCount() const { return onAbilityInactiveCount_; }
    int GetOnAbilityBackgroundCount() const { return onAbilityBackgroundCount_; }
    int GetOnAbilityForegroundCount() const { return onAbilityForegroundCount_; }
    int GetOnAbilityActiveCount() const { return onAbilityActiveCount_; }
    int GetOnAbilityStopCount() const { return onAbilityStopCount_; }
    int GetOnAbilitySaveStateCount() const { return onAbilitySaveStateCount_; }
    int GetOnConfigurationCount() const { return onConfigurationCount_; }
    int GetOnMemoryLevelCount() const { return onMemoryLevelCount_; }

    // Each adds 1 to its counter.
    void SetOnAbilityStartCount() { onAbilityStartCount_++; }
    void SetOnAbilityInactiveCount() { onAbilityInactiveCount_++; }
    void SetOnAbilityBackgroundCount() { onAbilityBackgroundCount_++; }
    void SetOnAbilityForegroundCount() { onAbilityForegroundCount_++; }
    void SetOnAbilityActiveCount() { onAbilityActiveCount_++; }
    void SetOnAbilityStopCount() { onAbilityStopCount_++; }
    void SetOnAbilitySaveStateCount() { onAbilitySaveStateCount_++; }
    void SetOnConfigurationCount() { onConfigurationCount_++; }
    void SetOnMemoryLevelCount() { onMemoryLevelCount_++; }

private:
    int onAbilityStartCount_ = 0;
    int onAbilityInactiveCount_ = 0;
    int onAbilityBackgroundCount_ = 0;
    int onAbilityForegroundCount_ = 0;
    int onAbilityActiveCount_ = 0;
    int onAbilityStopCount_ = 0;
    int onAbilitySaveStateCount_ = 0;
    int onConfigurationCount_ = 0;
    int onMemoryLevelCount_ = 0;
};

// Counts every ability-lifecycle event it receives; logs each with its class
// word ("KitTestFirstLifecycleCallbacks" and so on) and publishes nothing.
class KitTestCountingLifecycleCallbacks : public AbilityLifecycleCallbacks {
public:
    explicit KitTestCountingLifecycleCallbacks(const char *classWord) : classWord_(classWord) {}

    void OnAbilityStart(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityInactive(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityBackground(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityForeground(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityActive(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityStop(const std::shared_ptr<Ability> &ability) override;
    void OnAbilitySaveState(const PacMap &outState) override;

    CallbackCount GetCallbackCount() const { return callbackCount_; }

private:
    const char *classWord_;
    CallbackCount callbackCount_;
};

class KitTestFirstLifecycleCallbacks : public KitTestCountingLifecycleCallbacks {
public:
    KitTestFirstLifecycleCallbacks() : KitTestCountingLifecycleCallbacks("KitTestFirstLifecycleCallbacks") {}
};

class KitTestSecondLifecycleCallbacks : public KitTestCountingLifecycleCallbacks {
public:
    KitTestSecondLifecycleCallbacks() : KitTestCountingLifecycleCallbacks("KitTestSecondLifecycleCallbacks") {}
};

// Reports every ability-lifecycle event on
// "resp_sixth_ability_lifecycle_callback", code 0: the ability's name and the
// event's word (":OnAbilityStart" ...), ":OnAbilitySaveState" alone for a
// saved state. Counts nothing.
class KitTestThirdLifecycleCallbacks : public AbilityLifecycleCallbacks {
public:
    void OnAbilityStart(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityInactive(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityBackground(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityForeground(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityActive(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityStop(const std::shared_ptr<Ability> &ability) override;
    void OnAbilitySaveState(const PacMap &outState) override;

    CallbackCount GetCallbackCount() const { return callbackCount_; }

private:
    CallbackCount callbackCount_;
};

// Counts configuration updates and memory-level notices (the level is
// ignored); logs each with its class word.
class KitTestCountingElementsCallback : public ElementsCallback {
public:
    explicit KitTestCountingElementsCallback(const char *classWord) : classWord_(classWord) {}

    void OnConfigurationUpdated(const std::shared_ptr<Ability> &ability, const Configuration &config) override;
    void OnMemoryLevel(int level) override;

    CallbackCount GetCallbackCount() const { return callbackCount_; }

private:
    const char *classWord_;
    CallbackCount callbackCount_;
};

class KitTestFirstElementsCallback : public KitTestCountingElementsCallback {
public:
    KitTestFirstElementsCallback() : KitTestCountingElementsCallback("KitTestFirstElementsCallback") {}
};

class KitTestSecondElementsCallback : public KitTestCountingElementsCallback {
public:
    KitTestSecondElementsCallback() : KitTestCountingElementsCallback("KitTestSecondElementsCallback") {}
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_SIXTH_ABILITY_CALLBACKS_H
