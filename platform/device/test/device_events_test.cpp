// The device's abilities and the common-event service together: each
// subscriber is delivered on its own thread, and an ability going away while
// events for it are queued or in flight.
#include <algorithm>
#include <mutex>

#include "common_event_manager.h"
#include "common_event_service.h"
#include "device_test_support.h"

namespace QOVA {
namespace Platform {
namespace {

using Strings = std::vector<std::string>;

// The fixture taps the event service and keeps the text of each "devicetest_report" event in
// arrival order. Tests start abilities, steer them with published commands, and judge the outcome
// by which reports came and in what order. The tap must be in place before the first ability
// starts, or its early reports would be lost.
class DeviceEventsTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        tap_ = EventFwk::CommonEventService::GetInstance().AddTap([this](const EventFwk::PublishedEvent &event) {
            if (event.data.GetWant().GetAction() == "devicetest_report") {
                // The tap can run on a thread other than the test's, so reports_ is only touched
                // under mutex_.
                std::lock_guard<std::mutex> lock(mutex_);
                reports_.push_back(event.data.GetData());
            }
        });
    }

    void TearDown() override
    {
        // The tap's lambda holds this, so it must be gone before the fixture's members are
        // destroyed.
        EventFwk::CommonEventService::GetInstance().RemoveTap(tap_);
    }

    static void Publish(const std::string &event, const std::string &data)
    {
        AAFwk::Want want;
        want.SetAction(event);
        EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, 0, data));
    }

    // Returns a copy, so callers search it without holding the lock while further reports arrive.
    Strings Published()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return reports_;
    }

    bool Has(const std::string &report)
    {
        auto all = Published();
        return std::find(all.begin(), all.end(), report) != all.end();
    }

    // A report that came earlier also counts: waiting twice for the same text does not wait for a
    // second one.
    bool WaitReport(const std::string &report)
    {
        return WaitFor([&] { return Has(report); });
    }

    // An absent report gives the list's size. EXPECT_LT(IndexOf(a), IndexOf(b)) therefore also
    // passes when a came and b did not, so b's presence has to be established separately.
    size_t IndexOf(const std::string &report)
    {
        auto all = Published();
        return std::find(all.begin(), all.end(), report) - all.begin();
    }

    std::mutex mutex_;
    Strings reports_;
    uint64_t tap_ = 0;
};

TEST_F(DeviceEventsTest, ReportsTravelAsCommonEvents)
{
    Start(PAGE_BUNDLE, "PageA");
    ASSERT_TRUE(WaitReport("page:PageA:OnActive"));
    EXPECT_LT(IndexOf("page:PageA:OnStart"), IndexOf("page:PageA:OnActive"));
    Publish("devicetest_request_PageA", "ping");
    EXPECT_TRUE(WaitReport("page:PageA:pong"));
}

TEST_F(DeviceEventsTest, ASubscriberThatSleepsHoldsBackNoOneElse)
{
    Start(PAGE_BUNDLE, "PageA");
    Start(PAGE_BUNDLE, "PageB");
    // PageA now stays inside this delivery until another ability handles "release".
    Publish("devicetest_request_PageA", "hold");
    ASSERT_TRUE(WaitReport("page:PageA:holding"));
    Publish("devicetest_broadcast", "ping");
    ASSERT_TRUE(WaitReport("page:PageB:pong"));
    // The broadcast reached PageA too, but waits behind the held delivery.
    EXPECT_FALSE(Has("page:PageA:pong"));
    // The release goes to PageB because PageA's own deliveries are blocked; sent to PageA it would
    // queue behind the hold it should end.
    Publish("devicetest_request_PageB", "release");
    ASSERT_TRUE(WaitReport("page:PageA:pong"));
    // PageA takes its own events in publish order once it wakes.
    EXPECT_LT(IndexOf("page:PageB:pong"), IndexOf("page:PageA:held"));
    EXPECT_LT(IndexOf("page:PageA:held"), IndexOf("page:PageA:pong"));
}

TEST_F(DeviceEventsTest, UnsubscribingDuringADeliveryEndsTheDeliveries)
{
    Start(PAGE_BUNDLE, "PageA");
    Start(PAGE_BUNDLE, "PageB");
    Publish("devicetest_request_PageA", "unsubscribe");
    ASSERT_TRUE(WaitReport("page:PageA:unsubscribed"));
    Publish("devicetest_broadcast", "ping");
    // PageB's answer comes; PageA's never does.
    ASSERT_TRUE(WaitReport("page:PageB:pong"));
    // PageB's pong says nothing about PageA's deliveries; only once the service is idle does a
    // missing pong prove that none was made.
    ASSERT_TRUE(EventFwk::CommonEventService::GetInstance().WaitIdle(DEADLINE));
    EXPECT_FALSE(Has("page:PageA:pong"));
    // Its own unsubscribe in OnStop then has no effect.
    ASSERT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageA"), ERR_OK);
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_EQ(Steps().back(), "PageA:Destroyed");
}

TEST_F(DeviceEventsTest, AnAbilityDestroyedWhileAnEventForItIsQueued)
{
    Start(PAGE_BUNDLE, "LifecycleService");
    Start(PAGE_BUNDLE, "PageA");
    Publish("devicetest_request_PageA", "hold");
    ASSERT_TRUE(WaitReport("page:PageA:holding"));
    Publish("devicetest_request_PageA", "ping");  // queued behind the held delivery
    auto &service = EventFwk::CommonEventService::GetInstance();
    // Counted while PageA is still subscribed, so its unsubscribe shows as exactly one less.
    const size_t subscribed = service.SubscriberCount();
    ASSERT_EQ(device_.TerminateAbility(PAGE_BUNDLE, "PageA"), ERR_OK);
    // OnStop unsubscribes: the subscription ends at once, dropping the queued
    // event, and the call waits for the delivery in flight.
    ASSERT_TRUE(WaitFor([&] { return service.SubscriberCount() == subscribed - 1; }));
    // The subscription is gone but the held delivery is not over, so OnStop is still waiting and
    // the release of the ability cannot have happened.
    EXPECT_NE(Steps().back(), "PageA:Destroyed");
    // LifecycleService was started for this: PageA can no longer take a command itself.
    Publish("devicetest_request_LifecycleService", "release");
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    ASSERT_TRUE(EventFwk::CommonEventService::GetInstance().WaitIdle(DEADLINE));
    auto steps = Steps();
    EXPECT_EQ(steps.back(), "PageA:Destroyed");
    EXPECT_TRUE(Has("page:PageA:held"));
    EXPECT_FALSE(Has("page:PageA:pong")) << "the queued event was dropped with the subscription";
    // OnStop reports only after its unsubscribe returned, hence after the held delivery ended.
    EXPECT_LT(IndexOf("page:PageA:held"), IndexOf("page:PageA:OnStop"));
}

TEST_F(DeviceEventsTest, ACommandEventCanTerminateTheAbility)
{
    Start(PAGE_BUNDLE, "PageA");
    Publish("devicetest_request_PageA", "terminate");
    ASSERT_TRUE(WaitReport("page:PageA:OnStop"));
    ASSERT_TRUE(device_.WaitIdle(DEADLINE));
    EXPECT_EQ(Steps().back(), "PageA:Destroyed");
    bool recorded = false;
    // The journal is searched as a whole, since the ability's own request has no fixed position
    // among the other entries.
    for (const auto &entry : device_.GetJournal()) {
        recorded = recorded || (entry.request == "TerminateAbility" && entry.abilityName == "PageA");
    }
    EXPECT_TRUE(recorded);
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
