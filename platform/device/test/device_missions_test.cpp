// The ability manager's view of the device: the home screen, the running
// processes with their states, the mission stacks, the recent and running
// missions, moving a mission to the top and clearing application data.
#include <algorithm>
#include <climits>

#include "ability_manager.h"
#include "common_event_manager.h"
#include "device_test_support.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::AbilityManager;
using AppExecFwk::AppProcessState;
using Strings = std::vector<std::string>;

// Checks the ability manager's answers against a device that the tests drive through device_.
// Pages are started with Start and told what to do by common events sent with Command, which
// returns once the awaited reports are in and the device is idle, so what is read next has
// settled. Processes and Stack reduce the manager's answers to plain values that one EXPECT_EQ can
// compare, while MissionOf asks device_ for the mission ids to compare with. Tests that look at
// lifecycle steps or the journal rely on both growing in order and often count them before acting.
class DeviceMissionsTest : public DeviceTest {
protected:
    // Sends a command to the test pages of that name and waits for the
    // report of each page that has it (a page of each bundle running
    // answers), then for the requests they made.
    void Command(const std::string &ability, const std::string &command, const Strings &reports)
    {
        // Only the ability name goes into the action, as in devicetest_request_PageA, so a command
        // cannot be aimed at one of two bundles that both run a PageA.
        AAFwk::Want want;
        want.SetAction(std::string("devicetest_request_") + ability);
        EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, 0, command));
        for (const auto &report : reports) {
            // A failed ASSERT leaves only this helper, not the test that called it; the streamed
            // report text tells which wait ran out.
            ASSERT_TRUE(WaitFor([&] { return !Reports(report).empty(); })) << report;
        }
        ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    }
    void Command(const std::string &ability, const std::string &command, const std::string &report)
    {
        Command(ability, command, Strings{report});
    }

    // The pairs keep the manager's order, which the tests rely on: the launcher is expected at
    // index 0 and the bundles' processes after it. Pids are left out, so a test that compares them
    // asks the manager itself.
    static std::vector<std::pair<std::string, AppProcessState>> Processes()
    {
        std::vector<std::pair<std::string, AppProcessState>> result;
        for (const auto &process : AbilityManager::GetInstance().GetAllRunningProcesses()) {
            result.emplace_back(process.processName, process.state);
        }
        return result;
    }

    // "bundle/ability" of every ability record of one stack, missions
    // joined by "|".
    static std::string Stack(int id)
    {
        // An id without a stack and a stack without missions both give "", so a test that must
        // tell them apart has to check the stack ids as well.
        std::string text;
        for (const auto &stack : AbilityManager::GetInstance().GetAllStackInfo().missionStackInfos) {
            if (stack.id != id) {
                continue;
            }
            for (const auto &mission : stack.missionRecords) {
                // The separator goes in front of every mission but the first, and the comma below
                // in front of every record but the first. Two missions, one with record a and one
                // with b over c, give "a|b,c".
                text += text.empty() ? "" : "|";
                for (size_t i = 0; i < mission.abilityRecordInfos.size(); ++i) {
                    const auto &record = mission.abilityRecordInfos[i];
                    text += (i ? "," : "") + record.bundleName + "/" + record.abilityName;
                }
            }
        }
        return text;
    }

    // Takes the first running ability that matches both names, or -1 when there is none, which
    // lets a test poll until the id is above 0.
    int MissionOf(const std::string &bundle, const std::string &ability) const
    {
        for (const auto &running : device_.GetRunningAbilities()) {
            if (running.bundleName == bundle && running.abilityName == ability) {
                return running.missionId;
            }
        }
        return -1;
    }

    // Held as std::string so that expected texts can be built with +, as in page_ + "/PageA".
    const std::string page_ = PAGE_BUNDLE;
    const std::string twin_ = TWIN_BUNDLE;
    const std::string launcher_ = "com.qova.launcher";
};

TEST_F(DeviceMissionsTest, AFreshDeviceShowsOnlyTheHomeScreen)
{
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments, and decltype gives the list the type that Processes returns.
    EXPECT_EQ(Processes(), (decltype(Processes()){{launcher_, AppProcessState::APP_STATE_FOREGROUND}}));
    auto stacks = AbilityManager::GetInstance().GetAllStackInfo().missionStackInfos;
    // Has to be an ASSERT: with fewer stacks the indexing below would read past the end.
    ASSERT_EQ(stacks.size(), 2u);
    EXPECT_EQ(stacks[0].id, 0);
    EXPECT_EQ(stacks[1].id, 1);
    EXPECT_EQ(Stack(0), launcher_ + "/com.qova.launcher.MainAbility");
    EXPECT_EQ(Stack(1), "");
    // The home screen sits on stack 0 but is not counted as a mission by either query, so both
    // lists are empty here.
    EXPECT_TRUE(AbilityManager::GetInstance().QueryRecentAbilityMissionInfo(3, 1).empty());
    EXPECT_TRUE(AbilityManager::GetInstance().QueryRunningAbilityMissionInfo(3).empty());
}

TEST_F(DeviceMissionsTest, APageInFrontMakesItsProcessForegroundAndTheLauncherBackground)
{
    Start(PAGE_BUNDLE, "PageA");
    EXPECT_EQ(Processes(), (decltype(Processes()){{launcher_, AppProcessState::APP_STATE_BACKGROUND},
        {page_, AppProcessState::APP_STATE_FOREGROUND}}));
    auto processes = AbilityManager::GetInstance().GetAllRunningProcesses();
    // The manager lists the launcher's process and device_ does not, so the page's process is at
    // index 1 in one list and at index 0 in the other.
    EXPECT_EQ(processes.at(1).pid, device_.GetProcesses().at(0).pid);
    EXPECT_NE(processes.at(0).pid, processes.at(1).pid);
    // A second bundle in front sends the first to the background; a process
    // with only a service is ready.
    Start(TWIN_BUNDLE, "PageA");
    // This ends the page bundle's only page, so the state expected for its process rests on the
    // service started next.
    ASSERT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageA"), ERR_OK);
    Start(PAGE_BUNDLE, "LifecycleService");
    EXPECT_EQ(Processes(), (decltype(Processes()){{launcher_, AppProcessState::APP_STATE_BACKGROUND},
        {page_, AppProcessState::APP_STATE_READY}, {twin_, AppProcessState::APP_STATE_FOREGROUND}}));
}

TEST_F(DeviceMissionsTest, PagesStartedByAPageJoinItsMissionOthersStartTheirOwn)
{
    Start(PAGE_BUNDLE, "Starter");  // starts PageB from its OnActive
    // Starter makes this start itself, so the test polls for PageB's mission instead of taking it
    // as done when Start returns.
    ASSERT_TRUE(WaitFor([&] { return MissionOf(page_, "PageB") > 0; }));
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_EQ(Stack(1), page_ + "/PageB," + page_ + "/Starter");
    Start(TWIN_BUNDLE, "PageA");
    // Both levels are listed front first: the twin's mission, started last, comes before the older
    // one, and inside that one PageB lies over Starter.
    EXPECT_EQ(Stack(1), twin_ + "/PageA|" + page_ + "/PageB," + page_ + "/Starter");
    // Two missing abilities would compare equal too, as -1 and -1; the wait for PageB above rules
    // that out.
    EXPECT_EQ(MissionOf(page_, "Starter"), MissionOf(page_, "PageB"));
    EXPECT_NE(MissionOf(twin_, "PageA"), MissionOf(page_, "PageB"));

    auto missions = AbilityManager::GetInstance().QueryRunningAbilityMissionInfo(3);
    ASSERT_EQ(missions.size(), 2u);
    EXPECT_EQ(missions[0].id, MissionOf(twin_, "PageA"));
    EXPECT_EQ(missions[0].abilityCount, 1);
    EXPECT_EQ(missions[1].id, MissionOf(page_, "Starter"));
    EXPECT_EQ(missions[1].abilityCount, 2);
    // The base is the page that opened the mission and the top is the one now over it, so the two
    // differ as soon as a mission holds a second page.
    EXPECT_EQ(missions[1].baseAbility.GetAbilityName(), "Starter");
    EXPECT_EQ(missions[1].topAbility.GetAbilityName(), "PageB");
    EXPECT_EQ(missions[1].baseAbility.GetBundleName(), page_);
    // The ability records carry the abilities' states, top first.
    auto stacks = AbilityManager::GetInstance().GetAllStackInfo().missionStackInfos;
    // Stack 1 holds the pages and mission 1 is the one behind the twin's. The reference points
    // into stacks, which therefore has to stay a named local.
    const auto &records = stacks.at(1).missionRecords.at(1).abilityRecordInfos;
    ASSERT_EQ(records.size(), 2u);
    // PageB is on top of its own mission but covered by the twin's page, hence background and not
    // active.
    EXPECT_EQ(records[0].state, AppExecFwk::ABILITY_STATE_BACKGROUND);
    EXPECT_EQ(records[0].elementUri, "/" + page_ + "/PageB");
}

TEST_F(DeviceMissionsTest, MissionQueriesTakeTheirBoundsAndFlags)
{
    Start(PAGE_BUNDLE, "PageA");
    struct Row {
        int numMax;
        int flags;
        size_t recent;
    };
    // One page is running, so a query that is accepted finds one mission however large the bound,
    // up to INT_MAX. A bound of 0 or less gives nothing, and neither do the flags in the table
    // other than 1 and 2.
    for (const Row &row : std::vector<Row>{{3, 1, 1}, {3, 2, 1}, {1, 1, 1}, {INT_MAX, 1, 1}, {0, 1, 0},
             {-1, 2, 0}, {INT_MIN, 1, 0}, {3, 0, 0}, {3, 3, 0}, {3, -1, 0}, {3, INT_MIN, 0}, {3, INT_MAX, 0}}) {
        EXPECT_EQ(AbilityManager::GetInstance().QueryRecentAbilityMissionInfo(row.numMax, row.flags).size(),
            row.recent) << row.numMax << " " << row.flags;
    }
    for (int numMax : {3, 1, INT_MAX}) {
        EXPECT_EQ(AbilityManager::GetInstance().QueryRunningAbilityMissionInfo(numMax).size(), 1u) << numMax;
    }
    for (int numMax : {0, -1, INT_MIN}) {
        EXPECT_TRUE(AbilityManager::GetInstance().QueryRunningAbilityMissionInfo(numMax).empty()) << numMax;
    }
    Start(TWIN_BUNDLE, "PageA");
    // With two missions the bound starts to cut: 1 of 2 with a bound of 1, both with a bound of 3.
    EXPECT_EQ(AbilityManager::GetInstance().QueryRecentAbilityMissionInfo(1, 1).size(), 1u);
    EXPECT_EQ(AbilityManager::GetInstance().QueryRecentAbilityMissionInfo(3, 1).size(), 2u);
    auto journal = device_.GetJournal();
    // An empty list does not show whether a query was refused or found nothing. The journal does,
    // so the entry of the {3, 3} row is looked up by its exact arguments.
    EXPECT_TRUE(std::any_of(journal.begin(), journal.end(), [](const JournalEntry &entry) {
        return entry.request == "QueryRecentAbilityMissionInfo" && entry.arguments == "numMax=3 flags=3" &&
            entry.result == AppExecFwk::ERR_INVALID_PARAMETER;
    }));
}

TEST_F(DeviceMissionsTest, GoingHomeAndMovingTheMissionBack)
{
    Start(PAGE_BUNDLE, "PageA");
    // Counted over all bundles but used below as an index into Steps(), which holds the page
    // bundle's steps; the two agree because no other bundle's page runs in this test.
    const size_t before = device_.GetLifecycleSteps().size();
    Command("PageA", "home", "page:PageA:home 0");
    // The reply to "home" gives the result of the request, so the page's own way to the background
    // is awaited separately.
    ASSERT_TRUE(WaitFor([&] { return !Reports("page:PageA:OnBackground").empty(); }));
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_EQ(Processes(), (decltype(Processes()){{launcher_, AppProcessState::APP_STATE_FOREGROUND},
        {page_, AppProcessState::APP_STATE_BACKGROUND}}));
    EXPECT_EQ(Stack(1), page_ + "/PageA");

    const int mission = MissionOf(page_, "PageA");
    Command("PageA", "move " + std::to_string(mission), "page:PageA:moved 0");
    // The last step before the move was OnBackground, so this cannot pass before the page is
    // really back in front.
    ASSERT_TRUE(WaitFor([&] { return Steps().back() == "PageA:OnActive"; }));
    auto steps = Steps();
    // Skips the steps of the first start. The page saves between OnInactive and OnBackground on
    // its way out and comes back through OnForeground, without a new OnStart.
    EXPECT_EQ(Strings(steps.begin() + static_cast<long>(before), steps.end()),
        (Strings{"PageA:OnInactive", "PageA:OnSaveAbilityState", "PageA:OnBackground", "PageA:OnForeground",
            "PageA:OnActive"}));
    EXPECT_EQ(Processes().at(0).second, AppProcessState::APP_STATE_BACKGROUND);

    // The mission in front already: nothing happens. No such mission: refused.
    Command("PageA", "move " + std::to_string(mission), "page:PageA:moved 0");
    Command("PageA", "move 999", "page:PageA:moved " + std::to_string(AppExecFwk::ERR_INVALID_PARAMETER));
    EXPECT_EQ(Steps().size(), steps.size());
    auto journal = device_.GetJournal();
    auto moves = std::count_if(journal.begin(), journal.end(), [](const JournalEntry &entry) {
        return entry.request == "MoveMissionToTop" && entry.abilityName == "PageA";
    });
    // The move back, the move of the mission already in front and the refused move to 999 are all
    // journaled, whether or not they changed something.
    EXPECT_EQ(moves, 3);
}

TEST_F(DeviceMissionsTest, MovingAMissionFromBehindAnother)
{
    Start(PAGE_BUNDLE, "PageA");
    Start(TWIN_BUNDLE, "PageA");
    const size_t before = device_.GetLifecycleSteps().size();
    // Both bundles' PageA hear the command and move the same mission.
    Command("PageA", "move " + std::to_string(MissionOf(page_, "PageA")), Strings{"twin:PageA:moved 0",
        "page:PageA:moved 0"});
    // Three steps for the twin's page going and two for the other one coming. The second of the
    // two move requests finds the mission in front already and adds none.
    ASSERT_TRUE(WaitFor([&] { return device_.GetLifecycleSteps().size() == before + 5; }));
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    Strings all;
    auto steps = device_.GetLifecycleSteps();
    for (size_t i = before; i < steps.size(); ++i) {
        // Both pages are called PageA, so each step is labelled by its bundle to keep the two
        // apart.
        all.push_back(std::string(steps[i].bundleName == page_ ? "page:" : "twin:") + steps[i].callback);
    }
    // The page coming forward is active before the one it covers saves its state and goes to the
    // background.
    EXPECT_EQ(all, (Strings{"twin:OnInactive", "page:OnForeground", "page:OnActive", "twin:OnSaveAbilityState",
        "twin:OnBackground"}));
    EXPECT_EQ(Stack(1), page_ + "/PageA|" + twin_ + "/PageA");
    // The driver moves one too; mission 0 is the home screen.
    ASSERT_EQ(device_.MoveMissionToTop(MissionOf(twin_, "PageA")), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_EQ(Stack(1), twin_ + "/PageA|" + page_ + "/PageA");
    ASSERT_EQ(device_.MoveMissionToTop(0), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_EQ(Processes().at(0).second, AppProcessState::APP_STATE_FOREGROUND);
    EXPECT_EQ(device_.MoveMissionToTop(-5), AppExecFwk::ERR_INVALID_PARAMETER);
}

TEST_F(DeviceMissionsTest, PagesBehindTheHomeScreenStayThere)
{
    Start(PAGE_BUNDLE, "PageA");
    AAFwk::Want home;
    // The want names no bundle or ability; the entity alone makes this start a request for the
    // home screen.
    home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
    ASSERT_EQ(device_.StartAbility(home), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    Start(PAGE_BUNDLE, "PageB");
    // PageA went to the background once, when the home screen came up.
    EXPECT_EQ(Reports("page:PageA:OnBackground").size(), 1u);
    EXPECT_EQ(Steps().back(), "PageB:OnActive");
    // Home again; the page on top ends behind it and the one below stays in
    // the background.
    ASSERT_EQ(device_.StartAbility(home), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    ASSERT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageB"), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    auto steps = Steps();
    // Had PageA been brought forward, its steps would come after these two and the tail would
    // differ.
    EXPECT_EQ(Strings(steps.end() - 2, steps.end()), (Strings{"PageB:OnStop", "PageB:Destroyed"}));
    EXPECT_EQ(Processes().at(0).second, AppProcessState::APP_STATE_FOREGROUND);
    // The last page ending leaves the home screen in front.
    ASSERT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageA"), ERR_OK);
    // The twin's page now has no other page below it, so its end has to give the front back to the
    // home screen and leave stack 1 empty.
    Start(TWIN_BUNDLE, "PageA");
    ASSERT_EQ(device_.TerminateAbility(TWIN_BUNDLE, "PageA"), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_EQ(Processes().at(0).second, AppProcessState::APP_STATE_FOREGROUND);
    EXPECT_EQ(Stack(1), "");
}

TEST_F(DeviceMissionsTest, ClearingApplicationDataIsRecordedAndEndsNoProcess)
{
    Start(PAGE_BUNDLE, "PageA");
    EXPECT_EQ(AbilityManager::GetInstance().ClearUpApplicationData(page_), ERR_OK);
    EXPECT_EQ(AbilityManager::GetInstance().ClearUpApplicationData("com.qova.nothing"),
        AppExecFwk::ERR_ABILITY_NOT_FOUND);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    // PageA still runs after its bundle's data was cleared.
    EXPECT_EQ(device_.GetRunningAbilities().size(), 1u);
    Strings cleared;
    for (const auto &entry : device_.GetJournal()) {
        if (entry.request == "ClearUpApplicationData") {
            // Joins arguments and result, so the accepted request reads as the bundle name and 0
            // and the unknown bundle's as its name and the error code. Both are journaled.
            cleared.push_back(entry.arguments + " " + std::to_string(entry.result));
        }
    }
    EXPECT_EQ(cleared, (Strings{page_ + " 0", "com.qova.nothing " + std::to_string(AppExecFwk::ERR_ABILITY_NOT_FOUND)}));
}

// Uses TEST and no fixture, because the first two expectations need a moment when no Device
// exists.
TEST(AbilityManagerBinding, TheNewestDeviceAnswersAndNoneGivesNothing)
{
    EXPECT_TRUE(AbilityManager::GetInstance().GetAllRunningProcesses().empty());
    EXPECT_EQ(AbilityManager::GetInstance().ClearUpApplicationData(PAGE_BUNDLE), AppExecFwk::ERR_REFUSED);
    Device older;
    int olderLauncher = AbilityManager::GetInstance().GetAllRunningProcesses().at(0).pid;
    {
        // The inner scope ends this device while the older one lives on, so the last check shows
        // the manager going back to the older one, recognised by its launcher's pid.
        Device newer;
        EXPECT_NE(AbilityManager::GetInstance().GetAllRunningProcesses().at(0).pid, olderLauncher);
    }
    EXPECT_EQ(AbilityManager::GetInstance().GetAllRunningProcesses().at(0).pid, olderLauncher);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
