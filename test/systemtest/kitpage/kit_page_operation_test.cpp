// The start, stop, connect, disconnect and terminate cases of the four kit
// page classes that have them: AbilityAbility through the ability itself,
// AbilityContextAbility and the two lifecycle classes through the Context.
// One row per sub-case, each on a fresh device with the kit service bundle
// installed (the service-bundle target); the peer rows with the peer bundle
// too.
#include <string>
#include <vector>

#include "kit_page_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

const KitClass *const CONTEXT_CLASSES[] = {&ABILITY_CONTEXT, &PAGE_LIFE_CYCLE, &PAGE_OBSERVER};

const std::vector<std::string> SERVICE_CONNECT = {"ConnectAbility service ok", "DisconnectAbility ok"};
const Report STOP_0 = {0, "TestStopAbility"};

// Every class: connects without a sleep or a disconnect (the service-bundle
// target stays connected), disconnects without a sleep.
const std::vector<OperationRow> CONNECT_ROWS = {
    {"1", "ConnectAbility", {{0, "TestConnectAbility"}}, {"ConnectAbility empty not-found"}},
    {"2", "ConnectAbility", {{1, "TestConnectAbility"}}, {"ConnectAbility service ok"}, {}, {{2, "OnStart"}}},
    {"3", "ConnectAbility", {{0, "TestConnectAbility"}}, {"ConnectAbility peer not-found"}},
    {"4", "ConnectAbility", Thrice({0, "TestConnectAbility"}), Thrice({"ConnectAbility empty not-found"})},
    {"5", "ConnectAbility", {{0, "TestConnectAbility"}}, {"ConnectAbility empty not-found"}},
    {"1", "DisconnectAbility", {{0, "TestDisconnectAbility"}}, REFUSED_CONNECT},
    {"2", "DisconnectAbility", {{1, "TestDisconnectAbility"}}, SERVICE_CONNECT, {}, TARGET_CONNECTED},
    {"3", "DisconnectAbility", {{0, "TestDisconnectAbility"}}, PEER_REFUSED_CONNECT},
    {"4", "DisconnectAbility", Thrice({0, "TestDisconnectAbility"}), Thrice(REFUSED_CONNECT)},
    {"5", "DisconnectAbility", {{0, "TestDisconnectAbility"}}, SUFFIXED_REFUSED_CONNECT},
    {"6", "ConnectAbility"},
    {"6", "DisconnectAbility"},
    {"6", "StopAbility"},
    {"6", "StartAbility"},
    {"6", "TerminateAbility"},
};

// AbilityAbility: sub-case 2 stops this bundle's LifecycleCallbacksAbility,
// a page, which the platform refuses to stop.
const std::vector<OperationRow> ABILITY_ABILITY_ROWS = {
    {"1", "StopAbility", {STOP_0}, {"StopAbility empty not-found"}},
    {"2", "StopAbility", {STOP_0}, {"StopAbility own wrong-type"}},
    {"3", "StopAbility", {STOP_0}, {"StopAbility peer not-found"}},
    {"4", "StopAbility", Thrice(STOP_0), Thrice({"StopAbility empty not-found"})},
    {"5", "StopAbility", {STOP_0}, {"StopAbility suffixed not-found"}},
    {"1", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility empty requestCode=0 not-found"}},
    {"2", "StartAbility", {{1, "TestStartAbility"}},
        {"StartAbility service requestCode=2147483647 ok", "StopAbility service ok"}, {1}, TARGET_STARTED_STOPPED},
    // The smallest int: the platform records no request code below 0.
    {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer not-found", "StopAbility peer not-found"},
        {1}},
    {"4", "StartAbility", Thrice({1, "TestStartAbility"}), Thrice({"StartAbility empty requestCode=0 not-found"})},
    {"5", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility suffixed requestCode=0 not-found"}},
    {"1", "TerminateAbility", {{1, "TestTerminateAbility"}}, {"TerminateAbility ok"}, {}, {}, PAGE_ENDED},
    {"2", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility service requestCode=0 ok", "StopAbility service ok", "TerminateAbility ok"}, {1, 1},
        TARGET_STARTED_STOPPED, PAGE_ENDED},
    {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility peer requestCode=0 not-found", "StopAbility peer not-found", "TerminateAbility ok"}, {1, 1},
        {}, PAGE_ENDED},
    // The first request claims the page; the two after it find nothing.
    {"4", "TerminateAbility", Thrice({1, "TestTerminateAbility"}),
        {"TerminateAbility ok", "TerminateAbility not-running", "TerminateAbility not-running"}, {1, 1, 1}, {},
        PAGE_ENDED},
    {"5", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility suffixed requestCode=0 not-found", "TerminateAbility ok"}, {1}, {}, PAGE_ENDED},
};

// The three context classes: every start with request code 0 and no stop;
// the terminate of AbilityContextAbility sleeps in sub-cases 2 and 3, the
// lifecycle classes' never. `ended` is added by the test.
const std::vector<OperationRow> CONTEXT_ROWS = {
    {"1", "StopAbility", {STOP_0}, {"StopAbility empty not-found"}},
    {"2", "StopAbility", {STOP_0}, {"StopAbility service not-running"}},
    {"3", "StopAbility", {STOP_0}, {"StopAbility peer not-found"}},
    {"4", "StopAbility", Thrice(STOP_0), Thrice({"StopAbility empty not-found"})},
    {"5", "StopAbility", {STOP_0}, {"StopAbility suffixed not-found"}},
    {"1", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility empty requestCode=0 not-found"}},
    {"2", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility service requestCode=0 ok"}, {}, TARGET_STARTED},
    {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer requestCode=0 not-found"}},
    {"4", "StartAbility", Thrice({1, "TestStartAbility"}), Thrice({"StartAbility empty requestCode=0 not-found"})},
    {"5", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility suffixed requestCode=0 not-found"}},
    {"1", "TerminateAbility", {{1, "TestTerminateAbility"}}, {"TerminateAbility ok"}},
    {"4", "TerminateAbility", Thrice({1, "TestTerminateAbility"}),
        {"TerminateAbility ok", "TerminateAbility not-running", "TerminateAbility not-running"}},
    {"5", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility suffixed requestCode=0 not-found", "TerminateAbility ok"}},
};

const std::vector<OperationRow> CONTEXT_TERMINATE_ROWS = {
    {"2", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility service requestCode=0 ok", "StopAbility service ok", "TerminateAbility ok"}, {1, 1},
        TARGET_STARTED_STOPPED},
    {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility peer requestCode=0 not-found", "StopAbility peer not-found", "TerminateAbility ok"},
        {1, 1}},
};

const std::vector<OperationRow> LIFECYCLE_TERMINATE_ROWS = {
    {"2", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility service requestCode=0 ok", "TerminateAbility ok"}, {}, TARGET_STARTED},
    {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
        {"StartAbility peer requestCode=0 not-found", "TerminateAbility ok"}},
};

// How each context class's page ends: its reports (and the observer's
// before each), and its application callbacks' reports.
void AddEnd(const KitClass &kit, OperationRow &row)
{
    if (std::string(row.command) != "TerminateAbility" || row.reports.empty()) {
        return;
    }
    if (&kit == &PAGE_OBSERVER) {
        row.lifecycle = Join({Observed("OnInactive"), {{1, "OnInactive"}}, Observed("OnBackground"),
            {{3, "OnBackground"}}, Observed("OnStop"), {{0, "OnStop"}}});
        row.callbacks = {{1, "OnAbilityInactive"}, {3, "OnAbilityBackground"}, {0, "OnAbilityStop"}};
    } else {
        row.lifecycle = PAGE_ENDED_STATES;
    }
}

TEST(KitPageOperationTest, AbilityAbility)
{
    std::vector<OperationRow> rows = CONNECT_ROWS;
    rows.insert(rows.end(), ABILITY_ABILITY_ROWS.begin(), ABILITY_ABILITY_ROWS.end());
    ExpectRows(ABILITY_ABILITY, rows, PageSetup(true));
}

TEST(KitPageOperationTest, ContextClasses)
{
    for (const KitClass *kit : CONTEXT_CLASSES) {
        std::vector<OperationRow> rows = CONNECT_ROWS;
        rows.insert(rows.end(), CONTEXT_ROWS.begin(), CONTEXT_ROWS.end());
        const auto &terminates = kit == &ABILITY_CONTEXT ? CONTEXT_TERMINATE_ROWS : LIFECYCLE_TERMINATE_ROWS;
        rows.insert(rows.end(), terminates.begin(), terminates.end());
        for (OperationRow &row : rows) {
            AddEnd(*kit, row);
        }
        ExpectRows(*kit, rows, PageSetup(true));
    }
}

// With the peer bundle installed, sub-case 3 reaches it.
TEST(KitPageOperationTest, SubCaseThreeReachesThePeer)
{
    const std::vector<std::string> peerConnect = {"ConnectAbility peer ok", "DisconnectAbility ok"};
    ExpectRows(ABILITY_ABILITY, {
        {"3", "ConnectAbility", {{1, "TestConnectAbility"}}, {"ConnectAbility peer ok"}, {}, {}, {}, {},
            A1_CONNECTED_KEPT},
        {"3", "DisconnectAbility", {{1, "TestDisconnectAbility"}}, peerConnect, {}, {}, {}, {}, A1_CONNECTED},
        {"3", "StopAbility", {STOP_0}, {"StopAbility peer not-running"}},
        {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer ok", "StopAbility peer ok"}, {1}, {}, {},
            {}, A1_STARTED_STOPPED},
        {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
            {"StartAbility peer requestCode=0 ok", "StopAbility peer ok", "TerminateAbility ok"}, {1, 1}, {},
            PAGE_ENDED, {}, A1_STARTED_STOPPED},
    }, PageSetup(false, true));
    ExpectRows(ABILITY_CONTEXT, {
        {"3", "StartAbility", {{1, "TestStartAbility"}}, {"StartAbility peer requestCode=0 ok"}, {}, {}, {}, {},
            A1_STARTED},
        {"3", "TerminateAbility", {{1, "TestTerminateAbility"}},
            {"StartAbility peer requestCode=0 ok", "StopAbility peer ok", "TerminateAbility ok"}, {1, 1}, {},
            PAGE_ENDED_STATES, {}, A1_STARTED_STOPPED},
    }, PageSetup(false, true));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
