/*
 * Checks want agents and turns a trigger into a start request made for the ability that created
 * the agent, not for the one that triggers it. The checks and their journal entry happen on the
 * calling thread; the start then goes to RequestStart with a callback that hops to the creator's
 * ipc runner before it calls `finished`. No agent is kept between calls: a trigger finds the
 * creator again by creatorId.
 */
#include "device_want_agents.h"

#include "want.h"

namespace QOVA {
namespace Platform {

std::string WantAgents::Describe(const AppExecFwk::WantAgentStart &agent, bool trigger)
{
    // Operation type 1, code 7 and flags 0 give "<uri> operationType=1 requestCode=7 flags=0";
    // without a want the text begins at "operationType=".
    std::string text = agent.want ? agent.want->ToUri() + " " : std::string();
    text += "operationType=" + std::to_string(agent.operationType) + " requestCode=" +
        std::to_string(agent.requestCode) + " flags=" + std::to_string(agent.flags);
    if (trigger) {
        text += " triggerCode=" + std::to_string(agent.triggerCode);
    }
    return text;
}

ErrCode WantAgents::Check(const AbilityPlatformPart &caller, const AppExecFwk::WantAgentStart &agent)
{
    ErrCode result = device_.CallerCheck(&caller);
    if (result == ERR_OK && device_.IsRefused(Refusal::WANT_AGENT)) {
        result = AppExecFwk::ERR_REFUSED;
    }
    if (result == ERR_OK &&
        (!agent.want || (agent.operationType != START_ABILITY && agent.operationType != START_SERVICE))) {
        result = AppExecFwk::ERR_INVALID_PARAMETER;
    }
    return device_.Journal(&caller, "GetWantAgent", Describe(agent, false), result);
}

ErrCode WantAgents::Trigger(const AbilityPlatformPart &caller, const AppExecFwk::WantAgentStart &agent,
    std::function<void(ErrCode)> finished)
{
    ErrCode result = device_.CallerCheck(&caller);
    // The start is the creator's: it must still run (it may be ending).
    std::shared_ptr<AbilityRecord> creator;
    std::shared_ptr<AbilityPlatformPart> part;
    if (result == ERR_OK) {
        // Both shared pointers are copied under the lock, so record and part stay alive after it
        // is released, even if the record leaves records_.
        std::lock_guard<std::mutex> lock(device_.mutex_);
        auto it = device_.records_.find(agent.creatorId);
        if (it != device_.records_.end() && it->second->part && !it->second->retained) {
            creator = it->second;
            part = creator->part;
        }
    }
    if (result == ERR_OK && (!creator || !agent.want)) {
        // A missing want wins: the answer is ERR_INVALID_PARAMETER even if the creator is gone
        // too.
        result = !agent.want ? AppExecFwk::ERR_INVALID_PARAMETER : AppExecFwk::ERR_NOT_RUNNING;
    }
    AbilityManifest manifest;
    if (result == ERR_OK) {
        result = device_.CheckStart(part.get(), *agent.want, manifest);
    }
    // Only a service start is narrowed by type: operation type 3 with a want that names a page
    // ends in ERR_WRONG_ABILITY_TYPE.
    if (result == ERR_OK && agent.operationType == START_SERVICE && manifest.type != AbilityType::SERVICE) {
        result = AppExecFwk::ERR_WRONG_ABILITY_TYPE;
    }
    device_.Journal(&caller, "TriggerWantAgent", Describe(agent, true), result);
    if (result != ERR_OK) {
        return result;
    }
    return device_.RequestStart(part.get(), *agent.want, agent.want->ToUri(), -1,
        finished ? Completion(creator, part, agent, std::move(finished)) : nullptr);
}

std::function<void(ErrCode)> WantAgents::Completion(const std::shared_ptr<AbilityRecord> &creator,
    const std::shared_ptr<AbilityPlatformPart> &part, const AppExecFwk::WantAgentStart &agent,
    std::function<void(ErrCode)> finished)
{
    // Held weakly, so a pending callback does not keep the device alive.
    std::weak_ptr<Device::Impl> weak = device_.weak_from_this();
    const std::string element = ElementOf(*agent.want);
    return [weak, creator, part, element, finished](ErrCode result) {
        auto device = weak.lock();
        if (!device) {
            return;
        }
        // Dropped (and `finished` released) with the runner's queue when the
        // creator's process ends first.
        device->PostWork(creator->process->ipcRunner, [weak, creator, part, element, finished, result] {
            auto self = weak.lock();
            // Asked again on the runner, because the device may have gone or the creator begun to
            // end since the work was posted; `finished` is then not called.
            if (!self || Device::Impl::Ending(*creator)) {
                return;
            }
            self->Journal(part.get(), "SendFinished", element + " result=" + std::to_string(result),
                result);
            // Makes CurrentRecord() answer the creator during `finished`, so a sleep in it is
            // journaled under that ability.
            CurrentRecordScope scope(creator.get());
            finished(result);
        });
    };
}

// ---- Device::Impl's side

ErrCode Device::Impl::CheckWantAgent(const AbilityPlatformPart &caller, const AppExecFwk::WantAgentStart &agent)
{
    return wantAgents_->Check(caller, agent);
}

ErrCode Device::Impl::TriggerWantAgent(const AbilityPlatformPart &caller, const AppExecFwk::WantAgentStart &agent,
    std::function<void(ErrCode)> finished)
{
    return wantAgents_->Trigger(caller, agent, std::move(finished));
}

}  // namespace Platform
}  // namespace QOVA
