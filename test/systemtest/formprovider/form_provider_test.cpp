// The form providers libDorvaneServiceA and libDorvaneServiceB on the device:
// their form callbacks as the platform's form side calls them (the driver's
// provider probe: connect, one call, disconnect), and their service part.
#include <chrono>
#include <climits>
#include <cstdlib>
#include <optional>

#include "form_provider_caller.h"
#include "service_peer_device.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::FormProviderRequest;
using Kind = AppExecFwk::FormProviderRequest::Kind;

// Bundle, ability, the event that carries commands to the provider and the event on which it
// reports its own lifecycle. Reports of the form callbacks go to the two events below instead.
const PeerName PROVIDER_A = {"com.form.dorvaneservicea", "DorvsServiceAbilityA", "req_com_qova_dorvs_service_app_a",
    "resp_com_qova_dorvs_service_app_a"};
const PeerName PROVIDER_B = {"com.form.dorvaneserviceb", "DorvsServiceAbilityB", "req_com_qova_dorvs_service_app_b",
    "resp_com_qova_dorvs_service_app_b"};
// Both providers report on this event, so a test that runs both on one device has to limit its
// counts by sequence number.
const std::string FORM_EVENT = "usual.event.test1";
const std::string DELETE_EVENT = "usual.event.ondelete";

// Sets only the kind and the id. The visibility requests leave the id at 0, because their ids
// travel in the visibility field, which the caller fills in.
FormProviderRequest Call(Kind kind, int64_t formId = 0)
{
    FormProviderRequest request;
    request.kind = kind;
    request.formId = formId;
    return request;
}

// No identity and an empty identity are different requests: nullopt leaves the id out, while ""
// sends an id with no text. The kind is not set, so the default kind must be the create call.
FormProviderRequest Create(std::optional<std::string> identity)
{
    FormProviderRequest request;
    request.identity = std::move(identity);
    return request;
}

// The events named `event` with this data after `after`.
size_t Count(PeerDevice &device, const std::string &event, const std::string &data, uint64_t after)
{
    size_t count = 0;
    // EventsBetween leaves out both bounds, so the upper bound is one past the last sequence
    // number; otherwise the newest event would be missed.
    for (const auto &report : device.EventsBetween(event, after, device.Driver().LastSequence() + 1)) {
        count += report.data == data ? 1 : 0;
    }
    return count;
}

// Uses the system clock, because the result is compared with time stamps that the providers write
// from the real-time clock. A steady clock has another starting point and could not be compared.
long NowMs()
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count());
}

TEST(FormProviderTest, CreateAnswersTheProvidersFormData)
{
    // Only the beginning of B's data, so the quote and the brace are left open on purpose.
    const std::string cityB = R"({"city":"beijingB0beijingB1)";
    struct Row {
        const char *name;
        const PeerName *provider;
        std::optional<std::string> identity;
        std::string dataBegin;  // of the form data answered
        std::string dataEnd;
        // For A, {"city":"beijingA"} has 19 characters. For B, the 200 names beijingB0 to
        // beijingB199 take 200 * 8 letters plus 10 + 180 + 300 digits, which is 2090; the 9
        // characters before them and the 2 after them make 2101.
        size_t dataSize;
        size_t reports;         // ("usual.event.test1", 1, "OnCreate")
        const char *line;       // the last line of OnCreate
    };
    // Only a missing id changes the answer, to "{}" and an error line. An empty id or "x7" is
    // served like "1234", since the id is merely repeated in the log. A reports the creation as an
    // event and B does not, hence 1 and 0 reports.
    const Row rows[] = {
        {"A with an id", &PROVIDER_A, std::string("1234"), R"({"city":"beijingA"})", "", 19, 1,
            "OnCreate end, formId: 1234"},
        {"B with an id", &PROVIDER_B, std::string("1234"), cityB, R"(beijingB198beijingB199"})", 2101, 0,
            "OnCreate end, formId: 1234"},
        {"A without an id", &PROVIDER_A, std::nullopt, "{}", "", 2, 0, "OnCreate, formId not exist"},
        {"B without an id", &PROVIDER_B, std::nullopt, "{}", "", 2, 0, "OnCreate, formId not exist"},
        {"A with an empty id", &PROVIDER_A, std::string(""), R"({"city":"beijingA"})", "", 19, 1,
            "OnCreate end, formId: "},
        {"B with an id that is no number", &PROVIDER_B, std::string("x7"), cityB, "", 2101, 0,
            "OnCreate end, formId: x7"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const PeerName &provider = *row.provider;
        // A new device for each row lets the counts below start from sequence 0 and expect exact
        // totals.
        PeerDevice device({"DorvaneServiceA", "DorvaneServiceB"});
        auto reply = device.Driver().CallFormProvider(provider.bundle, provider.ability, Create(row.identity));
        EXPECT_EQ(reply.result, ERR_OK);
        const std::string data = reply.info.GetFormDataString();
        EXPECT_EQ(data.size(), row.dataSize);
        // Compares the beginning only; data shorter than the expected text fails too. The message
        // is cut to 40 characters because B's data is over 2000 long.
        EXPECT_EQ(data.compare(0, row.dataBegin.size(), row.dataBegin), 0) << data.substr(0, 40);
        // The size is checked first, because the unsigned subtraction would wrap on shorter data
        // and compare would throw. An empty dataEnd matches any data.
        EXPECT_TRUE(data.size() >= row.dataEnd.size() &&
            data.compare(data.size() - row.dataEnd.size(), row.dataEnd.size(), row.dataEnd) == 0);

        // The provider was started for the connection and stops with it.
        const uint64_t started = device.Await(provider.response, 2, "OnStart", 0);
        // The inner Await runs first, and each result is the lower bound of the next wait. This
        // proves the order OnStart, OnDisconnect, OnStop and not just that all three came.
        device.Await(provider.response, 3, "OnStop", device.Await(provider.response, 1, "OnDisconnect", started));
        // The connection shows up in the log only, so the response event must carry no "OnConnect"
        // while the log has exactly one.
        EXPECT_EQ(Count(device, provider.response, "OnConnect", 0), 0u);
        EXPECT_EQ(Count(device, FORM_EVENT, "OnCreate", 0), row.reports);
        EXPECT_EQ(device.Log().Count(PeerDevice::Line(provider, "OnConnect")), 1u);
        EXPECT_EQ(device.Log().Count("OnCreate start"), 1u);
        const auto last = device.Log().Lines(row.line);
        ASSERT_EQ(last.size(), 1u);
        EXPECT_EQ(last[0].level, row.identity ? PeloraDFX::PlumeLevel::INFO : PeloraDFX::PlumeLevel::ERROR);
        EXPECT_EQ(last[0].tag, provider.bundle == PROVIDER_A.bundle ? "DorvaneServiceA" : "DorvaneServiceB");
    }
}

TEST(FormProviderTest, EachNotificationReportsOnceAndLogsTheTime)
{
    FormProviderRequest hello = Call(Kind::TRIGGER_EVENT, 7);
    hello.message = "hello";
    FormProviderRequest visible = Call(Kind::VISIBILITY);
    visible.visibility = {{7, 1}, {8, 2}};
    struct Row {
        const char *name;
        FormProviderRequest request;
        const char *report;  // on "usual.event.test1", code 1; also the start line's name
        std::string endLine; // before the time stamp
    };
    // The end lines are matched literally, including the two blanks before "current time" in the
    // trigger rows. A trigger without a message still logs the empty place between "message: " and
    // the comma.
    const Row rows[] = {
        {"update", Call(Kind::UPDATE, 7), "OnUpdate", "OnUpdate end, formId: 7, current time: "},
        {"trigger", hello, "OnTriggerEvent", "OnTriggerEvent end, formId: 7, message: hello,  current time: "},
        {"trigger without a message", Call(Kind::TRIGGER_EVENT, 7), "OnTriggerEvent",
            "OnTriggerEvent end, formId: 7, message: ,  current time: "},
        {"cast", Call(Kind::CAST_TO_NORMAL, 7), "OnCastTemptoNormal",
            "OnCastTemptoNormal end, formId: 7, current time: "},
        {"visibility", visible, "OnVisibilityChanged", "OnVisibilityChanged end, current time: "},
        {"empty visibility", Call(Kind::VISIBILITY), "OnVisibilityChanged", "OnVisibilityChanged end, current time: "},
    };
    // One device serves all rows of both providers, and its log keeps growing. The two visibility
    // rows even share their texts, so each pass notes the counts before its call and checks for
    // one more.
    PeerDevice device({"DorvaneServiceA", "DorvaneServiceB"});
    for (const PeerName *provider : {&PROVIDER_A, &PROVIDER_B}) {
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(provider->ability) + ", " + row.name);
            const uint64_t before = device.Driver().LastSequence();
            const size_t starts = device.Log().Count(row.report + std::string(" start"));
            const size_t endsBefore = device.Log().MessagesStartingWith(row.endLine).size();
            const long from = NowMs();
            auto reply = device.Driver().CallFormProvider(provider->bundle, provider->ability, row.request);
            const long to = NowMs();
            EXPECT_EQ(reply.result, ERR_OK);
            // Waits for the device to settle before counting, so that a second, late report would
            // be counted as well.
            ASSERT_TRUE(device.Driver().WaitIdle(PEER_DEADLINE));
            EXPECT_EQ(Count(device, FORM_EVENT, row.report, before), 1u);
            // The count above is an EXPECT and does not stop the test; at() throws if there is no
            // report, where an index would read past the end.
            EXPECT_EQ(device.EventsBetween(FORM_EVENT, before, device.Driver().LastSequence() + 1).at(0).code, 1);
            EXPECT_EQ(device.Log().Count(row.report + std::string(" start")), starts + 1);

            // The end line's time stamp: milliseconds of the real-time clock.
            const auto lines = device.Log().MessagesStartingWith(row.endLine);
            ASSERT_EQ(lines.size(), endsBefore + 1);
            const std::string stamp = lines.back().substr(row.endLine.size());
            // Checked before stol, which throws on text without a number, accepts a leading sign
            // or blanks and ignores whatever follows the digits.
            ASSERT_TRUE(!stamp.empty() && stamp.find_first_not_of("0123456789") == std::string::npos) << stamp;
            // Both limits are inclusive, because the whole call may fit into a single millisecond.
            EXPECT_GE(std::stol(stamp), from);
            EXPECT_LE(std::stol(stamp), to);
        }
    }
}

TEST(FormProviderTest, DeleteReportsAsEachProviderDoes)
{
    // One deletion: the event that must carry exactly one report, the data of that report, and the
    // other event, which must stay empty.
    struct Row {
        const PeerName *provider;
        int64_t formId;
        const std::string *event;
        const char *data;
        const std::string *silent;  // the other event: nothing there
    };
    // A puts the deleted id in the data of its own delete event, and the largest 64-bit value
    // shows that the id is not shortened on the way. B sends only the callback's name, on the
    // event it uses for its other reports.
    const Row rows[] = {
        {&PROVIDER_A, -1, &DELETE_EVENT, "-1", &FORM_EVENT},
        {&PROVIDER_A, 0, &DELETE_EVENT, "0", &FORM_EVENT},
        {&PROVIDER_A, LLONG_MAX, &DELETE_EVENT, "9223372036854775807", &FORM_EVENT},
        {&PROVIDER_B, 5, &FORM_EVENT, "OnDelete", &DELETE_EVENT},
    };
    PeerDevice device({"DorvaneServiceA", "DorvaneServiceB"});
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.provider->ability) + " " + std::to_string(row.formId));
        const uint64_t before = device.Driver().LastSequence();
        EXPECT_EQ(device.Driver().CallFormProvider(row.provider->bundle, row.provider->ability,
            Call(Kind::DELETE, row.formId)).result, ERR_OK);
        ASSERT_TRUE(device.Driver().WaitIdle(PEER_DEADLINE));
        const auto reports = device.EventsBetween(*row.event, before, device.Driver().LastSequence() + 1);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].code, 1);
        EXPECT_EQ(reports[0].data, row.data);
        EXPECT_TRUE(device.EventsBetween(*row.silent, before, device.Driver().LastSequence() + 1).empty());
        // Searches the whole log, which works because each row has a different id. The text after
        // the id closes the number, so that 5 would not match 50.
        EXPECT_EQ(device.Log().MessagesStartingWith("OnDelete end, formId: " + std::to_string(row.formId) +
            ", current time: ").size(), 1u);
    }
}

TEST(FormProviderTest, EveryConnectionOfARunningProviderGetsItsOwnClient)
{
    PeerDevice device({"DorvaneServiceA"});
    // The provider is running before the first call, so both calls connect to the same instance:
    // one "Create" step, but two connects and two disconnects.
    const uint64_t started = device.Start(PROVIDER_A);
    for (const char *id : {"1", "2"}) {
        EXPECT_EQ(device.Driver().CallFormProvider(PROVIDER_A.bundle, PROVIDER_A.ability, Create(std::string(id)))
            .result, ERR_OK);
    }
    ASSERT_TRUE(device.Driver().WaitIdle(PEER_DEADLINE));
    EXPECT_EQ(device.StepsOf(PROVIDER_A, "OnConnect").size(), 2u);
    EXPECT_EQ(device.StepsOf(PROVIDER_A, "Create").size(), 1u);
    EXPECT_EQ(device.Log().Count(PeerDevice::Line(PROVIDER_A, "OnConnect")), 2u);
    // Counted from the start on, with one disconnect for each of the two calls.
    EXPECT_EQ(Count(device, PROVIDER_A.response, "OnDisconnect", started), 2u);
    EXPECT_EQ(Count(device, FORM_EVENT, "OnCreate", started), 2u);
}

TEST(FormProviderTest, ARefusedFormRequestStartsNoProvider)
{
    PeerDevice device({"DorvaneServiceA"});
    // Must come before the call, which then returns ERR_REFUSED.
    device.Driver().GetDevice().SetRefusal(Refusal::FORM_REQUEST, true);
    EXPECT_EQ(device.Driver().CallFormProvider(PROVIDER_A.bundle, PROVIDER_A.ability, Create(std::string("1")))
        .result, AppExecFwk::ERR_REFUSED);
    // The checks below expect nothing to have happened, so a provider that started late must get
    // the time to show up.
    ASSERT_TRUE(device.Driver().WaitIdle(PEER_DEADLINE));
    EXPECT_TRUE(device.StepsOf(PROVIDER_A, "Create").empty());
    EXPECT_TRUE(device.EventsBetween(FORM_EVENT, 0, device.Driver().LastSequence() + 1).empty());
}

TEST(FormProviderServicePartTest, StopSelfAbilityStopsOnlyTheProviderAsked)
{
    PeerDevice device({"DorvaneServiceA", "DorvaneServiceB"});
    ASSERT_NE(device.Start(PROVIDER_A), 0u);
    ASSERT_NE(device.Start(PROVIDER_B), 0u);
    // The sequence number of the command event, used below as the lower bound for what follows
    // from it.
    const uint64_t sent = device.Command(PROVIDER_B, "StopSelfAbility");
    // With both bounds left out, the window from sent - 1 to sent + 1 holds just the command. One
    // receiver means that A, which is running too, does not listen to B's commands.
    EXPECT_EQ(device.Driver().EventsBetween(sent - 1, sent + 1).at(0).receivers, 1u);
    const uint64_t stopped = device.Await(PROVIDER_B.response, 3, "OnStop", sent);
    // A still answers, and had nothing to stop before.
    const uint64_t later = device.Command(PROVIDER_A, "StopSelfAbility");
    device.Await(PROVIDER_A.response, 3, "OnStop", later);
    // A must stay silent from B's command until B has stopped. A's own stop comes later and falls
    // outside this window.
    EXPECT_TRUE(device.EventsBetween(PROVIDER_A.response, sent, stopped).empty());
}

TEST(FormProviderServicePartTest, AStartsAndConnectsLikeTheTemplatePeer)
{
    PeerDevice device({"DorvaneServiceA", "OstrelServiceC"});
    // The first two keys name the target for starting and the two ending in Conn the target for
    // connecting. Both point to the same peer ability.
    auto params = WithTargets({{"targetBundle", PEER_C4.bundle}, {"targetAbility", PEER_C4.ability},
        {"targetBundleConn", PEER_C4.bundle}, {"targetAbilityConn", PEER_C4.ability}});
    ASSERT_NE(device.Start(PROVIDER_A, params), 0u);
    uint64_t sent = device.Command(PROVIDER_A, "StartOtherAbility");
    // The inner wait finds the peer's OnStart after the command, the outer one its OnCommand after
    // that.
    device.Await(PEER_C4.response, 0, "OnCommand", device.Await(PEER_C4.response, 2, "OnStart", sent));
    sent = device.Command(PROVIDER_A, "ConnectOtherAbility");
    // The peer's OnConnect must come before A's OnAbilityConnectDone. No OnStart is awaited this
    // time, because the start above already brought the peer up.
    device.Await(PROVIDER_A.response, 1, "OnAbilityConnectDone", device.Await(PEER_C4.response, 0, "OnConnect", sent));
    // The pause after the connect may still be ahead of the connect's report.
    ASSERT_TRUE(device.Driver().WaitIdle(PEER_DEADLINE));
    EXPECT_EQ(device.HandedOnBy("StartAbility", PROVIDER_A), Times(1, HANDED_ON_TEMPLATE_KEYS));
    EXPECT_EQ(device.HandedOnBy("ConnectAbility", PROVIDER_A), Times(1, HANDED_ON_TEMPLATE_KEYS));
    // The list holds the pauses besides the two kinds of step asked for, so it fixes the full
    // order: each request is followed by one pause of 1000 ms.
    EXPECT_EQ(device.Steps(PROVIDER_A, {"StartAbility", "ConnectAbility"}),
        (std::vector<std::string>{"StartAbility " + std::string(PEER_C4.bundle) + "/" + PEER_C4.ability,
            "Sleep ms=1000", "ConnectAbility " + std::string(PEER_C4.bundle) + "/" + PEER_C4.ability,
            "Sleep ms=1000"}));
}

TEST(FormProviderServicePartTest, ZombieEndsTheProvidersProcess)
{
    // The whole check lives in the shared helper. The second argument is the same name that the
    // other tests give PeerDevice for this provider.
    ExpectZombieEndsTheProcess(PROVIDER_A, "DorvaneServiceA");
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
