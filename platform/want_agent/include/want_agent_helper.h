// Making and triggering want agents (docs/platform.md, "Want agents").
//
// GetWantAgent gives a new agent for the description, or an empty pointer:
// for an empty context or one that acts for no ability the device started (a
// warning, no journal entry), while the device refuses want agents, for a
// description without a want or whose first want is empty, and for an
// operation type other than START_ABILITY and START_SERVICE (each journaled
// "GetWantAgent" with the reason). Agents are not stored: each call makes a
// new one.
//
// TriggerWantAgent asks the device to start the agent's first want on
// behalf of the agent's creator: START_ABILITY as the creator's own
// StartAbility(want), START_SERVICE as a service start. ERR_INVALID_PARAMETER
// for an empty agent or context (nothing else happens), ERR_NOT_ATTACHED for
// a context of no ability the device started, the start's refusal otherwise
// (the callback is then never called), ERR_OK when the start was accepted:
// the callback then gets OnSendFinished once the start has been carried out,
// unless the creator's process ends first. A null callback: the start
// happens, nothing is called.
//
// Thread safety: both may be called from any thread; they return at once.
#ifndef QOVA_PLATFORM_WANT_AGENT_HELPER_H
#define QOVA_PLATFORM_WANT_AGENT_HELPER_H

#include <memory>

#include "ability_errors.h"
#include "completed_callback.h"
#include "context.h"
#include "trigger_info.h"
#include "want_agent.h"
#include "want_agent_info.h"

namespace QOVA {
namespace AppExecFwk {
struct WantAgentStart;
}
namespace Notification {
namespace WantAgent {

class WantAgentHelper {
public:
    static std::shared_ptr<WantAgent> GetWantAgent(const std::shared_ptr<AppExecFwk::Context> &context,
        const WantAgentInfo &paramsInfo);
    static ErrCode TriggerWantAgent(const std::shared_ptr<AppExecFwk::Context> &context,
        const std::shared_ptr<WantAgent> &agent, const std::shared_ptr<CompletedCallback> &callback,
        const TriggerInfo &paramsInfo);

private:
    // What the device is asked for the agent.
    static AppExecFwk::WantAgentStart StartOf(const WantAgent &agent);
};

}  // namespace WantAgent
}  // namespace Notification
}  // namespace QOVA

#endif  // QOVA_PLATFORM_WANT_AGENT_HELPER_H
