// The outside test driver: what a system test (or the command line) does to
// the device. One driver is one scenario on a fresh device: it ends every
// earlier common-event subscription, makes a new Device, and records every
// common event published from then on and every lifecycle step. A
// subscription that gets no delivery thread goes into the device's journal
// ("SubscribeCommonEvent", refused).
//
// Requests (install, start, stop, terminate) go to the device and return at
// once, as a bundle's would. Waiting is always against a deadline: a wait
// returns the matching record, or nothing when the deadline passes.
//
// The cursor: WaitForNext finds the first matching event after the event the
// previous WaitForNext returned (from the start for the first), and moves the
// cursor to it. A table of (command, expected report) rows is then a loop of
// Publish and WaitForNext; a report that must not come is shown absent by
// checking, once a later report has come, that nothing matching it lies in
// between (EventsBetween). The step cursor does the same for lifecycle steps
// (WaitForNextStep): it stands after the step the previous WaitForNextStep
// returned, and after the steps recorded before the event the previous
// WaitForNext returned.
//
// A driver for a long run that only looks forward (the command line) may
// release the events the cursor has passed (ReleasePassedEvents): memory then
// stays flat however many events come.
//
// Thread safety: every member may be called from any thread, but not from an
// observer. Observers are called on the thread where the record was made (the
// publisher's for events, a process's main thread for lifecycle steps), one
// event at a time in sequence order; they must return quickly and must not
// call the driver.
#ifndef QOVA_PLATFORM_TEST_DRIVER_H
#define QOVA_PLATFORM_TEST_DRIVER_H

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device.h"
#include "form_provider_caller.h"
#include "sleep_clock.h"

namespace QOVA {
namespace Platform {

// One common event as the driver saw it published.
struct RecordedEvent {
    uint64_t sequence = 0;  // from 1 for this driver, in publish order
    std::chrono::system_clock::time_point when;
    std::string name;       // the want's action
    int code = 0;
    std::string data;
    size_t receivers = 0;   // subscribers it was queued for
    size_t stepsBefore = 0; // lifecycle steps recorded before it
};

// Which events a wait accepts: the name, and the data and code when given.
struct EventMatcher {
    std::string name;
    std::optional<std::string> data;
    std::optional<int> code;

    bool Matches(const RecordedEvent &event) const;
    // "name", "name data=\"1\" code=3".
    std::string Describe() const;
};

// Which lifecycle steps a wait accepts; empty fields accept any value.
struct StepMatcher {
    std::string bundleName;
    std::string abilityName;
    std::string callback;

    bool Matches(const LifecycleStep &step) const;
    std::string Describe() const;
};

class DriverObserver {
public:
    virtual ~DriverObserver() = default;
    virtual void OnEvent(const RecordedEvent &) {}
    virtual void OnLifecycleStep(const LifecycleStep &) {}
    virtual void OnJournalEntry(const JournalEntry &) {}
};

class TestDriver {
public:
    // `observer` (may be empty) sees every record from the first on. The
    // sleep clock's record of sleeps starts empty.
    explicit TestDriver(std::shared_ptr<DriverObserver> observer = nullptr);
    // Ends the device (its abilities stop), then every subscription left,
    // and puts the sleep clock back to REAL. A gated clock lets its sleeps go
    // (it is instant) while the device ends.
    ~TestDriver();
    TestDriver(const TestDriver &) = delete;
    TestDriver &operator=(const TestDriver &) = delete;

    Device &GetDevice();

    // Installing. `error` (may be null) gets a reason a person can read.
    ErrCode InstallFromFile(const std::string &manifestPath, std::string *error = nullptr);
    // The manifest of `name` (a deliverable, with or without "lib", or a
    // bundle name) among the built ones in `directory` (empty: the build's).
    ErrCode InstallBuilt(const std::string &name, const std::string &directory = "", std::string *error = nullptr);
    // Every built manifest of `directory`; false (and the reasons) when one
    // fails or there is none.
    bool InstallAllBuilt(const std::string &directory = "", std::string *error = nullptr);

    // Requests. StartAbility sets each entry of `params` as a string
    // parameter of the want.
    ErrCode StartAbility(const std::string &bundleName, const std::string &abilityName,
        const std::map<std::string, std::string> &params = {});
    ErrCode StartAbility(const AAFwk::Want &want);
    ErrCode StopService(const std::string &bundleName, const std::string &abilityName);
    ErrCode TerminateAbility(const std::string &bundleName, const std::string &abilityName);
    // The back key (Device::PressBack).
    ErrCode PressBack();
    // A configuration of these items for every running ability
    // (Device::UpdateConfiguration).
    ErrCode UpdateConfiguration(const std::map<std::string, std::string> &items);

    // Connects to a service with a new driver connection object (its
    // callbacks run on "system:ipc" and do nothing: the journal shows
    // them); `params` as for StartAbility.
    ErrCode ConnectAbility(const std::string &bundleName, const std::string &abilityName,
        const std::map<std::string, std::string> &params = {});
    // Disconnects every driver connection object made for that service:
    // ERR_OK when one of them had a live connection, else ERR_NOT_RUNNING.
    ErrCode DisconnectAbility(const std::string &bundleName, const std::string &abilityName);
    // A home start: the home screen comes to the front.
    ErrCode GoHome();
    // Brings the mission of the newest running or kept page of the ability
    // to the front (Device::MoveMissionToTop); ERR_ABILITY_NOT_FOUND when the
    // ability has no page.
    ErrCode MoveMissionToTop(const std::string &bundleName, const std::string &abilityName);
    // Ends the bundle's process (Device::KillProcess).
    ErrCode KillProcess(const std::string &bundleName);
    void SetSleepMode(AppExecFwk::SleepClock::Mode mode);

    // ---- forms, the provider side
    // One call of a form provider ability, as the platform makes it
    // (FormProviderCaller: connect, one call, disconnect; journaled
    // "FormProvider").
    AppExecFwk::FormProviderReply CallFormProvider(const std::string &bundleName, const std::string &abilityName,
        const AppExecFwk::FormProviderRequest &request);
    // ---- the form manager (Device::UpdateForm, Device::GetForms)
    ErrCode UpdateForm(int64_t formId);
    std::vector<FormRecordInfo> GetForms() const;

    // Publishes one command event (the want's action is `name`).
    bool Publish(const std::string &name, int code = 0, const std::string &data = "");

    // Device files (Device::PutFile, Device::RemoveFile).
    bool PutFile(const std::string &devicePath, const std::string &content);
    bool RemoveFile(const std::string &devicePath);

    // Records.
    std::vector<RecordedEvent> Events() const;
    // Events with from < sequence < to.
    std::vector<RecordedEvent> EventsBetween(uint64_t from, uint64_t to) const;
    // The sequence of the newest event, 0 before the first.
    uint64_t LastSequence() const;
    std::vector<LifecycleStep> LifecycleSteps() const;
    std::vector<JournalEntry> Journal() const;

    // Waits. WaitForEvent finds the first matching event with a sequence
    // above `after`; WaitForNext is the same from the cursor, and moves it.
    std::optional<RecordedEvent> WaitForEvent(const EventMatcher &matcher, std::chrono::milliseconds timeout,
        uint64_t after = 0);
    std::optional<RecordedEvent> WaitForNext(const EventMatcher &matcher, std::chrono::milliseconds timeout);
    uint64_t Cursor() const;
    // The first matching step recorded after the `after`-th one (0: any).
    std::optional<LifecycleStep> WaitForStep(const StepMatcher &matcher, std::chrono::milliseconds timeout,
        size_t after = 0);
    // The same from the step cursor, and moves it.
    std::optional<LifecycleStep> WaitForNextStep(const StepMatcher &matcher, std::chrono::milliseconds timeout);
    // How many steps lie before the step cursor.
    size_t StepCursor() const;
    // The device has carried out every request, and no event is queued or
    // being delivered, within `timeout`.
    bool WaitIdle(std::chrono::milliseconds timeout);

    // From now on the events up to the cursor are dropped as it moves:
    // Events, EventsBetween and the waits see only those after it, and
    // sequence numbers go on counting.
    void ReleasePassedEvents();

private:
    class Listener;
    void Record(const RecordedEvent &event);
    void Record(const LifecycleStep &step);
    void Record(const JournalEntry &entry);
    void ReleasePassedLocked();  // mutex_ held

    std::shared_ptr<DriverObserver> observer_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<RecordedEvent> events_;  // after the released ones
    uint64_t released_ = 0;             // events dropped from the front
    bool releasePassed_ = false;
    std::vector<LifecycleStep> steps_;
    uint64_t cursor_ = 0;
    uint64_t stepCursor_ = 0;
    uint64_t tap_ = 0;
    uint64_t failureTap_ = 0;
    std::shared_ptr<Listener> listener_;
    std::unique_ptr<Device> device_;
    // The driver's connection objects, by "bundle/ability".
    std::map<std::string, std::vector<sptr<AAFwk::IAbilityConnection>>> connections_;
};

// "ok", or the name of an ErrCode ("ability not found", ...).
std::string DescribeResult(ErrCode result);

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_TEST_DRIVER_H
