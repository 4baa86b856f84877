// Process exit with subscriptions left: idle delivery threads are joined, one
// stuck in a delivery is left behind, and exit neither hangs nor crashes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "recording_subscriber.h"

namespace QOVA {
namespace EventFwk {
namespace test {
namespace {

void ExitWithSubscriptionsLeft(bool stuck)
{
    // Never destroyed: a stuck delivery waits on it through exit.
    static Gate *never = new Gate;
    static Gate *entered = new Gate;
    auto idle = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"other"});
    auto blocked = std::make_shared<RecordingSubscriber>(std::vector<std::string>{"e"});
    blocked->onEvent = [](const CommonEventData &) {
        entered->Open();
        while (!never->IsOpen()) {
            never->Wait();
        }
    };
    CommonEventManager::SubscribeCommonEvent(idle);
    CommonEventManager::SubscribeCommonEvent(blocked);
    if (stuck) {
        Publish("e");
        entered->Wait();
    }
    std::exit(0);
}

TEST(CommonEventExitTest, ExitWithIdleSubscriptionsEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithSubscriptionsLeft(false), ::testing::ExitedWithCode(0), "");
}

TEST(CommonEventExitTest, ExitWithADeliveryStuckEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithSubscriptionsLeft(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace test
}  // namespace EventFwk
}  // namespace QOVA
