// D1 (libOstrelServiceD), whose fifth command reads F3's file types through
// the data-ability helper, and F3 (libOstrelServiceF), the service reached by
// that URI, on the device.
#include "service_peer_device.h"

namespace QOVA {
namespace Platform {
namespace {

// Taken from the peer table, so the parameters and expected steps built from these two names
// change along with it.
const std::string C_BUNDLE = PEER_C4.bundle;
const std::string H_BUNDLE = PEER_H1.bundle;
const std::string F3_URI = "dataability:///com.qova.ostrl.service.appF.dataability";
// The exact text Steps gives a sleep entry. Steps keeps sleeps whoever made them, so another
// peer's pause would show up in D1's list too.
const std::string PAUSE = "Sleep ms=1000";
const std::string D1_DISCONNECT_END = "OstrlServiceAbilityD1::DisConnectOtherAbility end";

// The reports named `data` on `event` after `after`.
size_t CountReports(PeerDevice &device, const std::string &event, const std::string &data, uint64_t after)
{
    size_t count = 0;
    // Both bounds are exclusive: a report at `after` itself is left out, and the + 1 lets the
    // newest event in.
    for (const auto &report : device.EventsBetween(event, after, device.Driver().LastSequence() + 1)) {
        // Only the data is compared, not the code.
        count += report.data == data ? 1 : 0;
    }
    return count;
}

TEST(ServicePeerD1Test, GetDataByDataAbilityStartsF3TheDataWayOnce)
{
    PeerDevice device({"OstrelServiceD", "OstrelServiceF"});
    const uint64_t started = device.Start(PEER_D1);
    uint64_t sent = device.Command(PEER_D1, "GetDataByDataAbility");
    // The inner Await runs first, so the file types must be reported after F3's OnStart, which
    // itself must follow the command. F3 is installed but not started here, so only D1's call can
    // bring that OnStart.
    const uint64_t types = device.Await(PEER_F3.response, 2, "GetFileTypes",
        device.Await(PEER_F3.response, 2, "OnStart", sent));
    uint64_t answered = device.Await(PEER_D1.response, 1, "GetDataByDataAbility", types);

    // F3 is still running, so this round waits for no OnStart. Searching after the new `sent`
    // keeps the first round's reports from satisfying the waits.
    sent = device.Command(PEER_D1, "GetDataByDataAbility");
    answered = device.Await(PEER_D1.response, 1, "GetDataByDataAbility",
        device.Await(PEER_F3.response, 2, "GetFileTypes", sent));
    ASSERT_NE(answered, 0u);
    // The range covers both calls, so one OnStart means the second call reused the running F3. No
    // OnCommand sets this apart from an ordinary start, where Start waits for that report.
    EXPECT_EQ(CountReports(device, PEER_F3.response, "OnStart", started), 1u);
    EXPECT_EQ(CountReports(device, PEER_F3.response, "OnCommand", started), 0u);
    const auto calls = device.Requests("DataAbility", PEER_D1);
    ASSERT_EQ(calls.size(), 2u);
    for (const auto &call : calls) {
        EXPECT_EQ(call.arguments, "GetFileTypes " + F3_URI);
        EXPECT_EQ(call.result, ERR_OK);
    }
    EXPECT_EQ(device.Log().Count("OstrlServiceAbilityD1::GetDataByDataAbility get data ability data info result > 0!"),
        2u);
}

TEST(ServicePeerD1Test, AnF3StartedByTheDriverAnswersTheCall)
{
    PeerDevice device({"OstrelServiceD", "OstrelServiceF"});
    ASSERT_NE(device.Start(PEER_D1), 0u);
    // This is the sequence of F3's OnCommand report, which comes after its OnStart. With OnStart
    // at #5 and OnCommand at #6, the count below looks from #7 on and sees only a start caused by
    // D1's call.
    const uint64_t f3 = device.Start(PEER_F3);
    ASSERT_NE(f3, 0u);
    const uint64_t sent = device.Command(PEER_D1, "GetDataByDataAbility");
    device.Await(PEER_D1.response, 1, "GetDataByDataAbility", device.Await(PEER_F3.response, 2, "GetFileTypes", sent));
    EXPECT_EQ(CountReports(device, PEER_F3.response, "OnStart", f3), 0u);
}

TEST(ServicePeerD1Test, WithoutF3TheListIsEmpty)
{
    PeerDevice device({"OstrelServiceD"});
    const uint64_t started = device.Start(PEER_D1);
    device.Command(PEER_D1, "GetDataByDataAbility");
    // An empty list is reported with code 0, where the tests with F3 expect code 1.
    device.Await(PEER_D1.response, 0, "GetDataByDataAbility", started);
    EXPECT_EQ(device.Log().Count("OstrlServiceAbilityD1::GetDataByDataAbility get data ability data info result = 0!"),
        1u);
    const auto calls = device.Requests("DataAbility", PEER_D1);
    ASSERT_EQ(calls.size(), 1u);
    // The failed call is still journaled, with its error as the result.
    EXPECT_EQ(calls[0].result, AppExecFwk::ERR_ABILITY_NOT_FOUND);
}

TEST(ServicePeerD1Test, WithoutAHelperOnlyTheErrorLine)
{
    PeerDevice device({"OstrelServiceD", "OstrelServiceF"});
    // Set before D1 starts, so the refusal is in place when the command asks for a helper.
    device.Driver().GetDevice().SetRefusal(Refusal::DATA_ABILITY_HELPER, true);
    const uint64_t started = device.Start(PEER_D1);
    device.Command(PEER_D1, "GetDataByDataAbility");
    // No report will come to wait for, so a later disconnect command serves as the marker:
    // commands run one at a time, and its end line shows the data command is over. Without it the
    // checks for absence could pass too early.
    device.AwaitCommandsDone(PEER_D1, D1_DISCONNECT_END);
    const auto errors = device.Log().Lines("OstrlServiceAbilityD1::GetDataByDataAbility:helper == nullptr");
    // Stops the test here if the line is missing, as errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, PeloraDFX::PlumeLevel::ERROR);
    EXPECT_EQ(CountReports(device, PEER_D1.response, "GetDataByDataAbility", started), 0u);
    EXPECT_TRUE(device.Requests("DataAbility", PEER_D1).empty());
    EXPECT_EQ(device.Requests("DataAbilityHelper", PEER_D1).at(0).result, AppExecFwk::ERR_REFUSED);
}

TEST(ServicePeerD1Test, ConnectionsAreHeldAndEndedWithoutReports)
{
    PeerDevice device({"OstrelServiceD", "OstrelServiceC", "OstrelServiceH"});
    // "zombie" means nothing to D1.
    auto params = WithTargets({{"targetBundleConn", C_BUNDLE + "," + H_BUNDLE},
        {"targetAbilityConn", "OstrlServiceAbilityC4,OstrlServiceAbilityH1"}});
    params["zombie"] = "1";
    // Start returns only after waiting for OnCommand, a report that would not come if the extra
    // key ended the process at the end of OnStart.
    const uint64_t started = device.Start(PEER_D1, params);
    uint64_t sent = device.Command(PEER_D1, "ConnectOtherAbility");
    // Both waits search from the command, so the two peers may report in either order.
    device.Await(PEER_C4.response, 0, "OnConnect", sent);
    device.Await(PEER_H1.response, 0, "OnConnect", sent);
    ASSERT_TRUE(device.Log().WaitFor("OstrlServiceAbilityD1::ConnectOtherAbility end"));
    // D1 hands on the next connect targets under their own names: nextTargetBundleConn stays "nbc"
    // and targetBundleConn is absent.
    EXPECT_EQ(device.HandedOnBy("ConnectAbility", PEER_D1), Times(2, HANDED_ON_OWN_KEYS));

    sent = device.Command(PEER_D1, "DisConnectOtherAbility");
    device.Await(PEER_C4.response, 1, "OnDisconnect", sent);
    device.Await(PEER_H1.response, 1, "OnDisconnect", sent);
    ASSERT_TRUE(device.Log().WaitFor(D1_DISCONNECT_END));
    // The callbacks are journaled apart from the requests, so let the device settle before reading
    // the journal.
    ASSERT_TRUE(device.Driver().WaitIdle(PEER_DEADLINE));
    EXPECT_EQ(device.Steps(PEER_D1, {"ConnectAbility", "DisconnectAbility"}),
        (std::vector<std::string>{"ConnectAbility " + C_BUNDLE + "/OstrlServiceAbilityC4", PAUSE,
            "ConnectAbility " + H_BUNDLE + "/OstrlServiceAbilityH1", PAUSE, "DisconnectAbility", PAUSE,
            "DisconnectAbility", PAUSE}));
    // Connections end in the order they were made: if the connects were numbered 1 and 2, the
    // disconnects must name 1, then 2.
    EXPECT_EQ(device.Connections("DisconnectAbility", PEER_D1), device.Connections("ConnectAbility", PEER_D1));
    // The callbacks ran (the journal shows it) and reported nothing.
    EXPECT_EQ(device.Requests("ConnectDone", PEER_D1).size(), 2u);
    EXPECT_EQ(device.Requests("DisconnectDone", PEER_D1).size(), 2u);
    const auto reports = device.EventsBetween(PEER_D1.response, started, device.Driver().LastSequence() + 1);
    // front() is evaluated only when the check fails, so never on an empty list.
    EXPECT_TRUE(reports.empty()) << reports.front().data;
}

TEST(ServicePeerD1Test, AConnectionToD1IsNotReported)
{
    PeerDevice device({"OstrelServiceD"});
    const uint64_t started = device.Start(PEER_D1);
    // Returns after D1's OnConnect and OnDisconnect steps, so the stop below cannot overtake them.
    device.ConnectAndDisconnectAsDriver(PEER_D1);
    ASSERT_EQ(device.Driver().StopService(PEER_D1.bundle, PEER_D1.ability), ERR_OK);
    const uint64_t stopped = device.Await(PEER_D1.response, 3, "OnStop", started);
    // The exclusive bounds drop the OnCommand report at `started` and the OnStop report at
    // `stopped`; anything between would come from the connection.
    EXPECT_TRUE(device.EventsBetween(PEER_D1.response, started, stopped).empty());
    EXPECT_EQ(device.Log().Count("OstrlServiceAbilityD1::OnConnect"), 0u);
}

TEST(ServicePeerF3Test, ReportsItsLifecycleAndHearsNoEvent)
{
    PeerDevice device({"OstrelServiceF"});
    const uint64_t started = device.Start(PEER_F3);
    ASSERT_NE(started, 0u);
    for (const char *event : {"req_com_qova_ostrl_service_app_f3", "req_com_qova_ostrl_service_app_a1"}) {
        const uint64_t sent = device.Publish(event, "StopSelfAbility");
        // The window holds just the published event: for #12 it is 11 < sequence < 13. Zero
        // receivers shows nobody subscribed to that name.
        EXPECT_EQ(device.Driver().EventsBetween(sent - 1, sent + 1).at(0).receivers, 0u) << event;
    }
    device.ConnectAndDisconnectAsDriver(PEER_F3);
    ASSERT_EQ(device.Driver().StopService(PEER_F3.bundle, PEER_F3.ability), ERR_OK);
    const uint64_t stopped = device.Await(PEER_F3.response, 3, "OnStop", started);
    EXPECT_TRUE(device.EventsBetween(PEER_F3.response, started, stopped).empty());

    // The last two literals join into one message. Count compares whole messages, so the text must
    // match exactly after the log prefix.
    for (const char *line : {"OstrlServiceAbilityF3::onStart", "OstrlServiceAbilityF3::OnCommand",
             "OstrlServiceAbilityF3::onStop",
             "OstrlServiceAbilityF3::PublishEvent eventName = resp_com_qova_ostrl_service_app_f3, code = 2, "
             "data = OnStart"}) {
        EXPECT_EQ(device.Log().Count(line), 1u) << line;
    }
    EXPECT_EQ(device.Log().Count("OstrlServiceAbilityF3::SubscribeEvent"), 0u);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
