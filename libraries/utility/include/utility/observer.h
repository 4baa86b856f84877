// The observer pattern. An Observable keeps a set of observers, each at most
// once, and a changed flag; NotifyObservers calls every observer once per
// change (SetChanged), in ascending order of their addresses, without the
// lock held: an observer may add or remove observers, which affects the next
// notification. The observers of a running notification stay alive until all
// of them have been called. All operations are safe from any thread.
#ifndef QOVA_UTILITY_OBSERVER_H
#define QOVA_UTILITY_OBSERVER_H

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>

namespace QOVA {

class Observable;

// The argument handed through NotifyObservers; the library never looks inside.
struct ObserverArg {};

class Observer {
public:
    virtual ~Observer() = default;
    virtual void OnObservableChanged(const Observable* observable, const ObserverArg* arg) = 0;
};

class Observable {
public:
    // Registers a non-null observer once.
    void AddObserver(const std::shared_ptr<Observer>& observer);
    void RemoveObserver(const std::shared_ptr<Observer>& observer);
    void RemoveAllObservers();
    size_t GetObserversCount();

    void NotifyObservers();
    void NotifyObservers(const ObserverArg* arg);

    bool HasChanged();
    void SetChanged();
    void ClearChanged();

private:
    std::set<std::shared_ptr<Observer>> observers_;  // ordered by address
    std::mutex observersMutex_;
    std::atomic<bool> changedFlag_{false};
};

}  // namespace QOVA

#endif  // QOVA_UTILITY_OBSERVER_H
