/*
 * Holds the current lifecycle state and tells observers of each change. A dispatch records the
 * state and copies the observer list in one locked step, then calls the observers unlocked, in the
 * order they were added. Observers may therefore read the state or add and remove observers from
 * within a callback.
 */
#include "lifecycle.h"

#include <algorithm>

#include "ilifecycle_observer.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

LifeCycle::Event LifeCycle::GetLifecycleState()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return state_;
}

// An observer added twice is told twice; RemoveObserver takes out all its entries at once.
void LifeCycle::AddObserver(const std::shared_ptr<ILifecycleObserver> &observer)
{
    if (!observer) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    observers_.push_back(observer);
}

void LifeCycle::RemoveObserver(const std::shared_ptr<ILifecycleObserver> &observer)
{
    if (!observer) {
        return;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

// An observer added after this point misses the event but can read the new state. One removed
// during a dispatch may still be called, and the copy keeps it alive until then.
std::vector<std::shared_ptr<ILifecycleObserver>> LifeCycle::Snapshot(const Event &event)
{
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = event;
    return observers_;
}

namespace {
void CallNamed(ILifecycleObserver &observer, LifeCycle::Event event, const AAFwk::Want &want)
{
    switch (event) {
        case LifeCycle::ON_ACTIVE: observer.OnActive(); break;
        case LifeCycle::ON_BACKGROUND: observer.OnBackground(); break;
        case LifeCycle::ON_FOREGROUND: observer.OnForeground(want); break;
        case LifeCycle::ON_INACTIVE: observer.OnInactive(); break;
        case LifeCycle::ON_START: observer.OnStart(want); break;
        case LifeCycle::ON_STOP: observer.OnStop(); break;
        // Events without a method of their own reach observers through OnStateChanged only.
        default: break;
    }
}
}  // namespace

void LifeCycle::DispatchLifecycle(const Event &event, const AAFwk::Want &want)
{
    for (const auto &observer : Snapshot(event)) {
        // The specific method comes before the general one for each observer, and both are done
        // before the next observer is called.
        CallNamed(*observer, event, want);
        observer->OnStateChanged(event, want);
    }
}

void LifeCycle::DispatchLifecycle(const Event &event)
{
    // OnStart and OnForeground need a want even when the event came without one, so they get an
    // empty one.
    const AAFwk::Want empty;
    for (const auto &observer : Snapshot(event)) {
        CallNamed(*observer, event, empty);
        observer->OnStateChanged(event);
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
