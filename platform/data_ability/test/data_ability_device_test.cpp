// Data abilities on the device, driven through the test bundle's Caller
// page: routing by URI, starting data instances, the helper's life, threads,
// descriptors and the device's end with a call in flight.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ability_errors.h"
#include "common_event_manager.h"
#include "common_event_service.h"
#include "test_driver.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::ERR_ABILITY_NOT_FOUND;
using AppExecFwk::ERR_INVALID_PARAMETER;
using AppExecFwk::ERR_NOT_RUNNING;
using AppExecFwk::ERR_REFUSED;
using Strings = std::vector<std::string>;

// Bounds a whole search, not one event: the reports that Find skips count against the same 20
// seconds.
constexpr std::chrono::seconds DEADLINE{20};
const std::string REPORT = "datatest_report";
const std::string RELEASE = "datatest_release";
const std::string BUNDLE_A = "com.qova.datatest.a";
const std::string BUNDLE_B = "com.qova.datatest.b";
const std::string DATA_A = "dataability:///com.qova.datatest.a.Data";
const std::string DATA_B = "dataability:///com.qova.datatest.b.Data";
const std::string SERVICE_URI = "dataability:///com.qova.datatest.service";
const std::string TEST_FILE = "/data/datatest.txt";

bool StartsWith(const std::string &text, const std::string &prefix)
{
    // Position 0 is valid in every string, so a text shorter than the prefix compares unequal and
    // nothing is thrown.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string Request(const std::string &word)
{
    // Must give the same name as DataTestRequestEvent in the bundle, or the Caller does not hear
    // the request.
    return "datatest_request_" + word + "_Caller";
}

// What the Caller reported for one call: "<word>:Caller:<call>:<result>:<thread>".
struct Answer {
    std::string result;
    std::string thread;
    // Position of the report in the event log. A later search can start after it to pass over what
    // this call reported.
    uint64_t sequence = 0;
};

class DataAbilityDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"DataTestA", "DataTestB"}) {
            std::string error;
            // A fatal failure in SetUp keeps the test body from running, so a test can count on
            // both bundles.
            ASSERT_EQ(driver_.InstallBuilt(name, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
    }

    // The first report after `after` whose data begins with `prefix`.
    std::optional<RecordedEvent> Find(const std::string &prefix, uint64_t after = 0)
    {
        // The end is fixed once, before the loop, so a stream of reports with other prefixes
        // cannot extend the wait.
        const auto end = std::chrono::steady_clock::now() + DEADLINE;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            // The time left is raised to zero when the end has passed, so no negative timeout is
            // handed over.
            auto event = driver_.WaitForEvent({REPORT, {}, {}}, std::max(left, std::chrono::milliseconds(0)), after);
            if (!event) {
                // Marks the test as failed but does not leave it. A caller that needs the event
                // has to check the optional.
                ADD_FAILURE() << "no report " << prefix;
                return std::nullopt;
            }
            if (StartsWith(event->data, prefix)) {
                return event;
            }
            // Moves past the report that did not match; without this the same one would be found
            // again on the next round.
            after = event->sequence;
        }
    }

    void StartCaller(const std::string &bundle, const std::map<std::string, std::string> &params = {})
    {
        // Taken before the start, so an OnActive report from an earlier start cannot satisfy the
        // wait below.
        uint64_t before = driver_.LastSequence();
        ASSERT_EQ(driver_.StartAbility(bundle, "Caller", params), ERR_OK);
        // A failed ASSERT leaves only this helper, and the calling test goes on. The prefix also
        // matches longer reports such as "a:Caller:OnActive call:11".
        ASSERT_TRUE(Find(Word(bundle) + ":Caller:OnActive", before));
    }

    // Sends a call to the Caller of bundle word `word` and returns its answer.
    Answer Call(const std::string &word, const std::string &command)
    {
        uint64_t before = driver_.LastSequence();
        EXPECT_TRUE(driver_.Publish(Request(word), 0, command));
        std::string prefix = word + ":Caller:" + command.substr(0, command.find(' ')) + ":";
        auto event = Find(prefix, before);
        if (!event) {
            // An empty answer with sequence 0. Find has already marked the test as failed.
            return {};
        }
        std::string rest = event->data.substr(prefix.size());
        // Split at the last colon, so a result may contain colons itself: "11:1234" gives the
        // result "11" and the thread "1234". Without a colon both fields get the whole text.
        size_t colon = rest.rfind(':');
        return {rest.substr(0, colon), rest.substr(colon + 1), event->sequence};
    }

    // The thread a report "<prefix><thread>..." names.
    std::string ThreadOf(const std::string &prefix, uint64_t after)
    {
        auto event = Find(prefix, after);
        if (!event) {
            return {};
        }
        std::string rest = event->data.substr(prefix.size());
        // Cuts at the first colon, so details after the thread are dropped. Without a colon the
        // whole rest is the thread.
        return rest.substr(0, rest.find(':'));
    }

    // The result of the newest journal entry with this request and these
    // arguments; nullopt when there is none.
    std::optional<ErrCode> Journaled(const std::string &request, const std::string &arguments)
    {
        auto journal = driver_.Journal();
        // Walks backwards so that the newest entry wins. The refusal test depends on this, as it
        // journals the same request and arguments first as refused and then as allowed.
        for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
            if (it->request == request && it->arguments == arguments) {
                return it->result;
            }
        }
        return std::nullopt;
    }

    // The callbacks come in the order recorded and are matched by name only. When an ability is
    // started again, its second life is appended to the first.
    Strings Steps(const std::string &bundle, const std::string &ability)
    {
        Strings steps;
        for (const auto &step : driver_.LifecycleSteps()) {
            if (step.bundleName == bundle && step.abilityName == ability) {
                steps.push_back(step.callback);
            }
        }
        return steps;
    }

    // Anything but bundle A counts as "b", so a third bundle would need a case of its own here.
    static std::string Word(const std::string &bundle) { return bundle == BUNDLE_A ? "a" : "b"; }

    TestDriver driver_;
};

TEST_F(DataAbilityDeviceTest, CallsAreRoutedByTheirWholeUriText)
{
    // The argument is sent to the Caller only when it is not empty, and it is left out of the
    // journal text that is compared.
    struct Row {
        std::string call;
        std::string uri;
        std::string arg;
        std::string result;
        ErrCode journaled;
    };
    // Well formed but installed by no bundle. Its rows show what each call gives when routing
    // fails: -1 for numbers and descriptors, "null" for Query, an empty list, and an empty type.
    const std::string unknown = "dataability:///com.qova.datatest.a.Nope";
    const Row rows[] = {
        {"Insert", DATA_A, "", "11", ERR_OK},
        {"Delete", DATA_A, "", "22", ERR_OK},
        {"Update", DATA_A, "", "33", ERR_OK},
        {"Query", DATA_A, "column", "Query", ERR_OK},
        {"GetFileTypes", DATA_A, "*/*", "[filetypes]", ERR_OK},
        {"OpenFile", DATA_A, "r", "read=hello", ERR_OK},
        {"GetType", DATA_A, "", "text/datatest", ERR_OK},
        {"Insert", "DATAABILITY:///com.qova.datatest.a.Data", "", "11", ERR_OK},
        {"Insert", DATA_B, "", "11", ERR_OK},
        {"GetFileTypes", SERVICE_URI, "", "[service]", ERR_OK},
        {"Insert", unknown, "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Delete", unknown, "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Update", unknown, "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Query", unknown, "column", "null", ERR_ABILITY_NOT_FOUND},
        {"GetFileTypes", unknown, "", "[]", ERR_ABILITY_NOT_FOUND},
        {"OpenFile", unknown, "r", "-1", ERR_ABILITY_NOT_FOUND},
        {"GetType", unknown, "", "", ERR_ABILITY_NOT_FOUND},
        {"Insert", "dataability:///com.qova.datatest.a.data", "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Insert", "", "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Insert", "dataability:///", "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Insert", "dataability:///com.qova.datatest.a", "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Insert", DATA_A + ".", "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Insert", "dataability://com.qova.datatest.a.Data", "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Insert", "dataability:///" + std::string(10000, 'a'), "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Insert", "dataability:///com.qova.datatest.a.\x01" "Data", "", "-1", ERR_ABILITY_NOT_FOUND},
        {"Insert", "dataability:///com.qova.datatest.a.Data\x1f", "", "-1", ERR_ABILITY_NOT_FOUND},
    };
    // The OpenFile row reads this content back as "read=hello".
    ASSERT_TRUE(driver_.GetDevice().PutFile(TEST_FILE, "hello"));
    StartCaller(BUNDLE_A);
    size_t calls = 0;
    for (const auto &row : rows) {
        // Shortened because one row's URI has ten thousand letters after its scheme.
        SCOPED_TRACE(row.call + " " + row.uri.substr(0, 60));
        Answer answer = Call("a", row.call + " " + row.uri + (row.arg.empty() ? "" : " " + row.arg));
        EXPECT_EQ(answer.result, row.result);
        // Looked up by call and URI. For the empty URI the text is "Insert " with its trailing
        // space, the same as the command that was sent.
        EXPECT_EQ(Journaled("DataAbility", row.call + " " + row.uri), row.journaled);
        ++calls;
    }
    // One journal entry per call, each naming the calling page.
    size_t entries = 0;
    for (const auto &entry : driver_.Journal()) {
        if (entry.request == "DataAbility") {
            ++entries;
            EXPECT_EQ(entry.bundleName + "/" + entry.abilityName, BUNDLE_A + "/Caller");
        }
    }
    EXPECT_EQ(entries, calls);
    // Each data ability was started once, by its first call.
    const Strings started{"Create", "Init", "OnStart"};
    EXPECT_EQ(Steps(BUNDLE_A, "Data"), started);
    // Bundle B's Caller was not started here, so the call from A alone brought up B's data
    // ability.
    EXPECT_EQ(Steps(BUNDLE_B, "Data"), started);
}

TEST_F(DataAbilityDeviceTest, TheFirstCallStartsTheDataAbilityWithoutOnActive)
{
    StartCaller(BUNDLE_A);
    // Starting the page alone does not bring up the data ability of the same bundle.
    EXPECT_TRUE(Steps(BUNDLE_A, "Data").empty());
    uint64_t before = driver_.LastSequence();
    EXPECT_EQ(Call("a", "Insert " + DATA_A).result, "11");
    auto started = Find("a:Data:OnStart", before);
    auto inserted = Find("a:Data:Insert:", before);
    ASSERT_TRUE(started && inserted);
    // The start must come before the call it was made for, even though both are set off by one
    // request.
    EXPECT_LT(started->sequence, inserted->sequence);
    // The state is active already in OnStart, although OnActive is not among the steps below.
    EXPECT_EQ(started->code, AppExecFwk::ABILITY_STATE_ACTIVE);
    EXPECT_EQ(Steps(BUNDLE_A, "Data"), (Strings{"Create", "Init", "OnStart"}));
    EXPECT_EQ(Call("a", "Delete " + DATA_A).result, "22");
    // The second call finds the running instance, so no step is added.
    EXPECT_EQ(Steps(BUNDLE_A, "Data"), (Strings{"Create", "Init", "OnStart"}));
    auto running = driver_.GetDevice().GetRunningAbilities();
    auto data = std::find_if(running.begin(), running.end(),
        [](const RunningAbility &r) { return r.abilityName == "Data"; });
    // Fatal, because the end iterator must not be dereferenced in the checks below.
    ASSERT_NE(data, running.end());
    EXPECT_EQ(data->type, AppExecFwk::AbilityType::DATA);
    EXPECT_EQ(data->stackIndex, -1);
}

TEST_F(DataAbilityDeviceTest, AServiceReachedByItsUriStartsWithoutOnCommand)
{
    StartCaller(BUNDLE_A);
    uint64_t before = driver_.LastSequence();
    // The call starts the service but is not a command to it, so it uses up no start id. That is
    // why the later StartAbility still gets id 1.
    EXPECT_EQ(Call("a", "GetFileTypes " + SERVICE_URI).result, "[service]");
    EXPECT_EQ(Steps(BUNDLE_A, "UriService"), (Strings{"Create", "Init", "OnStart"}));
    ASSERT_EQ(driver_.StartAbility(BUNDLE_A, "UriService"), ERR_OK);
    auto command = Find("a:UriService:OnCommand", before);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->data, "a:UriService:OnCommand1") << "the first start id";
    // The step is recorded once OnCommand has returned, after its report.
    ASSERT_TRUE(driver_.WaitForStep({BUNDLE_A, "UriService", "OnCommand"}, DEADLINE));
    EXPECT_EQ(Call("a", "GetFileTypes " + SERVICE_URI).result, "[service]");
    // The step is recorded once OnCommand, which sent the report, returned.
    ASSERT_TRUE(driver_.WaitForStep({BUNDLE_A, "UriService", "OnCommand"}, DEADLINE));
    // StartAbility on the running service adds OnCommand alone, with no second OnStart, and the
    // calls by URI add nothing.
    EXPECT_EQ(Steps(BUNDLE_A, "UriService"), (Strings{"Create", "Init", "OnStart", "OnCommand"}));
}

TEST_F(DataAbilityDeviceTest, InstallRefusesPagesWithUrisAndUrisTakenAlready)
{
    auto manifest = [](const std::string &bundle, std::vector<AbilityManifest> abilities) {
        BundleManifest m;
        m.bundleName = bundle;
        // Nothing exists at this path, so the rows that expect ERR_OK also show that installing
        // does not need to load the library.
        m.libraryPath = "/nonexistent/lib.so";
        m.abilities = std::move(abilities);
        return m;
    };
    using AppExecFwk::AbilityType;
    const auto PAGE = AbilityType::PAGE;
    const auto DATA = AbilityType::DATA;
    const auto SERVICE = AbilityType::SERVICE;
    const auto STANDARD = AppExecFwk::LaunchMode::STANDARD;
    struct Row {
        const char *name;
        BundleManifest manifest;
        ErrCode result;
    };
    const Row rows[] = {
        {"a page with a URI", manifest("t.page", {{"P", PAGE, STANDARD, std::string("dataability:///t.p")}}),
            ERR_INVALID_PARAMETER},
        {"an empty URI", manifest("t.empty", {{"D", DATA, STANDARD, std::string()}}), ERR_INVALID_PARAMETER},
        {"a URI installed already", manifest("t.taken", {{"S", SERVICE, STANDARD, DATA_A}}),
            ERR_INVALID_PARAMETER},
        {"installed already but for the scheme's case",
            manifest("t.case", {{"S", SERVICE, STANDARD, std::string("DataAbility:///com.qova.datatest.service")}}),
            ERR_INVALID_PARAMETER},
        {"a default URI installed already", manifest("com.qova.datatest", {{"a.Data", DATA, STANDARD, {}}}),
            ERR_INVALID_PARAMETER},
        {"one URI twice in the bundle",
            manifest("t.twice", {{"D", DATA, STANDARD, std::string("x:y")}, {"S", SERVICE, STANDARD, std::string("x:y")}}),
            ERR_INVALID_PARAMETER},
        {"a good data ability beside a page with a URI",
            manifest("t.mixed", {{"D", DATA, STANDARD, {}}, {"P", PAGE, STANDARD, std::string("x:p")}}),
            ERR_INVALID_PARAMETER},
        {"the same without the page's URI", manifest("t.mixed", {{"D", DATA, STANDARD, {}}, {"P", PAGE, STANDARD, {}}}),
            ERR_OK},
        {"a service with a URI of its own", manifest("t.service", {{"S", SERVICE, STANDARD, std::string("x:s")}}),
            ERR_OK},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(driver_.GetDevice().Install(row.manifest), row.result);
        // Installing is all or nothing: one bad ability keeps the whole bundle out, as in the
        // first t.mixed row.
        EXPECT_EQ(driver_.GetDevice().IsInstalled(row.manifest.bundleName), row.result == ERR_OK);
    }
}

TEST_F(DataAbilityDeviceTest, TheHelperIsRefusedWhileTheSwitchIsOnAndFailsOnceReleased)
{
    StartCaller(BUNDLE_A);
    driver_.GetDevice().SetRefusal(Refusal::DATA_ABILITY_HELPER, true);
    // The Caller got no helper to call through, hence a word in place of a number.
    EXPECT_EQ(Call("a", "Insert " + DATA_A).result, "nohelper");
    EXPECT_EQ(Journaled("DataAbilityHelper", "Creator"), ERR_REFUSED);
    EXPECT_FALSE(Journaled("DataAbility", "Insert " + DATA_A)) << "no call was made";
    driver_.GetDevice().SetRefusal(Refusal::DATA_ABILITY_HELPER, false);
    EXPECT_EQ(Call("a", "Insert " + DATA_A).result, "11");
    // The same key as the refused entry above; Journaled returns this one because it is newer.
    EXPECT_EQ(Journaled("DataAbilityHelper", "Creator"), ERR_OK);

    uint64_t before = driver_.LastSequence();
    // Published directly, since Call would wait for "a:Caller:release-twice:" while the report
    // begins with "a:Caller:release:".
    ASSERT_TRUE(driver_.Publish(Request("a"), 0, "release-twice"));
    auto released = Find("a:Caller:release:", before);
    ASSERT_TRUE(released);
    EXPECT_EQ(released->data, "a:Caller:release:1:0:-1");
    EXPECT_EQ(Journaled("DataAbilityHelper", "Release"), ERR_OK);
}

TEST_F(DataAbilityDeviceTest, ACallRunsOnTheCallingThread)
{
    StartCaller(BUNDLE_A);
    Answer answer = Call("a", "Insert " + DATA_A);
    ASSERT_EQ(answer.result, "11");
    // Searching from 0 is enough here, as this is the first Insert of the test.
    EXPECT_EQ(ThreadOf("a:Data:Insert:", 0), answer.thread);
    // A second page's calls come from its own thread.
    StartCaller(BUNDLE_B);
    // B's page calls into A's ability, so the caller and the target belong to different bundles.
    Answer other = Call("b", "Insert " + DATA_A);
    ASSERT_EQ(other.result, "11");
    // The ability reports before the Caller answers, so starting after the first answer passes
    // over the first Insert's report and finds the second.
    EXPECT_EQ(ThreadOf("a:Data:Insert:", answer.sequence), other.thread);
    EXPECT_NE(other.thread, answer.thread);
}

TEST_F(DataAbilityDeviceTest, ALifecycleCallbackStartsADataAbilityOfItsProcessNested)
{
    // The "call" parameter has the Caller make this call from within its OnActive.
    StartCaller(BUNDLE_B, {{"call", "Insert " + DATA_B}});
    ASSERT_TRUE(Find("b:Caller:OnActive call:11"));
    // Recorded once OnActive has returned, after its reports.
    ASSERT_TRUE(driver_.WaitForStep({BUNDLE_B, "Caller", "OnActive"}, DEADLINE));
    EXPECT_EQ(Steps(BUNDLE_B, "Data"), (Strings{"Create", "Init", "OnStart"}));
    auto steps = driver_.LifecycleSteps();
    // Gives the index of the first matching step, or the number of steps when there is none. It
    // does not look at the bundle, so it is used on steps copied before A's Caller starts.
    auto position = [&steps](const std::string &ability, const std::string &callback) {
        return std::find_if(steps.begin(), steps.end(), [&](const LifecycleStep &s) {
            return s.abilityName == ability && s.callback == callback;
        }) - steps.begin();
    };
    // A step is recorded when its callback has returned, so a nested OnStart comes before the
    // OnActive around it. The wait above is needed: a missing OnActive would give the end position
    // and let this pass.
    EXPECT_LT(position("Data", "OnStart"), position("Caller", "OnActive")) << "started inside OnActive";
    // From another process's callback the start runs on the target's thread.
    StartCaller(BUNDLE_A, {{"call", "Insert " + DATA_B}});
    ASSERT_TRUE(Find("a:Caller:OnActive call:11"));
}

TEST_F(DataAbilityDeviceTest, ACallIntoAHeldProcessFailsAfterTheDeadline)
{
    // Shortens the wait for the held process, which the failing call below has to sit through.
    driver_.GetDevice().SetCallDeadline(std::chrono::milliseconds(200));
    StartCaller(BUNDLE_A);
    StartCaller(BUNDLE_B);
    uint64_t before = driver_.LastSequence();
    ASSERT_TRUE(driver_.Publish(Request("a"), 0, "hold-main"));
    // Waits until the main thread is really held. A's data ability has not been started yet, and
    // its start needs that thread.
    ASSERT_TRUE(Find("a:Caller:main held", before));
    EXPECT_EQ(Call("b", "Insert " + DATA_A).result, "-1");
    EXPECT_EQ(Journaled("DataAbility", "Insert " + DATA_A), ERR_NOT_RUNNING);
    // Released, the start that waited goes on, and the next call is served.
    ASSERT_TRUE(driver_.Publish(RELEASE));
    // The failed call did not cancel the start it had asked for. Waiting for it here means the
    // next call finds the ability running.
    ASSERT_TRUE(driver_.WaitForStep({BUNDLE_A, "Data", "OnStart"}, DEADLINE));
    EXPECT_EQ(Call("b", "Insert " + DATA_A).result, "11");
    // One start only: the call that failed and the one that succeeded share the same instance.
    EXPECT_EQ(Steps(BUNDLE_A, "Data"), (Strings{"Create", "Init", "OnStart"}));
}

TEST_F(DataAbilityDeviceTest, ADataInstanceEndsWithItsProcess)
{
    StartCaller(BUNDLE_A);
    ASSERT_EQ(Call("a", "Insert " + DATA_B).result, "11");
    uint64_t before = driver_.LastSequence();
    ASSERT_EQ(driver_.KillProcess(BUNDLE_B), ERR_OK);
    // The search starts before the kill, so the report is found even when the instance is gone by
    // the time this line runs.
    ASSERT_TRUE(Find("b:Data:destroyed:", before));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    // Killing runs no OnStop; the life ends with Killed and Destroyed.
    EXPECT_EQ(Steps(BUNDLE_B, "Data"), (Strings{"Create", "Init", "OnStart", "Killed", "Destroyed"}));
    // The next call starts it again, in a new process.
    EXPECT_EQ(Call("a", "Insert " + DATA_B).result, "11");
    EXPECT_EQ(Steps(BUNDLE_B, "Data"), (Strings{"Create", "Init", "OnStart", "Killed", "Destroyed", "Create",
        "Init", "OnStart"}));
}

TEST_F(DataAbilityDeviceTest, ACallIntoAnEndingProcessFailsAtOnce)
{
    StartCaller(BUNDLE_A);
    // B's data ability has to be running before the kill, so that there is a process to end.
    ASSERT_EQ(Call("a", "Insert " + DATA_B).result, "11");
    // A configuration update waits for the Caller's held main thread, so B's
    // ending waits behind it: B is ending until the hold is released.
    uint64_t before = driver_.LastSequence();
    ASSERT_TRUE(driver_.Publish(Request("a"), 0, "hold-main"));
    // The hold has to be in place before the update is sent, or the update would pass and B would
    // end straight away.
    ASSERT_TRUE(Find("a:Caller:main held", before));
    ASSERT_EQ(driver_.UpdateConfiguration({{"qova.system.language", "fr"}}), ERR_OK);
    ASSERT_EQ(driver_.KillProcess(BUNDLE_B), ERR_OK);
    // This relies on the Caller answering requests while its main thread is held.
    EXPECT_EQ(Call("a", "Insert " + DATA_B).result, "-1");
    EXPECT_EQ(Journaled("DataAbility", "Insert " + DATA_B), ERR_NOT_RUNNING);
    EXPECT_EQ(Steps(BUNDLE_B, "Data"), (Strings{"Create", "Init", "OnStart"})) << "not started again";
    ASSERT_TRUE(driver_.Publish(RELEASE));
    // Killed can be recorded only after the release, since B's ending waited behind the update.
    ASSERT_TRUE(driver_.WaitForStep({BUNDLE_B, "Data", "Killed"}, DEADLINE));
    // Lets the ending finish, so that the next call starts a new instance and does not meet the
    // old one.
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    // Once it has ended, a call starts a new one.
    EXPECT_EQ(Call("a", "Insert " + DATA_B).result, "11");
    EXPECT_EQ(Steps(BUNDLE_B, "Data"), (Strings{"Create", "Init", "OnStart", "Killed", "Destroyed", "Create",
        "Init", "OnStart"}));
}

TEST_F(DataAbilityDeviceTest, TwoCallsRunAtOnce)
{
    StartCaller(BUNDLE_A);
    uint64_t before = driver_.LastSequence();
    // Published directly, because Call would wait for an answer that comes only after the release
    // below.
    ASSERT_TRUE(driver_.Publish(Request("a"), 0, "async GetFileTypes " + DATA_A + " hold"));
    ASSERT_TRUE(Find("a:Data:holding", before));
    // Made once the first call is known to be inside the ability. If calls were served one at a
    // time, this one would not be answered.
    Answer answer = Call("a", "GetFileTypes " + DATA_A);
    EXPECT_EQ(answer.result, "[filetypes]");
    for (const auto &event : driver_.EventsBetween(before, answer.sequence)) {
        EXPECT_FALSE(StartsWith(event.data, "a:Caller:async")) << "the first call is still held";
    }
    ASSERT_TRUE(driver_.Publish(RELEASE));
    auto held = Find("a:Caller:async:GetFileTypes:", before);
    ASSERT_TRUE(held);
    // "[held]" belongs to the call with the "hold" argument and "[filetypes]" to the one without,
    // so the two answers cannot be mixed up.
    EXPECT_EQ(held->data, "a:Caller:async:GetFileTypes:[held]");
    // The earliest report since `before` is taken as the held call's, as that call was in the
    // ability before the second was sent.
    std::string first = ThreadOf("a:Data:GetFileTypes:", before);
    EXPECT_NE(first, answer.thread);
}

TEST_F(DataAbilityDeviceTest, OpenFileHandsTheCallerADescriptorOfItsOwn)
{
    ASSERT_TRUE(driver_.GetDevice().PutFile(TEST_FILE, "hello"));
    StartCaller(BUNDLE_A);
    // The page reads and closes what it got; the ability's own descriptor
    // still reads.
    EXPECT_EQ(Call("a", "OpenFile " + DATA_A + " r").result, "read=hello");
    // With the "reread" argument the ability reads from its own descriptor and returns the content
    // as a file type.
    EXPECT_EQ(Call("a", "GetFileTypes " + DATA_A + " reread").result, "[hello]");
    // With "negative" the ability itself gives no descriptor, although the file is there.
    EXPECT_EQ(Call("a", "OpenFile " + DATA_A + " negative").result, "-1");
    ASSERT_TRUE(driver_.GetDevice().RemoveFile(TEST_FILE));
    // With the file removed the call still reaches the ability, but there is nothing to open.
    EXPECT_EQ(Call("a", "OpenFile " + DATA_A + " r").result, "-1");
}

// The reports of a scenario without a driver: the device ends in the middle.
class ReportLog {
public:
    ReportLog()
    {
        // The event service is shared by the whole process, so what earlier tests left in it is
        // cleared first.
        EventFwk::CommonEventService::GetInstance().Reset();
        // The tap keeps a pointer to this object, which therefore has to stay in place until the
        // destructor removes the tap.
        tap_ = EventFwk::CommonEventService::GetInstance().AddTap([this](const EventFwk::PublishedEvent &e) {
            std::lock_guard<std::mutex> lock(mutex_);
            reports_.push_back(e.data.GetData());
            changed_.notify_all();
        });
    }
    ~ReportLog()
    {
        // Removed before the members go, since a later event would otherwise be written into a
        // destroyed list.
        EventFwk::CommonEventService::GetInstance().RemoveTap(tap_);
        EventFwk::CommonEventService::GetInstance().Reset();
    }
    // The first report beginning with `prefix`.
    std::optional<std::string> Wait(const std::string &prefix)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        std::optional<std::string> found;
        // Searches all reports since the log was made, not only new ones, so one that came earlier
        // counts at once. Unlike Find, a timeout only gives nullopt, and the test has to check it.
        changed_.wait_for(lock, DEADLINE, [&] {
            for (const auto &r : reports_) {
                if (StartsWith(r, prefix)) {
                    found = r;
                    return true;
                }
            }
            return false;
        });
        return found;
    }
    // Looks at what has arrived so far without waiting, which suits checks that something has not
    // happened.
    bool Has(const std::string &prefix)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return std::any_of(reports_.begin(), reports_.end(), [&](const std::string &r) { return StartsWith(r, prefix); });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    Strings reports_;
    uint64_t tap_ = 0;
};

// Takes the place of the driver's Publish and goes straight to the event service, so it still
// works when the device is gone.
bool Publish(const std::string &name, const std::string &data = "")
{
    AAFwk::Want want;
    want.SetAction(name);
    return EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, 0, data));
}

TEST(DataAbilityTeardown, TheDeviceEndsWithACallHeldAndTheCallerDestroysTheAbility)
{
    // Declared before the device and so destroyed after it, which lets it record what the device
    // does while ending.
    ReportLog log;
    auto device = std::make_unique<Device>();
    std::string error;
    ASSERT_EQ(device->InstallFromFile(std::string(TEST_BUNDLE_DIR) + "/DataTestA.bundle", &error), ERR_OK) << error;
    AAFwk::Want want;
    want.SetElementName(BUNDLE_A, "Caller");
    ASSERT_EQ(device->StartAbility(want), ERR_OK);
    ASSERT_TRUE(log.Wait("a:Caller:OnActive"));
    ASSERT_TRUE(Publish(Request("a"), "async GetFileTypes " + DATA_A + " hold"));
    // The call must be inside the ability before the device goes away; otherwise nothing would
    // hold the ability.
    ASSERT_TRUE(log.Wait("a:Data:holding"));
    auto call = log.Wait("a:Data:GetFileTypes:");
    ASSERT_TRUE(call);
    // The rest of the report is kept whole as the thread, to be compared with the one named in the
    // destroyed report.
    const std::string callThread = call->substr(std::string("a:Data:GetFileTypes:").size());

    // Returns although a call is still held in the ability; the release is published only
    // afterwards.
    device.reset();
    // Checked without waiting: OnStop has to be done by the time the device is destroyed.
    EXPECT_TRUE(log.Has("a:Data:OnStop"));
    EXPECT_FALSE(log.Has("a:Data:destroyed")) << "the call holds the ability";
    ASSERT_TRUE(Publish(RELEASE));
    // The held call still completes and answers its caller after the device has ended.
    EXPECT_TRUE(log.Wait("a:Caller:async:GetFileTypes:[held]"));
    auto destroyed = log.Wait("a:Data:destroyed:");
    ASSERT_TRUE(destroyed);
    EXPECT_EQ(*destroyed, "a:Data:destroyed:" + callThread) << "destroyed when the call returned, on its thread";
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
