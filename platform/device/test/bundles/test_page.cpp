/*
 * Implements one ability class that plays many roles: it reports the platform's callbacks as
 * events, and the ability's name or its start parameters switch on special behaviour such as
 * terminating early or sleeping. OnStart keeps the start want, which later callbacks read, and
 * subscribes to commands until OnStop. The first page of a process also registers the
 * application-wide callbacks. A count of saves travels through the saved state, so a restored page
 * continues it.
 */
#include "test_page.h"

#include <cstdlib>
#include <new>

#include "ability_loader.h"
#include "configuration.h"
#include "pac_map.h"
#include "process_info.h"
#include "sleep_clock.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
// Process-wide: every simulated process has its own.
int g_starts = 0;
// Where a page keeps its count of saves in its saved state.
constexpr const char *STATE_KEY = "counter";

// What OnConnect hands out.
class TestRemote : public IPCObjectStub {
public:
    TestRemote() : IPCObjectStub(u"devicetest.remote") {}
};

// "key=value,key=value" of a configuration.
std::string Items(const Configuration &configuration)
{
    // The comma goes in only once there is text before it, and a configuration without items gives
    // an empty string.
    std::string text;
    for (const auto &item : configuration.GetItems()) {
        text += (text.empty() ? "" : ",") + item.first + "=" + item.second;
    }
    return text;
}

// The application's elements callback: reports configuration updates as
// "<bundle word>:elements:OnConfigurationUpdated <items>".
class TestElementsCallback : public ElementsCallback {
public:
    void OnConfigurationUpdated(const std::shared_ptr<Ability> &, const Configuration &configuration) override
    {
        std::string text = std::string(TEST_BUNDLE_WORD) + ":elements:OnConfigurationUpdated " + Items(configuration);
        APP_LOGI("%{public}s", text.c_str());
        PublishReport(0, text);
    }
};
// The application's lifecycle callbacks: report the saved-state dispatch as
// "<bundle word>:app:OnAbilitySaveState <counter>".
class TestLifecycleCallbacks : public AbilityLifecycleCallbacks {
public:
    void OnAbilitySaveState(const PacMap &state) override
    {
        // The counter reads as -1 when the state holds none, which no real count can be, as counts
        // start at 1.
        PublishReport(0, std::string(TEST_BUNDLE_WORD) + ":app:OnAbilitySaveState " +
            std::to_string(state.GetIntValue(STATE_KEY, -1)));
    }
};
// One each per process, registered by its first ability.
std::shared_ptr<TestElementsCallback> g_elements;
std::shared_ptr<TestLifecycleCallbacks> g_lifecycle;
}  // namespace

// A copied page shares subscriber_, but Page() still names the page that made it. Without that
// test, destroying the copy would end the original's subscription.
TestPage::~TestPage()
{
    // Only the subscription this object made (a copy shares it).
    if (subscriber_ && subscriber_->Page() == this) {
        Unsubscribe();
    }
}

void TestPage::Report(const std::string &what)
{
    // Read once, so that the log and the event show the same state. It is the state at this
    // moment, so moving a Report within a callback can change the code it carries.
    int state = GetState();
    std::string text = std::string(TEST_BUNDLE_WORD) + ":" + GetAbilityName() + ":" + what;
    APP_LOGI("%{public}s:%{public}d", text.c_str(), state);
    PublishReport(state, text);
}

void TestPage::Unsubscribe()
{
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
}

void TestPage::Init(const std::shared_ptr<AbilityInfo> &abilityInfo,
    const std::shared_ptr<QOVAApplication> &application, std::shared_ptr<AbilityHandler> &handler,
    const sptr<IRemoteObject> &token)
{
    Ability::Init(abilityInfo, application, handler, token);
    // g_elements stands for both callbacks. Without this test each further ability would register
    // another pair and every report would be repeated. If there is no application yet, a later
    // Init tries again.
    if (!g_elements && application) {
        g_elements = std::make_shared<TestElementsCallback>();
        application->RegisterElementsCallbacks(g_elements);
        g_lifecycle = std::make_shared<TestLifecycleCallbacks>();
        application->RegisterAbilityLifecycleCallbacks(g_lifecycle);
    }
    mainHandler_ = handler;
    // The platform holds every ability in a shared pointer from creation.
    std::shared_ptr<Ability> self = shared_from_this();
    APP_LOGI("%{public}s:%{public}s:Init own pointer %{public}s", TEST_BUNDLE_WORD, GetAbilityName().c_str(),
        self.get() == this ? "yes" : "no");
    Report("Init");
    // Asks to terminate while still in Init, before OnStart has subscribed to anything.
    if (GetAbilityName() == "TerminatingInInit") {
        TerminateAbility();
    }
}

void TestPage::OnStart(const AAFwk::Want &want)
{
    EventFwk::MatchingSkills skills;
    skills.AddEvent(TEST_REQUEST_PREFIX + GetAbilityName());
    skills.AddEvent(TEST_BROADCAST_EVENT);
    EventFwk::CommonEventSubscribeInfo subscribeInfo(skills);
    subscribeInfo.SetPriority(1);
    // The subscriber gets a plain pointer to this page, so the subscription must end before the
    // page does.
    subscriber_ = std::make_shared<TestSubscriber>(subscribeInfo, this);
    // Subscribed before "OnStart" is reported, so whoever waits for that report can send commands
    // right away.
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
    // Kept for OnActive, StartTarget and OnSaveAbilityState. OnNewWant does not replace it, so
    // they go on reading the parameters of the first start.
    startWant_ = want;
    Ability::OnStart(want);
    auto info = GetProcessInfo();
    if (info) {
        APP_LOGI("%{public}s:%{public}s:process %{public}s %{public}d", TEST_BUNDLE_WORD, GetAbilityName().c_str(),
            info->GetProcessName().c_str(), info->GetPid());
    } else {
        APP_LOGI("%{public}s:%{public}s:no process info", TEST_BUNDLE_WORD, GetAbilityName().c_str());
    }
    auto handler = EventHandler::Current();
    if (handler) {
        std::string word = std::string(TEST_BUNDLE_WORD) + ":" + GetAbilityName();
        // The task owns a copy of the text and does not touch the page, which may have gone by the
        // time it runs. The low priority lets more urgent events go first.
        auto event = InnerEvent::Get([word] { APP_LOGI("%{public}s:task ran", word.c_str()); }, "");
        handler->SendEvent(event, 0, EventQueue::Priority::LOW);
    }
    // Counts the starts of all pages in this process, so a number of 1 shows a fresh process.
    APP_LOGI("%{public}s:%{public}s start number %{public}d", TEST_BUNDLE_WORD, GetAbilityName().c_str(),
        ++g_starts);
    Report("OnStart");
    if (want.HasParameter("stateTag")) {
        Report("start stateTag=" + want.GetStringParam("stateTag"));
    }
    if (GetAbilityName() == "TerminatingInStart") {
        TerminateAbility();
    }
    // Only an empty or missing parameter means no end: "0" still ends the process, with status 0.
    const std::string status = want.GetStringParam("endProcess");
    if (!status.empty()) {
        EndProcess(std::atoi(status.c_str()));
    }
}

void TestPage::OnStop()
{
    Ability::OnStop();
    // Comes before the report, so whoever sees "OnStop" knows that the unsubscription has already
    // been requested.
    Unsubscribe();
    Report("OnStop");
}

void TestPage::OnActive()
{
    Ability::OnActive();
    Report("OnActive");
    const std::string name = GetAbilityName();
    if (name == "SelfTerminating") {
        // A request from inside a callback is queued: OnActive finishes first.
        int result = TerminateAbility();
        APP_LOGI("%{public}s:%{public}s:terminate requested %{public}d", TEST_BUNDLE_WORD, name.c_str(), result);
    } else if (name == "CopyTerminating") {
        // A copy of the ability acts for the registered one.
        TestPage copy;
        // The copy takes over the ability's members, so its request stands for the registered
        // page. It is destroyed at the end of this branch, and its destructor leaves the shared
        // subscription alone.
        copy = *this;
        copy.TerminateAbility();
    } else if (name == "Starter" && !targetStarted_) {
        // A page can become active more than once. The flag makes only the first time start the
        // target.
        targetStarted_ = true;
        StartTarget();
    }
    // Sleeps after the report and any start above, so only the return from the callback is
    // delayed.
    if (startWant_.HasParameter("sleepInActive")) {
        SleepClock::SleepFor(std::chrono::seconds(1));
    }
}

void TestPage::StartTarget()
{
    // The element of the start parameters "targetBundle" and "targetAbility"
    // when both are given, else this bundle's PageB; "forResult" (a request
    // code) asks for a result.
    std::string bundle = startWant_.GetStringParam("targetBundle");
    std::string ability = startWant_.GetStringParam("targetAbility");
    // One name alone is not enough: with only "targetBundle" given, both are replaced and this
    // bundle's PageB is started.
    if (bundle.empty() || ability.empty()) {
        bundle = GetBundleName();
        ability = "PageB";
    }
    AAFwk::Want next;
    next.SetElementName(bundle, ability);
    const std::string forResult = startWant_.GetStringParam("forResult");
    if (forResult.empty()) {
        StartAbility(next);
    } else {
        StartAbilityForResult(next, std::atoi(forResult.c_str()));
    }
}

void TestPage::OnInactive()
{
    Ability::OnInactive();
    Report("OnInactive");
}

void TestPage::OnForeground(const AAFwk::Want &want)
{
    Ability::OnForeground(want);
    Report("OnForeground");
}

void TestPage::OnBackground()
{
    Ability::OnBackground();
    // "sleeping" marks the start of the 1000 s and "OnBackground" the end, so a listener can tell
    // a page stuck in the callback from one that never entered it.
    if (GetAbilityName() == "SleepyPage") {
        Report("sleeping");
        SleepClock::SleepFor(std::chrono::seconds(1000));
    }
    Report("OnBackground");
}

void TestPage::OnNewWant(const AAFwk::Want &want)
{
    Ability::OnNewWant(want);
    Report("OnNewWant");
}

void TestPage::OnCommand(const AAFwk::Want &want, bool restart, int startId)
{
    Ability::OnCommand(want, restart, startId);
    // The id follows without a blank: start 3 reports "OnCommand3".
    Report("OnCommand" + std::to_string(startId));
}

sptr<IRemoteObject> TestPage::OnConnect(const AAFwk::Want &want)
{
    Ability::OnConnect(want);
    // Counted and reported before the null answer below, so NullConnectService shows its connects
    // too. The second one with the tag "x" reports "OnConnect2 x".
    Report("OnConnect" + std::to_string(++connects_) + " " + want.GetStringParam("tag"));
    if (GetAbilityName() == "NullConnectService") {
        return nullptr;
    }
    return new TestRemote();
}

void TestPage::OnDisconnect(const AAFwk::Want &want)
{
    Ability::OnDisconnect(want);
    // Has its own counter, so the number is the order of the disconnects and need not match that
    // of the connect it ends.
    Report("OnDisconnect" + std::to_string(++disconnects_) + " " + want.GetStringParam("tag"));
}

void TestPage::OnAbilityResult(int requestCode, int resultCode, const AAFwk::Want &resultData)
{
    // Reported before the base class handles the result, as in OnBackPressed and OnSetCaller, so
    // the code is the state before that handling.
    Report("OnAbilityResult " + std::to_string(requestCode) + " " + std::to_string(resultCode) + " " +
        resultData.ToUri());
    Ability::OnAbilityResult(requestCode, resultCode, resultData);
}

void TestPage::OnBackPressed()
{
    Report("OnBackPressed");
    Ability::OnBackPressed();
}

void TestPage::OnSetCaller()
{
    Report("OnSetCaller");
    Ability::OnSetCaller();
}

void TestPage::OnSaveAbilityState(PacMap &outState)
{
    if (startWant_.HasParameter("sleepInSave")) {
        // Tells a listener that the save has begun, so it can act during the 12 s in which the
        // state is not yet written.
        Report("saving");
        SleepClock::SleepFor(std::chrono::seconds(12));
    }
    // Raised before it is stored, so the state and the report carry the same number: the first
    // save writes 1.
    outState.PutIntValue(STATE_KEY, ++saves_);
    Ability::OnSaveAbilityState(outState);
    Report("OnSaveAbilityState " + std::to_string(saves_));
}

void TestPage::OnRestoreAbilityState(const PacMap &inState)
{
    Ability::OnRestoreAbilityState(inState);
    const int counter = inState.GetIntValue(STATE_KEY, -1);
    // A restored 3 makes the next save write 4. Without a counter the report says -1, but counting
    // starts from 0, so that the next save writes 1.
    saves_ = counter < 0 ? 0 : counter;
    Report("OnRestoreAbilityState " + std::to_string(counter));
}

void TestPage::OnConfigurationUpdated(const Configuration &configuration)
{
    Ability::OnConfigurationUpdated(configuration);
    Report("OnConfigurationUpdated " + Items(configuration));
}

}  // namespace AppExecFwk
}  // namespace QOVA
