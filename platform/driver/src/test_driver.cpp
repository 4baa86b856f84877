/*
 * Drives a device from outside for tests: requests are passed to the Device it owns, while events
 * and lifecycle steps flow back into two ordered records that the waits search. A tap on the
 * shared event service and a listener on the device feed the Record overloads, which append under
 * one mutex and wake waiting threads. Waits name places by position counted from the first record
 * made, so the cursors stay valid when passed events are dropped. Construction and destruction
 * follow a fixed order, because the taps and the listener reach the device and the records through
 * the driver.
 */
#include "test_driver.h"

#include <algorithm>

#include "ability_connect_callback_stub.h"
#include "ability_errors.h"
#include "bundle_manifest.h"
#include "common_event_manager.h"
#include "common_event_service.h"
#include "configuration.h"
#include "form_errors.h"
#include "want.h"

namespace QOVA {
namespace Platform {

using EventFwk::CommonEventService;

// An unset data or code accepts anything, while a set one must be equal: data given as an empty
// string matches only events without data, and code 0 only events with code 0.
bool EventMatcher::Matches(const RecordedEvent &event) const
{
    return event.name == name && (!data || event.data == *data) && (!code || event.code == *code);
}

std::string EventMatcher::Describe() const
{
    std::string text = name;
    if (data) {
        text += " data=\"" + *data + "\"";
    }
    if (code) {
        text += " code=" + std::to_string(*code);
    }
    return text;
}

bool StepMatcher::Matches(const LifecycleStep &step) const
{
    return (bundleName.empty() || step.bundleName == bundleName) &&
           (abilityName.empty() || step.abilityName == abilityName) &&
           (callback.empty() || step.callback == callback);
}

std::string StepMatcher::Describe() const
{
    auto any = [](const std::string &s) { return s.empty() ? std::string("*") : s; };
    return any(bundleName) + "/" + any(abilityName) + " " + any(callback);
}

class TestDriver::Listener : public DeviceListener {
public:
    explicit Listener(TestDriver *driver) : driver_(driver) {}
    void OnLifecycleStep(const LifecycleStep &step) override
    {
        driver_->Record(step);
    }
    void OnJournalEntry(const JournalEntry &entry) override
    {
        driver_->Record(entry);
    }

private:
    TestDriver *driver_;  // outlives the listener's registration
};

namespace {
// The driver's end of a connection: the journal records its callbacks.
class DriverConnection : public AAFwk::AbilityConnectionStub {
public:
    void OnAbilityConnectDone(const AppExecFwk::ElementName &, const sptr<IRemoteObject> &, int) override {}
    void OnAbilityDisconnectDone(const AppExecFwk::ElementName &, int) override {}
};

// The device as a form-provider caller sees it.
class ProviderPlatform : public AppExecFwk::FormProviderPlatform {
public:
    // Holds only a reference, so the device must outlive this object; CallFormProvider makes one
    // on its stack for a single call.
    explicit ProviderPlatform(Device &device) : device_(device) {}
    ErrCode ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &conn) override
    {
        return device_.ConnectAbility(want, conn);
    }
    ErrCode DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &conn) override
    {
        return device_.DisconnectAbility(conn);
    }
    bool FormRequestsRefused() override { return device_.IsRefused(Refusal::FORM_REQUEST); }
    void Journal(const std::string &request, const std::string &arguments, ErrCode result) override
    {
        // Only these three fields are filled in; the entry's bundle and ability stay at their
        // defaults.
        JournalEntry entry;
        entry.request = request;
        entry.arguments = arguments;
        entry.result = result;
        device_.RecordRequest(entry);
    }
    std::chrono::milliseconds CallDeadline() override { return device_.GetCallDeadline(); }

private:
    Device &device_;
};

AAFwk::Want WantFor(const std::string &bundleName, const std::string &abilityName,
    const std::map<std::string, std::string> &params = {})
{
    AAFwk::Want want;
    want.SetElementName(bundleName, abilityName);
    for (const auto &entry : params) {
        want.SetParam(entry.first, entry.second);
    }
    return want;
}
}  // namespace

TestDriver::TestDriver(std::shared_ptr<DriverObserver> observer) : observer_(std::move(observer))
{
    // The sleep clock and the event service are shared by the whole process, so what an earlier
    // driver left in them is cleared before the device is made.
    AppExecFwk::SleepClock::ClearTaken();
    // A fresh device: nothing of an earlier scenario still listens.
    CommonEventService::GetInstance().Reset();
    // Tapped before the device exists, so that events published while it is being made are
    // recorded too. The event has no sequence yet; Record assigns it.
    tap_ = CommonEventService::GetInstance().AddTap([this](const EventFwk::PublishedEvent &published) {
        RecordedEvent event;
        event.when = published.when;
        event.name = published.data.GetWant().GetAction();
        event.code = published.data.GetCode();
        event.data = published.data.GetData();
        event.receivers = published.receivers;
        Record(event);
    });
    device_ = std::make_unique<Device>();
    listener_ = std::make_shared<Listener>(this);
    device_->AddListener(listener_);
    // A subscription without delivery thread is a refused request.
    failureTap_ = CommonEventService::GetInstance().AddSubscribeFailureTap(
        [this](const EventFwk::SubscribeFailure &failure) {
            JournalEntry entry;
            entry.request = "SubscribeCommonEvent";
            std::string events;
            for (const auto &name : failure.events) {
                // Joins the names with commas: events a and b at priority 5 become "events=a,b
                // priority=5".
                events += (events.empty() ? "" : ",") + name;
            }
            entry.arguments = "events=" + events + " priority=" + std::to_string(failure.priority);
            entry.result = AppExecFwk::ERR_REFUSED;
            device_->RecordRequest(entry);
        });
}

TestDriver::~TestDriver()
{
    // This tap has to go before the device: its callback uses device_, which is already null while
    // the reset below destroys the device.
    CommonEventService::GetInstance().RemoveTap(failureTap_);
    using AppExecFwk::SleepClock;
    if (SleepClock::GetMode() == SleepClock::Mode::GATED) {
        SleepClock::SetMode(SleepClock::Mode::INSTANT);
    }
    // The abilities stop (and unsubscribe) while the records still run.
    device_.reset();
    connections_.clear();
    // Removed after the device has ended, so that events from stopping abilities are still
    // recorded, but before the members go, because the callback captures this driver.
    CommonEventService::GetInstance().RemoveTap(tap_);
    CommonEventService::GetInstance().Reset();
    SleepClock::SetMode(SleepClock::Mode::REAL);
}

Device &TestDriver::GetDevice()
{
    return *device_;
}

ErrCode TestDriver::InstallFromFile(const std::string &manifestPath, std::string *error)
{
    return device_->InstallFromFile(manifestPath, error);
}

ErrCode TestDriver::InstallBuilt(const std::string &name, const std::string &directory, std::string *error)
{
    const std::string dir = directory.empty() ? DefaultBundleDirectory() : directory;
    // The prefix is cut only for the comparison with the deliverable: "libFoo" is looked up as
    // "Foo", while the bundle name is compared with the name as it was given.
    std::string deliverable = name.rfind("lib", 0) == 0 ? name.substr(3) : name;
    std::vector<std::string> names;
    for (const auto &path : ListBundleManifests(dir)) {
        BundleManifest manifest;
        std::string reason;
        // An unreadable manifest is passed over without ending the search, and it is not named in
        // the message below either.
        if (!ReadBundleManifest(path, manifest, reason)) {
            continue;
        }
        // The first match decides: its install result is returned even when it is a failure, and
        // later manifests are not tried.
        if (manifest.deliverable == deliverable || manifest.bundleName == name) {
            return device_->InstallFromFile(path, error);
        }
        names.push_back(manifest.bundleName);
    }
    if (error != nullptr) {
        std::string known;
        for (const auto &n : names) {
            known += (known.empty() ? "" : ", ") + n;
        }
        *error = "no built bundle '" + name + "' in " + dir + (known.empty() ? " (none built)" : " (built: " + known + ")");
    }
    return AppExecFwk::ERR_ABILITY_NOT_FOUND;
}

// A failure does not end the loop, so one call gathers the reasons of all manifests. Each failure
// adds at least its path, which is why an empty text can stand for success. The caller's error
// text is overwritten either way, with an empty string when all went well.
bool TestDriver::InstallAllBuilt(const std::string &directory, std::string *error)
{
    const std::string dir = directory.empty() ? DefaultBundleDirectory() : directory;
    auto paths = ListBundleManifests(dir);
    std::string reasons;
    if (paths.empty()) {
        reasons = "no built bundle in " + dir;
    }
    for (const auto &path : paths) {
        std::string reason;
        if (device_->InstallFromFile(path, &reason) != ERR_OK) {
            reasons += (reasons.empty() ? "" : "; ") + path + ": " + reason;
        }
    }
    if (error != nullptr) {
        *error = reasons;
    }
    return reasons.empty();
}

ErrCode TestDriver::StartAbility(const std::string &bundleName, const std::string &abilityName,
    const std::map<std::string, std::string> &params)
{
    return device_->StartAbility(WantFor(bundleName, abilityName, params));
}

ErrCode TestDriver::StartAbility(const AAFwk::Want &want)
{
    return device_->StartAbility(want);
}

ErrCode TestDriver::StopService(const std::string &bundleName, const std::string &abilityName)
{
    return device_->StopService(WantFor(bundleName, abilityName));
}

ErrCode TestDriver::TerminateAbility(const std::string &bundleName, const std::string &abilityName)
{
    return device_->TerminateAbility(bundleName, abilityName);
}

ErrCode TestDriver::ConnectAbility(const std::string &bundleName, const std::string &abilityName,
    const std::map<std::string, std::string> &params)
{
    sptr<AAFwk::IAbilityConnection> connection = new DriverConnection();
    // Called without mutex_, since a connect can lead to lifecycle steps and recording those takes
    // the same mutex. Only accepted connections are kept; several for one service gather under the
    // same key.
    ErrCode result = device_->ConnectAbility(WantFor(bundleName, abilityName, params), connection);
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        connections_[bundleName + "/" + abilityName].push_back(connection);
    }
    return result;
}

ErrCode TestDriver::DisconnectAbility(const std::string &bundleName, const std::string &abilityName)
{
    // The list is moved out under the lock and worked through after it, so that steps recorded
    // during the disconnects can take mutex_. The key is gone afterwards: a second call without a
    // new connect finds nothing and returns ERR_NOT_RUNNING.
    std::vector<sptr<AAFwk::IAbilityConnection>> made;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = connections_.find(bundleName + "/" + abilityName);
        if (it != connections_.end()) {
            made.swap(it->second);
            connections_.erase(it);
        }
    }
    ErrCode result = AppExecFwk::ERR_NOT_RUNNING;
    for (const auto &connection : made) {
        // One live connection is enough for ERR_OK, but the loop still goes on to disconnect the
        // rest.
        if (device_->DisconnectAbility(connection) == ERR_OK) {
            result = ERR_OK;
        }
    }
    return result;
}

ErrCode TestDriver::GoHome()
{
    AAFwk::Want home;
    // The want names no bundle or ability; the entity alone marks it as a home start.
    home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
    return device_->StartAbility(home);
}

ErrCode TestDriver::MoveMissionToTop(const std::string &bundleName, const std::string &abilityName)
{
    // The newest running or kept page of the ability names the mission.
    int missionId = -1;
    uint64_t newest = 0;
    for (const auto &running : device_->GetRunningAbilities()) {
        // Entries without a positive mission id are left out, so a service does not count. Of the
        // pages the highest instance id wins: instances 4 and 9 in missions 2 and 3 give mission
        // 3.
        if (running.bundleName == bundleName && running.abilityName == abilityName && running.missionId > 0 &&
            running.instanceId > newest) {
            newest = running.instanceId;
            missionId = running.missionId;
        }
    }
    if (missionId < 0) {
        return AppExecFwk::ERR_ABILITY_NOT_FOUND;
    }
    return device_->MoveMissionToTop(missionId);
}

ErrCode TestDriver::KillProcess(const std::string &bundleName)
{
    return device_->KillProcess(bundleName);
}

void TestDriver::SetSleepMode(AppExecFwk::SleepClock::Mode mode)
{
    AppExecFwk::SleepClock::SetMode(mode);
}

ErrCode TestDriver::PressBack()
{
    return device_->PressBack();
}

ErrCode TestDriver::UpdateConfiguration(const std::map<std::string, std::string> &items)
{
    AppExecFwk::Configuration configuration;
    for (const auto &item : items) {
        configuration.AddItem(item.first, item.second);
    }
    return device_->UpdateConfiguration(configuration);
}

AppExecFwk::FormProviderReply TestDriver::CallFormProvider(const std::string &bundleName,
    const std::string &abilityName, const AppExecFwk::FormProviderRequest &request)
{
    ProviderPlatform platform(*device_);
    return AppExecFwk::FormProviderCaller(platform).Call(bundleName, abilityName, request);
}

ErrCode TestDriver::UpdateForm(int64_t formId)
{
    return device_->UpdateForm(formId);
}

std::vector<FormRecordInfo> TestDriver::GetForms() const
{
    return device_->GetForms();
}

bool TestDriver::Publish(const std::string &name, int code, const std::string &data)
{
    AAFwk::Want want;
    want.SetAction(name);
    // Goes through the same service as the abilities' events, so the tap records the driver's own
    // commands too and they take up sequence numbers.
    return EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, code, data));
}

bool TestDriver::PutFile(const std::string &devicePath, const std::string &content)
{
    return device_->PutFile(devicePath, content);
}

bool TestDriver::RemoveFile(const std::string &devicePath)
{
    return device_->RemoveFile(devicePath);
}

void TestDriver::Record(const RecordedEvent &event)
{
    RecordedEvent recorded = event;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Counting the released events as well keeps numbers rising after a release: with 3
        // released and 4 held, the next event gets 8. The step count is read under the same lock,
        // so it fits this exact place in the record.
        recorded.sequence = released_ + events_.size() + 1;
        recorded.stepsBefore = steps_.size();
        events_.push_back(recorded);
    }
    changed_.notify_all();
    // Called after the lock is let go, with the copy that carries the sequence. A waiting thread
    // may therefore see the event before the observer does.
    if (observer_) {
        observer_->OnEvent(recorded);
    }
}

void TestDriver::Record(const LifecycleStep &step)
{
    {
        // Steps get no number of their own; their index in steps_ is their position, which the
        // step cursor and stepsBefore rely on.
        std::lock_guard<std::mutex> lock(mutex_);
        steps_.push_back(step);
    }
    changed_.notify_all();
    if (observer_) {
        observer_->OnLifecycleStep(step);
    }
}

void TestDriver::Record(const JournalEntry &entry)
{
    // Journal entries are passed on but not stored here, and no wait is woken for them; Journal
    // reads the device's own list.
    if (observer_) {
        observer_->OnJournalEntry(entry);
    }
}

std::vector<RecordedEvent> TestDriver::Events() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy, so the caller can go through it while more events arrive. After a release it holds
    // only the events that are left.
    return std::vector<RecordedEvent>(events_.begin(), events_.end());
}

std::vector<RecordedEvent> TestDriver::EventsBetween(uint64_t from, uint64_t to) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedEvent> result;
    for (const auto &e : events_) {
        // Both ends are excluded: from 3 to 6 gives events 4 and 5, so two awaited reports can
        // serve as bounds without being counted themselves.
        if (e.sequence > from && e.sequence < to) {
            result.push_back(e);
        }
    }
    return result;
}

uint64_t TestDriver::LastSequence() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Includes released events, so the result does not drop when the front of the queue is cut.
    return released_ + events_.size();
}

std::vector<LifecycleStep> TestDriver::LifecycleSteps() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return steps_;
}

std::vector<JournalEntry> TestDriver::Journal() const
{
    return device_->GetJournal();
}

namespace {
// The first record at a position from `after` on that `matcher` accepts,
// waiting on `changed` (with `lock` held) for it until `timeout`. Positions
// count from the first record ever made; `records` begins at position
// `released`, which may grow while waiting. `at` gets the found position.
template <typename Records, typename Matcher>
std::optional<typename Records::value_type> WaitForRecord(std::unique_lock<std::mutex> &lock,
    std::condition_variable &changed, const Records &records, const uint64_t &released, const Matcher &matcher,
    std::chrono::milliseconds timeout, uint64_t after, uint64_t *at = nullptr)
{
    std::optional<typename Records::value_type> found;
    // Kept outside the predicate so that each wake-up goes on where the last one stopped and does
    // not test old records again.
    uint64_t scanned = after;
    // The predicate runs with the lock held, at once and after each wake-up, and a last time at
    // the timeout. A match already recorded is thus returned without waiting, and without a match
    // the result stays empty.
    changed.wait_for(lock, timeout, [&] {
        // Skips positions that were released in the meantime. With after 2 and 5 released, the
        // scan starts at position 5, which is index 0 of the records; with none released it starts
        // at index 2.
        for (scanned = std::max(scanned, released); scanned < released + records.size(); ++scanned) {
            const auto &record = records[scanned - released];
            if (matcher.Matches(record)) {
                found = record;
                if (at != nullptr) {
                    *at = scanned;
                }
                return true;
            }
        }
        return false;
    });
    return found;
}

// Steps are not dropped from the front, so for them a position is simply the index in the vector.
constexpr uint64_t NONE_RELEASED = 0;
}  // namespace

std::optional<RecordedEvent> TestDriver::WaitForEvent(const EventMatcher &matcher, std::chrono::milliseconds timeout,
    uint64_t after)
{
    // The event at position p has the sequence p + 1.
    std::unique_lock<std::mutex> lock(mutex_);
    // Starting at position after therefore means starting at sequence after + 1: with after 4, the
    // event numbered 5 is the first one looked at.
    return WaitForRecord(lock, changed_, events_, released_, matcher, timeout, after);
}

std::optional<RecordedEvent> TestDriver::WaitForNext(const EventMatcher &matcher, std::chrono::milliseconds timeout)
{
    // Cursor and WaitForEvent each take the mutex themselves, so it must not be held here. On a
    // timeout neither cursor moves, and the same wait can be tried again.
    auto found = WaitForEvent(matcher, timeout, Cursor());
    if (found) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The lock was free between the search and this point; taking the maximum keeps a slower
        // thread from moving a cursor backwards.
        cursor_ = std::max(cursor_, found->sequence);
        // An event with 7 steps before it puts the step cursor at 7, so the next step wait begins
        // with the eighth step. A cursor that is already further on stays there.
        stepCursor_ = std::max<uint64_t>(stepCursor_, found->stepsBefore);
        if (releasePassed_) {
            ReleasePassedLocked();
        }
    }
    return found;
}

uint64_t TestDriver::Cursor() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return cursor_;
}

std::optional<LifecycleStep> TestDriver::WaitForStep(const StepMatcher &matcher, std::chrono::milliseconds timeout,
    size_t after)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The count doubles as the start index: after 2 passes over steps 0 and 1 and begins at index
    // 2.
    return WaitForRecord(lock, changed_, steps_, NONE_RELEASED, matcher, timeout, after);
}

std::optional<LifecycleStep> TestDriver::WaitForNextStep(const StepMatcher &matcher,
    std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    uint64_t at = 0;
    auto found = WaitForRecord(lock, changed_, steps_, NONE_RELEASED, matcher, timeout, stepCursor_, &at);
    if (found) {
        // One past the found step, so the next wait cannot return it again: a match at index 4
        // leaves the cursor at 5. The event cursor is not touched.
        stepCursor_ = std::max(stepCursor_, at + 1);
    }
    return found;
}

size_t TestDriver::StepCursor() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<size_t>(stepCursor_);
}

void TestDriver::ReleasePassedEvents()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays on for the rest of the driver's life; from here each successful WaitForNext trims the
    // queue itself.
    releasePassed_ = true;
    ReleasePassedLocked();
}

void TestDriver::ReleasePassedLocked()
{
    // Each event dropped raises released_ by one, so the sum with the queue's size, and with it
    // the numbering, stays the same. With cursor 5 and events 4 to 8 held, 4 and 5 go, released_
    // rises from 3 to 5, and the next event still gets 9.
    while (!events_.empty() && events_.front().sequence <= cursor_) {
        events_.pop_front();
        ++released_;
    }
}

bool TestDriver::WaitIdle(std::chrono::milliseconds timeout)
{
    // One deadline is shared by all rounds, so going round again does not extend the caller's
    // timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto left = [&deadline] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    };
    // A delivery may make requests, and a request may publish: go round
    // until both are quiet at once.
    for (;;) {
        // The time left can be negative by now; the floor of zero turns the call into a plain
        // check of the present state.
        if (!device_->WaitIdle(std::max(left(), std::chrono::milliseconds(0)))) {
            return false;
        }
        if (!CommonEventService::GetInstance().WaitIdle(std::max(left(), std::chrono::milliseconds(0)))) {
            return false;
        }
        // Asks again without waiting, because deliveries that ended during the wait above may have
        // made new requests. If an event handler started an ability, this check fails and another
        // round waits for that start and for the events it publishes.
        if (device_->WaitIdle(std::chrono::milliseconds(0))) {
            return true;
        }
        if (left().count() <= 0) {
            return false;
        }
    }
}

std::string DescribeResult(ErrCode result)
{
    switch (result) {
        case ERR_OK:
            return "ok";
        case AppExecFwk::ERR_ABILITY_NOT_FOUND:
            return "no such bundle or ability";
        case AppExecFwk::ERR_WRONG_ABILITY_TYPE:
            return "wrong kind of ability for the request";
        case AppExecFwk::ERR_NOT_ATTACHED:
            return "ability not started by the platform";
        case AppExecFwk::ERR_REFUSED:
            return "refused by the device";
        case AppExecFwk::ERR_NOT_RUNNING:
            return "ability not running";
        case AppExecFwk::ERR_INVALID_PARAMETER:
            return "invalid parameter";
        case AppExecFwk::ERR_PERMISSION_DENIED:
            return "permission denied (invisible ability)";
        case AppExecFwk::ERR_FORM_NOT_EXIST:
            return "no such form";
        // A code without a text of its own keeps its number, so 77 would read "error 77" if no
        // case names it.
        default:
            return "error " + std::to_string(result);
    }
}

}  // namespace Platform
}  // namespace QOVA
