// Want agents, made and triggered by the twin bundle's PageA for abilities
// of the page bundle (test_want_agents.h): the starts on the creator's
// behalf, the completion on the creator's "<bundle>:ipc" runner, the
// journal, and every refusal.
#include <algorithm>
#include <thread>

#include "driven_device_support.h"
#include "sleep_clock.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::ERR_ABILITY_NOT_FOUND;
using AppExecFwk::ERR_INVALID_PARAMETER;
using AppExecFwk::ERR_NOT_RUNNING;
using AppExecFwk::ERR_PERMISSION_DENIED;
using AppExecFwk::ERR_REFUSED;
using AppExecFwk::ERR_WRONG_ABILITY_TYPE;
using AppExecFwk::SleepClock;
using Strings = std::vector<std::string>;

const std::string TWIN_IPC = "com.qova.devicetest.twin:ipc";

class WantAgentsTest : public DrivenDeviceTest {
protected:
    // The base installs the bundles, so it has to run first; PageA must then be running before a
    // test can send it commands.
    void SetUp() override
    {
        DrivenDeviceTest::SetUp();
        Start(twin_, "PageA");
    }

    // The twin's PageA runs the want-agent command on a page bundle target.
    void Agent(const std::string &verb, int type, const std::string &ability, const std::string &extra = "")
    {
        Command("PageA", verb + " " + std::to_string(type) + " " + page_ + " " + ability +
            (extra.empty() ? "" : " " + extra));
    }

    // The report names the result and the runner, so waiting for this exact text checks both at
    // once: a completion on another thread would not match.
    std::string Finished(ErrCode result) const
    {
        return "twin:PageA:SendFinished " + std::to_string(result) + " " + TWIN_IPC;
    }

    // The number of twin reports starting with `prefix` so far.
    size_t ReportsStarting(const std::string &prefix) const
    {
        // The prefix itself names the bundle, so reports of the page bundle can be counted as
        // well. A report shorter than the prefix compares unequal.
        auto events = driver_.Events();
        return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&prefix](const RecordedEvent &e) {
            return e.name == "devicetest_report" && e.data.compare(0, prefix.size(), prefix) == 0;
        }));
    }

    // The index of the first step (bundle, ability, callback), or the count
    // of steps when there is none.
    size_t StepIndex(const std::string &bundle, const std::string &ability, const std::string &callback) const
    {
        // A missing step gives an index larger than that of any real step. On the left of a
        // less-than check it therefore fails the test, but on the right it would pass, so there
        // the step's presence needs a check of its own.
        auto steps = driver_.LifecycleSteps();
        for (size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].bundleName == bundle && steps[i].abilityName == ability && steps[i].callback == callback) {
                return i;
            }
        }
        return steps.size();
    }
};

TEST_F(WantAgentsTest, APageAgentStartsThePageAsItsCreatorWouldAndCompletesOnTheCreatorsRunner)
{
    Agent("agent", 1, "PageB");
    AwaitInOrder({"twin:PageA:agent made", "twin:PageA:trigger 0"});
    // Waits on the driver directly, not through Await, because the whole record is needed: its
    // stepsBefore is compared with a step index below.
    auto finished = driver_.WaitForEvent({"devicetest_report", Finished(ERR_OK), {}}, DEADLINE);
    ASSERT_TRUE(finished);
    Idle();
    // A start by the driver shows no OnSetCaller; its presence here shows that the agent's start
    // carried a caller.
    EXPECT_EQ(Steps(page_, "PageB"), (Strings{"Create", "Init", "OnSetCaller", "OnStart", "OnActive"}));
    Strings creator = Steps(twin_, "PageA");
    EXPECT_EQ(Strings(creator.end() - 3, creator.end()),
        (Strings{"OnInactive", "OnSaveAbilityState", "OnBackground"}));
    // The completion comes after the covered page's OnBackground.
    EXPECT_LT(StepIndex(twin_, "PageA", "OnBackground"), finished->stepsBefore);

    // Keeps the journal's order and drops what was not asked for by the twin, such as the driver's
    // own start of PageA. Each text holds request, ability and result, so the comparison covers
    // the sequence and the creator's name together.
    Strings order;
    for (const auto &entry : driver_.Journal()) {
        for (const char *request : {"GetWantAgent", "TriggerWantAgent", "StartAbility", "SendFinished"}) {
            if (entry.request == request && entry.bundleName == twin_) {
                order.push_back(entry.request + " " + entry.abilityName + " " + std::to_string(entry.result));
            }
        }
    }
    EXPECT_EQ(order, (Strings{"GetWantAgent PageA 0", "TriggerWantAgent PageA 0", "StartAbility PageA 0",
        "SendFinished PageA 0"}));
    auto made = Requests("GetWantAgent").back();
    EXPECT_NE(made.arguments.find(page_ + ";ability=PageB"), std::string::npos) << made.arguments;
    EXPECT_NE(made.arguments.find(" operationType=1 requestCode=0 flags=3"), std::string::npos) << made.arguments;
    EXPECT_EQ(Requests("SendFinished").back().arguments, page_ + "/PageB result=0");
    // The page joined its creator's mission; the callback was released.
    auto running = driver_.GetDevice().GetRunningAbilities();
    // Both pages are expected to be still running, the creator in the background; equal mission
    // ids show that PageB was put on top of PageA and not into a mission of its own.
    EXPECT_EQ(running.at(0).missionId, running.at(1).missionId);
    Await("twin:PageA:CompletionGone");
}

TEST_F(WantAgentsTest, ServiceAgentsStartTheServiceAndEachTriggerIsOneCommand)
{
    Agent("agent", 3, "LifecycleService");
    AwaitInOrder({"page:LifecycleService:OnStart", "page:LifecycleService:OnCommand1", Finished(ERR_OK)});
    Idle();
    // A second agent for it.
    uint64_t sent = driver_.LastSequence();
    Agent("agent", 3, "LifecycleService");
    // The inner wait runs first and gives the lower bound for the outer one. The completion text
    // is the same as the first agent's, so without that bound the old report would match.
    Await(Finished(ERR_OK), Await("page:LifecycleService:OnCommand2", sent));
    Idle();
    // One agent triggered twice: two starts, two completions.
    sent = driver_.LastSequence();
    Agent("agent-twice", 1, "PageB");
    // Each report must come after the one before, so the same text twice demands two separate
    // reports.
    AwaitInOrder({"twin:PageA:trigger 0", "twin:PageA:trigger 0"}, sent);
    Idle();
    // The four completions are one for each of the two service agents and two for the agent
    // triggered twice. That last agent was made once, hence three GetWantAgent entries against
    // four triggers.
    EXPECT_EQ(ReportsStarting(Finished(ERR_OK)), 4u);
    EXPECT_EQ(ReportsStarting("page:PageB:OnStart"), 2u);
    EXPECT_EQ(Requests("GetWantAgent").size(), 3u);
    EXPECT_EQ(Requests("TriggerWantAgent").size(), 4u);
}

TEST_F(WantAgentsTest, NoAgentIsMadeOfWhatTheDeviceCannotTrigger)
{
    // Here refuse switches the device's refusal of agents on for the row, and journaled says
    // whether the attempt reaches the journal; expected is compared only when it does.
    struct Row {
        const char *name;
        std::string command;
        bool refuse;
        bool journaled;
        ErrCode expected;
    };
    const std::string target = " " + page_ + " PageB";
    const Row rows[] = {
        {"unknown type", "agent 0" + target, false, true, ERR_INVALID_PARAMETER},
        {"several abilities", "agent 2" + target, false, true, ERR_INVALID_PARAMETER},
        {"common event", "agent 4" + target, false, true, ERR_INVALID_PARAMETER},
        {"no want", "agent-empty", false, true, ERR_INVALID_PARAMETER},
        {"null first want", "agent-null-want", false, true, ERR_INVALID_PARAMETER},
        {"object the platform did not start", "agent-unattached 1" + target, false, false, ERR_OK},
        {"refused", "agent 1" + target, true, true, ERR_REFUSED},
    };
    uint64_t after = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Set on every row, to false as well, so that a refusal does not carry over from one row
        // to the next.
        driver_.GetDevice().SetRefusal(Refusal::WANT_AGENT, row.refuse);
        // Counting before the command lets the check below demand exactly one new entry, or none
        // for the object that the platform did not start.
        const size_t journaled = Requests("GetWantAgent").size();
        Command("PageA", row.command);
        after = Await("twin:PageA:agent none", after);
        Idle();
        auto entries = Requests("GetWantAgent");
        ASSERT_EQ(entries.size(), journaled + (row.journaled ? 1 : 0));
        if (row.journaled) {
            EXPECT_EQ(entries.back().result, row.expected);
            EXPECT_EQ(entries.back().abilityName, "PageA");
        }
    }
    EXPECT_TRUE(Steps(page_, "PageB").empty());
    EXPECT_TRUE(Requests("TriggerWantAgent").empty());
}

TEST_F(WantAgentsTest, ATriggerRefusedAtTheCheckStartsNothingAndNeverCalls)
{
    struct Row {
        const char *name;
        int type;
        std::string ability;
        Refusal refusal;
        bool refuse;
        ErrCode expected;
    };
    const Row rows[] = {
        {"service agent, page target", 3, "PageB", Refusal::START_ABILITY, false, ERR_WRONG_ABILITY_TYPE},
        {"service agent, data target", 3, "DataTarget", Refusal::START_ABILITY, false, ERR_WRONG_ABILITY_TYPE},
        {"unknown ability", 1, "Nope", Refusal::START_ABILITY, false, ERR_ABILITY_NOT_FOUND},
        {"invisible target of another bundle", 1, "HiddenPage", Refusal::START_ABILITY, false,
            ERR_PERMISSION_DENIED},
        {"invisible service of another bundle", 3, "HiddenService", Refusal::START_ABILITY, false,
            ERR_PERMISSION_DENIED},
        {"starts refused", 1, "PageB", Refusal::START_ABILITY, true, ERR_REFUSED},
    };
    uint64_t after = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        driver_.GetDevice().SetRefusal(row.refusal, row.refuse);
        Agent("agent", row.type, row.ability);
        // The trigger's own answer carries the error here, in contrast to a target that fails
        // later, where the error arrives with the completion.
        after = Await("twin:PageA:trigger " + std::to_string(row.expected), after);
        // Released uncalled.
        after = Await("twin:PageA:CompletionGone", after);
        Idle();
        EXPECT_EQ(Requests("TriggerWantAgent").back().result, row.expected);
    }
    EXPECT_EQ(ReportsStarting("twin:PageA:SendFinished"), 0u);
    // These checks cover all rows together: the single entry comes from SetUp, so no refused
    // trigger got as far as a start request.
    EXPECT_EQ(Requests("StartAbility").size(), 1u) << "only the driver's start of the creator";
    EXPECT_TRUE(Steps(page_, "PageB").empty());
}

// Here the target exists and the failure shows up only while it is being created, so the creator
// learns of it through the completion.
TEST_F(WantAgentsTest, ACreationThatFailsCompletesWithNotRunning)
{
    Agent("agent", 1, "NullAbility");
    uint64_t after = Await(Finished(ERR_NOT_RUNNING));
    Agent("agent", 3, "NullService");
    // The expected text equals the one for the page agent, so the search starts after that report.
    Await(Finished(ERR_NOT_RUNNING), after);
    Idle();
    EXPECT_EQ(Steps(page_, "NullAbility"), (Strings{"CreateFailed"}));
    EXPECT_EQ(Steps(page_, "NullService"), (Strings{"CreateFailed"}));
    EXPECT_EQ(Requests("SendFinished").back().arguments, page_ + "/NullService result=" +
        std::to_string(ERR_NOT_RUNNING));
}

TEST_F(WantAgentsTest, EmptyArgumentsAndANullCallback)
{
    Command("PageA", "trigger-null-agent");
    uint64_t after = Await("twin:PageA:trigger " + std::to_string(ERR_INVALID_PARAMETER));
    Agent("trigger-null-context", 1, "PageB");
    // Both empty arguments give the same answer; the bound makes this wait find the second one.
    after = Await("twin:PageA:trigger " + std::to_string(ERR_INVALID_PARAMETER), after);
    Idle();
    // Neither call leaves a journal entry, unlike a trigger that is refused at the check.
    EXPECT_TRUE(Requests("TriggerWantAgent").empty());
    EXPECT_TRUE(Steps(page_, "PageB").empty());

    // No callback: the start happens, nothing is called.
    Agent("agent-no-callback", 1, "PageB");
    Await("page:PageB:OnActive", after);
    Idle();
    // Absence is meaningful only because the device was idle first; a completion still on its way
    // would otherwise be missed.
    EXPECT_EQ(ReportsStarting("twin:PageA:SendFinished"), 0u);
    EXPECT_TRUE(Requests("SendFinished").empty());
}

TEST_F(WantAgentsTest, TheCompletionRunsAfterTheCreatorStoppedWhileItsProcessLives)
{
    // The creator's main thread is held, so its terminate and the agent's
    // start wait in the queue, the terminate first; the target's main
    // thread is held one sleep longer, so the creator stops first.
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    // The service gives the page bundle a running ability that can be told to hold that process's
    // main thread before PageB is started in it.
    Start(page_, "LifecycleService");
    Command("PageA", "busy-main 1");
    Await("twin:PageA:main busy");
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    Command("PageA", "terminate; agent 1 " + page_ + " PageB");
    // This answer arrives while PageA's main thread is still held, so both commands have been
    // issued before either can take effect there.
    Await("twin:PageA:trigger 0");
    Command("LifecycleService", "busy-main 2");
    Await("page:LifecycleService:main busy");
    ASSERT_TRUE(SleepClock::WaitForSleepers(2, DEADLINE));
    // Lets both held sleeps go: the creator's only one and the target's first of two. The creator
    // can now stop while the target goes on to its second sleep.
    SleepClock::Release();
    ASSERT_TRUE(driver_.WaitForStep({twin_, "PageA", "OnStop"}, DEADLINE));
    // The target's second sleep has begun (three sleeps taken): it is held.
    const auto end = std::chrono::steady_clock::now() + DEADLINE;
    // Waiting for one sleeper would not be enough, since that could still be an earlier sleep. The
    // count of sleeps taken, 1 for the creator and 2 for the target, proves that the second one
    // has begun.
    while (SleepClock::Taken().size() < 3 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(SleepClock::Taken().size(), 3u);
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    SleepClock::Release();
    auto finished = driver_.WaitForEvent({"devicetest_report", Finished(ERR_OK), {}}, DEADLINE);
    ASSERT_TRUE(finished);
    Idle();
    // This order is the point of the gating: PageB is created after its creator has stopped, and
    // the completion still reaches the creator's process.
    EXPECT_LT(StepIndex(twin_, "PageA", "OnStop"), StepIndex(page_, "PageB", "Create"));
    EXPECT_EQ(Steps(page_, "PageB").back(), "OnActive");
    EXPECT_EQ(Requests("SendFinished").back().abilityName, "PageA");
}

TEST_F(WantAgentsTest, TheCompletionGoesWithTheCreatorsProcess)
{
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    // PageB sleeps in its activation, so its start is still unfinished, and its completion unsent,
    // when the creator's process is killed.
    Agent("agent", 1, "PageB", "sleepInActive=1");
    Await("page:PageB:OnActive");
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    ASSERT_EQ(driver_.KillProcess(twin_), ERR_OK);
    // Only now can the start finish, at a time when the process that should receive the completion
    // is gone.
    SleepClock::Release();
    // The callback object is released without a call.
    Await("twin:PageA:CompletionGone");
    Idle();
    EXPECT_EQ(ReportsStarting("twin:PageA:SendFinished"), 0u);
    EXPECT_TRUE(Requests("SendFinished").empty());
    EXPECT_EQ(Steps(page_, "PageB").back(), "OnActive");
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
