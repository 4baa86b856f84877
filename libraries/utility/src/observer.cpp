/*
 * Keeps a set of shared observers and calls them back once a change has been flagged. SetChanged
 * has to come before NotifyObservers, which otherwise returns without calling anyone. The mutex
 * guards the set; the flag is atomic and can be read or set without it.
 */
#include "utility/observer.h"

namespace QOVA {

void Observable::AddObserver(const std::shared_ptr<Observer>& observer)
{
    if (observer == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(observersMutex_);
    observers_.insert(observer);
}

void Observable::RemoveObserver(const std::shared_ptr<Observer>& observer)
{
    std::lock_guard<std::mutex> lock(observersMutex_);
    observers_.erase(observer);
}

void Observable::RemoveAllObservers()
{
    std::lock_guard<std::mutex> lock(observersMutex_);
    observers_.clear();
}

size_t Observable::GetObserversCount()
{
    std::lock_guard<std::mutex> lock(observersMutex_);
    return observers_.size();
}

void Observable::NotifyObservers()
{
    NotifyObservers(nullptr);
}

void Observable::NotifyObservers(const ObserverArg* arg)
{
    // Called from a copy after the lock is released, so a callback may add or remove observers
    // without deadlock, and the copy keeps each observer alive meanwhile.
    std::set<std::shared_ptr<Observer>> observers;
    {
        std::lock_guard<std::mutex> lock(observersMutex_);
        if (!changedFlag_.load()) {
            return;
        }
        observers = observers_;
        // Cleared before the callbacks, so a SetChanged made inside one survives for the next
        // notification.
        changedFlag_.store(false);
    }
    for (const auto& observer : observers) {
        observer->OnObservableChanged(this, arg);
    }
}

bool Observable::HasChanged()
{
    return changedFlag_.load();
}

void Observable::SetChanged()
{
    changedFlag_.store(true);
}

void Observable::ClearChanged()
{
    changedFlag_.store(false);
}

}  // namespace QOVA
