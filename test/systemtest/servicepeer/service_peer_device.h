// The service peers on a fresh simulated device, as the outside driver runs
// them: install the peer bundles a row needs, start peers with start
// parameters, publish commands, await reports and log lines with a deadline,
// and read what the peers asked of the platform from the journal.
//
// The sleep clock is INSTANT unless a row sets it otherwise: the peers' 1 s
// pauses are seen as "Sleep ms=1000" entries of the journal, in their place
// between the requests, never waited out.
#ifndef SERVICE_PEER_DEVICE_H
#define SERVICE_PEER_DEVICE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ability_errors.h"
#include "log_capture.h"
#include "sleep_clock.h"
#include "test_driver.h"
#include "want.h"

namespace QOVA {
namespace Platform {

constexpr std::chrono::seconds PEER_DEADLINE{20};

// A peer's names: where it runs and where it listens and reports.
struct PeerName {
    const char *bundle;
    const char *ability;
    const char *request;   // "" for a peer that takes no command
    const char *response;
};

const PeerName PEER_A1 = {"com.qova.ostrl.service.appA", "OstrlServiceAbilityA1", "req_com_qova_ostrl_service_app_a1",
    "resp_com_qova_ostrl_service_app_a1"};
const PeerName PEER_MAIN = {"com.qova.ostrl.Quillane", "MainAbility", "req_com_qova_ostrl_service_app_a1",
    "resp_com_qova_ostrl_service_app_a1"};
const PeerName PEER_B2 = {"com.qova.ostrl.service.appB", "OstrlServiceAbilityB2", "req_com_qova_ostrl_service_app_b2",
    "resp_com_qova_ostrl_service_app_b2"};
const PeerName PEER_B3 = {"com.qova.ostrl.service.appB", "OstrlServiceAbilityB3", "req_com_qova_ostrl_service_app_b3",
    "resp_com_qova_ostrl_service_app_b3"};
const PeerName PEER_C4 = {"com.qova.ostrl.service.appC", "OstrlServiceAbilityC4", "req_com_qova_ostrl_service_app_c4",
    "resp_com_qova_ostrl_service_app_c4"};
const PeerName PEER_D1 = {"com.qova.ostrl.service.appD", "OstrlServiceAbilityD1", "req_com_qova_ostrl_service_app_d1",
    "resp_com_qova_ostrl_service_app_d1"};
const PeerName PEER_E2 = {"com.qova.ostrl.service.appE", "OstrlServiceAbilityE2", "req_com_qova_ostrl_service_app_e2",
    "resp_com_qova_ostrl_service_app_e2"};
const PeerName PEER_F3 = {"com.qova.ostrl.service.appF", "OstrlServiceAbilityF3", "",
    "resp_com_qova_ostrl_service_app_f3"};
const PeerName PEER_G1 = {"com.qova.ostrl.service.appG", "OstrlServiceAbilityG1", "req_com_qova_ostrl_service_app_g1",
    "resp_com_qova_ostrl_service_app_g1"};
const PeerName PEER_H1 = {"com.qova.ostrl.service.appH", "OstrlServiceAbilityH1", "req_com_qova_ostrl_service_app_h1",
    "resp_com_qova_ostrl_service_app_h1"};

// Every line logged while it lives; waits for a message with a deadline. A
// message is a line's text after the suite's prefix "[file(function):line] ".
class LogWaiter {
public:
    LogWaiter()
        : listener_([this](const PeloraDFX::LogLine &line) {
              std::lock_guard<std::mutex> lock(mutex_);
              lines_.push_back(line);
              changed_.notify_all();
          })
    {
    }

    static std::string Message(const PeloraDFX::LogLine &line)
    {
        const size_t end = line.text.find("] ");
        return line.text[0] == '[' && end != std::string::npos ? line.text.substr(end + 2) : line.text;
    }

    // True once `count` lines have the message `message`, within the deadline.
    bool WaitForCount(const std::string &message, size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, PEER_DEADLINE, [&] { return CountLocked(message) >= count; });
    }

    bool WaitFor(const std::string &message) { return WaitForCount(message, 1); }

    // The lines whose message is `message`, in order.
    std::vector<PeloraDFX::LogLine> Lines(const std::string &message) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<PeloraDFX::LogLine> matching;
        for (const auto &line : lines_) {
            if (Message(line) == message) {
                matching.push_back(line);
            }
        }
        return matching;
    }

    // The messages that begin with `prefix`, in order.
    std::vector<std::string> MessagesStartingWith(const std::string &prefix) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<std::string> messages;
        for (const auto &line : lines_) {
            std::string message = Message(line);
            if (message.compare(0, prefix.size(), prefix) == 0) {
                messages.push_back(std::move(message));
            }
        }
        return messages;
    }

    size_t Count(const std::string &message) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return CountLocked(message);
    }

private:
    size_t CountLocked(const std::string &message) const
    {
        size_t count = 0;
        for (const auto &line : lines_) {
            count += Message(line) == message ? 1 : 0;
        }
        return count;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<PeloraDFX::LogLine> lines_;
    PeloraDFX::LogListener listener_;  // last: it goes first
};

// The targets a peer is started with, and what it hands on under each key:
// the template's keys, or the next connect targets under their own names.
const std::map<std::string, std::string> NEXT_TARGETS = {{"shouldReturn", "yes"}, {"nextTargetBundle", "nb"},
    {"nextTargetAbility", "na"}, {"nextTargetBundleConn", "nbc"}, {"nextTargetAbilityConn", "nac"}};
const std::map<std::string, std::string> HANDED_ON_TEMPLATE_KEYS = {{"shouldReturn", "yes"}, {"targetBundle", "nb"},
    {"targetAbility", "na"}, {"targetBundleConn", "nbc"}, {"targetAbilityConn", "nac"},
    {"nextTargetBundleConn", "<absent>"}, {"nextTargetAbilityConn", "<absent>"}};
const std::map<std::string, std::string> HANDED_ON_OWN_KEYS = {{"shouldReturn", "yes"}, {"targetBundle", "nb"},
    {"targetAbility", "na"}, {"targetBundleConn", "<absent>"}, {"targetAbilityConn", "<absent>"},
    {"nextTargetBundleConn", "nbc"}, {"nextTargetAbilityConn", "nac"}};

// The keys of HANDED_ON_* that a handed-on want carries, with their values;
// "<absent>" for a key it lacks.
inline std::map<std::string, std::string> HandedOnParams(const AAFwk::Want &want)
{
    std::map<std::string, std::string> values;
    for (const auto &key : HANDED_ON_TEMPLATE_KEYS) {
        values[key.first] = want.HasParameter(key.first) ? want.GetStringParam(key.first) : "<absent>";
    }
    return values;
}

// One scenario: a fresh device with the named deliverables installed.
class PeerDevice {
public:
    explicit PeerDevice(std::initializer_list<const char *> deliverables,
        AppExecFwk::SleepClock::Mode mode = AppExecFwk::SleepClock::Mode::INSTANT)
    {
        driver_.SetSleepMode(mode);
        for (const char *name : deliverables) {
            std::string error;
            EXPECT_EQ(driver_.InstallBuilt(name, TEST_BUNDLE_DIR, &error), ERR_OK) << name << ": " << error;
        }
    }

    TestDriver &Driver() { return driver_; }
    LogWaiter &Log() { return log_; }

    // Sends the peer a disconnect command and waits for its end line
    // `endLine`: the command sent before it has run by then, as a
    // subscriber's commands run one at a time.
    void AwaitCommandsDone(const PeerName &peer, const std::string &endLine)
    {
        const size_t before = log_.Count(endLine);
        Command(peer, "DisConnectOtherAbility");
        EXPECT_TRUE(log_.WaitForCount(endLine, before + 1)) << endLine;
    }

    // Starts the peer and returns the sequence of its OnCommand report (0
    // when it does not come); `first`: its OnStart report comes before it.
    uint64_t Start(const PeerName &peer, const std::map<std::string, std::string> &params = {}, bool first = true)
    {
        const uint64_t from = driver_.LastSequence();
        EXPECT_EQ(driver_.StartAbility(peer.bundle, peer.ability, params), ERR_OK) << peer.ability;
        uint64_t after = from;
        if (first) {
            after = Await(peer.response, 2, "OnStart", after);
        }
        return after == 0 ? 0 : Await(peer.response, 0, "OnCommand", after);
    }

    // Publishes `data` on the peer's request event; the sequence of the
    // published event.
    uint64_t Command(const PeerName &peer, const std::string &data, int code = 0)
    {
        return Publish(peer.request, data, code);
    }

    uint64_t Publish(const std::string &event, const std::string &data, int code = 0)
    {
        EXPECT_TRUE(driver_.Publish(event, code, data));
        auto sent = driver_.WaitForEvent({event, data, code}, PEER_DEADLINE, last_);
        EXPECT_TRUE(sent) << event << " " << data;
        last_ = sent ? sent->sequence : last_;
        return sent ? sent->sequence : 0;
    }

    // The sequence of the first report (event, code, data) after `after`; 0
    // and a failure when none comes within the deadline.
    uint64_t Await(const std::string &event, int code, const std::string &data, uint64_t after)
    {
        auto found = driver_.WaitForEvent({event, data, code}, PEER_DEADLINE, after);
        EXPECT_TRUE(found) << "no " << event << " (" << code << " \"" << data << "\") after #" << after;
        return found ? found->sequence : 0;
    }

    // Events named `event` with from < sequence < to.
    std::vector<RecordedEvent> EventsBetween(const std::string &event, uint64_t from, uint64_t to) const
    {
        std::vector<RecordedEvent> named;
        for (const auto &recorded : driver_.EventsBetween(from, to)) {
            if (recorded.name == event) {
                named.push_back(recorded);
            }
        }
        return named;
    }

    // The journal entries of `request` made by `peer`, in order.
    std::vector<JournalEntry> Requests(const std::string &request, const PeerName &peer) const
    {
        std::vector<JournalEntry> entries;
        for (const auto &entry : driver_.Journal()) {
            if (entry.request == request && entry.bundleName == peer.bundle && entry.abilityName == peer.ability) {
                entries.push_back(entry);
            }
        }
        return entries;
    }

    // The sequence of the newest journal entry (0 before the first).
    uint64_t JournalMark() const
    {
        const auto journal = driver_.Journal();
        return journal.empty() ? 0 : journal.back().sequence;
    }

    // The sleeps and the requests of `peer` of these kinds journaled after
    // `after`, in order, each as "<request> <element>" (a start or connect),
    // "Sleep ms=<n>", with the result named when it is not ok.
    std::vector<std::string> Steps(const PeerName &peer, std::initializer_list<const char *> requests,
        uint64_t after = 0) const
    {
        std::vector<std::string> steps;
        for (const auto &entry : driver_.Journal()) {
            if (entry.sequence <= after) {
                continue;
            }
            if (entry.request == "Sleep") {
                steps.push_back("Sleep " + entry.arguments);
                continue;
            }
            bool wanted = false;
            for (const char *request : requests) {
                wanted = wanted || entry.request == request;
            }
            if (!wanted || entry.bundleName != peer.bundle || entry.abilityName != peer.ability) {
                continue;
            }
            std::string step = entry.request;
            if (auto want = WantOf(entry)) {
                step += " " + want->GetElement().GetBundleName() + "/" + want->GetElement().GetAbilityName();
            }
            if (entry.result != ERR_OK) {
                step += " " + DescribeResult(entry.result);
            }
            steps.push_back(step);
        }
        return steps;
    }

    // The connection numbers of the peer's entries of `request`, in order.
    std::vector<std::string> Connections(const std::string &request, const PeerName &peer) const
    {
        std::vector<std::string> numbers;
        for (const auto &entry : Requests(request, peer)) {
            const size_t at = entry.arguments.find("connection=");
            numbers.push_back(at == std::string::npos ? "" : entry.arguments.substr(at));
        }
        return numbers;
    }

    // What the wants of the peer's `request` entries (starts or connects)
    // hand on, one map per entry.
    std::vector<std::map<std::string, std::string>> HandedOnBy(const std::string &request, const PeerName &peer) const
    {
        std::vector<std::map<std::string, std::string>> handedOn;
        for (const auto &entry : Requests(request, peer)) {
            auto want = WantOf(entry);
            handedOn.push_back(want ? HandedOnParams(*want) : std::map<std::string, std::string>{});
        }
        return handedOn;
    }

    // The driver connects to the peer and disconnects again, waiting for
    // its steps OnConnect and OnDisconnect.
    void ConnectAndDisconnectAsDriver(const PeerName &peer)
    {
        ASSERT_EQ(driver_.ConnectAbility(peer.bundle, peer.ability), ERR_OK);
        ASSERT_TRUE(driver_.WaitForStep({peer.bundle, peer.ability, "OnConnect"}, PEER_DEADLINE));
        ASSERT_EQ(driver_.DisconnectAbility(peer.bundle, peer.ability), ERR_OK);
        ASSERT_TRUE(driver_.WaitForStep({peer.bundle, peer.ability, "OnDisconnect"}, PEER_DEADLINE));
    }

    // The want of a start or connect entry (its text up to " connection=").
    static std::unique_ptr<AAFwk::Want> WantOf(const JournalEntry &entry)
    {
        const std::string text = entry.arguments.substr(0, entry.arguments.find(" connection="));
        return std::unique_ptr<AAFwk::Want>(AAFwk::Want::ParseUri(text));
    }

    // The messages of the peer's log lines: its class name and `text`.
    static std::string Line(const PeerName &peer, const std::string &text)
    {
        return std::string(peer.ability) + "::" + text;
    }

    // The steps named `callback` of one ability, in order.
    std::vector<LifecycleStep> StepsOf(const PeerName &peer, const std::string &callback) const
    {
        std::vector<LifecycleStep> steps;
        for (const auto &step : driver_.LifecycleSteps()) {
            if (step.bundleName == peer.bundle && step.abilityName == peer.ability && step.callback == callback) {
                steps.push_back(step);
            }
        }
        return steps;
    }

private:
    LogWaiter log_;
    TestDriver driver_;
    uint64_t last_ = 0;
};

// `count` copies of `handedOn`: what `count` requests are to hand on.
inline std::vector<std::map<std::string, std::string>> Times(size_t count,
    const std::map<std::string, std::string> &handedOn)
{
    return std::vector<std::map<std::string, std::string>>(count, handedOn);
}

// NEXT_TARGETS with these start or connect lists.
inline std::map<std::string, std::string> WithTargets(const std::map<std::string, std::string> &lists)
{
    std::map<std::string, std::string> params = NEXT_TARGETS;
    for (const auto &list : lists) {
        params[list.first] = list.second;
    }
    return params;
}

// "zombie" ends the whole process at the end of OnStart: no OnCommand, its
// abilities killed; a later command reaches nobody, a new start a new process.
inline void ExpectZombieEndsTheProcess(const PeerName &peer, const char *deliverable)
{
    PeerDevice device({deliverable});
    const uint64_t from = device.Driver().LastSequence();
    ASSERT_EQ(device.Driver().StartAbility(peer.bundle, peer.ability, {{"zombie", "1"}}), ERR_OK);
    const uint64_t started = device.Await(peer.response, 2, "OnStart", from);
    ASSERT_TRUE(device.Driver().WaitForStep({peer.bundle, peer.ability, "Destroyed"}, PEER_DEADLINE));
    const auto ends = device.Requests("EndProcess", peer);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].arguments, "status=1");
    EXPECT_EQ(device.StepsOf(peer, "Killed").size(), 1u);
    EXPECT_TRUE(device.StepsOf(peer, "OnCommand").empty());
    EXPECT_TRUE(device.StepsOf(peer, "OnStop").empty());

    const uint64_t unheard = device.Command(peer, "StopSelfAbility");
    EXPECT_EQ(device.Driver().EventsBetween(unheard - 1, unheard + 1).at(0).receivers, 0u);
    const uint64_t restarted = device.Start(peer);
    ASSERT_NE(restarted, 0u);
    for (const auto &report : device.EventsBetween(peer.response, started, restarted)) {
        EXPECT_NE(report.data, "OnCommand") << "a report of the ended process";
    }
    EXPECT_EQ(device.Requests("EndProcess", peer).size(), 1u);
}

}  // namespace Platform
}  // namespace QOVA

#endif  // SERVICE_PEER_DEVICE_H
