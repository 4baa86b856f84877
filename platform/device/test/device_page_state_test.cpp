// Saving and restoring page state: the save before OnBackground of a page
// something comes over, the pages kept when their process ends, and their
// restore when they come to the front again. The test pages save their
// count of saves under "counter" and report what they restore (test_page.h).
#include <algorithm>
#include <functional>

#include "ability_manager.h"
#include "driven_device_support.h"
#include "sleep_clock.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::SleepClock;
using Strings = std::vector<std::string>;

class PageStateTest : public DrivenDeviceTest {
protected:
    // The newest record of the ability (kept ones included).
    RunningAbility Record(const std::string &bundle, const std::string &ability)
    {
        RunningAbility found;
        for (const auto &running : driver_.GetDevice().GetRunningAbilities()) {
            if (running.bundleName == bundle && running.abilityName == ability) {
                found = running;
            }
        }
        return found;
    }

    size_t Count(const std::string &data) const
    {
        auto events = driver_.Events();
        return static_cast<size_t>(std::count_if(events.begin(), events.end(),
            [&data](const RecordedEvent &e) { return e.name == "devicetest_report" && e.data == data; }));
    }

    static bool HomeInFront()
    {
        auto stacks = AppExecFwk::AbilityManager::GetInstance().GetAllStackInfo();
        return stacks.missionStackInfos.at(0).missionRecords.at(0).abilityRecordInfos.at(0).state ==
            AppExecFwk::ABILITY_STATE_ACTIVE;
    }

    // "bundle/ability state" of the application stack's records, front first.
    static Strings ApplicationStack()
    {
        Strings records;
        auto stacks = AppExecFwk::AbilityManager::GetInstance().GetAllStackInfo();
        for (const auto &mission : stacks.missionStackInfos.at(1).missionRecords) {
            for (const auto &record : mission.abilityRecordInfos) {
                records.push_back(record.bundleName + "/" + record.abilityName + " " + std::to_string(record.state));
            }
        }
        return records;
    }

    // P is the page bundle's PageA, kept after its process was killed with
    // the home screen in front; its start carries stateTag=p.
    void KeepP()
    {
        Start(page_, "PageA", {{"stateTag", "p"}});
        ASSERT_EQ(driver_.GoHome(), ERR_OK);
        Idle();
        ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
        Idle();
    }
};

TEST_F(PageStateTest, APageSomethingComesOverSavesItsStateJustBeforeOnBackground)
{
    struct Row {
        const char *name;
        std::function<ErrCode()> cover;
    };
    const Row rows[] = {
        {"a start over it", [this] { return driver_.StartAbility(twin_, "PageA"); }},
        {"a home start", [this] { return driver_.GoHome(); }},
        {"another mission moved to the top", [this] { return driver_.MoveMissionToTop(twin_, "PageA"); }},
    };
    // The twin's page is behind P for the third row.
    Start(twin_, "PageA");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Start(page_, "PageA");
        const size_t before = Steps(page_, "PageA").size();
        const size_t dispatched = Count("page:app:OnAbilitySaveState 1");
        ASSERT_EQ(row.cover(), ERR_OK);
        Idle();
        Strings steps = Steps(page_, "PageA");
        EXPECT_EQ(Strings(steps.begin() + static_cast<long>(before), steps.end()),
            (Strings{"OnInactive", "OnSaveAbilityState", "OnBackground"}));
        // One dispatch to the application, of the same map.
        EXPECT_EQ(Count("page:app:OnAbilitySaveState 1"), dispatched + 1);
        ASSERT_EQ(driver_.TerminateAbility(page_, "PageA"), ERR_OK);
        Idle();
    }
    // The state step leaves the state as it was.
    for (const auto &step : driver_.LifecycleSteps()) {
        if (step.callback == "OnSaveAbilityState") {
            EXPECT_EQ(step.state, AppExecFwk::ABILITY_STATE_INACTIVE);
        }
    }
}

TEST_F(PageStateTest, APageBeingTerminatedIsNotAskedToSave)
{
    Start(twin_, "PageA");
    Start(page_, "PageA");
    ASSERT_EQ(driver_.TerminateAbility(page_, "PageA"), ERR_OK);
    Idle();
    EXPECT_EQ(Steps(page_, "PageA"), (Strings{"Create", "Init", "OnStart", "OnActive", "OnInactive",
        "OnBackground", "OnStop", "Destroyed"}));
    // Nor one behind another page.
    ASSERT_EQ(driver_.TerminateAbility(twin_, "PageA"), ERR_OK);
    Idle();
    Strings twin = Steps(twin_, "PageA");
    EXPECT_EQ(std::count(twin.begin(), twin.end(), "OnSaveAbilityState"), 1) << "only when P came over it";
}

TEST_F(PageStateTest, AKeptPageIsRestoredWithItsLatestStateWhenItsMissionComesToTheTop)
{
    Start(page_, "PageA", {{"stateTag", "p"}});
    const RunningAbility first = Record(page_, "PageA");
    // Saved, back in front, saved again: the second map replaces the first.
    ASSERT_EQ(driver_.GoHome(), ERR_OK);
    Await("page:PageA:OnSaveAbilityState 1");
    ASSERT_EQ(driver_.MoveMissionToTop(page_, "PageA"), ERR_OK);
    ASSERT_EQ(driver_.GoHome(), ERR_OK);
    Await("page:PageA:OnSaveAbilityState 2");
    Idle();
    const size_t before = Steps(page_, "PageA").size();
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    Idle();

    // Kept: on the stack and in the mission lists, no instance; the home
    // screen stays in front.
    Strings steps = Steps(page_, "PageA");
    EXPECT_EQ(Strings(steps.begin() + static_cast<long>(before), steps.end()), (Strings{"Killed", "Destroyed"}));
    RunningAbility kept = Record(page_, "PageA");
    EXPECT_TRUE(kept.retained);
    EXPECT_EQ(kept.state, 0);
    EXPECT_EQ(kept.pid, 0);
    EXPECT_EQ(kept.missionId, first.missionId);
    EXPECT_EQ(ApplicationStack(), (Strings{page_ + "/PageA 0"}));
    auto missions = AppExecFwk::AbilityManager::GetInstance().QueryRunningAbilityMissionInfo(10);
    ASSERT_EQ(missions.size(), 1u);
    EXPECT_EQ(missions[0].id, first.missionId);
    EXPECT_TRUE(HomeInFront());
    EXPECT_TRUE(driver_.GetDevice().GetProcesses().empty());

    // Its mission to the top: a new instance in a new process, started with
    // the original start parameters and the latest saved state.
    const uint64_t moved = driver_.LastSequence();
    ASSERT_EQ(driver_.MoveMissionToTop(page_, "PageA"), ERR_OK);
    AwaitInOrder({"page:PageA:start stateTag=p", "page:PageA:OnRestoreAbilityState 2", "page:PageA:OnActive"},
        moved);
    Idle();
    const size_t killed = before + 2;
    steps = Steps(page_, "PageA");
    EXPECT_EQ(Strings(steps.begin() + static_cast<long>(killed), steps.end()),
        (Strings{"Create", "Init", "OnStart", "OnRestoreAbilityState", "OnActive"}));
    const RunningAbility restored = Record(page_, "PageA");
    EXPECT_FALSE(restored.retained);
    EXPECT_NE(restored.pid, first.pid);
    EXPECT_NE(restored.pid, 0);
    EXPECT_NE(restored.instanceId, first.instanceId);
    EXPECT_EQ(restored.missionId, first.missionId);
    EXPECT_EQ(restored.stackIndex, 0);
    EXPECT_EQ(driver_.GetDevice().GetRunningAbilities().size(), 1u);
    auto restores = Requests("RestoreAbility");
    ASSERT_EQ(restores.size(), 1u);
    EXPECT_EQ(restores[0].arguments, page_ + "/PageA");
    EXPECT_FALSE(HomeInFront());
    // The restored page counts on from its restored state; once in front its
    // map is gone, so a kill in front keeps nothing.
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    Idle();
    EXPECT_TRUE(driver_.GetDevice().GetRunningAbilities().empty());
}

TEST_F(PageStateTest, TheKeptPageOnTopIsRestoredAtOnceWhenThePageInFrontLeaves)
{
    // P saved behind Q of the same process; the process ends: Q leaves, P
    // comes back.
    Start(page_, "PageA");
    Start(page_, "PageB");
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    Await("page:PageA:OnRestoreAbilityState 1");
    Idle();
    EXPECT_EQ(Steps(page_, "PageB").back(), "Destroyed");
    EXPECT_EQ(ApplicationStack(), (Strings{page_ + "/PageA 2"}));
    EXPECT_EQ(Requests("RestoreAbility").size(), 1u);
}

TEST_F(PageStateTest, AKeptPageBehindAPageOfAnotherBundleIsRestoredWhenThatPageEnds)
{
    Start(page_, "PageA");
    Start(twin_, "PageA");
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    Idle();
    EXPECT_TRUE(Record(page_, "PageA").retained);
    EXPECT_TRUE(Requests("RestoreAbility").empty());
    ASSERT_EQ(driver_.TerminateAbility(twin_, "PageA"), ERR_OK);
    Await("page:PageA:OnRestoreAbilityState 1");
    Idle();
    EXPECT_EQ(Steps(twin_, "PageA").back(), "Destroyed");
    EXPECT_FALSE(Record(page_, "PageA").retained);
    EXPECT_EQ(Steps(page_, "PageA").back(), "OnActive");
}

TEST_F(PageStateTest, StartsNeverReachAKeptPage)
{
    Start(page_, "Singleton");
    ASSERT_EQ(driver_.GoHome(), ERR_OK);
    Idle();
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    Idle();
    const uint64_t keptId = Record(page_, "Singleton").instanceId;
    Start(page_, "Singleton");
    auto running = driver_.GetDevice().GetRunningAbilities();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].instanceId, keptId);
    EXPECT_TRUE(running[0].retained);
    EXPECT_EQ(running[0].stackIndex, 1);
    EXPECT_FALSE(running[1].retained);
    EXPECT_EQ(running[1].stackIndex, 0);
    EXPECT_NE(running[1].missionId, running[0].missionId);
    EXPECT_TRUE(Requests("RestoreAbility").empty());
}

TEST_F(PageStateTest, ASaveInProgressWhenItsProcessEndsFinishesAndKeepsNothing)
{
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    Start(page_, "PageA", {{"sleepInSave", "1"}});
    ASSERT_EQ(driver_.GoHome(), ERR_OK);
    Await("page:PageA:saving");
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    ASSERT_TRUE(driver_.WaitForStep({page_, "PageA", "Killed"}, DEADLINE));
    SleepClock::Release();
    // The save returns; no OnBackground, nothing kept, the home screen in
    // front.
    Await("page:PageA:OnSaveAbilityState 1");
    Idle();
    EXPECT_EQ(Steps(page_, "PageA"), (Strings{"Create", "Init", "OnStart", "OnActive", "OnInactive", "Killed",
        "Destroyed"}));
    EXPECT_EQ(Count("page:PageA:OnBackground"), 0u);
    EXPECT_TRUE(driver_.GetDevice().GetRunningAbilities().empty());
    EXPECT_TRUE(HomeInFront());
    const auto taken = SleepClock::Taken();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].length, std::chrono::seconds(12));
}

TEST_F(PageStateTest, ARestoreWhoseCreationFailsRemovesTheRecord)
{
    struct Row {
        const char *name;
        bool pageBelow;  // the twin's page behind P
    };
    const Row rows[] = {{"the page below comes forward", true}, {"the home screen stays", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.pageBelow) {
            Start(twin_, "PageA");
        }
        KeepP();
        ASSERT_TRUE(driver_.PutFile("/devicetest/refuse-create/PageA", ""));
        const size_t twinSteps = Steps(twin_, "PageA").size();
        ASSERT_EQ(driver_.MoveMissionToTop(page_, "PageA"), ERR_OK);
        Idle();
        EXPECT_EQ(Steps(page_, "PageA").back(), "CreateFailed");
        EXPECT_EQ(Record(page_, "PageA").instanceId, 0u) << "the record is gone";
        if (row.pageBelow) {
            Strings twin = Steps(twin_, "PageA");
            EXPECT_EQ(Strings(twin.begin() + static_cast<long>(twinSteps), twin.end()),
                (Strings{"OnForeground", "OnActive"}));
            EXPECT_FALSE(HomeInFront());
            ASSERT_EQ(driver_.TerminateAbility(twin_, "PageA"), ERR_OK);
        } else {
            EXPECT_TRUE(HomeInFront());
        }
        ASSERT_TRUE(driver_.RemoveFile("/devicetest/refuse-create/PageA"));
        Idle();
    }
}

TEST_F(PageStateTest, AKeptPageGoesWithTheEndOfItsMission)
{
    // P starts the twin's page into its mission, then P's process ends.
    Start(page_, "PageA");
    Command("PageA", "start " + twin_ + " PageA");
    Await("twin:PageA:OnActive");
    Idle();
    ASSERT_EQ(driver_.KillProcess(page_), ERR_OK);
    Idle();
    ASSERT_TRUE(Record(page_, "PageA").retained);
    Command("PageA", "remove-mission");
    ASSERT_TRUE(driver_.WaitForStep({twin_, "PageA", "Destroyed"}, DEADLINE));
    Idle();
    EXPECT_TRUE(driver_.GetDevice().GetRunningAbilities().empty());
    EXPECT_TRUE(Requests("RestoreAbility").empty());
    EXPECT_TRUE(HomeInFront());
}

TEST_F(PageStateTest, TheDriversTerminateOfAKeptPageRemovesIt)
{
    KeepP();
    const size_t steps = driver_.LifecycleSteps().size();
    ASSERT_EQ(driver_.TerminateAbility(page_, "PageA"), ERR_OK);
    Idle();
    EXPECT_TRUE(driver_.GetDevice().GetRunningAbilities().empty());
    EXPECT_EQ(driver_.LifecycleSteps().size(), steps);
    EXPECT_EQ(Requests("TerminateAbility").back().result, ERR_OK);
    EXPECT_EQ(driver_.TerminateAbility(page_, "PageA"), AppExecFwk::ERR_NOT_RUNNING);
    EXPECT_EQ(driver_.MoveMissionToTop(page_, "PageA"), AppExecFwk::ERR_ABILITY_NOT_FOUND);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
