// The service when resources run out: a subscription that gets no delivery
// thread, and a subscriber whose exception cannot even be logged.
#include <gtest/gtest.h>

#include <new>

#include "log_capture.h"
#include "no_new_threads.h"
#include "recording_subscriber.h"

namespace QOVA {
namespace EventFwk {
namespace test {
namespace {

using PressureTest = ServiceTest;

TEST_F(PressureTest, SubscriptionWithoutDeliveryThreadFailsVisibly)
{
    std::vector<SubscribeFailure> failures;
    uint64_t tap = Service().AddSubscribeFailureTap([&failures](const SubscribeFailure &f) { failures.push_back(f); });
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"pressure_a", "pressure_b"}, 3);
    PeloraDFX::LogCapture log;
    {
        Testing::NoNewThreads noThreads;
        EXPECT_FALSE(CommonEventManager::SubscribeCommonEvent(subscriber));
    }
    EXPECT_TRUE(log.HasPart("subscribe failed: no delivery thread"));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].events, (std::vector<std::string>{"pressure_a", "pressure_b"}));
    EXPECT_EQ(failures[0].priority, 3);
    EXPECT_FALSE(Service().IsSubscribed(subscriber));
    EXPECT_EQ(Service().SubscriberCount(), 0u);

    // With threads again, the same subscriber subscribes and receives.
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    ASSERT_TRUE(Publish("pressure_b", 4));
    ASSERT_TRUE(subscriber->WaitForCount(1));
    EXPECT_EQ(subscriber->Codes(), std::vector<int>{4});
    Service().RemoveTap(tap);
    {
        Testing::NoNewThreads noThreads;
        EXPECT_FALSE(CommonEventManager::SubscribeCommonEvent(
            std::make_shared<RecordingSubscriber>(std::vector<std::string>{"pressure_a"})));
    }
    EXPECT_EQ(failures.size(), 1u);
}

// OnReceiveEvent runs out of memory, and so does the log line that reports it:
// the delivery thread swallows the second failure and goes on.
TEST_F(PressureTest, ThrowingSubscriberWhoseErrorLineFailsKeepsReceiving)
{
    PeloraDFX::LogListener failingLog([](const PeloraDFX::LogLine &line) {
        if (line.tag == "CommonEventService" && line.text.find("threw") != std::string::npos) {
            throw std::bad_alloc();
        }
    });
    auto subscriber = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"pressure_a"});
    subscriber->onEvent = [](const CommonEventData &data) {
        if (data.GetCode() == 1) {
            throw std::bad_alloc();
        }
    };
    ASSERT_TRUE(CommonEventManager::SubscribeCommonEvent(subscriber));
    ASSERT_TRUE(Publish("pressure_a", 1));
    ASSERT_TRUE(Publish("pressure_a", 2));
    ASSERT_TRUE(subscriber->WaitForCount(1));
    EXPECT_EQ(subscriber->Codes(), std::vector<int>{2});
}

}  // namespace
}  // namespace test
}  // namespace EventFwk
}  // namespace QOVA
