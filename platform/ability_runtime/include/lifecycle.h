// The lifecycle object of one ability: its last lifecycle event and the
// observers told of each event.
//
// The ability's base callbacks dispatch their event here; a bundle may
// dispatch events itself. Dispatching sets the state and then calls, for each
// observer in the order added (an observer added twice is called twice), the
// operation named after the event and then OnStateChanged (the overload
// matching the dispatch). Observers are called without a lock held, so they
// may add or remove observers; such changes take effect at the next dispatch.
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_LIFECYCLE_H
#define QOVA_PLATFORM_LIFECYCLE_H

#include <memory>
#include <mutex>
#include <vector>

namespace QOVA {
namespace AAFwk {
class Want;
}
namespace AppExecFwk {

class ILifecycleObserver;

class LifeCycle {
public:
    enum Event {
        ON_ACTIVE = 0,
        ON_BACKGROUND = 1,
        ON_FOREGROUND = 2,
        ON_INACTIVE = 3,
        ON_START = 4,
        ON_STOP = 5,
        UNDEFINED = 6,
    };

    LifeCycle() = default;
    virtual ~LifeCycle() = default;

    // UNDEFINED until the first dispatch.
    virtual Event GetLifecycleState();
    // An empty pointer is ignored.
    virtual void AddObserver(const std::shared_ptr<ILifecycleObserver> &observer);
    // Removes every registration of `observer`; unknown or empty: no effect.
    virtual void RemoveObserver(const std::shared_ptr<ILifecycleObserver> &observer);
    virtual void DispatchLifecycle(const Event &event, const AAFwk::Want &want);
    virtual void DispatchLifecycle(const Event &event);

private:
    std::vector<std::shared_ptr<ILifecycleObserver>> Snapshot(const Event &event);

    std::mutex mutex_;
    Event state_ = UNDEFINED;
    std::vector<std::shared_ptr<ILifecycleObserver>> observers_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_LIFECYCLE_H
