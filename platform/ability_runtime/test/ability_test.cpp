/*
 * Checks how abilities are registered, created and copied, and how their state reaches lifecycle
 * observers and application callbacks. The abilities are driven by direct calls to Init and the
 * On... callbacks, without a running platform. Several tests use an ability that never had Init
 * called, to pin down what its getters and requests answer then. The loader is one shared
 * instance, so the test that fills it forgets its bundles again.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ability.h"
#include "ability_loader.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// The word tells which factory made the object, since two bundles register the same ability name.
class NamedAbility : public Ability {
public:
    explicit NamedAbility(std::string word = "") : word_(std::move(word)) {}
    std::string word_;
};

TEST(AbilityLoader, RegistrationsAreFiledUnderTheBundleBeingLoaded)
{
    AbilityLoader &loader = AbilityLoader::GetInstance();
    int calls = 0;
    // Registrations up to EndBundle belong to this bundle, so the second "Same" below does not
    // replace the first.
    loader.BeginBundle("loader.test.one");
    loader.RegisterAbility("Same", [&calls] { ++calls; return new NamedAbility("one"); });
    loader.EndBundle();
    loader.BeginBundle("loader.test.two");
    loader.RegisterAbility("Same", [&calls] { ++calls; return new NamedAbility("two"); });
    // A registered factory that yields nothing, to tell "registered" apart from "can be created".
    loader.RegisterAbility("Null", []() -> Ability * { return nullptr; });
    loader.EndBundle();
    EXPECT_EQ(calls, 0) << "a factory runs only when an ability is created";

    struct Case {
        const char *bundle;
        const char *name;
        const char *word;  // nullptr: no ability
    };
    // "Null" is known only to the second bundle and gives no ability in either; the third bundle
    // was never loaded. Both kinds of miss end in a null pointer.
    const Case cases[] = {{"loader.test.one", "Same", "one"}, {"loader.test.two", "Same", "two"},
        {"loader.test.one", "Null", nullptr}, {"loader.test.two", "Null", nullptr},
        {"loader.test.three", "Same", nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.bundle) + "/" + c.name);
        // The caller owns what Create returns, hence the unique_ptr.
        std::unique_ptr<Ability> ability(loader.Create(c.bundle, c.name));
        if (c.word == nullptr) {
            EXPECT_EQ(ability, nullptr);
        } else {
            ASSERT_NE(ability, nullptr);
            EXPECT_EQ(static_cast<NamedAbility &>(*ability).word_, c.word);
        }
    }
    // True although Create gave null above: the answer depends on the registration and not on what
    // the factory makes.
    EXPECT_TRUE(loader.HasAbility("loader.test.two", "Null"));
    // The loader outlives this test, so the registrations are taken out again.
    loader.ForgetBundle("loader.test.one");
    loader.ForgetBundle("loader.test.two");
    EXPECT_FALSE(loader.HasAbility("loader.test.two", "Same"));
}

TEST(Ability, ACopySharesThePlatformPartOfTheOriginal)
{
    auto original = std::make_shared<NamedAbility>("original");
    auto info = std::make_shared<AbilityInfo>();
    info->name = "Original";
    info->bundleName = "copy.test";
    info->type = AbilityType::PAGE;
    auto application = std::make_shared<QOVAApplication>("copy.test");
    // Init takes the handler as a named variable here; it stays empty because the test needs no
    // event handling.
    std::shared_ptr<AbilityHandler> handler;
    original->Init(info, application, handler, nullptr);
    original->OnStart(AAFwk::Want());

    // Default-made and never given to Init, so its name is empty until the assignment below.
    NamedAbility copy;
    EXPECT_EQ(copy.GetAbilityName(), "");
    copy = *original;
    EXPECT_EQ(copy.GetAbilityName(), "Original");
    EXPECT_EQ(copy.GetApplication(), application);
    // Compares pointers: the copy has the same lifecycle object, not one with equal contents.
    EXPECT_EQ(copy.GetLifecycle(), original->GetLifecycle());
    // Changed on the original after the copy was made. The copy sees ACTIVE only because both read
    // one shared state; a snapshot would still say INACTIVE from OnStart.
    original->OnActive();
    EXPECT_EQ(copy.GetState(), ABILITY_STATE_ACTIVE);
    // The same in the other direction: a Want set on the copy is read back through the original.
    copy.SetWant(AAFwk::Want().SetElementName("b", "a"));
    ASSERT_NE(original->GetWant(), nullptr);
    EXPECT_EQ(original->GetWant()->GetElement().GetAbilityName(), "a");
}

TEST(Ability, AnAbilityThePlatformDidNotStartIsRefused)
{
    // Made without Init, which is what leaves it unattached in the checks below.
    auto ability = std::make_shared<Ability>();
    EXPECT_EQ(ability->GetWant(), nullptr);
    EXPECT_EQ(ability->GetState(), ABILITY_STATE_INITIAL);
    EXPECT_EQ(ability->StartAbility(AAFwk::Want()), ERR_NOT_ATTACHED);
    EXPECT_EQ(ability->TerminateAbility(), ERR_NOT_ATTACHED);
    EXPECT_FALSE(ability->StopAbility(AAFwk::Want()));
    EXPECT_EQ(ability->GetProcessInfo(), nullptr);
    // The context exists even here; it is the requests made through it that are refused.
    auto context = ability->GetContext();
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->TerminateAbility(), ERR_NOT_ATTACHED);
    EXPECT_EQ(ability->GetApplication(), nullptr);
    // Connections, terminating by code or start id, ending the process.
    sptr<AAFwk::IAbilityConnection> connection = new AAFwk::AbilityConnectionProxy(nullptr);
    EXPECT_FALSE(ability->ConnectAbility(AAFwk::Want(), connection));
    EXPECT_FALSE(context->ConnectAbility(AAFwk::Want(), connection));
    // Has no result to check; the test only needs it to return. The same goes for EndProcess
    // below, which must leave the test's own process running.
    ability->DisconnectAbility(connection);
    EXPECT_EQ(ability->TerminateAbility(1), ERR_NOT_ATTACHED);
    EXPECT_FALSE(ability->TerminateAbilityResult(1));
    ability->EndProcess(1);
}

// Calls the base version of each callback and compares the state and the last lifecycle event with
// the table. The rows run in order on one ability, so each row also starts from the state its
// predecessor left.
TEST(Ability, BaseCallbacksSetTheStateAndTellTheLifecycle)
{
    struct Case {
        const char *name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*call)(Ability &);
        int state;
        LifeCycle::Event event;
    };
    // Three callbacks end in INACTIVE: OnStart, OnInactive and OnForeground. The state alone
    // cannot tell them apart, so the event is checked as well.
    const Case cases[] = {
        {"OnStart", [](Ability &a) { a.OnStart(AAFwk::Want()); }, ABILITY_STATE_INACTIVE, LifeCycle::ON_START},
        {"OnActive", [](Ability &a) { a.OnActive(); }, ABILITY_STATE_ACTIVE, LifeCycle::ON_ACTIVE},
        {"OnInactive", [](Ability &a) { a.OnInactive(); }, ABILITY_STATE_INACTIVE, LifeCycle::ON_INACTIVE},
        {"OnBackground", [](Ability &a) { a.OnBackground(); }, ABILITY_STATE_BACKGROUND, LifeCycle::ON_BACKGROUND},
        {"OnForeground", [](Ability &a) { a.OnForeground(AAFwk::Want()); }, ABILITY_STATE_INACTIVE,
            LifeCycle::ON_FOREGROUND},
        {"OnStop", [](Ability &a) { a.OnStop(); }, ABILITY_STATE_INITIAL, LifeCycle::ON_STOP},
    };
    Ability ability;
    // Before the first callback the lifecycle has no event to report.
    EXPECT_EQ(ability.GetLifecycle()->GetLifecycleState(), LifeCycle::UNDEFINED);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.call(ability);
        EXPECT_EQ(ability.GetState(), c.state);
        EXPECT_EQ(ability.GetLifecycle()->GetLifecycleState(), c.event);
    }
}

// Writes down the calls in order. The two OnStateChanged overloads leave different text, which
// shows whether a dispatch came with a Want or without.
class RecordingObserver : public ILifecycleObserver {
public:
    void OnActive() override { calls.push_back("OnActive"); }
    void OnStart(const AAFwk::Want &) override { calls.push_back("OnStart"); }
    void OnStop() override { calls.push_back("OnStop"); }
    void OnStateChanged(LifeCycle::Event event, const AAFwk::Want &) override
    {
        calls.push_back("changed+want " + std::to_string(event));
    }
    void OnStateChanged(LifeCycle::Event event) override { calls.push_back("changed " + std::to_string(event)); }
    std::vector<std::string> calls;
};

TEST(LifeCycle, ObserversHearEachDispatchOncePerRegistration)
{
    LifeCycle lifecycle;
    auto observer = std::make_shared<RecordingObserver>();
    lifecycle.AddObserver(observer);
    lifecycle.AddObserver(observer);
    lifecycle.AddObserver(nullptr);
    lifecycle.DispatchLifecycle(LifeCycle::ON_ACTIVE);
    // Two registrations times two calls give four entries: the specific callback comes first, then
    // the general one, and the first registration is finished before the second starts. The null
    // observer added nothing. The 0 is the numeric value of ON_ACTIVE.
    EXPECT_EQ(observer->calls, (std::vector<std::string>{"OnActive", "changed 0", "OnActive", "changed 0"}));
    observer->calls.clear();
    // A single removal takes out both registrations, as the empty list after the next dispatch
    // shows. Removing null changes nothing.
    lifecycle.RemoveObserver(observer);
    lifecycle.RemoveObserver(nullptr);
    lifecycle.DispatchLifecycle(LifeCycle::ON_STOP);
    EXPECT_TRUE(observer->calls.empty());
    // The state follows the dispatch even when nobody listens.
    EXPECT_EQ(lifecycle.GetLifecycleState(), LifeCycle::ON_STOP);

    lifecycle.AddObserver(observer);
    lifecycle.DispatchLifecycle(LifeCycle::ON_START, AAFwk::Want());
    // Added once again, so heard once. A dispatch with a Want reaches the overload that takes one,
    // and the overload without a Want stays silent. The 4 is the value of ON_START.
    EXPECT_EQ(observer->calls, (std::vector<std::string>{"OnStart", "changed+want 4"}));
}

class CountingCallbacks : public AbilityLifecycleCallbacks {
public:
    void OnAbilityStart(const std::shared_ptr<Ability> &) override { ++starts; }
    void OnAbilityStop(const std::shared_ptr<Ability> &) override { ++stops; }
    int starts = 0;
    int stops = 0;
};

// Registers one callback object 1000 times and expects 1000 calls for a single start. The first
// unregister then clears them all, and the 999 that follow must be harmless.
TEST(QOVAApplication, DuplicateRegistrationsCountAndOneUnregisterRemovesAll)
{
    QOVAApplication application("app.test");
    auto callbacks = std::make_shared<CountingCallbacks>();
    for (int i = 0; i < 1000; ++i) {
        application.RegisterAbilityLifecycleCallbacks(callbacks);
    }
    auto ability = std::make_shared<Ability>();
    application.OnAbilityStart(ability);
    EXPECT_EQ(callbacks->starts, 1000);
    application.UnregisterAbilityLifecycleCallbacks(callbacks);
    // Together with the call above this makes as many unregister calls as there were
    // registrations, the pattern of a caller that pairs them.
    for (int i = 0; i < 999; ++i) {
        application.UnregisterAbilityLifecycleCallbacks(callbacks);
    }
    application.UnregisterAbilityLifecycleCallbacks(nullptr);
    application.OnAbilityStop(ability);
    // Starts and stops are counted apart, so this 0 speaks only for the time after the
    // unregistering.
    EXPECT_EQ(callbacks->stops, 0);
}

// Every getter and request of the context on an object the platform did not
// start: empty pointers, empty text, failed requests, never a crash.
TEST(Ability, TheContextOfAnAbilityThePlatformDidNotStartIsEmpty)
{
    Ability ability;
    struct TextRow {
        const char *name;
        // Each row reads one getter through a capture-free lambda, so a failure can name the
        // getter.
        std::string (*read)(Ability &);
    };
    const TextRow texts[] = {
        {"GetDataDir", [](Ability &a) { return a.GetDataDir(); }},
        {"GetCacheDir", [](Ability &a) { return a.GetCacheDir(); }},
        {"GetCodeCacheDir", [](Ability &a) { return a.GetCodeCacheDir(); }},
        {"GetDatabaseDir", [](Ability &a) { return a.GetDatabaseDir(); }},
        {"GetDir", [](Ability &a) { return a.GetDir("getDir", 0); }},
        {"GetPreferencesDir", [](Ability &a) { return a.GetPreferencesDir(); }},
        {"GetBundleCodePath", [](Ability &a) { return a.GetBundleCodePath(); }},
        {"GetBundleResourcePath", [](Ability &a) { return a.GetBundleResourcePath(); }},
        {"GetAppType", [](Ability &a) { return a.GetAppType(); }},
        {"GetCallingBundle", [](Ability &a) { return a.GetCallingBundle(); }},
        {"GetBundleName", [](Ability &a) { return a.GetBundleName(); }},
    };
    for (const auto &row : texts) {
        EXPECT_EQ(row.read(ability), "") << row.name;
    }
    EXPECT_EQ(ability.GetApplicationInfo(), nullptr);
    EXPECT_EQ(ability.GetKivModuleInfo(), nullptr);
    EXPECT_EQ(ability.GetElementName(), nullptr);
    EXPECT_EQ(ability.GetCallingAbility(), nullptr);
    EXPECT_EQ(ability.GetBundleManager(), nullptr);
    EXPECT_EQ(ability.GetApplicationContext(), nullptr);
    EXPECT_FALSE(ability.IsFirstInMission());
    EXPECT_EQ(ability.GetDisplayOrientation(), 0);
    // -1 is the answer without a platform part. Setting a mode has nowhere to store it, so the
    // second read below gives -1 again.
    EXPECT_EQ(ability.GetColorMode(), -1);
    ability.SetColorMode(1);
    EXPECT_EQ(ability.GetColorMode(), -1);

    EXPECT_EQ(ability.StartAbilityForResult(AAFwk::Want(), 1), ERR_NOT_ATTACHED);
    EXPECT_EQ(ability.StartAbility(AAFwk::Want(), *AAFwk::AbilityStartSetting::GetEmptySetting()), ERR_NOT_ATTACHED);
    // These three calls return nothing that could be checked. What counts is that they come back
    // and leave the state at INITIAL.
    ability.StartAbilities({AAFwk::Want(), AAFwk::Want()});
    ability.TerminateAndRemoveMission();
    ability.OnBackPressed();
    EXPECT_EQ(ability.GetState(), ABILITY_STATE_INITIAL);
}

// The records handed to Init are what the getters read; copies read the same.
TEST(Ability, TheGettersReadTheRecordsOfInit)
{
    auto info = std::make_shared<AbilityInfo>();
    info->name = "MainAbility";
    info->bundleName = "getter.test";
    info->applicationInfo.name = "getter.test";
    info->applicationInfo.dataDir = "/data/getter.test";
    info->applicationInfo.cacheDir = "/data/getter.test/cache";
    info->moduleInfo.moduleName = "GetterTest";
    Ability ability;
    std::shared_ptr<AbilityHandler> handler;
    // No application, handler or token is needed: the getters checked below get their values from
    // the info record alone.
    ability.Init(info, nullptr, handler, nullptr);
    Ability copy;
    copy = ability;
    // The same expectations run on the original and on the assigned copy, which never had Init
    // called itself.
    for (Ability *a : {&ability, &copy}) {
        ASSERT_NE(a->GetApplicationInfo(), nullptr);
        EXPECT_EQ(a->GetApplicationInfo()->name, "getter.test");
        EXPECT_EQ(a->GetKivModuleInfo()->moduleName, "GetterTest");
        EXPECT_EQ(a->GetCacheDir(), "/data/getter.test/cache");
        // The name is appended to dataDir: "/data/getter.test" and "x" give "/data/getter.test/x".
        EXPECT_EQ(a->GetDir("x", 0), "/data/getter.test/x");
        // Built from dataDir, then "files", the ability's name and "preferences", so two abilities
        // of one bundle get different directories.
        EXPECT_EQ(a->GetPreferencesDir(), "/data/getter.test/files/MainAbility/preferences");
        // The URI starts with a slash because the part before the bundle name is empty.
        EXPECT_EQ(a->GetElementName()->GetURI(), "/getter.test/MainAbility");
    }
    // A copy of a record, not the record itself.
    ability.GetApplicationInfo()->name = "changed";
    // Original and copy share their platform part, so a write into the stored record would show up
    // here as "changed".
    EXPECT_EQ(copy.GetApplicationInfo()->name, "getter.test");
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
