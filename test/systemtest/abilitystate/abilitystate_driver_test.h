// A fresh device with the ability-state and diagnostics bundles installed and
// the sleep clock INSTANT, and what the tests ask of it: scenarios as rows of
// steps (a driver action, then the reports it brings, awaited in order with a
// deadline), the reports of the watched events once the device is quiet,
// journal entries awaited as they are made, and held sleeps let go one at a
// time.
#ifndef ABILITYSTATE_DRIVER_TEST_H
#define ABILITYSTATE_DRIVER_TEST_H

#include <gtest/gtest.h>

#include <algorithm>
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
#include "ability_manager.h"
#include "sleep_clock.h"
#include "test_driver.h"

namespace QOVA {
namespace Platform {

constexpr std::chrono::seconds DEADLINE{30};
const std::string MERROW = "com.qova.ostrl.Merrow";
const std::string MERROW_REQUEST_A = "requ_com_qova_ostrl_MerrowA";
const std::string MERROW_REPORT_A = "resp_com_qova_ostrl_MerrowA";
const std::string MERROW_REQUEST_B = "requ_com_qova_ostrl_MerrowB";
const std::string MERROW_REPORT_B = "resp_com_qova_ostrl_MerrowB";
const std::string DFX = "com.qova.ostrl.OstrelDFX";
const std::string DFX_REPORT = "resp_st_page_ability_callback";

using Params = std::map<std::string, std::string>;
using Lengths = std::vector<std::chrono::nanoseconds>;

// One report: event, code and data.
struct Report {
    std::string event;
    int code;
    std::string data;

    bool operator==(const Report &other) const
    {
        return event == other.event && code == other.code && data == other.data;
    }
};

inline std::ostream &operator<<(std::ostream &out, const Report &report)
{
    return out << report.event << " " << report.code << " \"" << report.data << "\"";
}

// Counts the journal entries as they are made, so that a test can wait for
// one while a main thread is held in a sleep.
class JournalCounter : public DriverObserver {
public:
    void OnJournalEntry(const JournalEntry &entry) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.push_back(entry);
        changed_.notify_all();
    }

    // True once `count` entries of `request` (and, when not empty, with
    // these arguments) have been made, within the deadline.
    bool WaitFor(const std::string &request, size_t count, const std::string &arguments = "")
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, DEADLINE, [&] {
            return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                       [&](const JournalEntry &entry) {
                           return entry.request == request && (arguments.empty() || entry.arguments == arguments);
                       })) >= count;
        });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<JournalEntry> entries_;
};

class AbilityStateDriverTest;

// One step of a scenario: what the driver does, then the reports that
// follow, in this order.
struct ScenarioStep {
    std::function<void(AbilityStateDriverTest &)> act;
    std::vector<Report> then;
};

struct ScenarioRow {
    const char *name;
    std::vector<ScenarioStep> steps;
    // Further checks once the device is quiet (may be empty).
    std::function<void(AbilityStateDriverTest &)> check;
};

inline void PrintTo(const ScenarioRow &row, std::ostream *out)
{
    *out << row.name;
}

class AbilityStateDriverTest : public ::testing::Test {
public:
    AbilityStateDriverTest() : journal_(std::make_shared<JournalCounter>()), driver_(journal_) {}

    void SetUp() override
    {
        for (const char *deliverable : {"Merrow", "OstrelDFX"}) {
            std::string error;
            ASSERT_EQ(driver_.InstallBuilt(deliverable, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
        driver_.SetSleepMode(AppExecFwk::SleepClock::Mode::INSTANT);
    }

    void Start(const std::string &bundle, const std::string &ability, const Params &params = {})
    {
        EXPECT_EQ(driver_.StartAbility(bundle, ability, params), ERR_OK) << bundle << "/" << ability;
    }

    void Publish(const std::string &event, int code, const std::string &data)
    {
        EXPECT_TRUE(driver_.Publish(event, code, data)) << event << " " << data;
    }

    // A command with the test's command code.
    void Command(const std::string &event, const std::string &data)
    {
        Publish(event, commandCode_, data);
    }

    // Awaits the reports in this order, each after the one before, from
    // sequence `after`; the sequence of the last one (0 when one is missing).
    uint64_t AwaitInOrder(const std::vector<Report> &reports, uint64_t after)
    {
        for (const auto &report : reports) {
            auto found = driver_.WaitForEvent({report.event, report.data, report.code}, DEADLINE, after);
            EXPECT_TRUE(found) << "no report " << report;
            if (!found) {
                return 0;
            }
            after = found->sequence;
        }
        return after;
    }

    // The reports on `events` with from < sequence < to.
    std::vector<Report> ReportsOn(const std::vector<std::string> &events, uint64_t from, uint64_t to) const
    {
        std::vector<Report> reports;
        for (const auto &event : driver_.EventsBetween(from, to)) {
            if (std::find(events.begin(), events.end(), event.name) != events.end()) {
                reports.push_back({event.name, event.code, event.data});
            }
        }
        return reports;
    }

    // The reports on `events` from sequence `after` on, once the device is
    // quiet.
    std::vector<Report> QuietReportsOn(const std::vector<std::string> &events, uint64_t after)
    {
        Idle();
        return ReportsOn(events, after, driver_.LastSequence() + 1);
    }

    // Runs the steps, awaiting each step's reports after its action, and
    // finds exactly these reports on `events` once the device is quiet.
    void RunScenario(const ScenarioRow &row, const std::vector<std::string> &events)
    {
        std::vector<Report> expected;
        for (const auto &step : row.steps) {
            const uint64_t before = driver_.LastSequence();
            step.act(*this);
            ASSERT_NE(AwaitInOrder(step.then, before), 0u);
            expected.insert(expected.end(), step.then.begin(), step.then.end());
        }
        EXPECT_EQ(QuietReportsOn(events, 0), expected);
        if (row.check) {
            row.check(*this);
        }
    }

    void Idle()
    {
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    }

    // Lets `count` sleeps of the process's main thread go one at a time,
    // each once it is held; before each release `whileHeld` runs. The first
    // sleep awaited is the (`taken` + 1)-th journaled so far.
    void ReleaseOneByOne(size_t count, size_t taken, const std::function<void(size_t)> &whileHeld)
    {
        for (size_t i = 0; i < count; i++) {
            ASSERT_TRUE(journal_->WaitFor("Sleep", taken + i + 1)) << "sleep " << i;
            ASSERT_TRUE(AppExecFwk::SleepClock::WaitForSleepers(1, DEADLINE)) << "sleep " << i;
            whileHeld(i);
            AppExecFwk::SleepClock::Release();
        }
    }

    // The journal's entries of one request, made by an ability of `bundle`.
    std::vector<JournalEntry> RequestsOf(const std::string &request, const std::string &bundle) const
    {
        std::vector<JournalEntry> found;
        for (const auto &entry : driver_.Journal()) {
            if (entry.request == request && entry.bundleName == bundle && !entry.abilityName.empty()) {
                found.push_back(entry);
            }
        }
        return found;
    }

    // The journal's entries of one request, by anyone.
    std::vector<JournalEntry> EntriesOf(const std::string &request) const
    {
        std::vector<JournalEntry> found;
        for (const auto &entry : driver_.Journal()) {
            if (entry.request == request) {
                found.push_back(entry);
            }
        }
        return found;
    }

    // "ability callback" of the bundle's lifecycle steps, in order.
    std::vector<std::string> StepsOf(const std::string &bundle) const
    {
        std::vector<std::string> steps;
        for (const auto &step : driver_.LifecycleSteps()) {
            if (step.bundleName == bundle) {
                steps.push_back(step.abilityName + " " + step.callback);
            }
        }
        return steps;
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

    // The records of the bundle's abilities, kept pages included.
    std::vector<RunningAbility> RecordsOf(const std::string &bundle)
    {
        std::vector<RunningAbility> records;
        for (const auto &running : driver_.GetDevice().GetRunningAbilities()) {
            if (running.bundleName == bundle) {
                records.push_back(running);
            }
        }
        return records;
    }

    static bool HomeInFront()
    {
        auto stacks = AppExecFwk::AbilityManager::GetInstance().GetAllStackInfo();
        return stacks.missionStackInfos.at(0).missionRecords.at(0).abilityRecordInfos.at(0).state ==
            AppExecFwk::ABILITY_STATE_ACTIVE;
    }

    // The sleeps taken on the bundle's main thread.
    static std::vector<AppExecFwk::SleepClock::Sleep> SleepsOn(const std::string &bundle)
    {
        std::vector<AppExecFwk::SleepClock::Sleep> sleeps;
        for (const auto &sleep : AppExecFwk::SleepClock::Taken()) {
            if (sleep.thread == bundle + ":main") {
                sleeps.push_back(sleep);
            }
        }
        return sleeps;
    }

    static Lengths LengthsOf(const std::vector<AppExecFwk::SleepClock::Sleep> &sleeps)
    {
        Lengths lengths;
        for (const auto &sleep : sleeps) {
            lengths.push_back(sleep.length);
        }
        return lengths;
    }

    std::shared_ptr<JournalCounter> journal_;
    TestDriver driver_;
    int commandCode_ = 0;  // the code Command() sends
};

// Names the instances of a table of rows after the rows' `name`.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row> &info) const
    {
        return info.param.name;
    }
};

}  // namespace Platform
}  // namespace QOVA

#endif  // ABILITYSTATE_DRIVER_TEST_H
