// E2, G1 and H1 (libOstrelServiceE, G, H): multi-connection peers without a
// stop command whose OnConnect answers an empty object, on the device.
#include "service_peer_device.h"

namespace QOVA {
namespace Platform {
namespace {

// Sends the same commands to E2, G1 and H1, each installed from its own deliverable, and checks
// their reports, requests and log lines. PEERS holds the one expected difference, the number of
// connections a disconnect command ends. Waits pass sequence numbers on to one another, and
// windows between two such numbers show that a report did not come. A further test turns the roles
// round and lets A1 and a page connect to H1.
const std::string A_BUNDLE = PEER_A1.bundle;
const std::string C_BUNDLE = PEER_C4.bundle;

struct NullObjectPeer {
    const PeerName *peer;
    const char *deliverable;
    // With 1, the connection made first is ended and the second stays; with 2, both are ended. The
    // expected reports and connections are derived from this number.
    size_t disconnects;  // of two held connections
};
const NullObjectPeer PEERS[] = {
    {&PEER_E2, "OstrelServiceE", 1},
    {&PEER_G1, "OstrelServiceG", 2},
    {&PEER_H1, "OstrelServiceH", 2},
};

// An ignored command has no answer, so its effect is ruled out from several sides: the received
// line is there, a later connect works, and neither a report nor a step named OnStop exists.
TEST(ServicePeerNullObjectTest, StopSelfAbilityIsNoCommand)
{
    for (const auto &row : PEERS) {
        const PeerName &peer = *row.peer;
        SCOPED_TRACE(peer.ability);
        PeerDevice device({row.deliverable, "OstrelServiceC"});
        const uint64_t started =
            device.Start(peer, {{"targetBundleConn", C_BUNDLE}, {"targetAbilityConn", "OstrlServiceAbilityC4"}});
        device.Command(peer, "StopSelfAbility", 3);
        EXPECT_TRUE(device.Log().WaitForCount(PeerDevice::Line(peer, "OnReceiveEvent eventName = " +
            std::string(peer.request) + ", code = 3, data = StopSelfAbility"), 2));
        // Still there: a connect command works.
        const uint64_t connected =
            device.Await(peer.response, 1, "OnAbilityConnectDone", device.Command(peer, "ConnectOtherAbility"));
        // The window reaches from the start to an answer given after StopSelfAbility was handled,
        // so a stop caused by that command would fall inside it.
        for (const auto &report : device.EventsBetween(peer.response, started, connected)) {
            EXPECT_NE(report.data, "OnStop");
        }
        EXPECT_TRUE(device.StepsOf(peer, "OnStop").empty());
    }
}

TEST(ServicePeerNullObjectTest, DisconnectEndsEveryHeldConnectionOrOnlyTheFirst)
{
    for (const auto &row : PEERS) {
        const PeerName &peer = *row.peer;
        SCOPED_TRACE(peer.ability);
        PeerDevice device({row.deliverable, "OstrelServiceC", "OstrelServiceA"});
        // The start command reads the single target, the connect command the two lists. They are
        // separate keys, so one start serves both commands.
        auto params = WithTargets({{"targetBundleConn", C_BUNDLE + "," + A_BUNDLE},
            {"targetAbilityConn", "OstrlServiceAbilityC4,OstrlServiceAbilityA1"}, {"targetBundle", C_BUNDLE},
            {"targetAbility", "OstrlServiceAbilityC4"}});
        ASSERT_NE(device.Start(peer, params), 0u);
        uint64_t sent = device.Command(peer, "StartOtherAbility");
        device.Await(PEER_C4.response, 0, "OnCommand", sent);
        sent = device.Command(peer, "ConnectOtherAbility");
        const uint64_t connected = device.Await(peer.response, 2, "OnAbilityConnectDone",
            device.Await(peer.response, 1, "OnAbilityConnectDone", sent));
        ASSERT_TRUE(device.Log().WaitFor(PeerDevice::Line(peer, "ConnectOtherAbility end")));
        EXPECT_EQ(device.HandedOnBy("StartAbility", peer), Times(1, HANDED_ON_OWN_KEYS));
        EXPECT_EQ(device.HandedOnBy("ConnectAbility", peer), Times(2, HANDED_ON_OWN_KEYS));

        sent = device.Command(peer, "DisConnectOtherAbility");
        // Two connections are held, so ending the first leaves 1. For E2 this is the last report;
        // the other two go on to 0.
        uint64_t done = device.Await(peer.response, 1, "OnAbilityDisconnectDone", connected);
        if (row.disconnects == 2) {
            done = device.Await(peer.response, 0, "OnAbilityDisconnectDone", done);
        }
        ASSERT_TRUE(device.Log().WaitFor(PeerDevice::Line(peer, "DisConnectOtherAbility end")));
        // That no further report comes can be checked only once the device has nothing left to do.
        ASSERT_TRUE(device.Driver().WaitIdle(PEER_DEADLINE));
        auto connections = device.Connections("ConnectAbility", peer);
        // Cuts the expected list down to the connections that are released: for E2 {first, second}
        // becomes {first}, for G1 and H1 it stays as it is.
        connections.resize(row.disconnects);
        EXPECT_EQ(device.Connections("DisconnectAbility", peer), connections);
        // The upper bound is one past the last sequence number so that the newest event is still
        // inside the window.
        EXPECT_EQ(device.EventsBetween(peer.response, done, device.Driver().LastSequence() + 1).size(), 0u);
        EXPECT_EQ(device.EventsBetween(PEER_A1.response, sent, device.Driver().LastSequence() + 1).size(),
            row.disconnects == 2 ? 2u : 0u);  // OnDisconnect, then OnStop of the connect-started A1
    }
}

// H1 is connected to by A1 first and then by a page. A1's report shows only that the connection
// was completed; the page's report also names the object received.
TEST(ServicePeerNullObjectTest, H1AnswersAConnectionWithAnEmptyObject)
{
    PeerDevice device({"OstrelServiceH", "OstrelServiceA", "DeviceTestPage"});
    ASSERT_NE(device.Start(PEER_A1, {{"targetBundleConn", PEER_H1.bundle},
        {"targetAbilityConn", "OstrlServiceAbilityH1"}}), 0u);
    const uint64_t sent = device.Command(PEER_A1, "ConnectOtherAbility");
    device.Await(PEER_A1.response, 1, "OnAbilityConnectDone", device.Await(PEER_H1.response, 0, "OnConnect", sent));

    ASSERT_EQ(device.Driver().StartAbility("com.qova.devicetest.page", "PageA"), ERR_OK);
    device.Await("devicetest_report", 2, "page:PageA:OnActive", sent);
    const uint64_t asked = device.Publish("devicetest_request_PageA",
        "connect " + std::string(PEER_H1.bundle) + " " + PEER_H1.ability);
    // Searched from asked, because H1 has already sent the same report with the same code for A1's
    // connection.
    device.Await(PEER_H1.response, 0, "OnConnect", asked);
    // Result 0 together with null: the connection counts as successful although no object comes
    // with it.
    EXPECT_TRUE(device.Driver().WaitForEvent({"devicetest_report",
        std::string("page:PageA:ConnectDone 0 null com.qova.devicetest.page:ipc"), {}}, PEER_DEADLINE, asked));
}

// These peers know no stop command, so the driver ends them. Their stop line begins in lower case
// while the start line does not, and both are matched with that spelling.
TEST(ServicePeerNullObjectTest, StopLinesReadOnStop)
{
    for (const auto &row : PEERS) {
        const PeerName &peer = *row.peer;
        SCOPED_TRACE(peer.ability);
        PeerDevice device({row.deliverable});
        const uint64_t started = device.Start(peer);
        ASSERT_EQ(device.Driver().StopService(peer.bundle, peer.ability), ERR_OK);
        device.Await(peer.response, 3, "OnStop", started);
        EXPECT_EQ(device.Log().Count(PeerDevice::Line(peer, "onStop")), 1u);
        EXPECT_EQ(device.Log().Count(PeerDevice::Line(peer, "OnStart")), 1u);
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
