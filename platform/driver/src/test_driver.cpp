#include "test_driver.h"

#include <algorithm>

#include "ability_connect_callback_stub.h"
#include "ability_errors.h"
#include "bundle_manifest.h"
#include "common_event_manager.h"
#include "common_event_service.h"
#include "want.h"

namespace QOVA {
namespace Platform {

using EventFwk::CommonEventService;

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
    AppExecFwk::SleepClock::ClearTaken();
    // A fresh device: nothing of an earlier scenario still listens.
    CommonEventService::GetInstance().Reset();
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
}

TestDriver::~TestDriver()
{
    using AppExecFwk::SleepClock;
    if (SleepClock::GetMode() == SleepClock::Mode::GATED) {
        SleepClock::SetMode(SleepClock::Mode::INSTANT);
    }
    // The abilities stop (and unsubscribe) while the records still run.
    device_.reset();
    connections_.clear();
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
    std::string deliverable = name.rfind("lib", 0) == 0 ? name.substr(3) : name;
    std::vector<std::string> names;
    for (const auto &path : ListBundleManifests(dir)) {
        BundleManifest manifest;
        std::string reason;
        if (!ReadBundleManifest(path, manifest, reason)) {
            continue;
        }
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
    ErrCode result = device_->ConnectAbility(WantFor(bundleName, abilityName, params), connection);
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        connections_[bundleName + "/" + abilityName].push_back(connection);
    }
    return result;
}

ErrCode TestDriver::DisconnectAbility(const std::string &bundleName, const std::string &abilityName)
{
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
        if (device_->DisconnectAbility(connection) == ERR_OK) {
            result = ERR_OK;
        }
    }
    return result;
}

ErrCode TestDriver::GoHome()
{
    AAFwk::Want home;
    home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
    return device_->StartAbility(home);
}

ErrCode TestDriver::KillProcess(const std::string &bundleName)
{
    return device_->KillProcess(bundleName);
}

void TestDriver::SetSleepMode(AppExecFwk::SleepClock::Mode mode)
{
    AppExecFwk::SleepClock::SetMode(mode);
}

bool TestDriver::Publish(const std::string &name, int code, const std::string &data)
{
    AAFwk::Want want;
    want.SetAction(name);
    return EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, code, data));
}

void TestDriver::Record(const RecordedEvent &event)
{
    RecordedEvent recorded = event;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        recorded.sequence = events_.size() + 1;
        events_.push_back(recorded);
    }
    changed_.notify_all();
    if (observer_) {
        observer_->OnEvent(recorded);
    }
}

void TestDriver::Record(const LifecycleStep &step)
{
    {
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
    if (observer_) {
        observer_->OnJournalEntry(entry);
    }
}

std::vector<RecordedEvent> TestDriver::Events() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<RecordedEvent> TestDriver::EventsBetween(uint64_t from, uint64_t to) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedEvent> result;
    for (const auto &e : events_) {
        if (e.sequence > from && e.sequence < to) {
            result.push_back(e);
        }
    }
    return result;
}

uint64_t TestDriver::LastSequence() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return events_.size();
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
// The first record past `after` that `matcher` accepts, waiting on `changed`
// (with `lock` held) for it until `timeout`.
template <typename Record, typename Matcher>
std::optional<Record> WaitForRecord(std::unique_lock<std::mutex> &lock, std::condition_variable &changed,
    const std::vector<Record> &records, const Matcher &matcher, std::chrono::milliseconds timeout, size_t after)
{
    std::optional<Record> found;
    size_t scanned = std::min(after, records.size());
    changed.wait_for(lock, timeout, [&] {
        for (; scanned < records.size(); ++scanned) {
            if (matcher.Matches(records[scanned])) {
                found = records[scanned];
                return true;
            }
        }
        return false;
    });
    return found;
}
}  // namespace

std::optional<RecordedEvent> TestDriver::WaitForEvent(const EventMatcher &matcher, std::chrono::milliseconds timeout,
    uint64_t after)
{
    // events_[i] has the sequence i + 1.
    std::unique_lock<std::mutex> lock(mutex_);
    return WaitForRecord(lock, changed_, events_, matcher, timeout,
        static_cast<size_t>(std::min<uint64_t>(after, events_.size())));
}

std::optional<RecordedEvent> TestDriver::WaitForNext(const EventMatcher &matcher, std::chrono::milliseconds timeout)
{
    auto found = WaitForEvent(matcher, timeout, Cursor());
    if (found) {
        std::lock_guard<std::mutex> lock(mutex_);
        cursor_ = std::max(cursor_, found->sequence);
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
    return WaitForRecord(lock, changed_, steps_, matcher, timeout, after);
}

bool TestDriver::WaitIdle(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    auto left = [&deadline] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    };
    // A delivery may make requests, and a request may publish: go round
    // until both are quiet at once.
    for (;;) {
        if (!device_->WaitIdle(std::max(left(), std::chrono::milliseconds(0)))) {
            return false;
        }
        if (!CommonEventService::GetInstance().WaitIdle(std::max(left(), std::chrono::milliseconds(0)))) {
            return false;
        }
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
        default:
            return "error " + std::to_string(result);
    }
}

}  // namespace Platform
}  // namespace QOVA
