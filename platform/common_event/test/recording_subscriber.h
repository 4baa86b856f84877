// Test helpers: a subscriber that records what it receives, and a gate.
#ifndef QOVA_COMMON_EVENT_TEST_RECORDING_SUBSCRIBER_H
#define QOVA_COMMON_EVENT_TEST_RECORDING_SUBSCRIBER_H

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common_event_manager.h"
#include "common_event_service.h"

namespace QOVA {
namespace EventFwk {
namespace test {

// Generous: only a fault makes a test wait this long.
constexpr std::chrono::seconds DEADLINE{20};

// Gives the tests a common way to publish, to record deliveries and to hold a delivery at a chosen
// point. Publish sends an event through CommonEventManager; a RecordingSubscriber that receives it
// runs its onEvent handler, stores the event and wakes whoever waits for a count. Waits on a count
// or a Gate end after DEADLINE with false, so a lost event fails a test instead of hanging it.
inline CommonEventService &Service()
{
    return CommonEventService::GetInstance();
}

struct Received {
    std::string action;
    int code;
    std::string data;
};

// The default priority of 1 here differs from that of a plain CommonEventSubscribeInfo, which is
// 0.
inline CommonEventSubscribeInfo InfoFor(const std::vector<std::string> &events, int priority = 1)
{
    MatchingSkills skills;
    for (const auto &e : events) {
        skills.AddEvent(e);
    }
    CommonEventSubscribeInfo info(skills);
    info.SetPriority(priority);
    return info;
}

inline bool Publish(const std::string &action, int code = 0, const std::string &data = "")
{
    AAFwk::Want want;
    want.SetAction(action);
    return CommonEventManager::PublishCommonEvent(CommonEventData(want, code, data));
}

class RecordingSubscriber : public CommonEventSubscriber {
public:
    explicit RecordingSubscriber(const std::vector<std::string> &events, int priority = 1)
        : CommonEventSubscriber(InfoFor(events, priority))
    {
    }

    // Runs inside OnReceiveEvent, before the event is recorded.
    std::function<void(const CommonEventData &)> onEvent;

    // The handler runs without mutex_ held, so it may block while a test reads Events(). If it
    // throws, the event is not recorded.
    void OnReceiveEvent(const CommonEventData &data) override
    {
        if (onEvent) {
            onEvent(data);
        }
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back({data.GetWant().GetAction(), data.GetCode(), data.GetData()});
        changed_.notify_all();
    }

    // Returns a copy made under the lock, so callers can go through it while deliveries continue.
    std::vector<Received> Events() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    // Takes no lock of its own: Events() locks mutex_, which is not recursive, so holding it here
    // would deadlock.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const auto &r : Events()) {
            codes.push_back(r.code);
        }
        return codes;
    }

    // Returns at once if the count is already reached; more events than asked for also satisfy it.
    bool WaitForCount(size_t count) const
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, DEADLINE, [&] { return received_.size() >= count; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Received> received_;
};

// Closed until Open(); Wait() blocks until then.
class Gate {
public:
    void Open()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // A gate never closes again, so later calls return true at once. False means it was still
    // closed at the deadline.
    bool Wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, DEADLINE, [this] { return open_; });
    }
    bool IsOpen()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return open_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

// Every test starts and ends with no subscriber.
class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Service().Reset();
    }
    void TearDown() override
    {
        Service().Reset();
    }
};

}  // namespace test
}  // namespace EventFwk
}  // namespace QOVA

#endif  // QOVA_COMMON_EVENT_TEST_RECORDING_SUBSCRIBER_H
