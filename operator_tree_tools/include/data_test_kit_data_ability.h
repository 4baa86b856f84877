// The kit data abilities, written once: a data ability (data_test_data_ability.h)
// that also reports each of its own lifecycle callbacks, and watches its
// lifecycle twice over:
//  - a lifecycle-callbacks object registered with the application reports
//    the steps of its own ability (told apart by ability name) and every
//    saved state, with the own code plus 1;
//  - a lifecycle observer added to the ability's LifeCycle reports every
//    event it is told of with the own code plus 2 (a profile without
//    `keepsObserver` adds it and removes it again at once, so it never does).
//
// Lifecycle reports of the ability itself carry the own code: "OnStart",
// "OnStop", "OnActive", "OnInactive", "OnForeground", "OnBackground",
// "OnNewWant". The lifecycle test (TestLifeCycle of a concrete class) reports
// "GetLifecycle" and then dispatches its fixed events on the LifeCycle.
//
// Ownership: the ability keeps its callbacks object and unregisters it from
// the application in its destructor; the application calls it on the main
// thread, where the ability is also destroyed, so no call is in flight then.
// The observer belongs to the LifeCycle. Both point back without owning.
#ifndef OPERATOR_TREE_TOOLS_DATA_TEST_KIT_DATA_ABILITY_H
#define OPERATOR_TREE_TOOLS_DATA_TEST_KIT_DATA_ABILITY_H

#include <cstddef>
#include <memory>
#include <string>

#include "ability.h"
#include "ability_lifecycle_callbacks.h"
#include "app_log_wrapper.h"
#include "data_test_data_ability.h"
#include "ilifecycle_observer.h"
#include "lifecycle.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

struct KitDataAbilityProfile {
    DataTestDataProfile data;
    const char *callbacksName;
    const char *observerName;
    bool keepsObserver;
};

// One event of a lifecycle test: dispatched with an empty want or alone.
struct LifecycleDispatch {
    LifeCycle::Event event;
    bool withWant;
};

// The lifecycle tests: DataA1's seven events, and the six of DataA2 and DataA3.
constexpr LifecycleDispatch KIT_DATA_LIFECYCLE_TEST_A1[] = {
    {LifeCycle::ON_START, true},
    {LifeCycle::ON_FOREGROUND, true},
    {LifeCycle::ON_ACTIVE, false},
    {LifeCycle::ON_BACKGROUND, true},
    {LifeCycle::ON_BACKGROUND, false},
    {LifeCycle::ON_INACTIVE, false},
    {LifeCycle::ON_STOP, false},
};
constexpr LifecycleDispatch KIT_DATA_LIFECYCLE_TEST_SIX[] = {
    {LifeCycle::ON_START, true},
    {LifeCycle::ON_FOREGROUND, true},
    {LifeCycle::ON_ACTIVE, false},
    {LifeCycle::ON_BACKGROUND, false},
    {LifeCycle::ON_INACTIVE, false},
    {LifeCycle::ON_STOP, false},
};

class KitDataLifecycleCallbacks : public AbilityLifecycleCallbacks {
public:
    KitDataLifecycleCallbacks(Ability *ability, const KitDataAbilityProfile &profile);
    ~KitDataLifecycleCallbacks() override;

    void OnAbilityStart(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityInactive(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityBackground(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityForeground(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityActive(const std::shared_ptr<Ability> &ability) override;
    void OnAbilityStop(const std::shared_ptr<Ability> &ability) override;
    void OnAbilitySaveState(const PacMap &outState) override;

private:
    // Reports `word` when `ability` is this object's own ability (by name).
    void ReportFor(const std::shared_ptr<Ability> &ability, const std::string &word) const;

    Ability *ability_;  // not owned; unregisters this object before it goes
    const KitDataAbilityProfile &profile_;
};

class KitDataLifecycleObserver : public ILifecycleObserver {
public:
    KitDataLifecycleObserver(Ability *ability, const KitDataAbilityProfile &profile);
    ~KitDataLifecycleObserver() override;

    void OnActive() override;
    void OnBackground() override;
    void OnForeground(const AAFwk::Want &want) override;
    void OnInactive() override;
    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnStateChanged(LifeCycle::Event event, const AAFwk::Want &want) override;
    void OnStateChanged(LifeCycle::Event event) override;

private:
    void Report(const std::string &word) const;

    [[maybe_unused]] Ability *ability_;  // not owned, not read
    const KitDataAbilityProfile &profile_;
};

template <class Self, class Subscriber, class Callbacks, class Observer>
class KitDataAbility : public DataTestDataAbility<Self, Subscriber> {
    using Base = DataTestDataAbility<Self, Subscriber>;

public:
    ~KitDataAbility() override
    {
        auto application = Ability::GetApplication();
        if (application != nullptr && callbacks_ != nullptr) {
            application->UnregisterAbilityLifecycleCallbacks(callbacks_);
        }
    }

    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override
    {
        APP_LOGI("%{public}s::Init called.", Name());
        Ability::Init(abilityInfo, application, handler, token);
        Self *self = static_cast<Self *>(this);
        callbacks_ = std::make_shared<Callbacks>(self, kit_);
        if (auto app = Ability::GetApplication()) {
            app->RegisterAbilityLifecycleCallbacks(callbacks_);
        }
        std::shared_ptr<ILifecycleObserver> observer = std::make_shared<Observer>(self, kit_);
        if (auto lifecycle = Ability::GetLifecycle()) {
            lifecycle->AddObserver(observer);
            if (!kit_.keepsObserver) {
                lifecycle->RemoveObserver(observer);
            }
        }
    }

    void OnStop() override
    {
        APP_LOGI("%{public}s OnStop", Name());
        Ability::OnStop();
        Report("OnStop");
    }

    void OnActive() override
    {
        APP_LOGI("%{public}s OnActive", Name());
        Ability::OnActive();
        Report("OnActive");
    }

    void OnInactive() override
    {
        APP_LOGI("%{public}s OnInactive", Name());
        Ability::OnInactive();
        Report("OnInactive");
    }

    void OnForeground(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s OnForeground", Name());
        Ability::OnForeground(want);
        Report("OnForeground");
    }

    void OnBackground() override
    {
        APP_LOGI("%{public}s OnBackground", Name());
        Ability::OnBackground();
        Report("OnBackground");
    }

    void OnNewWant(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s::OnNewWant", Name());
        Ability::OnNewWant(want);
        Report("OnNewWant");
    }

protected:
    explicit KitDataAbility(const KitDataAbilityProfile &profile) : Base(profile.data), kit_(profile) {}

    // The lifecycle test: "GetLifecycle", then `steps` on the LifeCycle.
    template <size_t N>
    void TestLifeCycle(const LifecycleDispatch (&steps)[N])
    {
        APP_LOGI("%{public}s::TestLifeCycle", Name());
        std::shared_ptr<LifeCycle> lifecycle = Ability::GetLifecycle();
        Report("GetLifecycle");
        if (lifecycle == nullptr) {
            return;
        }
        AAFwk::Want want;
        for (const LifecycleDispatch &step : steps) {
            if (step.withWant) {
                lifecycle->DispatchLifecycle(step.event, want);
            } else {
                lifecycle->DispatchLifecycle(step.event);
            }
        }
    }

private:
    const char *Name() const { return kit_.data.abilityName; }
    void Report(const std::string &word) { this->PublishEvent(ABILITY_EVENT_NAME, this->Code(), word); }

    const KitDataAbilityProfile &kit_;
    std::shared_ptr<Callbacks> callbacks_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OPERATOR_TREE_TOOLS_DATA_TEST_KIT_DATA_ABILITY_H
