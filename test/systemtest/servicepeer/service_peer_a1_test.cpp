// The template service peer OstrlServiceAbilityA1 (libOstrelServiceA) and
// the stop tests' MainAbility (libQuillane, the same peer without pauses) on
// the device, with B3 and C4 as their targets.
#include "service_peer_device.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::SleepClock;

// Drives service peers through published commands and checks what they ask of the device. A test
// starts a peer with comma-separated target lists in its parameters, sends a command as event
// data, waits for the response events of the peers involved, and then reads the journaled requests
// and pauses and the log. Await returns the sequence number of the event it found, and passing
// that number to the next Await makes the order of events part of the check. Where something must
// not happen, the test first waits for a sign that the command is done, since an early look would
// find nothing either way.
const std::string B_BUNDLE = PEER_B3.bundle;
const std::string C_BUNDLE = PEER_C4.bundle;
const std::string START_B3 = "StartAbility " + B_BUNDLE + "/OstrlServiceAbilityB3";
const std::string START_C4 = "StartAbility " + C_BUNDLE + "/OstrlServiceAbilityC4";
const std::string CONNECT_B3 = "ConnectAbility " + B_BUNDLE + "/OstrlServiceAbilityB3";
const std::string CONNECT_C4 = "ConnectAbility " + C_BUNDLE + "/OstrlServiceAbilityC4";
// Pauses appear among the steps in the order they were taken, mixed with the requests, so a list
// of steps also shows where the peer slept.
const std::string PAUSE = "Sleep ms=1000";
// Logged at the end of the disconnect command, also when there is no connection to end, which
// makes it usable as a mark that earlier commands are finished.
const std::string DISCONNECT_END = "OstrlServiceAbilityA1::DisConnectOtherAbility end";

// A1 with start lists of two targets each, B3 and C4.
std::map<std::string, std::string> TwoStartTargets()
{
    return WithTargets({{"targetBundle", B_BUNDLE + "," + C_BUNDLE},
        {"targetAbility", "OstrlServiceAbilityB3,OstrlServiceAbilityC4"}});
}

// Connect lists of two targets, C4 then B3.
std::map<std::string, std::string> TwoConnectTargets()
{
    // B3 comes last here, the reverse of the start lists, so B3 is the connection still held when
    // the disconnect command arrives.
    return WithTargets({{"targetBundleConn", C_BUNDLE + "," + B_BUNDLE},
        {"targetAbilityConn", "OstrlServiceAbilityC4,OstrlServiceAbilityB3"}});
}

TEST(ServicePeerA1Test, StartOtherAbilityStartsEachPairWithTheNextTargets)
{
    struct Row {
        const char *name;
        std::string bundles;
        std::string abilities;
        std::vector<std::string> steps;
        std::vector<const PeerName *> started;
    };
    // The ability list decides how long the loop runs. With two bundles and one ability only B3 is
    // started, because the second ability is empty. With "bundle," and two abilities the second
    // round still runs, with an empty bundle name: the device finds no such ability, yet the pause
    // after the request is taken all the same.
    const Row rows[] = {
        {"two pairs", B_BUNDLE + "," + C_BUNDLE, "OstrlServiceAbilityB3,OstrlServiceAbilityC4",
            {START_B3, PAUSE, START_C4, PAUSE}, {&PEER_B3, &PEER_C4}},
        {"two bundles, one ability", B_BUNDLE + "," + C_BUNDLE, "OstrlServiceAbilityB3", {START_B3, PAUSE},
            {&PEER_B3}},
        {"no ability", B_BUNDLE + "," + C_BUNDLE, "", {}, {}},
        {"a trailing comma", B_BUNDLE + ",", "OstrlServiceAbilityB3,OstrlServiceAbilityC4",
            {START_B3, PAUSE, "StartAbility /OstrlServiceAbilityC4 no such bundle or ability", PAUSE}, {&PEER_B3}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A new device for each row keeps requests and log counts of one row out of the next.
        PeerDevice device({"OstrelServiceA", "OstrelServiceB", "OstrelServiceC"});
        ASSERT_NE(device.Start(PEER_A1, WithTargets({{"targetBundle", row.bundles}, {"targetAbility", row.abilities}})),
            0u);
        const uint64_t sent = device.Command(PEER_A1, "StartOtherAbility");
        for (const PeerName *peer : row.started) {
            // The inner Await runs first, so OnCommand is looked for only after that peer's
            // OnStart.
            device.Await(peer->response, 0, "OnCommand", device.Await(peer->response, 2, "OnStart", sent));
        }
        // The last pause comes after the last start, so the response events alone do not show that
        // the loop has ended. Rows that start nothing have no event to wait for at all.
        device.AwaitCommandsDone(PEER_A1, DISCONNECT_END);

        EXPECT_EQ(device.Steps(PEER_A1, {"StartAbility"}), row.steps);
        // The expected keys are repeated once for each request made, so a request that handed on
        // other keys fails the comparison, as the one without a bundle would.
        EXPECT_EQ(device.HandedOnBy("StartAbility", PEER_A1),
            Times(device.Requests("StartAbility", PEER_A1).size(), HANDED_ON_TEMPLATE_KEYS));
        EXPECT_EQ(device.Log().Count("OstrlServiceAbilityA1::StartOtherAbility begin targetBundle=" + row.bundles +
            ", targetAbility=" + row.abilities), 1u);
        // The row sets only the start lists, so the values nbc and nac come from WithTargets.
        EXPECT_EQ(device.Log().Count(
            "OstrlServiceAbilityA1::StartOtherAbility begin nextTargetBundleConn=nbc, nextTargetAbilityConn=nac"), 1u);
    }
}

TEST(ServicePeerA1Test, APauseFollowsEachStartBeforeTheNext)
{
    // In gated mode a sleeping peer stays asleep until Release, which lets the test look at the
    // journal in the middle of the loop.
    PeerDevice device({"OstrelServiceA", "OstrelServiceB", "OstrelServiceC"}, SleepClock::Mode::GATED);
    ASSERT_NE(device.Start(PEER_A1, TwoStartTargets()), 0u);
    const uint64_t mark = device.JournalMark();
    const uint64_t sent = device.Command(PEER_A1, "StartOtherAbility");
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, PEER_DEADLINE));
    // The pause is journaled when it begins, so it is listed while the peer is still held in it,
    // and the second start is not there yet.
    EXPECT_EQ(device.Steps(PEER_A1, {"StartAbility"}, mark), (std::vector<std::string>{START_B3, PAUSE}));
    SleepClock::Release();
    // C4 can start only after the first pause has ended. Waiting for it first means that the
    // sleeper found next is the second pause and not the first.
    device.Await(PEER_C4.response, 2, "OnStart", sent);
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, PEER_DEADLINE));
    EXPECT_EQ(device.Steps(PEER_A1, {"StartAbility"}, mark),
        (std::vector<std::string>{START_B3, PAUSE, START_C4, PAUSE}));
    // Lets the second pause go, so that the peer is not still held in it when the device is torn
    // down.
    SleepClock::Release();
}

TEST(ServicePeerA1Test, NextTargetsReachASecondLevel)
{
    PeerDevice device({"OstrelServiceA", "OstrelServiceB", "OstrelServiceC"});
    // A1 passes its next targets on as the targets of B3, so B3 can start C4 although the test
    // gives B3 no parameters itself.
    ASSERT_NE(device.Start(PEER_A1, {{"targetBundle", B_BUNDLE}, {"targetAbility", "OstrlServiceAbilityB3"},
        {"nextTargetBundle", C_BUNDLE}, {"nextTargetAbility", "OstrlServiceAbilityC4"}}), 0u);
    const uint64_t sent = device.Command(PEER_A1, "StartOtherAbility");
    const uint64_t b3 =
        device.Await(PEER_B3.response, 0, "OnCommand", device.Await(PEER_B3.response, 2, "OnStart", sent));
    ASSERT_NE(b3, 0u);
    // Marked after B3 has handled its start, so the steps compared below belong to B3's own
    // command.
    const uint64_t mark = device.JournalMark();
    device.Command(PEER_B3, "StartOtherAbility");
    device.Await(PEER_C4.response, 0, "OnCommand", device.Await(PEER_C4.response, 2, "OnStart", b3));
    EXPECT_EQ(device.Steps(PEER_B3, {"StartAbility"}, mark), (std::vector<std::string>{START_C4, PAUSE}));
}

TEST(ServicePeerA1Test, OnlyTheLatestConnectionIsHeldAndACommandResetsTheCounter)
{
    PeerDevice device({"OstrelServiceA", "OstrelServiceB", "OstrelServiceC"});
    ASSERT_NE(device.Start(PEER_A1, TwoConnectTargets()), 0u);
    uint64_t sent = device.Command(PEER_A1, "ConnectOtherAbility");
    device.Await(PEER_C4.response, 0, "OnConnect", device.Await(PEER_C4.response, 2, "OnStart", sent));
    device.Await(PEER_B3.response, 0, "OnConnect", device.Await(PEER_B3.response, 2, "OnStart", sent));
    // The code counts the connect callbacks, 1 and then 2. The check does not say which target
    // answered first.
    const uint64_t connected = device.Await(PEER_A1.response, 2, "OnAbilityConnectDone",
        device.Await(PEER_A1.response, 1, "OnAbilityConnectDone", sent));
    EXPECT_EQ(device.Steps(PEER_A1, {"ConnectAbility"}),
        (std::vector<std::string>{CONNECT_C4, PAUSE, CONNECT_B3, PAUSE}));
    EXPECT_EQ(device.HandedOnBy("ConnectAbility", PEER_A1), Times(2, HANDED_ON_TEMPLATE_KEYS));

    // Only the second target is disconnected; it was started for the
    // connection, so it stops.
    sent = device.Command(PEER_A1, "DisConnectOtherAbility");
    device.Await(PEER_B3.response, 1, "OnDisconnect", sent);
    device.Await(PEER_A1.response, 1, "OnAbilityDisconnectDone", connected);
    device.Await(PEER_B3.response, 3, "OnStop", sent);
    ASSERT_TRUE(device.Driver().WaitIdle(PEER_DEADLINE));
    // The range excludes both ends, hence the + 1 to take in the last event. C4 sent nothing after
    // the second callback, so its connection was left alone, and the idle wait above gives a late
    // event time to show up.
    EXPECT_TRUE(device.EventsBetween(PEER_C4.response, connected, device.Driver().LastSequence() + 1).empty());
    EXPECT_EQ(device.Requests("DisconnectAbility", PEER_A1).size(), 1u);

    // A new start replaces the targets and resets the counter.
    const uint64_t restarted = device.Start(PEER_A1, TwoConnectTargets(), false);
    device.Command(PEER_A1, "ConnectOtherAbility");
    // The count must come as 1 and 2 again instead of going on after 2. Searching from the new
    // start keeps the callbacks of the first round from matching.
    device.Await(PEER_A1.response, 2, "OnAbilityConnectDone",
        device.Await(PEER_A1.response, 1, "OnAbilityConnectDone", restarted));
}

TEST(ServicePeerA1Test, DisconnectingBeforeAnyConnectOnlyLogs)
{
    PeerDevice device({"OstrelServiceA"});
    ASSERT_NE(device.Start(PEER_A1), 0u);
    const uint64_t mark = device.JournalMark();
    device.Command(PEER_A1, "DisConnectOtherAbility");
    // The end line shows that the command was handled, so an empty list of steps means no request
    // was made and not that the peer was slow.
    ASSERT_TRUE(device.Log().WaitFor(DISCONNECT_END));
    EXPECT_EQ(device.Log().Count("OstrlServiceAbilityA1::DisConnectOtherAbility begin"), 1u);
    EXPECT_TRUE(device.Steps(PEER_A1, {"DisconnectAbility"}, mark).empty());
}

TEST(ServicePeerA1Test, ARefusedConnectLogsAnErrorAndTheLoopGoesOn)
{
    PeerDevice device({"OstrelServiceA", "OstrelServiceB", "OstrelServiceC"});
    device.Driver().GetDevice().SetRefusal(Refusal::CONNECT_ABILITY, true);
    ASSERT_NE(device.Start(PEER_A1, TwoConnectTargets()), 0u);
    const uint64_t mark = device.JournalMark();
    device.Command(PEER_A1, "ConnectOtherAbility");
    device.AwaitCommandsDone(PEER_A1, DISCONNECT_END);

    const std::string refused = " refused by the device";
    // The first two pauses follow the two refused connects. The third belongs to the disconnect
    // that AwaitCommandsDone brings about: its pause is listed, but its request is not, because
    // only ConnectAbility was asked for.
    EXPECT_EQ(device.Steps(PEER_A1, {"ConnectAbility"}, mark),
        (std::vector<std::string>{CONNECT_C4 + refused, PAUSE, CONNECT_B3 + refused, PAUSE, PAUSE}));
    EXPECT_EQ(device.Log().Count("OstrlServiceAbilityA1::ConnectOtherAbility->ConnectAbility"), 2u);
    const auto failures = device.Log().Lines("OstrlServiceAbilityA1::ConnectAbility failed!");
    ASSERT_EQ(failures.size(), 2u);
    for (const auto &line : failures) {
        EXPECT_EQ(line.level, PeloraDFX::PlumeLevel::ERROR);
        EXPECT_EQ(line.tag, "OstrelServiceA");
    }
    // The refused proxy stays held: the disconnect passes it on.
    EXPECT_EQ(device.Requests("DisconnectAbility", PEER_A1).size(), 1u);
}

TEST(ServicePeerA1Test, DataThatIsNoCommandIsLoggedTwiceAndIgnored)
{
    PeerDevice device({"OstrelServiceA", "OstrelServiceB"});
    ASSERT_NE(
        device.Start(PEER_A1, WithTargets({{"targetBundle", B_BUNDLE}, {"targetAbility", "OstrlServiceAbilityB3"}})),
        0u);
    // A command must match the whole text exactly: a trailing space, other case, an extra letter
    // or empty data is not accepted.
    const char *const rows[] = {"StartOtherAbility ", "startotherability", "StartOtherAbilityX", ""};
    int code = 0;
    for (const char *data : rows) {
        SCOPED_TRACE(std::string("\"") + data + "\"");
        // Each row gets its own code, 1 to 4, so its log line differs from those of the other rows
        // and the count of 2 belongs to this row alone.
        device.Command(PEER_A1, data, ++code);
        const std::string line = "OstrlServiceAbilityA1::OnReceiveEvent eventName = " + std::string(PEER_A1.request) +
            ", code = " + std::to_string(code) + ", data = " + data;
        ASSERT_TRUE(device.Log().WaitForCount(line, 2));
        EXPECT_EQ(device.Log().Count(line), 2u);
    }
    EXPECT_TRUE(device.Requests("StartAbility", PEER_A1).empty());
    // The peer still answers a command.
    const uint64_t sent = device.Command(PEER_A1, "StartOtherAbility", ++code);
    device.Await(PEER_B3.response, 2, "OnStart", sent);
    EXPECT_EQ(device.Requests("StartAbility", PEER_A1).size(), 1u);
}

TEST(ServicePeerA1Test, StopSelfAbilityStopsThePeer)
{
    PeerDevice device({"OstrelServiceA"});
    const uint64_t started = device.Start(PEER_A1);
    device.Command(PEER_A1, "StopSelfAbility");
    device.Await(PEER_A1.response, 3, "OnStop", started);
    EXPECT_EQ(device.Log().Count("OstrlServiceAbilityA1::StopSelfAbility"), 1u);
}

TEST(ServicePeerA1Test, ZombieEndsTheProcessAtTheEndOfOnStart)
{
    ExpectZombieEndsTheProcess(PEER_A1, "OstrelServiceA");
}

TEST(ServicePeerMainAbilityTest, ZombieEndsItsProcessToo)
{
    ExpectZombieEndsTheProcess(PEER_MAIN, "Quillane");
}

TEST(ServicePeerMainAbilityTest, StartsConnectsAndDisconnectsWithoutPauses)
{
    PeerDevice device({"Quillane", "OstrelServiceB", "OstrelServiceC"});
    std::map<std::string, std::string> params = TwoStartTargets();
    for (const auto &list : TwoConnectTargets()) {
        // Where both maps hold a key, the value from the connect map wins. The start lists survive
        // only while that map does not carry their keys.
        params[list.first] = list.second;
    }
    ASSERT_NE(device.Start(PEER_MAIN, params), 0u);
    uint64_t sent = device.Command(PEER_MAIN, "StartOtherAbility");
    device.Await(PEER_C4.response, 2, "OnStart", device.Await(PEER_B3.response, 2, "OnStart", sent));
    sent = device.Command(PEER_MAIN, "ConnectOtherAbility");
    const uint64_t connected = device.Await(PEER_MAIN.response, 2, "OnAbilityConnectDone",
        device.Await(PEER_MAIN.response, 1, "OnAbilityConnectDone", sent));
    sent = device.Command(PEER_MAIN, "DisConnectOtherAbility");
    device.Await(PEER_B3.response, 1, "OnDisconnect", sent);
    device.Await(PEER_MAIN.response, 1, "OnAbilityDisconnectDone", connected);
    ASSERT_TRUE(device.Log().WaitFor("MainAbility::DisConnectOtherAbility end"));

    // The same order of requests as the template peer makes, with no pause between them. The empty
    // list of taken sleeps below confirms it for the whole test.
    EXPECT_EQ(device.Steps(PEER_MAIN, {"StartAbility", "ConnectAbility", "DisconnectAbility"}),
        (std::vector<std::string>{START_B3, START_C4, CONNECT_C4, CONNECT_B3, "DisconnectAbility"}));
    EXPECT_TRUE(SleepClock::Taken().empty());
    const auto lines = device.Log().Lines("MainAbility::ConnectOtherAbility->ConnectAbility");
    ASSERT_EQ(lines.size(), 2u);
    // The tag is the template peer's, although the code runs from the library Quillane.
    EXPECT_EQ(lines[0].tag, "OstrelServiceA");
}

TEST(ServicePeerMainAbilityTest, BothPeersOfTheA1EventsAnswer)
{
    PeerDevice device({"OstrelServiceA", "Quillane"});
    ASSERT_NE(device.Start(PEER_A1), 0u);
    ASSERT_NE(device.Start(PEER_MAIN), 0u);
    const uint64_t sent = device.Command(PEER_A1, "StopSelfAbility");
    // Both ends are excluded, so the range holds just the command event, and its receiver count
    // shows that one publication reached both peers.
    EXPECT_EQ(device.Driver().EventsBetween(sent - 1, sent + 1).at(0).receivers, 2u);
    // Both peers report on the same response event with equal code and data, so the outer search
    // starts after the first OnStop to find the second.
    device.Await(PEER_A1.response, 3, "OnStop", device.Await(PEER_A1.response, 3, "OnStop", sent));
    // The two reports do not tell which peer sent them, so the stop of each is also checked by
    // bundle and ability.
    EXPECT_TRUE(device.Driver().WaitForStep({PEER_A1.bundle, PEER_A1.ability, "OnStop"}, PEER_DEADLINE));
    EXPECT_TRUE(device.Driver().WaitForStep({PEER_MAIN.bundle, PEER_MAIN.ability, "OnStop"}, PEER_DEADLINE));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
