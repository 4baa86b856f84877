// Matching, what a delivery carries, and the subscription rules, one event at a time.
#include <gtest/gtest.h>

#include <climits>

#include "recording_subscriber.h"

namespace QOVA {
namespace EventFwk {
namespace test {
namespace {

// Checks event names, the contents of an event and the results of subscribing and unsubscribing,
// with events published from the test thread alone. The first two tests use the value types
// directly, and the others go through the service with a fixture that resets it. They publish,
// wait, and then compare what subscribers recorded or what a tap saw. WaitIdle is used where an
// event must be shown not to arrive, which a wait for a count could not prove.
TEST(MatchingSkillsTest, KeepsEachNameOnceInAddingOrder)
{
    MatchingSkills skills;
    skills.AddEvent("b");
    skills.AddEvent("a");
    // Adding "b" again neither counts twice nor moves it, so it stays at index 0 ahead of "a".
    skills.AddEvent("b");
    EXPECT_EQ(skills.CountEvent(), 2u);
    EXPECT_EQ(skills.GetEvent(0), "b");
    EXPECT_EQ(skills.GetEvent(1), "a");
    // An index past the end gives an empty string rather than an error.
    EXPECT_EQ(skills.GetEvent(2), "");
    EXPECT_TRUE(skills.HasEvent("a"));
    // Names match exactly: another case, a trailing space or an empty name is no match.
    EXPECT_FALSE(skills.MatchEvent("A"));
    EXPECT_FALSE(skills.MatchEvent("b "));
    EXPECT_FALSE(skills.MatchEvent(""));
    skills.RemoveEvent("b");
    EXPECT_EQ(skills.GetEvents(), std::vector<std::string>{"a"});
}

TEST(CommonEventDataTest, SettersAndConstructorsAgree)
{
    AAFwk::Want want;
    want.SetAction("act");
    CommonEventData set;
    set.SetWant(want);
    set.SetCode(-7);
    set.SetData("x_1_2");
    CommonEventData made(want, -7, "x_1_2");
    for (const auto *d : {&set, &made}) {
        EXPECT_EQ(d->GetWant().GetAction(), "act");
        EXPECT_EQ(d->GetCode(), -7);
        EXPECT_EQ(d->GetData(), "x_1_2");
    }
    // An event built without arguments has code 0 and empty data.
    CommonEventData plain;
    EXPECT_EQ(plain.GetCode(), 0);
    EXPECT_EQ(plain.GetData(), "");
    EXPECT_EQ(CommonEventSubscribeInfo().GetPriority(), 0);
}

using DeliveryTest = ServiceTest;

TEST_F(DeliveryTest, CarriesActionCodeAndDataUnchanged)
{
    struct Case {
        const char *name;
        int code;
        std::string data;
    };
    // The explicit length 3 keeps all of the data with the zero byte; built from the bare literal,
    // the string would stop at the zero and hold only "a".
    const Case cases[] = {
        {"plain command", 1, "Ability_0_0"},
        {"empty data", 0, ""},
        {"negative code", -1, "1"},
        {"extreme codes", INT_MIN, "0"},
        {"largest code", INT_MAX, "data with spaces; and = signs"},
        {"embedded zero byte", 5, std::string("a\0b", 3)},
        {"long data", 6, std::string(100000, 'x')},
    };
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"requ_event"});
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    for (const auto &c : cases) {
        EXPECT_TRUE(Publish("requ_event", c.code, c.data)) << c.name;
    }
    // There are seven cases, and each publish is expected to give exactly one event.
    ASSERT_TRUE(subscriber->WaitForCount(std::size(cases)));
    auto events = subscriber->Events();
    ASSERT_EQ(events.size(), std::size(cases));
    // One thread publishes to one subscriber, so event i must belong to case i; the size check
    // above keeps the index inside the table.
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(events[i].action, "requ_event");
        EXPECT_EQ(events[i].code, cases[i].code);
        EXPECT_EQ(events[i].data, cases[i].data);
    }
}

TEST_F(DeliveryTest, MatchesByWholeAction)
{
    auto both = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"x", "y"});
    auto onlyY = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"y"});
    // Subscribing with an empty list of names is allowed and matches nothing.
    auto none = std::make_shared<RecordingSubscriber>(std::vector<std::string>{});
    for (const auto &s : {both, onlyY, none}) {
        ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(s));
    }
    // Each action is sent as its own data too, so the recorded data shows which publishes got
    // through. "xy", "X" and "y " differ from the subscribed names by an added letter, by case and
    // by a trailing space. Publishing succeeds even when nobody matches.
    for (const char *action : {"x", "y", "z", "xy", "X", "y "}) {
        EXPECT_TRUE(Publish(action, 0, action)) << action;
    }
    // Waiting for two events would not show that the other four stay away, so the test waits until
    // the service is idle.
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    std::vector<std::string> got;
    for (const auto &e : both->Events()) {
        got.push_back(e.data);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"x", "y"}));
    ASSERT_EQ(onlyY->Events().size(), 1u);
    EXPECT_EQ(onlyY->Events()[0].action, "y");
    EXPECT_TRUE(none->Events().empty());
}

TEST_F(DeliveryTest, EventWithoutSubscriberIsPublishedToNoOne)
{
    std::vector<PublishedEvent> seen;
    std::mutex mutex;
    uint64_t tap = Service().AddTap([&](const PublishedEvent &e) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(e);
    });
    EXPECT_TRUE(Publish("nobody_listens", 3, "d"));
    // An event without an action is refused and does not reach the tap either.
    EXPECT_FALSE(Publish("", 3, "no action"));
    Service().RemoveTap(tap);
    EXPECT_TRUE(Publish("after_tap_removed"));
    std::lock_guard<std::mutex> lock(mutex);
    // Only the first of the three publishes is seen: the second was refused and the third came
    // after the tap was removed.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].data.GetWant().GetAction(), "nobody_listens");
    EXPECT_EQ(seen[0].data.GetCode(), 3);
    EXPECT_EQ(seen[0].receivers, 0u);
    // The tap reports the thread that called Publish, here the test's own.
    EXPECT_EQ(seen[0].publisher, std::this_thread::get_id());
}

TEST_F(DeliveryTest, TapSeesEveryEventInSequenceWithItsReceivers)
{
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"a"});
    auto second = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"a"});
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(second));
    std::vector<PublishedEvent> seen;
    std::mutex mutex;
    uint64_t tap = Service().AddTap([&](const PublishedEvent &e) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(e);
    });
    Publish("a", 1);
    Publish("b", 2);
    Service().RemoveTap(tap);
    std::lock_guard<std::mutex> lock(mutex);
    ASSERT_EQ(seen.size(), 2u);
    // "a" has two matching subscribers and "b" has none.
    EXPECT_EQ(seen[0].receivers, 2u);
    EXPECT_EQ(seen[1].receivers, 0u);
    // The sequence number advances by one for each of these events, though the second has no
    // receiver.
    EXPECT_EQ(seen[1].sequence, seen[0].sequence + 1);
    // Equal times are allowed, since two publishes can fall on the same clock reading.
    EXPECT_LE(seen[0].when, seen[1].when);
}

TEST_F(DeliveryTest, SubscribingTwiceDeliversOnce)
{
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    EXPECT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    // The second call reports success but leaves a single subscription, so each code below is
    // recorded once, not twice.
    EXPECT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    EXPECT_EQ(Service().SubscriberCount(), 1u);
    Publish("e", 1);
    Publish("e", 2);
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    EXPECT_EQ(subscriber->Codes(), (std::vector<int>{1, 2}));
}

TEST_F(DeliveryTest, UnsubscribeOfEmptyOrEndedSubscriptionHasNoEffect)
{
    auto kept = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    auto ended = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    auto never = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(kept));
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(ended));
    EXPECT_TRUE(CommonEventManager::UnSubscribeCommonEvent(ended));
    // The subscription has already ended, so there is nothing left to end and the result is false.
    // An empty pointer and a subscriber that never subscribed give the same result.
    EXPECT_FALSE(CommonEventManager::UnSubscribeCommonEvent(ended));
    EXPECT_FALSE(CommonEventManager::UnSubscribeCommonEvent(nullptr));
    EXPECT_FALSE(CommonEventManager::UnSubscribeCommonEvent(std::shared_ptr<CommonEventSubscriber>()));
    EXPECT_FALSE(CommonEventManager::UnSubscribeCommonEvent(never));
    EXPECT_FALSE(CommonEventManager::SubscribeCommonEvent(nullptr));
    Publish("e", 9);
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    // The failed calls above must not have disturbed the one subscription still in place.
    EXPECT_EQ(kept->Codes(), std::vector<int>{9});
    EXPECT_TRUE(ended->Events().empty());
    EXPECT_TRUE(never->Events().empty());
    EXPECT_TRUE(Service().IsSubscribed(kept));
    EXPECT_FALSE(Service().IsSubscribed(ended));
}

TEST_F(DeliveryTest, SubscribingAgainAfterUnsubscribeDeliversAgain)
{
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    Publish("e", 1);
    // Unsubscribing drops deliveries that have not started, so code 1 must be recorded first or it
    // could be lost.
    ASSERT_TRUE(subscriber->WaitForCount(1));
    ASSERT_TRUE(CommonEventManager::UnSubscribeCommonEvent(subscriber));
    // Published while there is no subscription; subscribing again later does not bring it back.
    Publish("e", 2);
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    Publish("e", 3);
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    EXPECT_EQ(subscriber->Codes(), (std::vector<int>{1, 3}));
}

TEST_F(DeliveryTest, ThrowingSubscriberKeepsReceiving)
{
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    // The throw leaves OnReceiveEvent before the event is stored, so code 1 is never recorded.
    // Code 2 in the result shows that delivery goes on after the exception.
    subscriber->onEvent = [](const CommonEventData &d) {
        if (d.GetCode() == 1) {
            throw std::invalid_argument("stoi");
        }
    };
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    Publish("e", 1);
    Publish("e", 2);
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    EXPECT_EQ(subscriber->Codes(), std::vector<int>{2});
}

TEST_F(DeliveryTest, ResetEndsEverySubscriptionAndReleasesSubscribers)
{
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    std::weak_ptr<RecordingSubscriber> watch = subscriber;
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    // The test keeps no pointer to this subscriber, yet its subscription stands, as the count of 2
    // shows.
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(
        std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"})));
    EXPECT_EQ(Service().SubscriberCount(), 2u);
    Service().Reset();
    EXPECT_EQ(Service().SubscriberCount(), 0u);
    Publish("e");
    ASSERT_TRUE(Service().WaitIdle(DEADLINE));
    EXPECT_TRUE(subscriber->Events().empty());
    // Gives up the test's own pointer. The weak pointer can then expire only if the service kept
    // no other after Reset.
    subscriber.reset();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace test
}  // namespace EventFwk
}  // namespace QOVA
