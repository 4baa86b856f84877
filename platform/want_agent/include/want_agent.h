// A want agent: an opaque token that a page gets from the platform and
// triggers later, so that the platform starts the agent's want on behalf of
// the ability that made it. It holds copies of the description's wants, the
// operation type, request code and flags, and names its creator (bundle,
// ability, instance); it keeps nothing of the creator alive. Made only by
// WantAgentHelper::GetWantAgent; it may be triggered any number of times.
#ifndef QOVA_PLATFORM_WANT_AGENT_H
#define QOVA_PLATFORM_WANT_AGENT_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "want.h"
#include "want_agent_constant.h"

namespace QOVA {
namespace Notification {
namespace WantAgent {

class WantAgentHelper;

class WantAgent {
public:
    WantAgent(const WantAgent &) = delete;
    WantAgent &operator=(const WantAgent &) = delete;

private:
    friend class WantAgentHelper;
    WantAgent() = default;

    std::vector<std::shared_ptr<const AAFwk::Want>> wants_;  // null entries stay null
    WantAgentConstant::OperationType operationType_ = WantAgentConstant::OperationType::UNKNOWN;
    int requestCode_ = 0;
    WantAgentConstant::Flags flags_ = WantAgentConstant::Flags::SINGLE_USE;
    std::string creatorBundle_;
    std::string creatorAbility_;
    uint64_t creatorInstance_ = 0;
};

}  // namespace WantAgent
}  // namespace Notification
}  // namespace QOVA

#endif  // QOVA_PLATFORM_WANT_AGENT_H
