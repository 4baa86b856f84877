#include "life_cycle_observer_ability.h"

#include "ability_loader.h"
#include "kit_lifecycle_tables.h"
#include "kit_operation_tables.h"
#include "kit_register.h"
#include "kit_service_event_names.h"

namespace QOVA {
namespace AppExecFwk {

void RegisterAALifeCycleObserverAbility() __attribute__((constructor));
void RegisterAALifeCycleObserverAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("LifeCycleObserverAbility", NewKitAbility<LifeCycleObserverAbility>);
}

namespace {

const KitReportRules RULES = {"LifeCycleObserverAbility", "LifeCycleObserverAbilityEventSubscriber",
    APP_LIFE_CYCLE_OBSERVER_REQ_EVENT_NAME, APP_LIFE_CYCLE_OBSERVER_RESP_EVENT_NAME, KIT_SERVICE_CALLBACKS,
    KitReportCode::FIXED, true};

}  // namespace

std::atomic<int> LifeCycleObserverAbility::sequenceNumber_{0};

LifeCycleObserverAbility::LifeCycleObserverAbility()
    : KitLifecycleAbility(RULES, KIT_LIFECYCLE_OPERATIONS, KIT_OBSERVER_LIFECYCLE_CASES)
{
}

void LifeCycleObserverAbility::StoreStart(const AAFwk::Want &want)
{
    APP_LOGI("LifeCycleObserverAbility::OnStart");
    sequenceNumber_ = SubCaseOf(GetNoFromWantInfo(want));
    want_ = want;
}

void LifeCycleObserverAbility::AfterInit()
{
    lifecycleCallbacks_ = std::make_shared<LifecycleObserverLifecycleCallbacks>();
    if (std::shared_ptr<QOVAApplication> application = GetApplication()) {
        application->RegisterAbilityLifecycleCallbacks(lifecycleCallbacks_);
    }
    lifecycleObserver_ = std::make_shared<LifecycleObserverLifecycleObserver>();
    if (std::shared_ptr<LifeCycle> lifecycle = GetLifecycle()) {
        lifecycle->AddObserver(lifecycleObserver_);
    }
    PublishLifecycleState();
}

void LifecycleObserverLifecycleCallbacks::Report(const std::shared_ptr<Ability> &, const char *callback)
{
    TestUtils::PublishEvent(APP_LIFE_CYCLE_OBSERVER_RESP_EVENT_NAME, 0, callback);
}

void LifecycleObserverLifecycleCallbacks::SaveState()
{
    TestUtils::PublishEvent(APP_LIFE_CYCLE_OBSERVER_RESP_EVENT_NAME, 0, "OnAbilitySaveState");
}

LifecycleObserverLifecycleObserver::LifecycleObserverLifecycleObserver()
    : KitReportingObserver(APP_LIFE_CYCLE_OBSERVER_RESP_EVENT_NAME)
{
}

void LifecycleObserverLifecycleObserver::DoTask()
{
    if (LifeCycleObserverAbility::sequenceNumber_ == 2) {
        PostTask<LifecycleObserverLifecycleCallbacks>();
    }
}

LifeCycleObserverAbilityEventSubscriber::LifeCycleObserverAbilityEventSubscriber(
    const EventFwk::CommonEventSubscribeInfo &subscribeInfo)
    : KitCaseSubscriber(subscribeInfo, KitLifecycleCaseMap<LifeCycleObserverAbility>())
{
}

}  // namespace AppExecFwk
}  // namespace QOVA
