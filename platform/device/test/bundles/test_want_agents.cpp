/*
 * Builds want agents from a text command, triggers them and reports each outcome under the page's
 * prefix. RunWantAgentCommand picks the case by its first word; InfoOf turns the remaining words
 * into a description, and two local lambdas report whether an agent was made and what the trigger
 * returned. The trigger's return value and the completion callback are separate reports, the
 * second published by the callback object itself. That object carries its own copy of the prefix,
 * so it does not depend on the command still running.
 */
#include "test_want_agents.h"

#include <cstdlib>
#include <vector>

#include "event_runner.h"
#include "test_page.h"
#include "want_agent_helper.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
using Notification::WantAgent::CompletedCallback;
using Notification::WantAgent::TriggerInfo;
using Notification::WantAgent::WantAgentConstant;
using Notification::WantAgent::WantAgentHelper;
using Notification::WantAgent::WantAgentInfo;

constexpr int AGENT_FLAGS = 3;

class TestCompletion : public CompletedCallback {
public:
    explicit TestCompletion(const std::string &prefix) : prefix_(prefix) {}
    // Runs when the last shared owner lets go, so this report shows that nobody holds the callback
    // any longer.
    ~TestCompletion() override { PublishReport(0, prefix_ + "CompletionGone"); }

    void OnSendFinished(const AAFwk::Want &, int resultCode, const std::string &, const AAFwk::WantParams &) override
    {
        // Looked up inside the callback, so it names the runner of the thread that delivers the
        // result, not of the one that triggered.
        auto runner = EventRunner::Current();
        PublishReport(resultCode, prefix_ + "SendFinished " + std::to_string(resultCode) + " " +
            (runner ? runner->GetName() : std::string("(no runner)")));
    }

private:
    const std::string prefix_;
};

// The description of "T B A [KEY=VALUE ...]" (words from index 1 on).
WantAgentInfo InfoOf(const std::vector<std::string> &words)
{
    auto want = std::make_shared<AAFwk::Want>();
    // Missing words become empty names instead of an index past the end, so a bare "agent" still
    // yields a description.
    want->SetElementName(words.size() > 2 ? words[2] : "", words.size() > 3 ? words[3] : "");
    for (size_t i = 4; i < words.size(); ++i) {
        // The first '=' splits: "k=a=b" gives key "k" and value "a=b". A word without '=' is
        // skipped.
        size_t eq = words[i].find('=');
        if (eq != std::string::npos) {
            want->SetParam(words[i].substr(0, eq), words[i].substr(eq + 1));
        }
    }
    // The number is cast without a range check, so a test can pass a type outside the enumeration;
    // a missing or non-numeric word gives 0.
    auto type = static_cast<WantAgentConstant::OperationType>(words.size() > 1 ? std::atoi(words[1].c_str()) : 0);
    return WantAgentInfo(0, type, static_cast<WantAgentConstant::Flags>(AGENT_FLAGS), {want}, nullptr);
}

}  // namespace

bool RunWantAgentCommand(TestPage &page, const std::string &command)
{
    const auto words = CommandWords(command);
    if (words.empty()) {
        return false;
    }
    const std::string &verb = words[0];
    const std::string prefix = std::string(TEST_BUNDLE_WORD) + ":" + page.GetAbilityName() + ":";
    // Capturing by reference is enough because the lambda is called only while this command runs.
    auto trigger = [&page, &prefix](const std::shared_ptr<Context> &context,
                       const std::shared_ptr<Notification::WantAgent::WantAgent> &agent, bool withCallback) {
        std::shared_ptr<CompletedCallback> callback;
        if (withCallback) {
            // A new object for each trigger, so "agent-twice" has two callbacks, each with its own
            // "CompletionGone".
            callback = std::make_shared<TestCompletion>(prefix);
        }
        page.Report("trigger " + std::to_string(WantAgentHelper::TriggerWantAgent(context, agent, callback,
            TriggerInfo())));
    };
    auto made = [&page](const std::shared_ptr<Notification::WantAgent::WantAgent> &agent) {
        page.Report(agent ? "agent made" : "agent none");
        return agent != nullptr;
    };
    if (verb == "agent" || verb == "agent-twice" || verb == "agent-no-callback") {
        auto context = page.GetContext();
        auto agent = WantAgentHelper::GetWantAgent(context, InfoOf(words));
        if (made(agent)) {
            trigger(context, agent, verb != "agent-no-callback");
            if (verb == "agent-twice") {
                trigger(context, agent, true);
            }
        }
    } else if (verb == "agent-empty" || verb == "agent-null-want") {
        // The two verbs differ in this list alone: no element for "agent-empty", one null element
        // for "agent-null-want".
        std::vector<std::shared_ptr<AAFwk::Want>> wants;
        if (verb == "agent-null-want") {
            wants.push_back(nullptr);
        }
        made(WantAgentHelper::GetWantAgent(page.GetContext(), WantAgentInfo(0,
            WantAgentConstant::OperationType::START_ABILITY, static_cast<WantAgentConstant::Flags>(AGENT_FLAGS),
            wants, nullptr)));
    } else if (verb == "agent-unattached") {
        // Constructed here without Init, and gone at the end of this branch.
        TestPage unattached;
        made(WantAgentHelper::GetWantAgent(unattached.GetContext(), InfoOf(words)));
    } else if (verb == "trigger-null-agent") {
        trigger(page.GetContext(), nullptr, true);
    } else if (verb == "trigger-null-context") {
        // The agent is made with the page's real context, so the trigger is the one step that sees
        // an empty context.
        auto agent = WantAgentHelper::GetWantAgent(page.GetContext(), InfoOf(words));
        if (made(agent)) {
            trigger(nullptr, agent, true);
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace AppExecFwk
}  // namespace QOVA
