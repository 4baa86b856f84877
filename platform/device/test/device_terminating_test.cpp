// Terminating by request code (what one ability started with that code,
// newest first) and by start id (only the last start of an ability).
#include "driven_device_support.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::ERR_INVALID_PARAMETER;
using AppExecFwk::ERR_NOT_RUNNING;
using Strings = std::vector<std::string>;

class TerminatingTest : public DrivenDeviceTest {
protected:
    // The instance numbers of the running abilities of that name.
    std::vector<uint64_t> Instances(const std::string &ability)
    {
        std::vector<uint64_t> ids;
        for (const auto &running : driver_.GetDevice().GetRunningAbilities()) {
            if (running.bundleName == page_ && running.abilityName == ability) {
                ids.push_back(running.instanceId);
            }
        }
        return ids;
    }

    // The instances whose "OnStop" step came, in the order they came.
    std::vector<uint64_t> Stopped(const std::string &ability) const
    {
        std::vector<uint64_t> ids;
        for (const auto &step : driver_.LifecycleSteps()) {
            if (step.abilityName == ability && step.callback == "OnStop") {
                ids.push_back(step.instanceId);
            }
        }
        return ids;
    }
};

TEST_F(TerminatingTest, ARequestCodeEndsWhatTheAbilityStartedWithIt)
{
    Start(page_, "PageA");
    uint64_t after = 0;
    for (const char *start : {"PageB 5", "PageB 6", "PageB 5", "LifecycleService 5"}) {
        Command("PageA", "start-code " + page_ + " " + start);
        after = Await("page:PageA:started 0", after);
        Idle();
    }
    auto starts = Requests("StartAbility");
    ASSERT_EQ(starts.size(), 5u);
    EXPECT_NE(starts[1].arguments.find(" requestCode=5"), std::string::npos) << starts[1].arguments;
    EXPECT_EQ(starts[0].arguments.find("requestCode"), std::string::npos) << "the driver's start has none";
    const auto pageBs = Instances("PageB");
    const auto services = Instances("LifecycleService");
    ASSERT_EQ(pageBs.size(), 3u);
    ASSERT_EQ(services.size(), 1u);

    struct Row {
        int code;
        ErrCode expected;
    };
    const Row rows[] = {{-1, ERR_INVALID_PARAMETER}, {7, ERR_NOT_RUNNING}, {5, ERR_OK}, {5, ERR_NOT_RUNNING}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        Command("PageA", "terminate-code " + std::to_string(row.code));
        after = Await("page:PageA:terminate-code " + std::to_string(row.expected), after);
        Idle();
        auto terminate = Requests("TerminateAbility").back();
        EXPECT_EQ(terminate.arguments, "requestCode=" + std::to_string(row.code));
        EXPECT_EQ(terminate.result, row.expected);
    }
    // What code 5 started, newest first; the page started with 6 stays.
    EXPECT_EQ(Stopped("LifecycleService"), services);
    EXPECT_EQ(Stopped("PageB"), (std::vector<uint64_t>{pageBs[2], pageBs[0]}));
    EXPECT_EQ(Instances("PageB"), (std::vector<uint64_t>{pageBs[1]}));
    // The answer and the stop it asked for come in either order.
    Command("PageA", "terminate-code 6");
    Await("page:PageA:terminate-code 0", after);
    Await("page:PageB:OnStop", after);
    Idle();
    EXPECT_TRUE(Instances("PageB").empty());
}

TEST_F(TerminatingTest, AStartIdEndsAnAbilityOnlyAtItsLastStart)
{
    // A page: 1 for the creating start, 2 for the new want of its second
    // start; a service: its OnCommand start ids 1 and 2.
    for (const char *ability : {"Singleton", "LifecycleService"}) {
        SCOPED_TRACE(ability);
        Start(page_, ability);
        Start(page_, ability);
        Command(ability, "terminate-result 1");
        uint64_t first = Await(std::string("page:") + ability + ":terminate-result 0");
        Command(ability, "terminate-result 0");
        uint64_t zero = Await(std::string("page:") + ability + ":terminate-result 0", first);
        Command(ability, "terminate-result 2");
        Await(std::string("page:") + ability + ":terminate-result 1", zero);
        Await(std::string("page:") + ability + ":OnStop", zero);
        Idle();
        EXPECT_TRUE(Instances(ability).empty());
        auto results = Requests("TerminateAbilityResult");
        ASSERT_GE(results.size(), 3u);
        EXPECT_EQ(results[results.size() - 3].arguments, "startId=1");
        EXPECT_EQ(results[results.size() - 3].result, ERR_INVALID_PARAMETER);
        EXPECT_EQ(results.back().result, ERR_OK);
    }
}

// Every end request claims what it ends: a second request for the same
// instance, in any form, finds nothing; a start still queued counts.
TEST_F(TerminatingTest, EveryFormOfEndRequestClaimsWhatItEnds)
{
    const std::string notRunning = std::to_string(ERR_NOT_RUNNING);
    Start(page_, "PageA");
    // Started and, at once, terminated by its code: the queued start counts.
    // PageB may stop before PageA's report of the terminate is published.
    const uint64_t start = driver_.LastSequence();
    Command("PageA", "start-code " + page_ + " PageB 5; terminate-code 5");
    uint64_t after = AwaitInOrder({"page:PageA:started 0", "page:PageA:terminate-code 0"});
    Await("page:PageB:OnStop", start);
    Idle();
    EXPECT_EQ(Steps(page_, "PageB").back(), "Destroyed");
    EXPECT_TRUE(Instances("PageB").empty());

    // Two requests by code at once: the second finds nothing left.
    Command("PageA", "start-code " + page_ + " PageB 6");
    after = Await("page:PageA:started 0", after);
    Idle();
    Command("PageA", "terminate-code 6; terminate-code 6");
    after = AwaitInOrder({"page:PageA:terminate-code 0", "page:PageA:terminate-code " + notRunning}, after);
    Idle();

    // By code after the driver's terminate, and the driver's after one by code.
    Command("PageA", "start-code " + page_ + " PageB 7");
    after = Await("page:PageA:started 0", after);
    Idle();
    ASSERT_EQ(driver_.TerminateAbility(page_, "PageB"), ERR_OK);
    Command("PageA", "terminate-code 7");
    after = Await("page:PageA:terminate-code " + notRunning, after);
    Idle();
    Command("PageA", "start-code " + page_ + " PageB 8");
    after = Await("page:PageA:started 0", after);
    Idle();
    Command("PageA", "terminate-code 8");
    after = Await("page:PageA:terminate-code 0", after);
    EXPECT_EQ(driver_.TerminateAbility(page_, "PageB"), ERR_NOT_RUNNING);
    Idle();
    EXPECT_TRUE(Instances("PageB").empty());
    EXPECT_EQ(Stopped("PageB").size(), 4u);

    // By start id: a second request, or one after TerminateAbility(), fails.
    for (const char *first : {"terminate-result 1", "terminate"}) {
        SCOPED_TRACE(first);
        Start(page_, "Singleton");
        const uint64_t before = driver_.LastSequence();
        Command("Singleton", std::string(first) + "; terminate-result 1");
        after = Await("page:Singleton:terminate-result 0", before);
        Await("page:Singleton:OnStop", before);
        Idle();
        EXPECT_TRUE(Instances("Singleton").empty());
        EXPECT_EQ(Requests("TerminateAbilityResult").back().result, ERR_NOT_RUNNING);
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
