// An observer of one ability's LifeCycle. Every operation does nothing unless
// overridden.
#ifndef QOVA_PLATFORM_ILIFECYCLE_OBSERVER_H
#define QOVA_PLATFORM_ILIFECYCLE_OBSERVER_H

#include "lifecycle.h"

namespace QOVA {
namespace AAFwk {
class Want;
}
namespace AppExecFwk {

class ILifecycleObserver {
public:
    ILifecycleObserver() = default;
    virtual ~ILifecycleObserver() = default;

    virtual void OnActive() {}
    virtual void OnBackground() {}
    virtual void OnForeground(const AAFwk::Want &) {}
    virtual void OnInactive() {}
    virtual void OnStart(const AAFwk::Want &) {}
    virtual void OnStop() {}
    virtual void OnStateChanged(LifeCycle::Event, const AAFwk::Want &) {}
    virtual void OnStateChanged(LifeCycle::Event) {}
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ILIFECYCLE_OBSERVER_H
