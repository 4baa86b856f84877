// The provider side of forms on the device: the platform's one-shot caller
// (the driver's probe) against the test provider (form_test_events.h): which
// callback each call reaches on which thread, the provider's lifecycle around
// it, the journal, refusals, and providers that are none.
#include <climits>

#include "driven_device_support.h"
#include "form_test_events.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::FormProviderRequest;
using Kind = AppExecFwk::FormProviderRequest::Kind;
using Strings = std::vector<std::string>;

const std::string PROVIDER = "com.qova.formtest.provider";
const std::string ABILITY = "FormTestProvider";

// With Kind::VISIBILITY and no more set, the request carries an empty visibility map, which is a
// case of its own below.
FormProviderRequest Request(Kind kind, int64_t formId = 0)
{
    FormProviderRequest request;
    request.kind = kind;
    request.formId = formId;
    return request;
}

// Leaves kind at its default, which the provider sees as OnCreate. An identity of nullopt differs
// from an empty one: the provider reports "(none)" for the first and an empty text for the second.
// An empty formName leaves that field unset.
FormProviderRequest Create(std::optional<std::string> identity, const std::string &formName = "")
{
    FormProviderRequest request;
    request.identity = std::move(identity);
    if (!formName.empty()) {
        request.formName = formName;
    }
    return request;
}

// Each test installs the provider bundle, calls it through the driver, and compares three records:
// the provider's own reports, the lifecycle steps the platform took, and the journal of requests.
class FormProviderTest : public DrivenDeviceTest {
protected:
    void SetUp() override
    {
        DrivenDeviceTest::SetUp();
        std::string error;
        ASSERT_EQ(driver_.InstallBuilt("DeviceTestFormProvider", TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    }

    // The provider's reports, in order.
    Strings Reports() const
    {
        Strings reports;
        for (const auto &event : driver_.Events()) {
            if (event.name == AppExecFwk::FORM_PROVIDER_REPORT) {
                reports.push_back(event.data);
            }
        }
        return reports;
    }

    // Lists the entries from the first one named `from` to the end as "request result", for
    // example "ConnectAbility 0". The flag stays set once found, so later entries of other names
    // are included; "Sleep" entries are left out. If `from` never occurs the list is empty, so
    // front() on it needs a match.
    Strings Journal(const std::string &from) const
    {
        Strings requests;
        bool started = false;
        for (const auto &entry : driver_.Journal()) {
            started = started || entry.request == from;
            if (started && entry.request != "Sleep") {
                requests.push_back(entry.request + " " + std::to_string(entry.result));
            }
        }
        return requests;
    }
};

// One call and its expected traces. For a visibility call, id holds the whole map as text, such as
// "7=1,8=2", instead of a single form id.
struct CallCase {
    const char *name;
    FormProviderRequest request;
    const char *report;  // the provider's one report
    const char *call;    // the arguments of "FormProvider": the call, the provider, the id
    const char *id;
    const char *data;    // the form data answered
};

TEST_F(FormProviderTest, EachCallReachesItsCallbackOnTheProvidersMainThread)
{
    FormProviderRequest trigger = Request(Kind::TRIGGER_EVENT, 7);
    trigger.message = "hello";
    FormProviderRequest visibility = Request(Kind::VISIBILITY);
    visibility.visibility = {{7, 1}, {8, 2}};
    const std::string p = PROVIDER + "/" + ABILITY;
    const CallCase cases[] = {
        {"create", Create("1234"), "OnCreate 1234 main", "AcquireFormInfo", "1234", R"({"n":1})"},
        {"create without id", Create(std::nullopt), "OnCreate (none) main", "AcquireFormInfo", "-", R"({"n":1})"},
        {"create with an empty id", Create(""), "OnCreate  main", "AcquireFormInfo", "", R"({"n":1})"},
        {"update", Request(Kind::UPDATE, 7), "OnUpdate 7 main", "NotifyUpdate", "7", "{}"},
        {"trigger", trigger, "OnTriggerEvent 7 hello main", "NotifyEvent", "7", "{}"},
        {"trigger without message", Request(Kind::TRIGGER_EVENT, 7),
            "OnTriggerEvent 7  main", "NotifyEvent", "7", "{}"},
        {"cast", Request(Kind::CAST_TO_NORMAL, 7), "OnCastTemptoNormal 7 main", "NotifyCastToNormal", "7", "{}"},
        {"visibility", visibility, "OnVisibilityChanged 7=1,8=2 main", "NotifyVisibility", "7=1,8=2", "{}"},
        {"empty visibility", Request(Kind::VISIBILITY), "OnVisibilityChanged  main", "NotifyVisibility", "", "{}"},
        {"delete -1", Request(Kind::DELETE, -1), "OnDelete -1 main", "NotifyDelete", "-1", "{}"},
        {"delete 0", Request(Kind::DELETE, 0), "OnDelete 0 main", "NotifyDelete", "0", "{}"},
        {"delete the largest id", Request(Kind::DELETE, LLONG_MAX),
            "OnDelete 9223372036854775807 main", "NotifyDelete", "9223372036854775807", "{}"},
    };
    // Reports seen before the current case. Each case adds two, so the third case starts at 4,
    // finds its OnConnect at 4 and its callback at 5, and leaves 6.
    size_t reports = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the first entry this call will add, which must be its "FormProvider" entry.
        const size_t journalBefore = driver_.Journal().size();
        auto reply = driver_.CallFormProvider(PROVIDER, ABILITY, c.request);
        EXPECT_EQ(reply.result, ERR_OK);
        EXPECT_EQ(reply.info.GetFormDataString(), c.data);
        Idle();
        // The callback returned before the call did: its report is there.
        auto now = Reports();
        ASSERT_EQ(now.size(), reports + 2);
        // The count is 1 in every case because the provider was destroyed after the previous call
        // and this is a new instance.
        EXPECT_EQ(now[reports], "OnConnect 1 main");
        EXPECT_EQ(now[reports + 1], c.report);
        reports = now.size();
        auto journal = driver_.Journal();
        ASSERT_GT(journal.size(), journalBefore);
        EXPECT_EQ(journal[journalBefore].request, "FormProvider");
        EXPECT_EQ(journal[journalBefore].arguments, std::string(c.call) + " " + p + " " + c.id);
        // The caller is the driver and not an ability, so the name stays empty; the provider is
        // named in the arguments.
        EXPECT_EQ(journal[journalBefore].abilityName, "");
    }
    // Each call connects to a provider not running: started for the
    // connection, stopped once it ends.
    Strings once = {"Create", "Init", "OnStart", "OnConnect", "OnDisconnect", "OnStop", "Destroyed"};
    Strings all;
    // Twelve cases with seven steps each give 84 steps, with no instance carried from one call to
    // the next.
    for (size_t i = 0; i < std::size(cases); ++i) {
        all.insert(all.end(), once.begin(), once.end());
    }
    EXPECT_EQ(Steps(PROVIDER, ABILITY), all);
    EXPECT_EQ(Journal("FormProvider").front(), "FormProvider 0");
    const Strings oneCall = {"FormProvider 0", "ConnectAbility 0", "ConnectDone 0", "DisconnectAbility 0",
        "DisconnectDone 0"};
    auto journal = Journal("FormProvider");
    // The "FormProvider" entry comes ahead of the connection it causes, and the call is let go
    // before the next one begins.
    EXPECT_EQ(Strings(journal.begin(), journal.begin() + 5), oneCall);
}

// For "OtherForm" the provider answers with text that is not JSON. The call still succeeds; only
// the empty data and the log line tell of it.
TEST_F(FormProviderTest, DataThatIsNotJsonGivesEmptyDataAndOneErrorLine)
{
    PeloraDFX::LogCapture capture;
    auto reply = driver_.CallFormProvider(PROVIDER, ABILITY, Create("5", "OtherForm"));
    EXPECT_EQ(reply.result, ERR_OK);
    EXPECT_EQ(reply.info.GetFormDataString(), "{}");
    int errors = 0;
    for (const auto &line : capture.Lines()) {
        // The comparison adds 1 for each matching line, so a repeated error would fail the test as
        // much as a missing one.
        errors += line.tag == "FormProviderData" && line.level == PeloraDFX::PlumeLevel::ERROR;
    }
    EXPECT_EQ(errors, 1);
}

// The connection count goes on to 2 here, unlike in the cases above, because both calls reach the
// same instance.
TEST_F(FormProviderTest, ARunningProviderGetsANewConnectionAndClientPerCall)
{
    Start(PROVIDER, ABILITY);
    for (const char *id : {"1", "2"}) {
        EXPECT_EQ(driver_.CallFormProvider(PROVIDER, ABILITY, Create(std::string(id))).result, ERR_OK);
    }
    Idle();
    EXPECT_EQ(Reports(), (Strings{"OnConnect 1 main", "OnCreate 1 main", "OnConnect 2 main", "OnCreate 2 main"}));
    // Started by a start, it stays.
    EXPECT_EQ(Steps(PROVIDER, ABILITY), (Strings{"Create", "Init", "OnStart", "OnCommand", "OnConnect",
        "OnDisconnect", "OnConnect", "OnDisconnect"}));
}

// The provider calls itself while its main thread is busy. The callback runs in place, so its
// report comes before that of the call's result, and no OnConnect is reported. Queued to the same
// thread, the callback could not run while the caller waits for it.
TEST_F(FormProviderTest, ACallFromTheProvidersOwnMainThreadRunsNested)
{
    Start(PROVIDER, ABILITY, {{"selfCall", "1"}});
    EXPECT_EQ(Reports(), (Strings{"OnUpdate 42 main", "selfCall 0 nested main"}));
}

TEST_F(FormProviderTest, AProviderThatDoesNotConnectWithinTheDeadlineIsNotRunning)
{
    // The gate must be set before the start, so that the provider stays asleep until Release
    // however long the test takes.
    driver_.SetSleepMode(AppExecFwk::SleepClock::Mode::GATED);
    driver_.GetDevice().SetCallDeadline(std::chrono::milliseconds(50));
    ASSERT_EQ(driver_.StartAbility(PROVIDER, ABILITY, {{"sleep", "1"}}), ERR_OK);
    // Only once the provider is held is it certain that the call below cannot connect within its
    // 50 ms.
    ASSERT_TRUE(AppExecFwk::SleepClock::WaitForSleepers(1, DEADLINE));
    EXPECT_EQ(driver_.CallFormProvider(PROVIDER, ABILITY, Create("1")).result, AppExecFwk::ERR_NOT_RUNNING);
    // Frees the main thread, which then takes the connection request that the expired call left
    // behind. The provider itself stays, having been started by a start.
    AppExecFwk::SleepClock::Release();
    Idle();
    // The late connection was let go without a call.
    EXPECT_EQ(Reports(), Strings{"OnConnect 1 main"});
    EXPECT_EQ(Steps(PROVIDER, ABILITY), (Strings{"Create", "Init", "OnStart", "OnCommand", "OnConnect",
        "OnDisconnect"}));
}

// The refusal comes before any connection: the journal holds the refused request alone, and the
// provider is neither created nor connected.
TEST_F(FormProviderTest, ARefusedRequestStartsNothing)
{
    driver_.GetDevice().SetRefusal(Refusal::FORM_REQUEST, true);
    auto reply = driver_.CallFormProvider(PROVIDER, ABILITY, Create("1"));
    EXPECT_EQ(reply.result, AppExecFwk::ERR_REFUSED);
    Idle();
    EXPECT_TRUE(Steps(PROVIDER, ABILITY).empty());
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Journal("FormProvider"), Strings{"FormProvider " + std::to_string(AppExecFwk::ERR_REFUSED)});
}

// Three different failures: an ability or bundle that is not found, one that exists but is no form
// provider, and NullService, which gives the same ERR_NOT_RUNNING as a missed deadline.
TEST_F(FormProviderTest, AbilitiesThatAreNoFormProvidersAnswerWithAnError)
{
    struct Case {
        const char *bundle;
        const char *ability;
        ErrCode result;
    };
    const Case cases[] = {
        {"com.qova.formtest.provider", "Nope", AppExecFwk::ERR_ABILITY_NOT_FOUND},
        {"com.qova.nosuch", "FormTestProvider", AppExecFwk::ERR_ABILITY_NOT_FOUND},
        {"com.qova.devicetest.page", "PageA", AppExecFwk::ERR_WRONG_ABILITY_TYPE},
        {"com.qova.devicetest.page", "ConnectService", AppExecFwk::ERR_WRONG_ABILITY_TYPE},
        {"com.qova.devicetest.page", "NullConnectService", AppExecFwk::ERR_WRONG_ABILITY_TYPE},
        {"com.qova.devicetest.page", "NullService", AppExecFwk::ERR_NOT_RUNNING},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.bundle) + "/" + c.ability);
        EXPECT_EQ(driver_.CallFormProvider(c.bundle, c.ability, Request(Kind::UPDATE, 1)).result, c.result);
    }
    // The disconnect may still be under way when the call returns its error, so the steps are read
    // only after the device is idle.
    Idle();
    // The services that did connect were let go again.
    EXPECT_EQ(Steps(page_, "ConnectService"),
        (Strings{"Create", "Init", "OnStart", "OnConnect", "OnDisconnect", "OnStop", "Destroyed"}));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
