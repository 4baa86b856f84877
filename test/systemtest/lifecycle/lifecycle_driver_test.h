// A fresh device with the page-lifecycle bundles installed and the sleep
// clock INSTANT, and what the tests ask of it: starts, reports on
// "resp_st_page_ability_callback" ("code data" pairs) awaited in order with a
// deadline, the pages' own requests in the journal, and moving a page to the
// background and back.
#ifndef LIFECYCLE_DRIVER_TEST_H
#define LIFECYCLE_DRIVER_TEST_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "ability_errors.h"
#include "sleep_clock.h"
#include "test_driver.h"

namespace QOVA {
namespace Platform {

constexpr std::chrono::seconds DEADLINE{30};
const std::string CALLBACK_EVENT = "resp_st_page_ability_callback";
const std::string PID_EVENT = "resp_st_page_ability_pid_callback";
const std::string TERMINATE_EVENT = "requ_page_ability_terminate";
const std::string N = "com.qova.ostrl.OstrelN";
const std::string M = "com.qova.ostrl.OstrelM";
const std::string R = "com.qova.ostrl.OstrelR";
const std::string Q = "com.qova.ostrl.OstrelQ";
const std::string I = "com.qova.ostrl.OstrelI";
const std::string F = "com.qova.ostrl.OstrelF";
const std::string C = "com.qova.ostrl.OstrelC";
const std::string A = "com.qova.ostrl.OstrelA";
const std::string D = "com.qova.ostrl.OstrelD";
const std::string G = "com.qova.ostrl.OstrelG";
const std::string B = "com.qova.ostrl.OstrelB";
const std::string E = "com.qova.ostrl.OstrelE";
const std::string O = "com.qova.ostrl.OstrelO";
const std::string P = "com.qova.ostrl.OstrelP";
const std::string ERROR_L = "com.qova.ostrl.OstrelErrorL";
const std::string ERROR_K = "com.qova.ostrl.OstrelErrorK";
// Every page-lifecycle deliverable; each test's device has them all.
const std::vector<std::string> LIFECYCLE_DELIVERABLES = {"OstrelN", "OstrelM", "OstrelR", "OstrelQ", "OstrelI",
    "OstrelF", "OstrelC", "OstrelA", "OstrelD", "OstrelG", "OstrelB", "OstrelE", "OstrelO", "OstrelP",
    "OstrelErrorL", "OstrelErrorK"};

using Params = std::map<std::string, std::string>;

// One report: its code and data, on the callback event unless named.
struct Report {
    int code;
    std::string data;
    std::string event = CALLBACK_EVENT;

    bool operator==(const Report &other) const
    {
        return code == other.code && data == other.data && event == other.event;
    }
};

inline std::ostream &operator<<(std::ostream &out, const Report &report)
{
    out << report.code << " " << report.data;
    if (report.event != CALLBACK_EVENT) {
        out << " (" << report.event << ")";
    }
    return out;
}

// Sees every journal entry as it is made, so a test can wait for a request
// while the device is busy (a held sleep).
class JournalWatch : public DriverObserver {
public:
    void OnJournalEntry(const JournalEntry &entry) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(entry);
        changed_.notify_all();
    }

    bool WaitFor(const std::function<bool(const JournalEntry &)> &matches, std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] {
            for (const auto &entry : entries_) {
                if (matches(entry)) {
                    return true;
                }
            }
            return false;
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<JournalEntry> entries_;
};

// Names the instances of a table of rows after the rows' `name`.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row> &info) const
    {
        return info.param.name;
    }
};

class LifecycleDriverTest : public ::testing::Test {
protected:
    LifecycleDriverTest() : watch_(std::make_shared<JournalWatch>()), driver_(watch_) {}

    void SetUp() override
    {
        for (const auto &deliverable : LIFECYCLE_DELIVERABLES) {
            std::string error;
            ASSERT_EQ(driver_.InstallBuilt(deliverable, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
        driver_.SetSleepMode(AppExecFwk::SleepClock::Mode::INSTANT);
    }

    // Starts a page; the sequence before it, for the waits that follow.
    uint64_t Start(const std::string &bundle, const std::string &ability, const Params &params = {})
    {
        const uint64_t before = driver_.LastSequence();
        EXPECT_EQ(driver_.StartAbility(bundle, ability, params), ERR_OK) << bundle << "/" << ability;
        return before;
    }

    // Starts a page and waits until it is active (":OnActive" 1) and the
    // device is quiet; the sequence of the last event then.
    uint64_t StartActive(const std::string &bundle, const std::string &ability, const Params &params = {})
    {
        const uint64_t before = Start(bundle, ability, params);
        EXPECT_NE(AwaitInOrder({{1, ability + ":OnActive"}}, before), 0u);
        EXPECT_TRUE(driver_.WaitIdle(DEADLINE));
        return driver_.LastSequence();
    }

    // The same for a page that reports nothing (an error-test page): its
    // "OnActive" step.
    uint64_t StartActiveStep(const std::string &bundle, const std::string &ability, const Params &params = {})
    {
        const size_t steps = driver_.LifecycleSteps().size();
        Start(bundle, ability, params);
        EXPECT_TRUE(driver_.WaitForStep({bundle, ability, "OnActive"}, DEADLINE, steps));
        EXPECT_TRUE(driver_.WaitIdle(DEADLINE));
        return driver_.LastSequence();
    }

    // Awaits the reports in this order, each after the one before, from
    // sequence `after`; the sequence of the last one (0 when one is missing).
    uint64_t AwaitInOrder(const std::vector<Report> &reports, uint64_t after = 0)
    {
        for (const auto &report : reports) {
            auto found = driver_.WaitForEvent({report.event, report.data, report.code}, DEADLINE, after);
            EXPECT_TRUE(found) << "no report \"" << report << "\"";
            if (!found) {
                return 0;
            }
            after = found->sequence;
        }
        return after;
    }

    // The reports of the pages named (data beginning with a name) and the
    // process-id reports, with from < sequence < to.
    std::vector<Report> ReportsOf(const std::vector<std::string> &abilities, uint64_t from, uint64_t to) const
    {
        std::vector<Report> reports;
        for (const auto &event : driver_.EventsBetween(from, to)) {
            if (event.name == PID_EVENT) {
                reports.push_back({event.code, event.data, event.name});
                continue;
            }
            if (event.name != CALLBACK_EVENT) {
                continue;
            }
            for (const auto &ability : abilities) {
                if (event.data.compare(0, ability.size(), ability) == 0) {
                    reports.push_back({event.code, event.data, event.name});
                    break;
                }
            }
        }
        return reports;
    }

    // Awaits `expected` after `after`, lets the device go quiet, and finds
    // exactly these reports of the pages named from then on.
    void ExpectExactly(const std::vector<std::string> &abilities, const std::vector<Report> &expected,
        uint64_t after)
    {
        ASSERT_NE(AwaitInOrder(expected, after), 0u);
        Idle();
        EXPECT_EQ(ReportsOf(abilities, after, driver_.LastSequence() + 1), expected);
    }

    void Idle()
    {
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    }

    // The requests a page made, in order (empty `ability`: every page's).
    std::vector<JournalEntry> RequestsOf(const std::string &request, const std::string &ability = "") const
    {
        std::vector<JournalEntry> found;
        for (const auto &entry : driver_.Journal()) {
            if (entry.request == request && !entry.abilityName.empty() &&
                (ability.empty() || entry.abilityName == ability)) {
                found.push_back(entry);
            }
        }
        return found;
    }

    // The pid of the bundle's process (0: none).
    int PidOf(const std::string &bundle)
    {
        for (const auto &process : driver_.GetDevice().GetProcesses()) {
            if (process.processName == bundle) {
                return process.pid;
            }
        }
        return 0;
    }

    // The lifecycle steps of one page (any instance), in order.
    std::vector<std::string> StepsOf(const std::string &bundle, const std::string &ability) const
    {
        std::vector<std::string> steps;
        for (const auto &step : driver_.LifecycleSteps()) {
            if (step.bundleName == bundle && step.abilityName == ability) {
                steps.push_back(step.callback);
            }
        }
        return steps;
    }

    // No page asked to start or end anything.
    void ExpectNoPageRequests() const
    {
        EXPECT_TRUE(RequestsOf("StartAbility").empty());
        EXPECT_TRUE(RequestsOf("TerminateAbility").empty());
    }

    // The mission of the newest running instance of a page (-1: none).
    int MissionOf(const std::string &bundle, const std::string &ability)
    {
        int mission = -1;
        uint64_t newest = 0;
        for (const auto &running : driver_.GetDevice().GetRunningAbilities()) {
            if (running.bundleName == bundle && running.abilityName == ability && running.instanceId > newest) {
                newest = running.instanceId;
                mission = running.missionId;
            }
        }
        return mission;
    }

    // A home start, then the page's mission back to the top.
    void BackgroundAndBack(const std::string &bundle, const std::string &ability)
    {
        const int mission = MissionOf(bundle, ability);
        ASSERT_NE(mission, -1) << ability << " is not running";
        ASSERT_EQ(driver_.GoHome(), ERR_OK);
        ASSERT_EQ(driver_.GetDevice().MoveMissionToTop(mission), ERR_OK);
    }

    // The lengths of the sleeps taken on the bundle's main thread.
    static std::vector<std::chrono::nanoseconds> SleepsOn(const std::string &bundle)
    {
        std::vector<std::chrono::nanoseconds> lengths;
        for (const auto &sleep : AppExecFwk::SleepClock::Taken()) {
            if (sleep.thread == bundle + ":main") {
                lengths.push_back(sleep.length);
            }
        }
        return lengths;
    }

    std::shared_ptr<JournalWatch> watch_;
    TestDriver driver_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // LIFECYCLE_DRIVER_TEST_H
