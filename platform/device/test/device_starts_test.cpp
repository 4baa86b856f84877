// Starts seen from the started side and the requester: callers, OnSetCaller,
// results, the back key, configuration updates, the context getters and the
// operations on missions and several starts.
#include <algorithm>

#include "ability_manager.h"
#include "common_event_manager.h"
#include "configuration.h"
#include "device_test_support.h"

namespace QOVA {
namespace Platform {
namespace {

using Strings = std::vector<std::string>;

// Follows a start through three records: the reports the test pages send, the journal of requests
// with their requester and result, and the lifecycle steps. Said, Journal and StepsAfter each cut
// one of them down to what a test compares. Command and StartStarter make the pages act and wait
// for the device to be idle before they return, so the records can be read straight after. Tests
// note the number of steps before an act and compare only what follows it.
class DeviceStartsTest : public DeviceTest {
protected:
    // The reports starting with `prefix`, without their state suffix.
    Strings Said(const std::string &prefix) const
    {
        Strings said;
        for (const auto &report : Reports(prefix)) {
            auto colon = report.rfind(':');
            // A suffix counts as a state only if it is not empty and all digits.
            // "page:PageB:OnStop:4" becomes "page:PageB:OnStop", while "page:PageB:started 0"
            // stays whole, since its last part has letters. The size check matters because all_of
            // is true for an empty range.
            bool state = colon != std::string::npos && colon + 1 < report.size() &&
                std::all_of(report.begin() + colon + 1, report.end(), [](char c) { return c >= '0' && c <= '9'; });
            said.push_back(state ? report.substr(0, colon) : report);
        }
        return said;
    }

    // Sends a command to every running test page of that ability name and
    // waits for its report starting with `reply`; then for the device to be
    // quiet. The report's text without the prefix.
    std::string Command(const std::string &word, const std::string &ability, const std::string &command,
        const std::string &reply)
    {
        const std::string prefix = word + ":" + ability + ":" + reply;
        // Earlier replies with the same prefix stay on record, so they are counted first and the
        // new one is read at that index. The second "colour" command of a test finds 1 here and
        // reads entry 1.
        const size_t before = Said(prefix).size();
        AAFwk::Want want;
        want.SetAction(std::string("devicetest_request_") + ability);
        EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, 0, command));
        if (!WaitFor([&] { return Said(prefix).size() > before; })) {
            // A function that returns a value cannot use ASSERT, so the failure is added by hand,
            // and the empty text then fails the caller's comparison too.
            ADD_FAILURE() << "no report " << prefix;
            return std::string();
        }
        EXPECT_TRUE(device_.WaitIdle(DEADLINE));
        // Cuts off the word, the ability and the two colons but keeps the reply: for
        // "page:PageB:caller (none)" that is 4 + 5 + 2 = 11 characters, which leaves "caller
        // (none)".
        return Said(prefix).at(before).substr(word.size() + ability.size() + 2);
    }

    // Starts the device test bundle's Starter with these parameters and
    // waits until its target has been started.
    void StartStarter(const std::map<std::string, std::string> &params)
    {
        AAFwk::Want want = WantFor(PAGE_BUNDLE, "Starter");
        for (const auto &param : params) {
            want.SetParam(param.first, param.second);
        }
        ASSERT_EQ(device_.StartAbility(want), ERR_OK);
        // Counts the start that Starter itself makes; the driver's start of Starter is journaled
        // under an empty ability name. As exactly one is expected, this helper can be used only
        // once in a test.
        ASSERT_TRUE(WaitFor([&] { return Journal("StartAbility", "Starter").size() == 1; }));
        ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    }

    // The journal entries of one request made by one ability ("" : the driver).
    std::vector<JournalEntry> Journal(const std::string &request, const std::string &ability) const
    {
        std::vector<JournalEntry> entries;
        for (const auto &entry : device_.GetJournal()) {
            // The bundle is not compared, so requests made by the PageA of either bundle come back
            // together, in journal order.
            if (entry.request == request && entry.abilityName == ability) {
                entries.push_back(entry);
            }
        }
        return entries;
    }

    // The steps of the page bundle after the `count` first ones.
    Strings StepsAfter(size_t count) const
    {
        auto steps = Steps();
        // The clamp gives an empty list when there are fewer steps than `count`, where the plain
        // offset would run past the end.
        return Strings(steps.begin() + static_cast<long>(std::min(count, steps.size())), steps.end());
    }

    // Ends abilities of the page bundle only. The wait lets the steps of the page that comes
    // forward be recorded as well before the caller compares them.
    void End(const std::string &ability)
    {
        ASSERT_EQ(device_.TerminateAbility(PAGE_BUNDLE, ability), ERR_OK);
        ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    }
};

// ---- results

enum class Ending { TERMINATE_TARGET, BACK_KEY, STOP_SERVICE, REQUESTER_FIRST, REMOVE_MISSION };

// One way for the target to end, with what Starter may see of it and how its start was journaled.
struct ResultRow {
    // Becomes part of the generated test's name, so it has to be unique and made of letters,
    // digits and underscores.
    const char *name;
    std::map<std::string, std::string> params;  // Starter's start parameters
    const char *target;                         // the ability Starter starts
    Ending ending;
    // Starter's steps once the target ended; empty: no result and no step.
    Strings starterSteps;
    // How Starter's start is journaled: a negative code is not.
    const char *journalTail;
};

// Rows without a target in their parameters have Starter start PageB. Code 0 is a real request and
// brings a result, while -5 acts like a start without a code. A service target keeps its code in
// the journal but loses the forResult mark and reports nothing back. When the whole mission is
// removed, Starter gets the result and then stops without coming to the front.
const ResultRow RESULT_ROWS[] = {
    {"terminated", {{"forResult", "7"}}, "PageB", Ending::TERMINATE_TARGET,
        {"Starter:OnAbilityResult", "Starter:OnForeground", "Starter:OnActive"}, " requestCode=7 forResult"},
    {"back_key", {{"forResult", "7"}}, "PageB", Ending::BACK_KEY,
        {"Starter:OnAbilityResult", "Starter:OnForeground", "Starter:OnActive"}, " requestCode=7 forResult"},
    {"mission_removed", {{"forResult", "0"}}, "PageB", Ending::REMOVE_MISSION,
        {"Starter:OnAbilityResult", "Starter:OnStop", "Starter:Destroyed"}, " requestCode=0 forResult"},
    {"service_target", {{"forResult", "7"}, {"targetBundle", PAGE_BUNDLE}, {"targetAbility", "LifecycleService"}},
        "LifecycleService", Ending::STOP_SERVICE, {}, " requestCode=7"},
    {"requester_ended_first", {{"forResult", "7"}}, "PageB", Ending::REQUESTER_FIRST,
        {"Starter:OnStop", "Starter:Destroyed"}, " requestCode=7 forResult"},
    {"one_argument_start", {}, "PageB", Ending::TERMINATE_TARGET,
        {"Starter:OnForeground", "Starter:OnActive"}, "PageB;end"},
    {"negative_code", {{"forResult", "-5"}}, "PageB", Ending::TERMINATE_TARGET,
        {"Starter:OnForeground", "Starter:OnActive"}, "PageB;end"},
};

// Adds the row to the shared helpers. It is a suite of its own, so the plain tests on
// DeviceStartsTest run once and not for each row.
class DeviceResultsTest : public DeviceStartsTest, public ::testing::WithParamInterface<ResultRow> {};

TEST_P(DeviceResultsTest, ARequesterHearsOfTheEndOfAPageStartedForAResult)
{
    const ResultRow &row = GetParam();
    StartStarter(row.params);
    auto starts = Journal("StartAbility", "Starter");
    ASSERT_EQ(starts.size(), 1u);
    const std::string tail = row.journalTail;
    // Compares only the end of the arguments. If they are shorter than the tail, min makes the
    // start 0 and the whole text is compared, where a bare subtraction would wrap around. For the
    // service row the tail " requestCode=7" also shows that no forResult follows.
    EXPECT_EQ(starts[0].arguments.substr(starts[0].arguments.size() - std::min(tail.size(),
        starts[0].arguments.size())), tail) << starts[0].arguments;

    // Taken after StartStarter has waited for idle, so the steps of starting both abilities are
    // left out below.
    const size_t before = Steps().size();
    switch (row.ending) {
        case Ending::TERMINATE_TARGET:
            End(row.target);
            break;
        case Ending::BACK_KEY:
            ASSERT_EQ(device_.PressBack(), ERR_OK);
            // The key makes PageB ask for its own end, so the request is awaited under PageB's
            // name before the wait for idle.
            ASSERT_TRUE(WaitFor([&] { return Journal("TerminateAbility", "PageB").size() == 1; }));
            ASSERT_TRUE(device_.WaitIdle(DEADLINE));
            break;
        case Ending::STOP_SERVICE:
            ASSERT_EQ(device_.StopService(WantFor(PAGE_BUNDLE, row.target)), ERR_OK);
            ASSERT_TRUE(device_.WaitIdle(DEADLINE));
            break;
        case Ending::REQUESTER_FIRST:
            // Starter lies behind its target and goes first, which leaves nobody to hear the
            // result when the target ends.
            End("Starter");
            End(row.target);
            break;
        case Ending::REMOVE_MISSION:
            // The page's OnStop report stands in for a reply to the command. Starter is in the
            // same mission and ends after it, hence the wait below until nothing runs.
            Command("page", row.target, "remove-mission", "OnStop");
            ASSERT_TRUE(WaitFor([&] { return device_.GetRunningAbilities().empty(); }));
            ASSERT_TRUE(device_.WaitIdle(DEADLINE));
            break;
    }
    // The target's own steps are dropped, so a row has to list only Starter's.
    Strings starter;
    for (const auto &step : StepsAfter(before)) {
        if (step.rfind("Starter:", 0) == 0) {
            starter.push_back(step);
        }
    }
    EXPECT_EQ(starter, row.starterSteps);
    const bool result = std::count(row.starterSteps.begin(), row.starterSteps.end(), "Starter:OnAbilityResult") > 0;
    // The code is looked up only when a result is expected, because at() throws for the row
    // without forResult. With code 7 the expected text is "page:Starter:OnAbilityResult 7 -1
    // #Want;end".
    EXPECT_EQ(Said("page:Starter:OnAbilityResult"),
        result ? Strings{"page:Starter:OnAbilityResult " + row.params.at("forResult") + " -1 #Want;end"} : Strings{});
}

INSTANTIATE_TEST_SUITE_P(Rows, DeviceResultsTest, ::testing::ValuesIn(RESULT_ROWS),
    [](const ::testing::TestParamInfo<ResultRow> &info) { return std::string(info.param.name); });

// A later for-result start of the same page replaces the request that was
// pending: only the newer requester hears of the end.
TEST_F(DeviceStartsTest, ALaterStartForAResultReplacesThePendingOne)
{
    // Starter's request for Singleton carries code 4 and PageA's later one carries 9, so the code
    // in the report tells which request was answered.
    StartStarter({{"forResult", "4"}, {"targetBundle", PAGE_BUNDLE}, {"targetAbility", "Singleton"}});
    Start(PAGE_BUNDLE, "PageA");
    Command("page", "PageA", "start-for-result " + std::string(PAGE_BUNDLE) + " Singleton 9", "started 0");
    const size_t before = Steps().size();
    End("Singleton");  // it is on top again; PageA is below it
    EXPECT_EQ(Said("page:PageA:OnAbilityResult"), Strings{"page:PageA:OnAbilityResult 9 -1 #Want;end"});
    EXPECT_TRUE(Said("page:Starter:OnAbilityResult").empty());
    auto steps = StepsAfter(before);
    auto result = std::find(steps.begin(), steps.end(), "PageA:OnAbilityResult");
    ASSERT_NE(result, steps.end());
    // The requester hears the result before it comes to the front; End has waited for idle, so
    // both following steps are recorded.
    EXPECT_EQ(*(result + 1), "PageA:OnForeground");
    EXPECT_EQ(*(result + 2), "PageA:OnActive");
}

// A page that ends while its requester stays in the background: the result
// comes once the page has stopped.
TEST_F(DeviceStartsTest, AResultAfterTheEndOfAPageNotInFront)
{
    StartStarter({{"forResult", "2"}});
    Start(PAGE_BUNDLE, "PageA");  // covers PageB; Starter stays in the background
    const size_t before = Steps().size();
    End("PageB");
    // Starter gets no OnForeground after the result, as PageA stays in front.
    EXPECT_EQ(StepsAfter(before), (Strings{"PageB:OnStop", "PageB:Destroyed", "Starter:OnAbilityResult"}));
}

// ---- callers and OnSetCaller

TEST_F(DeviceStartsTest, APageStartedByAnAbilityKnowsItsCallerAndGetsOnSetCallerFirst)
{
    StartStarter({});
    EXPECT_EQ(Command("page", "PageB", "caller", "caller "),
        "caller /com.qova.devicetest.page/Starter bundle=com.qova.devicetest.page");
    // Starter was started by the driver, which is not an ability, so it has no caller and no
    // OnSetCaller step either.
    EXPECT_EQ(Command("page", "Starter", "caller", "caller "), "caller (none) bundle=");
    auto steps = Steps();
    auto init = std::find(steps.begin(), steps.end(), "PageB:Init");
    ASSERT_NE(init, steps.end());
    // Being direct neighbours fixes the order: the caller is announced after Init and before
    // OnStart.
    EXPECT_EQ(*(init + 1), "PageB:OnSetCaller");
    EXPECT_EQ(*(init + 2), "PageB:OnStart");
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "Starter:OnSetCaller"), 0);
    EXPECT_EQ(Said("page:PageB:OnSetCaller"), Strings{"page:PageB:OnSetCaller"});
}

TEST_F(DeviceStartsTest, ACallerAcrossBundles)
{
    StartStarter({{"targetBundle", TWIN_BUNDLE}, {"targetAbility", "PageA"}});
    EXPECT_EQ(Command("twin", "PageA", "caller", "caller "),
        "caller /com.qova.devicetest.page/Starter bundle=com.qova.devicetest.page");
    // Index 2 is the step right after Create and Init.
    EXPECT_EQ(Steps(TWIN_BUNDLE).at(2), "PageA:OnSetCaller");
}

// A singleton brought back by another requester reports that requester; a
// driver start clears the caller and brings no OnSetCaller.
TEST_F(DeviceStartsTest, TheLatestStartThatReachedAnInstanceNamesItsCaller)
{
    struct Row {
        const char *requester;  // "word:ability", or "" for the driver
        const char *caller;
        bool setCaller;
    };
    // The order of the rows matters: the first creates Singleton and the other two reach the same
    // instance, so each has to replace the caller left by the row before.
    const Row rows[] = {
        {"page:PageB", "caller /com.qova.devicetest.page/PageB bundle=com.qova.devicetest.page", true},
        {"twin:PageA", "caller /com.qova.devicetest.twin/PageA bundle=com.qova.devicetest.twin", true},
        {"", "caller (none) bundle=", false},
    };
    Start(PAGE_BUNDLE, "PageB");
    Start(TWIN_BUNDLE, "PageA");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.caller);
        const std::string requester = row.requester;
        const size_t before = Steps().size();
        if (requester.empty()) {
            Start(PAGE_BUNDLE, "Singleton");
        } else {
            // Splits "twin:PageA" into the word and the ability name that Command takes.
            auto colon = requester.find(':');
            Command(requester.substr(0, colon), requester.substr(colon + 1),
                "start " + std::string(PAGE_BUNDLE) + " Singleton", "started 0");
        }
        EXPECT_EQ(Command("page", "Singleton", "caller", "caller "), row.caller);
        auto steps = StepsAfter(before);
        auto setCaller = std::find(steps.begin(), steps.end(), "Singleton:OnSetCaller");
        auto newWant = std::find(steps.begin(), steps.end(), "Singleton:OnNewWant");
        EXPECT_EQ(setCaller != steps.end(), row.setCaller);
        // The first row creates the instance and so has no OnNewWant to compare with. When there
        // is one, the new caller has to be known before it.
        if (row.setCaller && before > 0 && newWant != steps.end()) {
            EXPECT_LT(setCaller, newWant);
        }
    }
}

TEST_F(DeviceStartsTest, AServiceStartedByAPageKnowsItsCallerWithoutOnSetCaller)
{
    StartStarter({{"targetBundle", PAGE_BUNDLE}, {"targetAbility", "LifecycleService"}});
    EXPECT_EQ(Command("page", "LifecycleService", "caller", "caller "),
        "caller /com.qova.devicetest.page/Starter bundle=com.qova.devicetest.page");
    auto steps = Steps();
    // A service can still ask for its caller, as the reply above shows, but is not told of it by a
    // lifecycle step.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "LifecycleService:OnSetCaller"), 0);
}

// ---- the back key

TEST_F(DeviceStartsTest, TheBackKeyEndsThePageInFront)
{
    Start(PAGE_BUNDLE, "PageA");
    Start(PAGE_BUNDLE, "PageB");
    const size_t before = Steps().size();
    ASSERT_EQ(device_.PressBack(), ERR_OK);
    ASSERT_TRUE(WaitFor([&] { return Journal("TerminateAbility", "PageB").size() == 1; }));
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    // PageA is active again before PageB goes to the background, and PageB is not asked to save
    // its state because it is ending.
    EXPECT_EQ(StepsAfter(before), (Strings{"PageB:OnBackPressed", "PageB:OnInactive", "PageA:OnForeground",
        "PageA:OnActive", "PageB:OnBackground", "PageB:OnStop", "PageB:Destroyed"}));
    // The key press is journaled as the driver's request, with the page that received it as its
    // argument.
    auto presses = Journal("BackPressed", "");
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].arguments, std::string(PAGE_BUNDLE) + "/PageB");
    EXPECT_EQ(presses[0].result, ERR_OK);
}

TEST_F(DeviceStartsTest, TheBackKeyOnTheHomeScreenIsRefused)
{
    // First with no page at all, then further down with a page waiting behind the home screen;
    // neither press may reach a page.
    EXPECT_EQ(device_.PressBack(), AppExecFwk::ERR_NOT_RUNNING);
    Start(PAGE_BUNDLE, "PageA");
    AAFwk::Want home;
    home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
    ASSERT_EQ(device_.StartAbility(home), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    const size_t before = Steps().size();
    EXPECT_EQ(device_.PressBack(), AppExecFwk::ERR_NOT_RUNNING);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_TRUE(StepsAfter(before).empty());
    auto presses = Journal("BackPressed", "");
    // Refused presses are journaled too, with their error as the result.
    ASSERT_EQ(presses.size(), 2u);
    for (const auto &press : presses) {
        EXPECT_EQ(press.result, AppExecFwk::ERR_NOT_RUNNING);
    }
}

// ---- configuration updates

TEST_F(DeviceStartsTest, EveryRunningAbilityThenItsApplicationHearsOfEachUpdate)
{
    Start(PAGE_BUNDLE, "PageA");
    Start(PAGE_BUNDLE, "LifecycleService");
    Start(TWIN_BUNDLE, "PageA");
    using AppExecFwk::GlobalConfigurationKey::SYSTEM_LANGUAGE;
    using AppExecFwk::GlobalConfigurationKey::SYSTEM_ORIENTATION;
    const std::vector<std::map<std::string, std::string>> updates = {
        {{SYSTEM_LANGUAGE, "fr"}, {SYSTEM_ORIENTATION, "landscape"}},
        {{SYSTEM_LANGUAGE, "fr"}},  // unchanged, still delivered
    };
    Strings expected;
    for (const auto &items : updates) {
        AppExecFwk::Configuration configuration;
        std::string text;
        for (const auto &item : items) {
            configuration.AddItem(item.first, item.second);
            // The map is sorted by key, so language comes before orientation in the text, joined
            // by a comma: "qova.system.language=fr,qova.system.orientation=landscape".
            text += (text.empty() ? "" : ",") + item.first + "=" + item.second;
        }
        // The second update follows without a wait, yet all five reports of the first are expected
        // before any of the second, ten in all.
        ASSERT_EQ(device_.UpdateConfiguration(configuration), ERR_OK);
        // Process by process in pid order; within one, the abilities in
        // instance order, then the application's elements callbacks.
        for (const char *who : {"page:PageA", "page:LifecycleService", "page:elements", "twin:PageA",
                 "twin:elements"}) {
            expected.push_back(std::string(who) + ":OnConfigurationUpdated " + text);
        }
    }
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    Strings said;
    // The empty prefix takes every report, since the order across both bundles is what counts; the
    // filter then keeps just the configuration reports of the two.
    for (const auto &text : Said("")) {
        bool bundle = text.rfind("page:", 0) == 0 || text.rfind("twin:", 0) == 0;
        if (bundle && text.find("OnConfigurationUpdated") != std::string::npos) {
            said.push_back(text);
        }
    }
    EXPECT_EQ(said, expected);
    auto journal = Journal("UpdateConfiguration", "");
    ASSERT_EQ(journal.size(), 2u);
    // The journal separates the items with a space, unlike the comma in the pages' reports.
    EXPECT_EQ(journal[0].arguments, "qova.system.language=fr qova.system.orientation=landscape");
    auto steps = Steps();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "LifecycleService:OnConfigurationUpdated"), 2);
}

// ---- the context getters

TEST_F(DeviceStartsTest, TheContextGettersOfAStartedPage)
{
    StartStarter({});
    const std::string data = "/qova/data/com.qova.devicetest.page";
    const std::string code = "/qova/app/com.qova.devicetest.page";
    // An empty pageB means that PageB gives the same answer as Starter. DataDir is shared by the
    // bundle, while PreferencesDir has the ability's name in its path and therefore lists both.
    struct Row {
        const char *getter;
        std::string starter;  // started by the driver
        std::string pageB;    // started by Starter
    };
    const Row rows[] = {
        {"ApplicationInfo", "com.qova.devicetest.page,com.qova.devicetest.page", ""},
        {"KivModuleInfo", "com.qova.devicetest.page,DeviceTestPage", ""},
        {"DataDir", data, ""},
        {"CacheDir", data + "/cache", ""},
        {"CodeCacheDir", data + "/code_cache", ""},
        {"DatabaseDir", data + "/database", ""},
        {"Dir", data + "/getDir", ""},
        {"PreferencesDir", data + "/files/Starter/preferences", data + "/files/PageB/preferences"},
        {"BundleCodePath", code, ""},
        {"BundleResourcePath", code + "/resources", ""},
        {"AppType", "normal", ""},
        {"BundleManager", "object", ""},
        {"ApplicationContext", "com.qova.devicetest.page,/com.qova.devicetest.page/Starter",
            "com.qova.devicetest.page,/com.qova.devicetest.page/PageB"},
        {"ElementName", "/com.qova.devicetest.page/Starter", "/com.qova.devicetest.page/PageB"},
        {"CallingAbility", "(none)", "/com.qova.devicetest.page/Starter"},
        {"CallingBundle", "", "com.qova.devicetest.page"},
        {"DisplayOrientation", "0", ""},
        {"IsFirstInMission", "true", "false"},
    };
    // One command brings a report for each getter. Command also waits for idle, so the whole set
    // can be compared afterwards.
    Command("page", "Starter", "getters", "get IsFirstInMission");
    Command("page", "PageB", "getters", "get IsFirstInMission");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.getter);
        const std::string prefix = std::string("get ") + row.getter + "=";
        // The "=" ends the getter's name in the prefix, and comparing the whole list also shows
        // that the getter reported exactly once.
        EXPECT_EQ(Said("page:Starter:" + prefix), Strings{"page:Starter:" + prefix + row.starter});
        const std::string pageB = row.pageB.empty() && std::string(row.getter) != "CallingBundle" ? row.starter
                                                                                                   : row.pageB;
        EXPECT_EQ(Said("page:PageB:" + prefix), Strings{"page:PageB:" + prefix + pageB});
    }
}

TEST_F(DeviceStartsTest, TheColourModeIsKeptInThePlatformPart)
{
    Start(PAGE_BUNDLE, "PageA");
    // The reply gives the mode before and after the call: -1 until one has been set, then the 5
    // that the next command finds.
    EXPECT_EQ(Command("page", "PageA", "colour 5", "colour "), "colour -1 5");
    EXPECT_EQ(Command("page", "PageA", "colour 0", "colour "), "colour 5 0");
    auto sets = Journal("SetColorMode", "PageA");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].arguments, "mode=5");
}

// ---- missions and several starts

TEST_F(DeviceStartsTest, TheFirstPageOfAMission)
{
    StartStarter({});
    EXPECT_EQ(Command("page", "Starter", "first", "first "), "first true");
    EXPECT_EQ(Command("page", "PageB", "first", "first "), "first false");
    Start(PAGE_BUNDLE, "LifecycleService");
    // A service is not the first page of a mission, even when the driver starts it directly.
    EXPECT_EQ(Command("page", "LifecycleService", "first", "first "), "first false");
}

TEST_F(DeviceStartsTest, RemovingAMissionEndsItsPagesTopFirst)
{
    // The twin's page lies behind the mission to be removed, so its coming forward can be seen
    // among the steps.
    Start(TWIN_BUNDLE, "PageA");
    StartStarter({});
    int32_t mission = -1;
    for (const auto &running : device_.GetRunningAbilities()) {
        if (running.abilityName == "PageB") {
            mission = running.missionId;
        }
    }
    const size_t before = device_.GetLifecycleSteps().size();
    AAFwk::Want want;
    want.SetAction("devicetest_request_PageB");
    EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, 0, "remove-mission"));
    // The remaining ability is the twin's page; waiting for a count of 1 covers the end of both
    // pages of the mission.
    ASSERT_TRUE(WaitFor([&] { return device_.GetRunningAbilities().size() == 1; }));
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    Strings steps;
    auto all = device_.GetLifecycleSteps();
    for (size_t i = before; i < all.size(); ++i) {
        steps.push_back(std::string(all[i].bundleName == PAGE_BUNDLE ? "page:" : "twin:") + all[i].abilityName +
            ":" + all[i].callback);
    }
    // PageB leaves as the page in front, so the twin's page comes forward in the middle of its
    // steps. Starter was in the background already and just stops.
    EXPECT_EQ(steps, (Strings{"page:PageB:OnInactive", "twin:PageA:OnForeground", "twin:PageA:OnActive",
        "page:PageB:OnBackground", "page:PageB:OnStop", "page:PageB:Destroyed", "page:Starter:OnStop",
        "page:Starter:Destroyed"}));
    auto removals = Journal("TerminateAndRemoveMission", "PageB");
    ASSERT_EQ(removals.size(), 1u);
    EXPECT_EQ(removals[0].arguments, "missionId=" + std::to_string(mission));
    auto missions = AppExecFwk::AbilityManager::GetInstance().QueryRunningAbilityMissionInfo(5);
    ASSERT_EQ(missions.size(), 1u);
    // The one mission left is not the removed one, so it has to be the twin's.
    EXPECT_NE(missions[0].id, mission);
}

TEST_F(DeviceStartsTest, RemovingTheMissionOfAServiceTerminatesIt)
{
    Start(PAGE_BUNDLE, "LifecycleService");
    AAFwk::Want want;
    want.SetAction("devicetest_request_LifecycleService");
    EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, 0, "remove-mission"));
    ASSERT_TRUE(WaitFor([&] { return device_.GetRunningAbilities().empty(); }));
    // The service's remove-mission request is journaled as an ordinary terminate and not as the
    // removal of a mission.
    EXPECT_EQ(Journal("TerminateAbility", "LifecycleService").size(), 1u);
    EXPECT_TRUE(Journal("TerminateAndRemoveMission", "LifecycleService").empty());
}

TEST_F(DeviceStartsTest, StartAbilitiesStartsEachWantInOrder)
{
    Start(PAGE_BUNDLE, "PageA");
    // The command lists its targets as pairs of bundle and ability, here PageB of the page bundle
    // and then PageA of the twin.
    Command("page", "PageA", "start-all " + std::string(PAGE_BUNDLE) + " PageB " + TWIN_BUNDLE + " PageA",
        "started all");
    ASSERT_TRUE(WaitFor([&] { return device_.GetRunningAbilities().size() == 3; }));
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    auto starts = Journal("StartAbility", "PageA");
    // The driver's start of PageA has an empty requester, so only the two starts that PageA made
    // are counted.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0].arguments.find("PageB"), std::string::npos);
    EXPECT_NE(starts[1].arguments.find(TWIN_BUNDLE), std::string::npos);
    auto running = device_.GetRunningAbilities();
    EXPECT_EQ(running[1].abilityName, "PageB");
    EXPECT_EQ(running[2].bundleName, TWIN_BUNDLE);
    // The last want started ends up in front, at stack index 0.
    EXPECT_EQ(running[2].stackIndex, 0);
}

TEST_F(DeviceStartsTest, AStartWithASettingIsAnOrdinaryStart)
{
    Start(PAGE_BUNDLE, "PageA");
    EXPECT_EQ(Command("page", "PageA", "start-setting " + std::string(PAGE_BUNDLE) + " PageB", "started "),
        "started 0");
    ASSERT_TRUE(WaitFor([&] { return device_.GetRunningAbilities().size() == 2; }));
    auto starts = Journal("StartAbility", "PageA");
    ASSERT_EQ(starts.size(), 1u);
    // The setting leaves just a trailing word in the journal after the want's text, and no request
    // code.
    EXPECT_EQ(starts[0].arguments, WantFor(PAGE_BUNDLE, "PageB").ToUri() + " setting");
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
