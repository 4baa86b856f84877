// The form manager on the device, driven through the test hosts and the
// test provider (form_test_events.h): the acquire checks, a new form's
// round trip and its order, ownership, limits, callbacks of hosts that are
// gone, ends of processes and of the device, and hosts at work at once.
#include <algorithm>
#include <set>

#include "driven_device_support.h"
#include "form_errors.h"
#include "form_test_events.h"

namespace QOVA {
namespace Platform {
namespace {

using Strings = std::vector<std::string>;
using AppExecFwk::SleepClock;

const std::string PROVIDER = "com.qova.formtest.provider";
const std::string PROVIDER_ABILITY = "FormTestProvider";
const std::string HOST = "FormTestHost";
// The first id a fresh device gives out, 2^32 + 1. Later new forms count up from it by one, so
// tests write FIRST + 1 for the second form, and the rows of the acquire test spell the same
// number out in their command texts.
constexpr int64_t FIRST = 4294967297;

std::string HostBundle(const std::string &word)
{
    return "com.qova.formtest.host." + word;
}

std::string Id(int64_t formId)
{
    return std::to_string(formId);
}

class FormsTest : public DrivenDeviceTest {
protected:
    // The base set-up comes first because the installs go through the driver_ it provides. Only
    // installation happens here; each test starts the hosts it needs. A failed ASSERT in SetUp
    // makes the test framework skip the test body, so no test runs with a bundle absent.
    void SetUp() override
    {
        DrivenDeviceTest::SetUp();
        for (const char *name : {"DeviceTestFormProvider", "DeviceTestFormHost_a", "DeviceTestFormHost_b",
                 "DeviceTestFormHost_c", "DeviceTestFormHost_noperm", "DeviceTestFormHost_notsys"}) {
            std::string error;
            ASSERT_EQ(driver_.InstallBuilt(name, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
    }

    void StartHost(const std::string &word)
    {
        Start(HostBundle(word), HOST);
    }

    // Publishes a command to the hosts of `word` and waits for the report
    // `answer` ("<word>:" prefixed); its sequence.
    uint64_t Host(const std::string &word, const std::string &command, const std::string &answer)
    {
        // Taken before the publish, so that the answer counts however fast it comes, while an
        // equal answer to an earlier command does not. "delete false" for one form, for example,
        // is awaited several times in one test.
        const uint64_t after = driver_.LastSequence();
        EXPECT_TRUE(driver_.Publish(AppExecFwk::FORM_HOST_REQUEST_PREFIX + word, 0, command));
        return AwaitHost(word, answer, after);
    }

    // With `after` left at 0 the wait takes in everything reported since the start, so leave it
    // out only where the text can occur once, as with a tag not used before.
    uint64_t AwaitHost(const std::string &word, const std::string &what, uint64_t after = 0)
    {
        return AwaitOn(AppExecFwk::FORM_HOST_REPORT, word + ":" + what, after);
    }

    // The word "main" at the end of the awaited text is part of the check: each provider callback
    // awaited through here has to report it.
    uint64_t AwaitProvider(const std::string &what, uint64_t after = 0)
    {
        return AwaitOn(AppExecFwk::FORM_PROVIDER_REPORT, what + " main", after);
    }

    // Both Await helpers and Host end here. A timeout is a non-fatal failure and gives 0, so the
    // test goes on; 0 passed on as a later `after` means a search from the beginning.
    uint64_t AwaitOn(const std::string &event, const std::string &data, uint64_t after)
    {
        auto found = driver_.WaitForEvent({event, data, {}}, DEADLINE, after);
        EXPECT_TRUE(found) << "no " << event << " \"" << data << "\"";
        return found ? found->sequence : 0;
    }

    // The reports of one event between two sequences.
    Strings ReportsBetween(const std::string &event, uint64_t from, uint64_t to) const
    {
        Strings reports;
        for (const auto &e : driver_.EventsBetween(from, to)) {
            if (e.name == event) {
                reports.push_back(e.data);
            }
        }
        return reports;
    }

    // Acquires a new form by host `word` and waits for its update; its id.
    int64_t NewForm(const std::string &word, const std::string &options = "")
    {
        // Read before the command goes out, so that the search covers the update whether it is
        // reported before or after the "acquire true" answer.
        const uint64_t after = driver_.LastSequence();
        const std::string tag = "n" + std::to_string(++forms_);
        Host(word, "acquire 0 tag=" + tag + (options.empty() ? "" : " " + options), "acquire true");
        auto found = driver_.WaitForEvent({AppExecFwk::FORM_HOST_REPORT, {}, {}}, DEADLINE, after);
        // Empty data matches any report of the event. Each round moves `at` to the report just
        // seen, so the next wait finds the one after it; the loop ends with a match or with a wait
        // that times out. The deadline applies to each wait, not to the whole search.
        for (uint64_t at = after; found; found = driver_.WaitForEvent({AppExecFwk::FORM_HOST_REPORT, {}, {}},
                 DEADLINE, at)) {
            at = found->sequence;
            // The space at the end keeps tag n1 from matching a report of n10.
            const std::string prefix = word + ":OnUpdate " + tag + " ";
            if (found->data.compare(0, prefix.size(), prefix) == 0) {
                // stoll stops at the first character that is not a digit. From "a:OnUpdate n1
                // 4294967297 0 {...}" the prefix is cut off, and the id is read up to the space
                // before the next 0.
                return std::stoll(found->data.substr(prefix.size()));
            }
        }
        ADD_FAILURE() << "no update of " << tag;
        return 0;
    }

    // Reads the newest journal entry of that request, so it belongs to the command just answered
    // only while no other host sends the same request. With no entry it gives a default one, since
    // back() of an empty vector is undefined.
    JournalEntry Last(const std::string &request) const
    {
        auto entries = Requests(request);
        return entries.empty() ? JournalEntry() : entries.back();
    }

    // The pointer leads into the caller's vector. Where GetForms() is passed in directly, it may
    // be used only within that same expression. Null says that no record has this id, which the
    // deletion check relies on.
    const FormRecordInfo *Form(const std::vector<FormRecordInfo> &forms, int64_t formId) const
    {
        for (const auto &form : forms) {
            if (form.formId == formId) {
                return &form;
            }
        }
        return nullptr;
    }

    // Numbers the tags n1, n2 and so on. The test framework builds a new fixture for each test, so
    // the first NewForm of a test has tag n1, and tests can write that tag out in awaited reports.
    int forms_ = 0;
};

// One command and its two outcomes: `accepted` is the bool the host got back and reported,
// `result` the code in the device's journal. The journal tells apart refusals that all look like
// false to the host.
struct AcquireRow {
    const char *name;
    const char *word;
    const char *command;
    bool accepted;
    ErrCode result;
};

TEST_F(FormsTest, TheAcquireChecksDecideInTheirOrder)
{
    for (const char *word : {"a", "noperm", "notsys"}) {
        StartHost(word);
    }
    using namespace AppExecFwk;
    // The rows build on each other and must keep their order. The first creates form 4294967297,
    // which the later rows with that id need; the last creates the second form. The bundle,
    // ability, module and form name rows each spoil one part of an otherwise valid request.
    const AcquireRow rows[] = {
        {"valid new form", "a", "acquire 0", true, ERR_OK},
        {"id -1", "a", "acquire -1", false, ERR_FORM_INVALID_PARAM},
        {"wrong bundle", "a", "acquire 0 bundle=com.form.bundlename99", false, ERR_FORM_PROVIDER_NOT_FOUND},
        {"wrong ability", "a", "acquire 0 ability=abilityName9", false, ERR_FORM_PROVIDER_NOT_FOUND},
        {"wrong module", "a", "acquire 0 module=moduleName99", false, ERR_FORM_PROVIDER_NOT_FOUND},
        {"wrong form name", "a", "acquire 0 form=formName999", false, ERR_FORM_PROVIDER_NOT_FOUND},
        {"dimension 0", "a", "acquire 0 dim=0", false, ERR_FORM_INVALID_PARAM},
        {"dimension 3", "a", "acquire 0 dim=3", false, ERR_FORM_INVALID_PARAM},
        {"no dimension", "a", "acquire 0 dim=none", false, ERR_FORM_INVALID_PARAM},
        {"temporary with an id", "a", "acquire 4294967297 temp=true", false, ERR_FORM_INVALID_PARAM},
        {"existing id, another form", "a", "acquire 4294967297 form=OtherForm", false, ERR_FORM_INVALID_PARAM},
        {"unknown id", "a", "acquire 99", false, ERR_FORM_NOT_EXIST},
        {"existing id", "a", "acquire 4294967297", true, ERR_OK},
        {"without permission", "noperm", "acquire 0", false, ERR_FORM_PERMISSION_DENIED},
        {"not a system application", "notsys", "acquire 0", false, ERR_FORM_NOT_SYSTEM_APP},
        {"other declared form", "a", "acquire 0 form=OtherForm", true, ERR_OK},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Host(row.word, row.command, std::string("acquire ") + (row.accepted ? "true" : "false"));
        // The host has already reported the answer, so the request is in the journal by now, and
        // the hosts act one after another, so the last entry is this row's.
        auto entry = Last("AcquireForm");
        EXPECT_EQ(entry.result, row.result);
        EXPECT_EQ(entry.bundleName, HostBundle(row.word));
        EXPECT_EQ(entry.abilityName, HOST);
    }

    // An empty callback, the refusal switch, and an object the platform did
    // not start (no journal entry).
    Host("a", "acquire-null 0", "acquire-null false");
    EXPECT_EQ(Last("AcquireForm").result, ERR_FORM_INVALID_PARAM);
    // The refusal holds for the device until it is taken back, so it is switched off again before
    // the next command.
    driver_.GetDevice().SetRefusal(Refusal::FORM_REQUEST, true);
    Host("a", "acquire 0", "acquire false");
    EXPECT_EQ(Last("AcquireForm").result, ERR_REFUSED);
    // rfind with position 0 is a test for a prefix: only the start of the arguments is fixed here,
    // not the text of the want after it.
    EXPECT_EQ(Last("AcquireForm").arguments.rfind("formId=0 want=#Want;", 0), 0u) << Last("AcquireForm").arguments;
    driver_.GetDevice().SetRefusal(Refusal::FORM_REQUEST, false);
    const size_t entries = Requests("AcquireForm").size();
    Host("a", "acquire-unattached 0", "acquire-unattached false");
    EXPECT_EQ(Requests("AcquireForm").size(), entries);
    Idle();
    auto forms = driver_.GetDevice().GetForms();
    // Three rows were accepted but only two made a form, as acquiring an existing id adds no
    // record. The second id is FIRST + 1, so the refused requests in between used up no ids.
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].formId, FIRST);
    EXPECT_EQ(forms[0].formName, "TestForm");
    EXPECT_EQ(forms[1].formId, FIRST + 1);
    EXPECT_EQ(forms[1].formName, "OtherForm");
    // Host a acquired this form twice, once as new and once by id, and is still listed as an owner
    // once.
    EXPECT_EQ(forms[0].hosts, Strings{HostBundle("a")});
}

TEST_F(FormsTest, ANewFormIsCreatedByTheProviderBeforeTheHostHearsOfIt)
{
    StartHost("a");
    const uint64_t start = driver_.LastSequence();
    Host("a", "acquire 0 tag=x", "acquire true");
    Host("a", "acquire 0 tag=y", "acquire true");
    const uint64_t y = AwaitHost("a", "OnUpdate y " + Id(FIRST + 1) + " 0 {\"n\":1} main alive", start);
    Idle();
    Strings seen;
    for (const auto &e : driver_.EventsBetween(start, y + 1)) {
        // The ":On" filter keeps the host's callback reports and drops its command answers such as
        // "a:acquire true", whose place among the callbacks is not fixed.
        if (e.name == AppExecFwk::FORM_PROVIDER_REPORT ||
            (e.name == AppExecFwk::FORM_HOST_REPORT && e.data.find(":On") != std::string::npos)) {
            seen.push_back(e.name + " " + e.data);
        }
    }
    // Per form: the provider's creation, then the host's two callbacks; the
    // two processes' reports have no order between them otherwise.
    auto at = [&seen](const std::string &report) {
        // The index of a report, or seen.size() if it is not there.
        return std::find(seen.begin(), seen.end(), report) - seen.begin();
    };
    EXPECT_EQ(at("formtest_provider_report OnConnect 1 main"), 0);
    for (const auto &[tag, formId] : {std::pair<std::string, int64_t>{"x", FIRST}, {"y", FIRST + 1}}) {
        SCOPED_TRACE(tag);
        auto created = at("formtest_provider_report OnCreate " + Id(formId) + " main");
        auto acquired = at("formtest_host_report a:OnAcquired " + tag + " " + Id(formId) + " 0 main alive");
        auto updated = at("formtest_host_report a:OnUpdate " + tag + " " + Id(formId) + " 0 {\"n\":1} main alive");
        EXPECT_LT(created, acquired);
        EXPECT_LT(acquired, updated);
        // Since an absent report has index seen.size(), this proves that the update was seen, and
        // with the two comparisons before it, that the creation and the acquisition were seen too.
        EXPECT_LT(updated, static_cast<long>(seen.size()));
    }
    // One OnConnect and three reports for each of the two forms, 1 + 2 * 3 = 7, so nothing was
    // reported twice and no other callback slipped in.
    EXPECT_EQ(seen.size(), 7u);
    // One connection for both forms, kept.
    EXPECT_EQ(Steps(PROVIDER, PROVIDER_ABILITY), (Strings{"Create", "Init", "OnStart", "OnConnect"}));
    auto creates = Requests("FormProvider.OnCreate");
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[0].arguments, "formId=" + Id(FIRST));
    EXPECT_EQ(creates[0].abilityName, PROVIDER_ABILITY);
    EXPECT_EQ(creates[0].result, ERR_OK);
    auto acquired = Requests("FormCallback.OnAcquired");
    ASSERT_EQ(acquired.size(), 2u);
    EXPECT_EQ(acquired[1].arguments, "formId=" + Id(FIRST + 1));
    EXPECT_EQ(acquired[1].bundleName, HostBundle("a"));
    auto forms = driver_.GetDevice().GetForms();
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].data, "{\"n\":1}");
    EXPECT_FALSE(forms[0].temporary);
    EXPECT_EQ(forms[0].dimension, 1);
}

TEST_F(FormsTest, OwnersDeleteReleaseAndCastTheirForms)
{
    for (const char *word : {"a", "b", "c"}) {
        StartHost(word);
    }
    using namespace AppExecFwk;
    // A co-owner by id hears of the form with the stored data; the provider
    // is not asked again.
    const int64_t shared = NewForm("a");
    Host("b", "acquire " + Id(shared) + " tag=q", "acquire true");
    AwaitHost("b", "OnUpdate q " + Id(shared) + " 0 {\"n\":1} main alive");
    EXPECT_EQ(Requests("FormProvider.OnCreate").size(), 1u);
    EXPECT_EQ(Form(driver_.GetDevice().GetForms(), shared)->hosts, (Strings{HostBundle("a"), HostBundle("b")}));
    // Both owners get the driver's update.
    uint64_t update = driver_.LastSequence();
    ASSERT_EQ(driver_.GetDevice().UpdateForm(shared), ERR_OK);
    AwaitProvider("OnUpdate " + Id(shared), update);
    // The creation of the form already produced a report with exactly this text. Only the sequence
    // taken before UpdateForm makes the wait ask for a new one.
    AwaitHost("a", "OnUpdate n1 " + Id(shared) + " 0 {\"n\":1} main alive", update);
    AwaitHost("b", "OnUpdate q " + Id(shared) + " 0 {\"n\":1} main alive", update);

    // Deletion: the provider hears of it when the last owner goes.
    uint64_t before = driver_.LastSequence();
    Host("c", "delete " + Id(shared), "delete false");
    EXPECT_EQ(Last("DeleteForm").result, ERR_FORM_NOT_OWNER);
    Host("a", "delete " + Id(shared), "delete true");
    // Host a has given up its share while b still holds the form, so the refusal is "not owner".
    // After b's deletion below the record is gone, and the same command gives "not exist".
    Host("a", "delete " + Id(shared), "delete false");
    EXPECT_EQ(Last("DeleteForm").result, ERR_FORM_NOT_OWNER);
    Idle();
    EXPECT_TRUE(ReportsBetween(FORM_PROVIDER_REPORT, before, driver_.LastSequence() + 1).empty());
    Host("b", "delete " + Id(shared), "delete true");
    AwaitProvider("OnDelete " + Id(shared), before);
    Host("b", "delete " + Id(shared), "delete false");
    EXPECT_EQ(Last("DeleteForm").result, ERR_FORM_NOT_EXIST);
    for (const char *id : {"-1", "0"}) {
        Host("a", std::string("delete ") + id, "delete false");
        EXPECT_EQ(Last("DeleteForm").result, ERR_FORM_INVALID_PARAM);
    }

    // Release: the owner keeps the form, without callbacks.
    const int64_t released = NewForm("a");
    Host("c", "release " + Id(released), "release false");
    EXPECT_EQ(Last("ReleaseForm").result, ERR_FORM_NOT_OWNER);
    Host("a", "release " + Id(released) + " cache", "release true");
    EXPECT_EQ(Last("ReleaseForm").arguments, "formId=" + Id(released) + " releaseCache=true");
    update = driver_.LastSequence();
    ASSERT_EQ(driver_.GetDevice().UpdateForm(released), ERR_OK);
    const uint64_t updated = AwaitProvider("OnUpdate " + Id(released), update);
    Idle();
    // This cast is refused whatever the state of the forms and serves as a marker: its answer is
    // the last host report. The range checked next runs from the provider's update up to that
    // answer, without it, and must hold no host callback.
    Host("a", "cast 0", "cast false");
    EXPECT_TRUE(ReportsBetween(FORM_HOST_REPORT, updated, driver_.LastSequence()).empty());
    EXPECT_EQ(Form(driver_.GetDevice().GetForms(), released)->hosts, Strings{HostBundle("a")});
    Host("a", "delete " + Id(released), "delete true");

    // Casts.
    const int64_t temporary = NewForm("a", "temp=true");
    EXPECT_TRUE(Form(driver_.GetDevice().GetForms(), temporary)->temporary);
    const int64_t othersTemporary = NewForm("b", "temp=true");
    const int64_t normal = NewForm("a");
    struct Row {
        int64_t formId;
        bool accepted;
        ErrCode result;
    };
    // Order matters here as well. The first row turns the temporary form into a normal one, so the
    // same id in the second row is refused as not temporary. The form of host b is still
    // temporary, and there it is the owner that is wrong.
    const Row rows[] = {
        {temporary, true, ERR_OK}, {temporary, false, ERR_FORM_NOT_TEMPORARY}, {normal, false, ERR_FORM_NOT_TEMPORARY},
        {othersTemporary, false, ERR_FORM_NOT_OWNER}, {-1, false, ERR_FORM_INVALID_PARAM},
        {0, false, ERR_FORM_INVALID_PARAM}, {99, false, ERR_FORM_NOT_EXIST},
    };
    before = driver_.LastSequence();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.formId);
        Host("a", "cast " + Id(row.formId), std::string("cast ") + (row.accepted ? "true" : "false"));
        EXPECT_EQ(Last("CastTempForm").result, row.result);
    }
    AwaitProvider("OnCastTemptoNormal " + Id(temporary), before);
    EXPECT_FALSE(Form(driver_.GetDevice().GetForms(), temporary)->temporary);
    EXPECT_EQ(driver_.GetDevice().UpdateForm(99), ERR_FORM_NOT_EXIST);
    EXPECT_EQ(Last("UpdateForm").result, ERR_FORM_NOT_EXIST);

    // A deletion from inside the host's own callback is decided at once.
    before = driver_.LastSequence();
    Host("a", "acquire 0 tag=d then=delete", "acquire true");
    AwaitHost("a", "then-delete true", before);
    // The new form's id follows from counting: nothing was created after `normal`, so the next id
    // is normal + 1. The casts and the refused requests in between take none.
    AwaitProvider("OnDelete " + Id(normal + 1), before);
    EXPECT_EQ(Form(driver_.GetDevice().GetForms(), normal + 1), nullptr);
}

TEST_F(FormsTest, TheLimitsOfHostsTemporaryFormsAndTheDevice)
{
    for (const char *word : {"a", "b", "c"}) {
        StartHost(word);
    }
    using namespace AppExecFwk;
    // Each host stands for one limit. Host a is refused its 257th normal form. Host c is refused
    // its 257th temporary form, with the code for temporary forms and not the one for hosts. Host
    // b stops at exactly 256, which fills the device: 3 * 256 = 768.
    Host("a", "acquire-many 257", "acquired 256 of 257");
    EXPECT_EQ(Last("AcquireForm").result, ERR_FORM_LIMIT_HOST);
    Host("c", "acquire-many 257 temp=true", "acquired 256 of 257");
    EXPECT_EQ(Last("AcquireForm").result, ERR_FORM_LIMIT_TEMP);
    Host("b", "acquire-many 256", "acquired 256 of 256");
    // The 769th form. The answer is the device's limit, though c itself holds 256 forms, all
    // temporary.
    Host("c", "acquire 0", "acquire false");
    EXPECT_EQ(Last("AcquireForm").result, ERR_FORM_LIMIT_DEVICE);
    Idle();
    EXPECT_EQ(driver_.GetDevice().GetForms().size(), 768u);
}

TEST_F(FormsTest, ACallbackOutlivesItsTerminatedHostOnTheHostsMainThread)
{
    StartHost("a");
    const int64_t formId = NewForm("a");
    ASSERT_EQ(driver_.TerminateAbility(HostBundle("a"), HOST), ERR_OK);
    ASSERT_TRUE(driver_.WaitForStep({HostBundle("a"), HOST, "Destroyed"}, DEADLINE));
    ASSERT_EQ(driver_.GetDevice().UpdateForm(formId), ERR_OK);
    // The report ends in "gone" where a live host's ends in "alive": the callback still runs on
    // the main thread, but the ability it belonged to has been destroyed.
    AwaitHost("a", "OnUpdate n1 " + Id(formId) + " 0 {\"n\":1} main gone");
}

TEST_F(FormsTest, AFormDeletedWhileItsUpdateIsQueuedGetsNoCallback)
{
    // The provider is started by hand, before a host needs it, so that the instance in use has the
    // parameter that makes it sleep in its update.
    Start(PROVIDER, PROVIDER_ABILITY, {{"sleepInUpdate", "1"}});
    StartHost("a");
    const int64_t formId = NewForm("a");
    // The gate goes up only after the form has been created, so the one sleeper awaited below
    // comes from the update this test asks for.
    driver_.SetSleepMode(SleepClock::Mode::GATED);
    const uint64_t before = driver_.LastSequence();
    ASSERT_EQ(driver_.GetDevice().UpdateForm(formId), ERR_OK);
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    // The provider is held in its update at this point. The deletion is therefore complete before
    // the update's result can go out to the host.
    Host("a", "delete " + Id(formId), "delete true");
    SleepClock::Release();
    AwaitProvider("OnUpdate " + Id(formId), before);
    Idle();
    // Another refused cast as a marker. Its sequence closes the range, so a late callback would
    // have to show up before it.
    const uint64_t later = Host("a", "cast 0", "cast false");
    for (const auto &report : ReportsBetween(AppExecFwk::FORM_HOST_REPORT, before, later)) {
        EXPECT_EQ(report.find(":OnUpdate"), std::string::npos) << report;
    }
}

TEST_F(FormsTest, AnEndedHostProcessLosesItsCallbacksButNotItsForms)
{
    StartHost("a");
    const int64_t formId = NewForm("a");
    ASSERT_EQ(driver_.KillProcess(HostBundle("a")), ERR_OK);
    ASSERT_TRUE(driver_.WaitForStep({HostBundle("a"), HOST, "Destroyed"}, DEADLINE));
    const uint64_t before = driver_.LastSequence();
    ASSERT_EQ(driver_.GetDevice().UpdateForm(formId), ERR_OK);
    const uint64_t updated = AwaitProvider("OnUpdate " + Id(formId), before);
    Idle();
    EXPECT_TRUE(ReportsBetween(AppExecFwk::FORM_HOST_REPORT, updated, driver_.LastSequence() + 1).empty());
    // Ownership is kept by bundle name and survives the end of the process, which is why the new
    // instance below can delete the form.
    EXPECT_EQ(Form(driver_.GetDevice().GetForms(), formId)->hosts, Strings{HostBundle("a")});
    // A new instance in a new process owns it still.
    StartHost("a");
    Host("a", "delete " + Id(formId), "delete true");
}

TEST_F(FormsTest, AnEndedProviderIsConnectedAgainOnTheNextNeed)
{
    StartHost("a");
    const int64_t first = NewForm("a");
    ASSERT_EQ(driver_.KillProcess(PROVIDER), ERR_OK);
    ASSERT_TRUE(driver_.WaitForStep({PROVIDER, PROVIDER_ABILITY, "Destroyed"}, DEADLINE));
    const int64_t second = NewForm("a");
    // The ids go on counting in the device when the provider's process ends; they do not start
    // again at FIRST.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(Form(driver_.GetDevice().GetForms(), second)->data, "{\"n\":1}");
    // A killed process gets no OnStop: "Killed" and "Destroyed" follow OnConnect directly. The
    // second round of four steps is the new instance, started by the need for the second form
    // alone.
    EXPECT_EQ(Steps(PROVIDER, PROVIDER_ABILITY), (Strings{"Create", "Init", "OnStart", "OnConnect", "Killed",
        "Destroyed", "Create", "Init", "OnStart", "OnConnect"}));
}

TEST_F(FormsTest, DataThatIsNotJsonReachesTheHostAsAnEmptyObject)
{
    StartHost("a");
    const uint64_t before = driver_.LastSequence();
    // The provider answers "not json" for OtherForm.
    Host("a", "acquire 0 form=OtherForm", "acquire true");
    AwaitProvider("OnCreate " + Id(FIRST), before);
    // The "-" stands where a tag would be, as this acquire gave none.
    AwaitHost("a", "OnUpdate - " + Id(FIRST) + " 0 {} main alive", before);
    EXPECT_EQ(driver_.GetDevice().GetForms().at(0).data, "{}");
}

TEST_F(FormsTest, HostsAtWorkOnTheirDeliveryThreadsAtOnce)
{
    // Host a is started twice, so two instances take the one command published to "a" and two
    // "churned" reports are due from it.
    for (const char *word : {"a", "a", "b", "c"}) {
        StartHost(word);
    }
    const uint64_t before = driver_.LastSequence();
    for (const char *word : {"a", "b", "c"}) {
        ASSERT_TRUE(driver_.Publish(AppExecFwk::FORM_HOST_REQUEST_PREFIX + std::string(word), 0, "churn 20"));
    }
    uint64_t at = before;
    for (int i = 0; i < 2; ++i) {
        // Passing on the sequence of the first report makes the second wait ask for another one;
        // with `before` in both rounds, the same report would satisfy both. The waits for b and c
        // do start at `before`, because the hosts finish in no fixed order.
        at = AwaitHost("a", "churned", at);
    }
    AwaitHost("b", "churned", before);
    AwaitHost("c", "churned", before);
    Idle();
    // What is left is consistent: every record has an owner, ids are unique.
    std::set<int64_t> ids;
    for (const auto &form : driver_.GetDevice().GetForms()) {
        EXPECT_FALSE(form.hosts.empty()) << form.formId;
        // insert gives false for an id that is already in the set.
        EXPECT_TRUE(ids.insert(form.formId).second);
    }
}

// A plain TEST with its own driver, so that the driver is destroyed at the end of the body.
// Nothing is checked after that: the test passes if the destructor comes back with the work still
// queued.
TEST(FormsTeardown, QueuedDeliveriesEndWithTheDevice)
{
    TestDriver driver;
    for (const char *name : {"DeviceTestFormProvider", "DeviceTestFormHost_a"}) {
        ASSERT_EQ(driver.InstallBuilt(name, TEST_BUNDLE_DIR), ERR_OK);
    }
    ASSERT_EQ(driver.StartAbility(HostBundle("a"), HOST), ERR_OK);
    ASSERT_TRUE(driver.WaitIdle(std::chrono::seconds(30)));
    ASSERT_TRUE(driver.Publish(AppExecFwk::FORM_HOST_REQUEST_PREFIX + std::string("a"), 0, "acquire-many 50"));
    // The answer says only that the 50 requests were accepted. There is no WaitIdle after it on
    // purpose, as that would let the queue drain before the device ends.
    ASSERT_TRUE(driver.WaitForEvent({AppExecFwk::FORM_HOST_REPORT, "a:acquired 50 of 50", {}},
        std::chrono::seconds(30)));
    // The driver ends the device with provider calls and callbacks queued.
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
