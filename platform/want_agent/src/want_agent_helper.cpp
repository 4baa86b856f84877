/*
 * Makes want agents and asks the device to start what they describe. Both entry points first
 * resolve the context to its platform part and host, then reduce the agent to a WantAgentStart
 * through StartOf. The device thus judges a new agent by the same fields it is later triggered
 * with, except the trigger code, which is filled in only on triggering.
 */
#include "want_agent_helper.h"

#include "ability_context.h"
#include "ability_platform_part.h"
#include "plume.h"

namespace QOVA {
namespace Notification {
namespace WantAgent {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "WantAgent"};

// The platform part a context acts for, or empty (with a warning) for an
// empty context or one of no ability the device started.
std::shared_ptr<AppExecFwk::AbilityPlatformPart> AttachedPart(const std::shared_ptr<AppExecFwk::Context> &context,
    const char *what)
{
    auto abilityContext = std::dynamic_pointer_cast<AppExecFwk::AbilityContext>(context);
    // The cast also comes out empty for a context that is no AbilityContext, so this one test
    // covers that, an empty context and a part without a host.
    if (!abilityContext || !abilityContext->GetPlatformPart()->GetHost()) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s: %{public}s", what,
            context ? "the context of no ability the platform started" : "no context");
        return nullptr;
    }
    return abilityContext->GetPlatformPart();
}

}  // namespace

AppExecFwk::WantAgentStart WantAgentHelper::StartOf(const WantAgent &agent)
{
    AppExecFwk::WantAgentStart start;
    start.creatorId = agent.creatorInstance_;
    // Only the first want is handed on; later ones stay in the agent unused here.
    start.want = agent.wants_.empty() ? nullptr : agent.wants_.front();
    start.operationType = static_cast<int>(agent.operationType_);
    start.requestCode = agent.requestCode_;
    start.flags = static_cast<int>(agent.flags_);
    return start;
}

std::shared_ptr<WantAgent> WantAgentHelper::GetWantAgent(const std::shared_ptr<AppExecFwk::Context> &context,
    const WantAgentInfo &paramsInfo)
{
    auto part = AttachedPart(context, "GetWantAgent");
    if (!part) {
        return nullptr;
    }
    std::shared_ptr<WantAgent> agent(new WantAgent());
    for (const auto &want : paramsInfo.GetWants()) {
        // Copying detaches the agent from later changes to the caller's wants. An empty entry
        // keeps its place, so a list of {empty, w} still has an empty first want.
        agent->wants_.push_back(want ? std::make_shared<const AAFwk::Want>(*want) : nullptr);
    }
    agent->operationType_ = paramsInfo.GetOperationType();
    agent->requestCode_ = paramsInfo.GetRequestCode();
    agent->flags_ = paramsInfo.GetFlags();
    agent->creatorInstance_ = part->GetInstanceId();
    if (auto info = part->GetAbilityInfo()) {
        agent->creatorBundle_ = info->bundleName;
        agent->creatorAbility_ = info->name;
    }
    auto host = part->GetHost();
    if (!host || host->CheckWantAgent(*part, StartOf(*agent)) != ERR_OK) {
        return nullptr;
    }
    return agent;
}

ErrCode WantAgentHelper::TriggerWantAgent(const std::shared_ptr<AppExecFwk::Context> &context,
    const std::shared_ptr<WantAgent> &agent, const std::shared_ptr<CompletedCallback> &callback,
    const TriggerInfo &paramsInfo)
{
    if (!agent || !context) {
        return AppExecFwk::ERR_INVALID_PARAMETER;
    }
    auto part = AttachedPart(context, "TriggerWantAgent");
    auto host = part ? part->GetHost() : nullptr;
    if (!host) {
        return AppExecFwk::ERR_NOT_ATTACHED;
    }
    PeloraDFX::Plume::Debug(LABEL, "trigger the agent of %{public}s/%{public}s#%{public}llu",
        agent->creatorBundle_.c_str(), agent->creatorAbility_.c_str(),
        static_cast<unsigned long long>(agent->creatorInstance_));
    AppExecFwk::WantAgentStart start = StartOf(*agent);
    start.triggerCode = paramsInfo.GetResultCode();
    std::function<void(ErrCode)> finished;
    // The lambda dereferences the want, so without one finished stays empty even when there is a
    // callback.
    if (callback && start.want) {
        // The device holds the callback until it has called it.
        std::shared_ptr<const AAFwk::Want> want = start.want;
        finished = [callback, want](ErrCode result) {
            callback->OnSendFinished(*want, result, std::string(), AAFwk::WantParams());
        };
    }
    // part belongs to the triggering context, while start.creatorId names the agent's creator; the
    // two may differ.
    return host->TriggerWantAgent(*part, start, std::move(finished));
}

}  // namespace WantAgent
}  // namespace Notification
}  // namespace QOVA
