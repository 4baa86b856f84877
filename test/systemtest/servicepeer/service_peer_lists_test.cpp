// The multi-connection peers B2 and B3 (libOstrelServiceB) on the device,
// and the reduced peer C4 (libOstrelServiceC), with C4 and A1 as targets.
#include "service_peer_device.h"

namespace QOVA {
namespace Platform {
namespace {

// Starts peers on the device, sends them text commands as events, and checks the reports they
// publish and the steps they leave behind. The first three tests run one scenario for both rows of
// LIST_PEERS, with a fresh PeerDevice for each. A wait takes the sequence number of an earlier
// event and yields that of the event it found, so nested waits prove an order, while waits from
// the same number leave the order between them open. Step lists and log counts are compared after
// such waits.
const std::string A_BUNDLE = PEER_A1.bundle;
const std::string C_BUNDLE = PEER_C4.bundle;
// Defined after A_BUNDLE and C_BUNDLE because objects of one file are built in the order of their
// definitions; moved above them, these would read strings not yet built.
const std::string CONNECT_A1 = "ConnectAbility " + A_BUNDLE + "/OstrlServiceAbilityA1";
const std::string CONNECT_C4 = "ConnectAbility " + C_BUNDLE + "/OstrlServiceAbilityC4";
// Expected after each connect and each disconnect request, so two targets give four pauses.
const std::string PAUSE = "Sleep ms=1000";

// How B2 and B3 differ.
struct ListPeer {
    const PeerName *peer;
    // The parameters expected on each connect request; the two peers pass on different sets of
    // keys.
    const std::map<std::string, std::string> *handedOn;
    // Turned into an expected count of 1 or 0, so that B3 writing the line would fail the test as
    // well.
    bool endLine;  // "::ConnectOtherAbility end"
};
const ListPeer LIST_PEERS[] = {
    {&PEER_B2, &HANDED_ON_OWN_KEYS, true},
    {&PEER_B3, &HANDED_ON_TEMPLATE_KEYS, false},
};

std::string Line(const PeerName &peer, const std::string &text)
{
    return PeerDevice::Line(peer, text);
}

// Both targets are connected by one command and released by another. C4 is listed first, so it has
// to be connected first and disconnected first.
TEST(ServicePeerListsTest, EveryConnectionIsHeldAndDisconnectedInTheOrderMade)
{
    for (const auto &row : LIST_PEERS) {
        const PeerName &peer = *row.peer;
        SCOPED_TRACE(peer.ability);
        PeerDevice device({"OstrelServiceB", "OstrelServiceC", "OstrelServiceA"});
        // The two lists pair up by position: the first bundle goes with the first ability, C4, and
        // the second with A1.
        ASSERT_NE(device.Start(peer, WithTargets({{"targetBundleConn", C_BUNDLE + "," + A_BUNDLE},
            {"targetAbilityConn", "OstrlServiceAbilityC4,OstrlServiceAbilityA1"}})), 0u);
        uint64_t sent = device.Command(peer, "ConnectOtherAbility");
        // Both waits begin at sent, so either target may report first; the order of the requests
        // is checked on the step list further down.
        device.Await(PEER_C4.response, 0, "OnConnect", sent);
        device.Await(PEER_A1.response, 0, "OnConnect", sent);
        // The code is the number of connections held after the callback: 1 and then 2 here, 1 and
        // then 0 when they are released.
        const uint64_t connected = device.Await(peer.response, 2, "OnAbilityConnectDone",
            device.Await(peer.response, 1, "OnAbilityConnectDone", sent));
        EXPECT_EQ(device.HandedOnBy("ConnectAbility", peer), Times(2, *row.handedOn));

        sent = device.Command(peer, "DisConnectOtherAbility");
        device.Await(PEER_C4.response, 1, "OnDisconnect", sent);
        device.Await(PEER_A1.response, 1, "OnDisconnect", sent);
        device.Await(peer.response, 0, "OnAbilityDisconnectDone",
            device.Await(peer.response, 1, "OnAbilityDisconnectDone", connected));
        // The step list is compared as a whole, last pause included, so the command must have
        // reached its end line before the list is read.
        ASSERT_TRUE(device.Log().WaitFor(Line(peer, "DisConnectOtherAbility end")));
        EXPECT_EQ(device.Steps(peer, {"ConnectAbility", "DisconnectAbility"}),
            (std::vector<std::string>{CONNECT_C4, PAUSE, CONNECT_A1, PAUSE, "DisconnectAbility", PAUSE,
                "DisconnectAbility", PAUSE}));
        // Equal lists mean that the very connections made are the ones given back, and in the same
        // order, which a comparison of counts would not show.
        EXPECT_EQ(device.Connections("DisconnectAbility", peer), device.Connections("ConnectAbility", peer));
        EXPECT_EQ(device.Log().Count(Line(peer, "ConnectOtherAbility end")), row.endLine ? 1u : 0u);
    }
}

// The same single target is connected by two commands. One disconnect command then has to release
// both connections.
TEST(ServicePeerListsTest, ASecondConnectCommandAddsToTheHeldConnections)
{
    for (const auto &row : LIST_PEERS) {
        const PeerName &peer = *row.peer;
        SCOPED_TRACE(peer.ability);
        PeerDevice device({"OstrelServiceB", "OstrelServiceC"});
        ASSERT_NE(device.Start(peer, {{"targetBundleConn", C_BUNDLE}, {"targetAbilityConn", "OstrlServiceAbilityC4"}}),
            0u);
        uint64_t sent = device.Command(peer, "ConnectOtherAbility");
        const uint64_t first = device.Await(peer.response, 1, "OnAbilityConnectDone", sent);
        device.Command(peer, "ConnectOtherAbility");
        // Asking for code 2 shows that the first connection is still counted; a peer that dropped
        // it would report 1 again.
        const uint64_t second = device.Await(peer.response, 2, "OnAbilityConnectDone", first);
        const auto connections = device.Connections("ConnectAbility", peer);
        ASSERT_EQ(connections.size(), 2u);
        // The target is the same, yet the second command has to make a connection of its own.
        EXPECT_NE(connections[0], connections[1]);

        sent = device.Command(peer, "DisConnectOtherAbility");
        device.Await(peer.response, 0, "OnAbilityDisconnectDone",
            device.Await(peer.response, 1, "OnAbilityDisconnectDone", second));
        EXPECT_EQ(device.Connections("DisconnectAbility", peer), connections);
        // C4 sends the same report twice. The inner wait finds the first and the outer one
        // continues behind it; two waits from sent could both be satisfied by one report.
        device.Await(PEER_C4.response, 1, "OnDisconnect", device.Await(PEER_C4.response, 1, "OnDisconnect", sent));
    }
}

// One bundle against an empty ability list forms no pair, so the command has to end without a
// request.
TEST(ServicePeerListsTest, EmptyConnectListsConnectNothing)
{
    for (const auto &row : LIST_PEERS) {
        const PeerName &peer = *row.peer;
        SCOPED_TRACE(peer.ability);
        PeerDevice device({"OstrelServiceB", "OstrelServiceC"});
        ASSERT_NE(device.Start(peer, {{"targetBundleConn", C_BUNDLE}, {"targetAbilityConn", ""}}), 0u);
        device.Command(peer, "ConnectOtherAbility");
        // A connect command that connects nothing produces no report to wait for, so the end line
        // of a disconnect serves as the marker before anything is counted.
        device.AwaitCommandsDone(peer, Line(peer, "DisConnectOtherAbility end"));
        EXPECT_EQ(device.Log().Count(Line(peer, "ConnectOtherAbility begin targetBundleConn=" + C_BUNDLE +
            ", targetAbilityConn=")), 1u);
        EXPECT_EQ(device.Log().Count(Line(peer, "ConnectOtherAbility end")), row.endLine ? 1u : 0u);
        EXPECT_TRUE(device.Steps(peer, {"ConnectAbility", "DisconnectAbility"}).empty());
    }
}

// Tells the two peers apart by the exact wording of their lines, including the case of the first
// letter.
TEST(ServicePeerListsTest, B2WordsItsReceiveLinesB3ItsStartAndStopLines)
{
    PeerDevice device({"OstrelServiceB"});
    ASSERT_NE(device.Start(PEER_B2), 0u);
    ASSERT_NE(device.Start(PEER_B3), 0u);
    const std::string b2Receive = Line(PEER_B2, "OnReceiveEvent eventName = " + std::string(PEER_B2.request));
    device.Command(PEER_B2, "Nothing", 5);
    // B2 writes two differently worded lines for one unknown command. Waiting for the "not find"
    // line first allows the other to be counted at once.
    ASSERT_TRUE(device.Log().WaitFor(b2Receive + ", code = 5, data = Nothing not find"));
    EXPECT_EQ(device.Log().Count(b2Receive + ", code = 5, data = Nothing is exist"), 1u);
    const std::string b3Receive =
        Line(PEER_B3, "OnReceiveEvent eventName = " + std::string(PEER_B3.request) + ", code = 6, data = Nothing");
    device.Command(PEER_B3, "Nothing", 6);
    // B3 repeats one identical line, so waiting for a single match would already pass on the first
    // of the two.
    EXPECT_TRUE(device.Log().WaitForCount(b3Receive, 2));

    const uint64_t sent = device.Command(PEER_B3, "StopSelfAbility", 7);
    device.Await(PEER_B3.response, 3, "OnStop", sent);
    // B3 writes "onStart" and "onStop" in lower case; the next loop makes sure the capitalised
    // forms, one of which B2 uses, do not appear for it.
    for (const char *line : {"onStart", "SubscribeEvent", "onStop"}) {
        EXPECT_EQ(device.Log().Count(Line(PEER_B3, line)), 1u) << line;
    }
    for (const char *line : {"OnStart", "OnStop"}) {
        EXPECT_EQ(device.Log().Count(Line(PEER_B3, line)), 0u) << line;
    }
    EXPECT_EQ(device.Log().Count(Line(PEER_B2, "OnStart")), 1u);
    EXPECT_EQ(device.Log().Count(Line(PEER_B2, "SubscribeEvent")), 0u);
}

// Both peers hold a connection to C4 when B2 is stopped. B3 must neither receive that command nor
// lose its own connection.
TEST(ServicePeerListsTest, TheTwoPeersOfOneProcessShareNoEventAndNoCounter)
{
    PeerDevice device({"OstrelServiceB", "OstrelServiceC"});
    const std::map<std::string, std::string> toC4 = {{"targetBundleConn", C_BUNDLE},
        {"targetAbilityConn", "OstrlServiceAbilityC4"}};
    ASSERT_NE(device.Start(PEER_B2, toC4), 0u);
    ASSERT_NE(device.Start(PEER_B3, toC4), 0u);
    uint64_t sent = device.Command(PEER_B2, "ConnectOtherAbility");
    device.Await(PEER_B2.response, 1, "OnAbilityConnectDone", sent);
    sent = device.Command(PEER_B3, "ConnectOtherAbility");
    // Still 1 although B2 already holds a connection, so the count belongs to each peer and not to
    // the process.
    device.Await(PEER_B3.response, 1, "OnAbilityConnectDone", sent);

    sent = device.Command(PEER_B2, "StopSelfAbility");
    // The window encloses just the command event: with sent = 40 it runs from 39 to 41. A single
    // receiver means that B3 does not listen to B2's request event.
    EXPECT_EQ(device.Driver().EventsBetween(sent - 1, sent + 1).at(0).receivers, 1u);
    device.Await(PEER_B2.response, 3, "OnStop", sent);
    // Code 0 shows that B3 had exactly its own connection left to release. The result also closes
    // the window in which the loop looks for a stray OnStop.
    const uint64_t answered = device.Await(PEER_B3.response, 0, "OnAbilityDisconnectDone",
        device.Command(PEER_B3, "DisConnectOtherAbility"));
    for (const auto &report : device.EventsBetween(PEER_B3.response, sent, answered)) {
        EXPECT_NE(report.data, "OnStop");
    }
}

// C4 gets complete start and connect targets, so the lack of such requests cannot come from
// missing parameters.
TEST(ServicePeerC4Test, OnlyTheDisconnectAndStopCommandsAreKnown)
{
    PeerDevice device({"OstrelServiceC", "OstrelServiceB"});
    // "zombie" means nothing to C4: OnCommand follows as usual.
    ASSERT_NE(device.Start(PEER_C4, {{"targetBundle", PEER_B3.bundle}, {"targetAbility", "OstrlServiceAbilityB3"},
        {"targetBundleConn", PEER_B3.bundle}, {"targetAbilityConn", "OstrlServiceAbilityB3"}, {"zombie", "1"}}), 0u);
    int code = 0;
    for (const char *data : {"StartOtherAbility", "ConnectOtherAbility"}) {
        // A new code for each command keeps its log line distinct from those of the commands
        // before it.
        device.Command(PEER_C4, data, ++code);
        EXPECT_TRUE(device.Log().WaitForCount(Line(PEER_C4, "OnReceiveEvent eventName = " +
            std::string(PEER_C4.request) + ", code = " + std::to_string(code) + ", data = " + data), 2)) << data;
    }
    device.Command(PEER_C4, "DisConnectOtherAbility", ++code);
    ASSERT_TRUE(device.Log().WaitFor(Line(PEER_C4, "DisConnectOtherAbility end")));
    EXPECT_EQ(device.Log().Count(Line(PEER_C4, "DisConnectOtherAbility begin")), 1u);
    // The disconnect command runs from begin to end with nothing held and makes no request. Being
    // sent last, its end line also shows that the two commands before it were dealt with.
    EXPECT_TRUE(device.Steps(PEER_C4, {"StartAbility", "ConnectAbility", "DisconnectAbility", "EndProcess"}).empty());

    const uint64_t sent = device.Command(PEER_C4, "StopSelfAbility", ++code);
    device.Await(PEER_C4.response, 3, "OnStop", sent);
}

// The driver connects here without any other peer. Connecting starts C4, and ending the connection
// stops it again.
TEST(ServicePeerC4Test, ConnectionsToC4AreReported)
{
    PeerDevice device({"OstrelServiceC"});
    ASSERT_EQ(device.Driver().ConnectAbility(PEER_C4.bundle, PEER_C4.ability), ERR_OK);
    // Read from the inside out: OnStart is found first, and OnConnect must come after it.
    const uint64_t connected = device.Await(PEER_C4.response, 0, "OnConnect", device.Await(PEER_C4.response, 2,
        "OnStart", 0));
    ASSERT_EQ(device.Driver().DisconnectAbility(PEER_C4.bundle, PEER_C4.ability), ERR_OK);
    device.Await(PEER_C4.response, 3, "OnStop", device.Await(PEER_C4.response, 1, "OnDisconnect", connected));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
