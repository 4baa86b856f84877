// A kit bundle (the kit service bundle, or the kit page bundle) on a fresh
// simulated device, as the outside test driver drives it: start an ability
// with "No.", publish a case name on its request event, wait until the
// device and the event service are quiet, and read what came: the reports on
// each event, the requests the ability made (the journal) and the sleeps it
// took (the sleep clock, in INSTANT mode).
#ifndef KIT_SERVICE_DRIVER_TEST_H
#define KIT_SERVICE_DRIVER_TEST_H

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ability_errors.h"
#include "log_capture.h"
#include "sleep_clock.h"
#include "test_driver.h"

namespace QOVA {
namespace Platform {

constexpr std::chrono::seconds DEADLINE{20};
const std::string SERVICE_BUNDLE = "com.qova.ostrl.service.AppKit";
// LifecycleCallbacksAbility's own reports, and its application callbacks'.
const std::string TARGET_EVENT = "resp_com_qova_ostrl_service_app_life_cycle_call_backs";
const std::string APP_CALLBACKS_EVENT = "resp_com_qova_ostrl_appkit_service_ability_lifecycle_callbacks";
// The stand-in peer's reports (peer/peer_service.cpp).
const std::string PEER_EVENT = "kitservice_peer";

// A kit bundle as a scenario installs and starts it.
struct KitBundle {
    std::string deliverable;
    std::string bundle;
    std::string started;  // the report that ends a start: "OnCommand" (services), "OnActive" (pages)
    bool pages;           // its abilities are pages
};

const KitBundle SERVICE_KIT = {"TalvernService", SERVICE_BUNDLE, "OnCommand", false};

// What a scenario installs: its kit bundle and, besides it, built bundles
// (deliverable, directory); and the event the peer reports on.
struct KitSetup {
    const KitBundle *kit = &SERVICE_KIT;
    std::vector<std::pair<std::string, std::string>> more{};
    std::string peerEvent = PEER_EVENT;
};

// The kit service bundle, with the stand-in peer when `withPeer`.
inline KitSetup ServiceSetup(bool withPeer)
{
    KitSetup setup;
    if (withPeer) {
        setup.more.push_back({"KitServicePeer", PEER_BUNDLE_DIR});
    }
    return setup;
}

// An ability class of the bundle and its two events.
struct KitClass {
    std::string ability;
    std::string request;
    std::string response;
};

const KitClass ABILITY_ABILITY = {"AbilityAbility", "req_com_qova_ostrl_service_app_ability",
    "resp_com_qova_ostrl_service_app_ability"};
const KitClass ABILITY_CONNECTION = {"AbilityConnectionAbility", "req_com_qova_ostrl_service_app_ability_connection",
    "resp_com_qova_ostrl_service_app_ability_connection"};
const KitClass ABILITY_CONTEXT = {"AbilityContextAbility", "req_com_qova_ostrl_service_app_ability_context",
    "resp_com_qova_ostrl_service_app_ability_context"};
const KitClass LIFECYCLE_CALLBACKS = {"LifecycleCallbacksAbility",
    "req_com_qova_ostrl_service_app_life_cycle_call_backs", TARGET_EVENT};

// One report: (code, data).
struct Report {
    int code;
    std::string data;

    bool operator==(const Report &other) const { return code == other.code && data == other.data; }
};

inline std::ostream &operator<<(std::ostream &out, const Report &report)
{
    return out << "(" << report.code << ", \"" << report.data << "\")";
}

// (lifecycle state, "TestLifeCycleGetLifecycleState"): UNDEFINED 6, ON_ACTIVE
// 0, ON_BACKGROUND 1, ON_FOREGROUND 2, ON_INACTIVE 3, ON_START 4, ON_STOP 5.
inline Report State(int state)
{
    return {state, "TestLifeCycleGetLifecycleState"};
}

// What an observer reports for one event it is given.
inline std::vector<Report> Observed(const std::string &callback)
{
    std::vector<Report> reports;
    if (!callback.empty()) {
        reports.push_back({0, callback});
    }
    reports.push_back({0, "OnStateChanged"});
    return reports;
}

inline std::vector<Report> Join(std::initializer_list<std::vector<Report>> parts)
{
    std::vector<Report> joined;
    for (const auto &part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

class KitServiceScenario {
public:
    // A fresh device with the kit service bundle, and the stand-in peer
    // when `withPeer`; the sleep clock INSTANT.
    explicit KitServiceScenario(bool withPeer = false) : KitServiceScenario(ServiceSetup(withPeer)) {}

    // A fresh device with what `setup` names; the sleep clock INSTANT.
    explicit KitServiceScenario(const KitSetup &setup) : setup_(setup)
    {
        std::string error;
        EXPECT_EQ(driver.InstallBuilt(setup.kit->deliverable, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        for (const auto &[deliverable, directory] : setup.more) {
            EXPECT_EQ(driver.InstallBuilt(deliverable, directory, &error), ERR_OK) << error;
        }
        driver.SetSleepMode(AppExecFwk::SleepClock::Mode::INSTANT);
    }

    // Starts `kit` with the string parameter "No." (none for nullptr) and
    // waits for the report that ends its start.
    void Start(const KitClass &kit, const char *no)
    {
        std::map<std::string, std::string> params;
        if (no != nullptr) {
            params["No."] = no;
        }
        ASSERT_EQ(driver.StartAbility(setup_.kit->bundle, kit.ability, params), ERR_OK);
        ASSERT_TRUE(driver.WaitForNext({kit.response, setup_.kit->started, {}}, DEADLINE)) << kit.ability;
        ASSERT_TRUE(driver.WaitIdle(DEADLINE));
    }

    // Ends `kit` as the driver does (a stop for a service, a terminate for a
    // page) and waits until all it set off is done.
    void End(const KitClass &kit)
    {
        const std::string &bundle = setup_.kit->bundle;
        ASSERT_EQ(setup_.kit->pages ? driver.TerminateAbility(bundle, kit.ability) : driver.StopService(bundle, kit.ability),
            ERR_OK);
        ASSERT_TRUE(driver.WaitIdle(DEADLINE));
    }

    const KitSetup &Setup() const { return setup_; }

    // Publishes `data` on the request event of `kit` and waits until all it
    // set off is done; the request's sequence.
    uint64_t Command(const KitClass &kit, const std::string &data, const std::string &event = "")
    {
        const std::string name = event.empty() ? kit.request : event;
        const uint64_t before = driver.LastSequence();
        EXPECT_TRUE(driver.Publish(name, 0, data));
        auto published = driver.WaitForEvent({name, data, {}}, DEADLINE, before);
        EXPECT_TRUE(published);
        EXPECT_TRUE(driver.WaitIdle(DEADLINE));
        return published ? published->sequence : before;
    }

    // The reports on `event` after sequence `after` whose data begins with
    // `prefix` and not with `unless`, in order.
    std::vector<Report> Reports(const std::string &event, uint64_t after, const std::string &prefix = "",
        const std::string &unless = "") const
    {
        std::vector<Report> reports;
        for (const auto &recorded : driver.EventsBetween(after, UINT64_MAX)) {
            if (recorded.name == event && recorded.data.compare(0, prefix.size(), prefix) == 0 &&
                (unless.empty() || recorded.data.compare(0, unless.size(), unless) != 0)) {
                reports.push_back({recorded.code, recorded.data});
            }
        }
        return reports;
    }

    // The journal's sequence so far.
    uint64_t JournalEnd() const
    {
        auto journal = driver.Journal();
        return journal.empty() ? 0 : journal.back().sequence;
    }

    // The requests `ability` made after journal sequence `after`, in order,
    // each as "<request> <target>[ requestCode=<n>][ forResult| setting]
    // <result>" (the target only for a want: "empty", "own" (the scenario's
    // kit bundle), "service" or "page" (the other kit bundle), "suffixed",
    // "peer" or its bundle name). Connection callbacks and sleeps are left
    // out.
    std::vector<std::string> Requests(const std::string &ability, uint64_t after) const
    {
        std::vector<std::string> requests;
        for (const auto &entry : driver.Journal()) {
            if (entry.sequence <= after || entry.abilityName != ability || entry.request == "ConnectDone" ||
                entry.request == "DisconnectDone" || entry.request == "Sleep") {
                continue;
            }
            std::string text = entry.request;
            const std::string &arguments = entry.arguments;
            if (arguments.compare(0, 6, "#Want;") == 0) {
                text += " " + TargetOf(arguments);
                const size_t code = arguments.find(" requestCode=");
                if (code != std::string::npos) {
                    text += arguments.substr(code, arguments.find(' ', code + 1) - code);
                }
                for (const char *mark : {" forResult", " setting"}) {
                    const std::string suffix = mark;
                    if (arguments.size() >= suffix.size() &&
                        arguments.compare(arguments.size() - suffix.size(), suffix.size(), suffix) == 0) {
                        text += suffix;
                    }
                }
            }
            requests.push_back(text + " " + ResultWord(entry.result));
        }
        return requests;
    }

    // The lengths of the sleeps taken since the scenario began, in seconds.
    static std::vector<int> SleepSeconds()
    {
        std::vector<int> seconds;
        for (const auto &sleep : AppExecFwk::SleepClock::Taken()) {
            seconds.push_back(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(sleep.length).count()));
        }
        return seconds;
    }

    TestDriver driver;

private:
    std::string TargetOf(const std::string &want) const
    {
        const size_t at = want.find(";bundle=");
        if (at == std::string::npos) {
            return "empty";
        }
        const std::string bundle = want.substr(at + 8, want.find(';', at + 8) - at - 8);
        if (bundle == setup_.kit->bundle) {
            return "own";
        }
        if (bundle == SERVICE_BUNDLE) {
            return "service";
        }
        if (bundle == SERVICE_BUNDLE + "x") {
            return "suffixed";
        }
        if (bundle == "com.qova.ostrl.service.appA") {
            return "peer";
        }
        if (bundle == "com.qova.ostrl.page.AppKitA") {
            return "page";
        }
        return bundle;
    }

    static std::string ResultWord(ErrCode result)
    {
        switch (result) {
            case ERR_OK:
                return "ok";
            case AppExecFwk::ERR_ABILITY_NOT_FOUND:
                return "not-found";
            case AppExecFwk::ERR_NOT_RUNNING:
                return "not-running";
            case AppExecFwk::ERR_WRONG_ABILITY_TYPE:
                return "wrong-type";
            default:
                return DescribeResult(result);
        }
    }

    KitSetup setup_;
};

// What the targets report: LifecycleCallbacksAbility connected and
// disconnected, started, started and stopped; the ability itself stopped;
// the stand-in peer the same.
const std::vector<Report> TARGET_CONNECTED = {{2, "OnStart"}, {3, "OnStop"}};
const std::vector<Report> TARGET_STARTED = {{2, "OnStart"}, {0, "OnCommand"}};
const std::vector<Report> TARGET_STARTED_STOPPED = {{2, "OnStart"}, {0, "OnCommand"}, {3, "OnStop"}};
const std::vector<Report> STOPPED = {{3, "OnStop"}};
const std::vector<Report> PEER_CONNECTED = {{2, "OnStart"}, {2, "OnConnect"}, {2, "OnDisconnect"}, {0, "OnStop"}};
const std::vector<Report> PEER_STARTED = {{2, "OnStart"}, {2, "OnCommand"}};
const std::vector<Report> PEER_STARTED_STOPPED = {{2, "OnStart"}, {2, "OnCommand"}, {0, "OnStop"}};

// What the abilities ask: connects (each followed by its disconnect) that
// the platform refuses or accepts.
const std::vector<std::string> REFUSED_CONNECT = {"ConnectAbility empty not-found", "DisconnectAbility not-running"};
const std::vector<std::string> PEER_REFUSED_CONNECT = {
    "ConnectAbility peer not-found", "DisconnectAbility not-running"};
const std::vector<std::string> SUFFIXED_REFUSED_CONNECT = {
    "ConnectAbility suffixed not-found", "DisconnectAbility not-running"};
const std::vector<std::string> OWN_CONNECT = {"ConnectAbility own ok", "DisconnectAbility ok"};
const std::vector<std::string> PEER_CONNECT = {"ConnectAbility peer ok", "DisconnectAbility ok"};

// `items` three times over: sub-case 4 of every case.
template <typename T>
std::vector<T> Thrice(const std::vector<T> &items)
{
    std::vector<T> thrice;
    for (int pass = 0; pass < 3; pass++) {
        thrice.insert(thrice.end(), items.begin(), items.end());
    }
    return thrice;
}

inline std::vector<Report> Thrice(const Report &report)
{
    return Thrice(std::vector<Report>{report});
}

inline std::vector<std::string> Thrice(const std::string &request)
{
    return Thrice(std::vector<std::string>{request});
}

// One case row: the ability started with "No.", the case name sent, and
// what the device then shows.
struct OperationRow {
    const char *no;
    const char *command;
    std::vector<Report> reports{};        // the case's results ("Test..."), in order
    std::vector<std::string> requests{};  // what the ability asked of the platform, in order
    std::vector<int> sleeps{};            // seconds
    std::vector<Report> target{};         // LifecycleCallbacksAbility's own reports
    std::vector<Report> lifecycle{};      // the ability's own lifecycle reports after the command
    std::vector<Report> callbacks{};      // its connection callbacks' reports ("OnAbility...Done") and its
                                          // application callbacks' ("OnAbility...")
    std::vector<Report> peer{};           // the stand-in peer's reports
};

const Report STOP_0 = {0, "TestStopAbility"};
const std::vector<Report> CONNECTED_DISCONNECTED = {{1, "OnAbilityConnectDone"}, {0, "OnAbilityDisconnectDone"}};

// TestStopAbility is the same in every context class and AbilityAbility:
// nothing to stop runs.
const std::vector<OperationRow> STOP_ROWS = {
    {"1", "StopAbility", {STOP_0}, {"StopAbility empty not-found"}},
    {"2", "StopAbility", {STOP_0}, {"StopAbility own not-running"}},
    {"3", "StopAbility", {STOP_0}, {"StopAbility peer not-found"}},
    {"4", "StopAbility", Thrice(STOP_0), Thrice({"StopAbility empty not-found"})},
    {"5", "StopAbility", {STOP_0}, {"StopAbility suffixed not-found"}},
};

// Runs the row on a fresh device with what `setup` names.
inline void ExpectRow(const KitClass &kit, const OperationRow &row, const KitSetup &setup)
{
    SCOPED_TRACE(kit.ability + " No. " + (row.no != nullptr ? row.no : "(none)") + " " + row.command);
    KitServiceScenario scenario(setup);
    scenario.Start(kit, row.no);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    const uint64_t journal = scenario.JournalEnd();
    AppExecFwk::SleepClock::ClearTaken();
    const uint64_t request = scenario.Command(kit, row.command);
    EXPECT_EQ(scenario.Reports(kit.response, request, "Test", "TestLifeCycle"), row.reports);
    EXPECT_EQ(scenario.Requests(kit.ability, journal), row.requests);
    EXPECT_EQ(KitServiceScenario::SleepSeconds(), row.sleeps);
    EXPECT_EQ(scenario.Reports(TARGET_EVENT, request), row.target);
    // "OnAbility..." but OnAbilityResult, a lifecycle report, is a callback's.
    std::vector<Report> lifecycle;
    std::vector<Report> callbacks;
    for (const Report &report : scenario.Reports(kit.response, request, "On")) {
        const bool callback = report.data.compare(0, 9, "OnAbility") == 0 && report.data != "OnAbilityResult";
        (callback ? callbacks : lifecycle).push_back(report);
    }
    EXPECT_EQ(lifecycle, row.lifecycle);
    EXPECT_EQ(callbacks, row.callbacks);
    EXPECT_EQ(scenario.Reports(setup.peerEvent, request), row.peer);
}

inline void ExpectRows(const KitClass &kit, const std::vector<OperationRow> &rows, const KitSetup &setup)
{
    for (const auto &row : rows) {
        ExpectRow(kit, row, setup);
    }
}

// The kit service bundle, with the stand-in peer when `withPeer`.
inline void ExpectRows(const KitClass &kit, const std::vector<OperationRow> &rows, bool withPeer = false)
{
    ExpectRows(kit, rows, ServiceSetup(withPeer));
}

// Command data that names no case of a class: it is logged, answers
// nothing, and asks nothing of the platform; a probe ("StopAbility", with
// "No." 1 a refused stop) is answered after it, except by
// LifecycleCallbacksAbility, which it would end.
struct MissRow {
    const KitClass *kit;
    const char *event;  // nullptr: the class's request event
    const char *data;
    const char *line;   // the error line; nullptr: none, the event reaches nobody
};

inline void ExpectMisses(KitServiceScenario &scenario, const std::vector<MissRow> &rows)
{
    PeloraDFX::LogCapture log;
    for (const MissRow &row : rows) {
        SCOPED_TRACE(std::string(row.kit->ability) + " \"" + row.data + "\"");
        log.Clear();
        const uint64_t journal = scenario.JournalEnd();
        const uint64_t command = scenario.Command(*row.kit, row.data, row.event != nullptr ? row.event : "");
        EXPECT_EQ(scenario.driver.EventsBetween(command - 1, command + 1).at(0).receivers, row.event ? 0u : 1u);
        EXPECT_EQ(scenario.Reports(row.kit->response, command), std::vector<Report>());
        EXPECT_EQ(scenario.Requests(row.kit->ability, journal), std::vector<std::string>());
        if (row.line != nullptr) {
            EXPECT_TRUE(log.HasPart(row.line));
        } else {
            EXPECT_FALSE(log.HasPart("CommonEventData error"));
        }
        if (row.kit != &LIFECYCLE_CALLBACKS) {
            const uint64_t probe = scenario.Command(*row.kit, "StopAbility");
            EXPECT_EQ(scenario.Reports(row.kit->response, probe, "Test", "TestLifeCycle"),
                (std::vector<Report>{{0, "TestStopAbility"}}));
        }
    }
}

// AbilityAbility's TestAbilityGetLifecycle rows, the same in both bundles
// but for the lifecycle state when the case runs (`state`); and "No." 6 for
// its other own cases.
inline std::vector<OperationRow> GetLifecycleRows(int state)
{
    std::vector<OperationRow> rows;
    for (const char *no : {"1", "2", "3", "4", "5", "6"}) {
        rows.push_back({no, "AbilityGetLifecycle", {{no[0] == '3' ? state : 1, "TestAbilityGetLifecycle"}}});
    }
    for (const char *command :
        {"AbilityGetLifecycle", "AbilityStartAbility", "AbilityConnectAbility", "AbilityStopAbility",
            "AbilityDisconnectAbility"}) {
        rows.push_back({command == std::string("AbilityGetLifecycle") ? "7" : "6", command});
    }
    return rows;
}

}  // namespace Platform
}  // namespace QOVA

#endif  // KIT_SERVICE_DRIVER_TEST_H
