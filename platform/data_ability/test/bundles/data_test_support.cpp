/*
 * Registers the bundle's abilities when its library is loaded and gives them their link to the
 * tests, which runs over common events. Reports carry the bundle's word in front, so a test can
 * tell which bundle sent them. A hold subscribes, reports, and then blocks its own thread until a
 * release event or the deadline.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <sstream>
#include <thread>

#include "ability_loader.h"
#include "common_event_manager.h"
#include "data_test.h"

#ifndef TEST_BUNDLE_WORD
#error "TEST_BUNDLE_WORD names the bundle in the reports"
#endif

namespace QOVA {
namespace AppExecFwk {
namespace {
// Opened by the first DATA_TEST_RELEASE after it subscribed.
class ReleaseSubscriber : public EventFwk::CommonEventSubscriber {
public:
    using EventFwk::CommonEventSubscriber::CommonEventSubscriber;

    void OnReceiveEvent(const EventFwk::CommonEventData &) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The flag stays set, so a release that arrives before Wait begins is not lost.
        released_ = true;
        changed_.notify_all();
    }

    // False when no release came within the deadline.
    bool Wait(std::chrono::seconds deadline)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate absorbs spurious wakeups and, at the deadline, gives the flag's value as
        // the result.
        return changed_.wait_for(lock, deadline, [this] { return released_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool released_ = false;
};

__attribute__((constructor)) void RegisterDataTestBundle()
{
    AbilityLoader &loader = AbilityLoader::GetInstance();
    loader.RegisterAbility("Data", [] { return new (std::nothrow) DataTestData(); });
    loader.RegisterAbility("Caller", [] { return new (std::nothrow) DataTestCaller(); });
    loader.RegisterAbility("UriService", [] { return new (std::nothrow) DataTestService(); });
}
}  // namespace

void DataTestReport(int code, const std::string &what)
{
    AAFwk::Want want;
    want.SetAction(DATA_TEST_REPORT);
    EventFwk::CommonEventManager::PublishCommonEvent(
        EventFwk::CommonEventData(want, code, std::string(TEST_BUNDLE_WORD) + ":" + what));
}

std::string DataTestRequestEvent(const std::string &abilityName)
{
    // For the word "a" and the ability "Caller" this gives "datatest_request_a_Caller", the name
    // the device test publishes.
    return std::string("datatest_request_") + TEST_BUNDLE_WORD + "_" + abilityName;
}

std::string DataTestThread()
{
    std::ostringstream text;
    // Thread ids can only be turned into text by streaming them.
    text << std::this_thread::get_id();
    return text.str();
}

void DataTestHold(int code, const std::string &what)
{
    EventFwk::MatchingSkills skills;
    skills.AddEvent(DATA_TEST_RELEASE);
    auto subscriber = std::make_shared<ReleaseSubscriber>(EventFwk::CommonEventSubscribeInfo(skills));
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber);
    // Reported once subscribed: a release published after the report is seen.
    DataTestReport(code, what);
    if (!subscriber->Wait(DATA_TEST_HOLD_DEADLINE)) {
        DataTestReport(code, "hold timed out");
    }
    // Reached after a timeout as well as after a release.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber);
}

}  // namespace AppExecFwk
}  // namespace QOVA
