// The device's want agents (docs/platform.md, "Want agents"). Internal to
// platform/device; owned by Device::Impl, which reaches it from its
// AbilityHost calls.
//
// Making an agent is only checked and journaled ("GetWantAgent"): the agent
// itself is the want_agent library's object and the device stores none.
// Triggering one asks for the start of its first want on behalf of the
// ability that made it, as that ability's own StartAbility would (operation
// type 1) or as a service start (type 3), with every check of a start. Once
// the "ability_manager" thread has carried the start out, the completion runs
// on the creator's process runner "<bundle>:ipc", journaled "SendFinished"
// just before; when that process ends first it is dropped with the runner's
// other work.
//
// Thread safety: every member may be called from any thread; the checks run
// on the calling thread.
#ifndef QOVA_PLATFORM_DEVICE_WANT_AGENTS_H
#define QOVA_PLATFORM_DEVICE_WANT_AGENTS_H

#include <functional>
#include <string>

#include "device_impl.h"

namespace QOVA {
namespace Platform {

class WantAgents {
public:
    // The operation types the stand-in carries out.
    static constexpr int START_ABILITY = 1;
    static constexpr int START_SERVICE = 3;

    explicit WantAgents(Device::Impl &device) : device_(device) {}
    WantAgents(const WantAgents &) = delete;
    WantAgents &operator=(const WantAgents &) = delete;

    // ERR_REFUSED while WANT_AGENT is refused, ERR_INVALID_PARAMETER without
    // a want or for another operation type, ERR_NOT_RUNNING from an ability
    // that is gone.
    ErrCode Check(const AbilityPlatformPart &caller, const AppExecFwk::WantAgentStart &agent);
    ErrCode Trigger(const AbilityPlatformPart &caller, const AppExecFwk::WantAgentStart &agent,
        std::function<void(ErrCode)> finished);

private:
    // "<want> operationType=<n> requestCode=<n> flags=<n>", then the
    // trigger's code for a trigger.
    static std::string Describe(const AppExecFwk::WantAgentStart &agent, bool trigger);
    // The completion of a start carried out, handed to the creator's runner.
    std::function<void(ErrCode)> Completion(const std::shared_ptr<AbilityRecord> &creator,
        const std::shared_ptr<AbilityPlatformPart> &part, const AppExecFwk::WantAgentStart &agent,
        std::function<void(ErrCode)> finished);

    Device::Impl &device_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_WANT_AGENTS_H
