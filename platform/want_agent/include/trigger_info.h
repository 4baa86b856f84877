// What a trigger adds to the agent's want. The default has no extra want and
// the code 0; the stand-in journals the code and uses nothing else.
#ifndef QOVA_PLATFORM_TRIGGER_INFO_H
#define QOVA_PLATFORM_TRIGGER_INFO_H

#include <memory>

#include "want.h"

namespace QOVA {
namespace Notification {
namespace WantAgent {

class TriggerInfo {
public:
    TriggerInfo() = default;

    int GetResultCode() const { return resultCode_; }
    // Empty: no extra want.
    const std::shared_ptr<AAFwk::Want> &GetWant() const { return want_; }

private:
    int resultCode_ = 0;
    std::shared_ptr<AAFwk::Want> want_;
};

}  // namespace WantAgent
}  // namespace Notification
}  // namespace QOVA

#endif  // QOVA_PLATFORM_TRIGGER_INFO_H
