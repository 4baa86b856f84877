// The event handler of a simulated process's main thread, handed to Init.
#ifndef QOVA_PLATFORM_ABILITY_HANDLER_H
#define QOVA_PLATFORM_ABILITY_HANDLER_H

#include <memory>

#include "event_handler.h"

namespace QOVA {
namespace AppExecFwk {

class AbilityHandler : public EventHandler {
public:
    explicit AbilityHandler(const std::shared_ptr<EventRunner> &runner) : EventHandler(runner) {}
    ~AbilityHandler() override = default;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_HANDLER_H
