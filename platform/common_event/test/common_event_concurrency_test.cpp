// Delivery threads: order per subscriber, independence between subscribers,
// and unsubscribing while deliveries run.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "recording_subscriber.h"

namespace QOVA {
namespace EventFwk {
namespace test {
namespace {

using ConcurrencyTest = ServiceTest;

// Drives the service from several threads and checks which events each subscriber records and in
// what order. Handlers set as onEvent hold a delivery at a Gate, so a test can publish,
// unsubscribe or reset at a known point of that delivery and then let it go on. A
// RecordingSubscriber stores an event only after its handler returns, so a held event is not yet
// in Codes(). WaitForCount shows only that enough events arrived, so tests that must rule out
// later ones call WaitIdle first.
TEST_F(ConcurrencyTest, EachSubscriberReceivesInPublishOrder)
{
    // A constexpr local, so the publisher lambda can use it without capturing it.
    constexpr int COUNT = 300;
    std::vector<std::shared_ptr<RecordingSubscriber>> subscribers;
    for (int priority : {0, 1, 5}) {
        subscribers.push_back(std::make_shared<RecordingSubscriber>(std::vector<std::string>{"seq"}, priority));
        ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscribers.back()));
    }
    // Two publishers at once: each one's events keep their order.
    auto publisher = [](int first) {
        for (int i = 0; i < COUNT; ++i) {
            Publish("seq", first + i);
        }
    };
    std::thread a(publisher, 0);
    // The offset is far above COUNT, so the codes 0 to 299 and 100000 to 100299 cannot overlap,
    // and comparing with 100000 tells the publishers apart.
    std::thread b(publisher, 100000);
    a.join();
    b.join();
    // Both publishers are joined by now, so no new event can follow once the service is idle.
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    for (const auto &s : subscribers) {
        std::vector<int> low;
        std::vector<int> high;
        for (int code : s->Codes()) {
            (code < 100000 ? low : high).push_back(code);
        }
        // The sizes are asserted first because the loop below indexes both vectors up to COUNT. No
        // order between the two publishers is checked, only the order within each.
        ASSERT_EQ(low.size(), static_cast<size_t>(COUNT));
        ASSERT_EQ(high.size(), static_cast<size_t>(COUNT));
        for (int i = 0; i < COUNT; ++i) {
            EXPECT_EQ(low[i], i);
            EXPECT_EQ(high[i], 100000 + i);
        }
    }
}

TEST_F(ConcurrencyTest, BlockedSubscriberHoldsBackNoOneElse)
{
    Gate gate;
    auto sleeper = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    // Set before subscribing, because OnReceiveEvent reads onEvent without a lock.
    sleeper->onEvent = [&gate](const CommonEventData &) { gate.Wait(); };
    auto awake = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(sleeper));
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(awake));
    for (int i = 0; i < 3; ++i) {
        Publish("e", i);
    }
    // All three reach the awake one while the sleeper is still in its first.
    ASSERT_TRUE(awake->WaitForCount(3));
    // The sleeper's first event is held in its handler, which runs before recording, so nothing is
    // stored yet.
    EXPECT_TRUE(sleeper->Events().empty());
    gate.Open();
    ASSERT_TRUE(sleeper->WaitForCount(3));
    EXPECT_EQ(sleeper->Codes(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ConcurrencyTest, UnsubscribeFromOwnDeliveryReturnsAndDropsTheRest)
{
    Gate queued;
    // -1 means the handler never got this far; 0 and 1 are the two results of the call.
    std::atomic<int> result{-1};
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    // The handler is stored in the subscriber itself, so a shared_ptr copied into it would form a
    // cycle and keep the subscriber alive.
    std::weak_ptr<RecordingSubscriber> weak = subscriber;
    subscriber->onEvent = [&](const CommonEventData &) {
        queued.Wait();
        auto self = weak.lock();
        result = CommonEventManager::UnSubscribeCommonEvent(self) ? 1 : 0;
        // A second call from the same delivery is no error either.
        CommonEventManager::UnSubscribeCommonEvent(self);
    };
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    for (int i = 0; i < 3; ++i) {
        Publish("e", i);
    }
    // Opened only after all three publishes, so codes 1 and 2 are already published when the
    // delivery of code 0 unsubscribes. Opened earlier, they might simply find no subscriber and
    // the drop would go untested.
    queued.Open();
    ASSERT_TRUE(subscriber->WaitForCount(1));
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    Publish("e", 3);
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    EXPECT_EQ(result.load(), 1);
    // Code 0 is recorded because its handler still runs to the end after unsubscribing. Codes 1
    // and 2 are dropped, and 3 comes after the subscription ended.
    EXPECT_EQ(subscriber->Codes(), std::vector<int>{0});
    EXPECT_FALSE(Service().IsSubscribed(subscriber));
}

TEST_F(ConcurrencyTest, SubscribingAgainFromOwnDeliveryNeverDeliversTwoAtOnce)
{
    Gate resubscribed;
    Gate release;
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    std::weak_ptr<RecordingSubscriber> weak = subscriber;
    subscriber->onEvent = [&](const CommonEventData &d) {
        // Counts the handlers running now, this one included, so an overlap would give 2.
        int now = ++inside;
        most = std::max(most.load(), now);
        if (d.GetCode() == 0) {
            auto self = weak.lock();
            CommonEventManager::UnSubscribeCommonEvent(self);
            CommonEventManager::SubscribeCommonEvent(self);
            // Opened after the new subscription is made and before this delivery ends, so the test
            // can publish code 1 in exactly that span.
            resubscribed.Open();
            release.Wait();
        }
        --inside;
    };
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    Publish("e", 0);
    ASSERT_TRUE(resubscribed.Wait());
    // The delivery of code 0 is still held at release here. If the new subscription delivered
    // independently of the old one, code 1 could enter the handler beside it.
    Publish("e", 1);
    release.Open();
    ASSERT_TRUE(subscriber->WaitForCount(2));
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    EXPECT_EQ(subscriber->Codes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(most.load(), 1);
}

TEST_F(ConcurrencyTest, UnsubscribeFromAnotherThreadWaitsForDeliveryInFlight)
{
    Gate entered;
    Gate release;
    std::atomic<bool> inside{false};
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    subscriber->onEvent = [&](const CommonEventData &) {
        inside = true;
        entered.Open();
        release.Wait();
        inside = false;
    };
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    for (int i = 0; i < 3; ++i) {
        Publish("e", i);
    }
    ASSERT_TRUE(entered.Wait());
    // Runs on its own thread because the call blocks until the delivery ends, and the test thread
    // must stay free to open release.
    auto unsubscribed = std::async(std::launch::async, [&] {
        bool ok = CommonEventManager::UnSubscribeCommonEvent(subscriber);
        // The delivery has ended by the time the call returns.
        return ok && !inside.load();
    });
    // Still waiting after 100 ms: the delivery is held at release, so a result that is ready by
    // now would mean the call did not wait.
    EXPECT_EQ(unsubscribed.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    release.Open();
    EXPECT_TRUE(unsubscribed.get());
    Publish("e", 3);
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    // Codes 1 and 2 were published before the unsubscribe but had not started, so they are
    // dropped.
    EXPECT_EQ(subscriber->Codes(), std::vector<int>{0});
}

TEST_F(ConcurrencyTest, TwoDeliveriesUnsubscribingEachOtherDoNotDeadlock)
{
    // Keeps either handler from unsubscribing until both are running, so each call targets a
    // subscription whose own delivery is in progress.
    Gate bothInside;
    std::atomic<int> inside{0};
    std::shared_ptr<RecordingSubscriber> a = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    std::shared_ptr<RecordingSubscriber> b = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    auto crossing = [&](std::shared_ptr<RecordingSubscriber> other) {
        // The other subscriber is captured by copy, since the parameter is gone once crossing
        // returns; the gate and the counter are locals of the test and are taken by reference.
        return [&, other](const CommonEventData &) {
            if (++inside == 2) {
                bothInside.Open();
            }
            bothInside.Wait();
            CommonEventManager::UnSubscribeCommonEvent(other);
        };
    };
    a->onEvent = crossing(b);
    b->onEvent = crossing(a);
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(a));
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(b));
    Publish("e", 1);
    ASSERT_TRUE(a->WaitForCount(1));
    ASSERT_TRUE(b->WaitForCount(1));
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    EXPECT_EQ(Service().SubscriberCount(), 0u);
    // Each handler holds a shared_ptr to the other subscriber. Clearing them breaks that cycle,
    // and it is done after WaitIdle so that no delivery is using them.
    a->onEvent = nullptr;
    b->onEvent = nullptr;
}

TEST_F(ConcurrencyTest, ResponsePublishedFromDeliveryIsTappedAfterItsRequest)
{
    auto responder = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"requ"});
    responder->onEvent = [](const CommonEventData &d) { Publish("resp", d.GetCode(), "1"); };
    auto driver = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"resp"});
    std::mutex mutex;
    std::vector<std::string> order;
    uint64_t tap = Service().AddTap([&](const PublishedEvent &e) {
        // The tap is reached both from this thread, for requests, and from the responder's
        // delivery, for responses, so the list needs the lock.
        std::lock_guard<std::mutex> lock(mutex);
        order.push_back(e.data.GetWant().GetAction() + std::to_string(e.data.GetCode()));
    });
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(responder));
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(driver));
    for (int i = 0; i < 20; ++i) {
        Publish("requ", i);
    }
    ASSERT_TRUE(driver->WaitForCount(20));
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    Service().RemoveTap(tap);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(order.size(), 40u);
    for (int i = 0; i < 20; ++i) {
        auto request = std::find(order.begin(), order.end(), "requ" + std::to_string(i));
        auto response = std::find(order.begin(), order.end(), "resp" + std::to_string(i));
        // Whole strings are compared, so "requ1" does not match "requ10". A request that is not
        // found gives end(), which is not less than any position, so the check fails.
        EXPECT_LT(request, response) << i;
    }
    responder->onEvent = nullptr;
}

TEST_F(ConcurrencyTest, ResetWaitsForDeliveryInFlight)
{
    Gate entered;
    Gate release;
    std::atomic<bool> done{false};
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    subscriber->onEvent = [&](const CommonEventData &) {
        entered.Open();
        release.Wait();
        done = true;
    };
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    Publish("e");
    ASSERT_TRUE(entered.Wait());
    auto reset = std::async(std::launch::async, [&] {
        Service().Reset();
        // Read only after Reset has returned, so true means that the handler had finished by then.
        return done.load();
    });
    release.Open();
    EXPECT_TRUE(reset.get());
    EXPECT_FALSE(Service().IsSubscribed(subscriber));
}

TEST_F(ConcurrencyTest, SubscribeAndUnsubscribeRacingWithPublishers)
{
    std::atomic<bool> stop{false};
    std::thread publisher([&] {
        int i = 0;
        while (!stop) {
            Publish("race", i++);
        }
    });
    for (int round = 0; round < 50; ++round) {
        auto s = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"race"});
        ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(s));
        ASSERT_TRUE(CommonEventManager::UnSubscribeCommonEvent(s));
        auto codes = s->Codes();
        // How many events arrive depends on timing, and none is fine, since an empty list counts
        // as sorted. The publisher's codes only rise, so a descent would mean a reordered
        // delivery.
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    }
    stop = true;
    // A std::thread destroyed while still joinable ends the process, so it is stopped and joined
    // here.
    publisher.join();
}

}  // namespace
}  // namespace test
}  // namespace EventFwk
}  // namespace QOVA
