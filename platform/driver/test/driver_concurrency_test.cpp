// The driver against the device and its test bundles: start, wait for
// reports with a deadline, publish and receive.
#include <gtest/gtest.h>

#include "ability_errors.h"
#include "common_event_manager.h"
#include "no_new_threads.h"
#include "test_driver.h"

namespace QOVA {
namespace Platform {
namespace {

// Upper bound for each single wait, not for a whole test.
constexpr std::chrono::seconds DEADLINE{20};
const std::string ECHO_BUNDLE = "com.qova.drivertest.echo";
const std::string LIFECYCLE = "resp_driver_echo_lifecycle";

class DriverTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so each begins with its own driver. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override
    {
        std::string error;
        ASSERT_EQ(driver_.InstallBuilt("DriverTestEcho", TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    }

    // Returns once the page has reported OnActive. The page subscribes before it reports OnStart,
    // so requests can be published right afterwards.
    void StartEcho()
    {
        ASSERT_EQ(driver_.StartAbility(ECHO_BUNDLE, "EchoAbility"), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({LIFECYCLE, std::string("OnStart"), {}}, DEADLINE));
        ASSERT_TRUE(driver_.WaitForNext({LIFECYCLE, std::string("OnActive"), {}}, DEADLINE));
    }

    TestDriver driver_;
};

TEST_F(DriverTest, StartReportsLifecycleInOrder)
{
    StartEcho();
    // StartEcho has already waited past these two reports; WaitForEvent still finds them, which
    // allows their sequence numbers to be compared.
    auto start = driver_.WaitForEvent({LIFECYCLE, std::string("OnStart"), {}}, DEADLINE);
    auto active = driver_.WaitForEvent({LIFECYCLE, std::string("OnActive"), {}}, DEADLINE);
    ASSERT_TRUE(start && active);
    EXPECT_LT(start->sequence, active->sequence);
    EXPECT_TRUE(driver_.WaitForStep({ECHO_BUNDLE, "EchoAbility", "OnActive"}, DEADLINE));
    bool journaled = false;
    for (const auto &entry : driver_.Journal()) {
        // StartEcho names EchoAbility as the target, yet the entry looked for has an empty
        // abilityName: that field does not hold the target of the start.
        journaled = journaled || (entry.request == "StartAbility" && entry.abilityName.empty());
    }
    EXPECT_TRUE(journaled);
}

TEST_F(DriverTest, PublishedCommandsAreAnsweredInOrder)
{
    struct Row {
        int code;
        const char *data;
    };
    // Covers empty data, a zero and a negative code, and a repeat: the last row equals the first,
    // so its wait has to be met by a new answer and not by the one already taken.
    const Row rows[] = {{1, "Ability_0_0"}, {0, ""}, {-5, "with spaces"}, {1, "Ability_0_0"}};
    StartEcho();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.data);
        ASSERT_TRUE(driver_.Publish("requ_driver_echo", row.code, row.data));
        // Waiting for each answer before the next publish makes requests and answers alternate,
        // which the order check at the end builds on.
        auto answer = driver_.WaitForNext({"resp_driver_echo", std::string(row.data), row.code}, DEADLINE);
        ASSERT_TRUE(answer);
        EXPECT_GT(answer->sequence, 0u);
    }
    // Every answer follows its request.
    uint64_t lastRequest = 0;
    // lastRequest holds the sequence of the latest request seen so far. With a request at 5 and
    // its answer at 6, the check is 6 > 5. One receiver per request means that the page's
    // subscriber alone got it.
    for (const auto &e : driver_.Events()) {
        if (e.name == "requ_driver_echo") {
            EXPECT_EQ(e.receivers, 1u);
            lastRequest = e.sequence;
        } else if (e.name == "resp_driver_echo") {
            EXPECT_GT(e.sequence, lastRequest);
        }
    }
}

TEST_F(DriverTest, SilentRequestIsShownByTheLaterAnswer)
{
    StartEcho();
    // Nobody subscribes this one; the echo afterwards answers.
    ASSERT_TRUE(driver_.Publish("requ_nobody", 1, "x"));
    // Read straight after the publish, so it is the sequence of the unheard request.
    uint64_t silent = driver_.LastSequence();
    ASSERT_TRUE(driver_.Publish("requ_driver_echo", 2, "y"));
    auto answer = driver_.WaitForNext({"resp_driver_echo", std::string("y"), 2}, DEADLINE);
    ASSERT_TRUE(answer);
    // The answer to the later request marks the end of the stretch in which a reaction to "x"
    // could have shown up. The range has to leave out the event at `silent` itself, since that one
    // carries "x".
    for (const auto &e : driver_.EventsBetween(silent, answer->sequence)) {
        EXPECT_NE(e.data, "x") << e.name;
    }
    // Sequences start at 1 and the list at index 0, so sequence 3 is found at index 2.
    EXPECT_EQ(driver_.Events()[silent - 1].receivers, 0u);
}

TEST_F(DriverTest, WaitEndsAtItsDeadline)
{
    // The empty braces leave data and code open, so the name alone decides. Nothing publishes it,
    // and the short deadline keeps the expected failure quick.
    EXPECT_FALSE(driver_.WaitForNext({"resp_never", {}, {}}, std::chrono::milliseconds(50)));
    // The fixture installs the bundle but starts nothing, so there is no OnStart step to find.
    EXPECT_FALSE(driver_.WaitForStep({ECHO_BUNDLE, "EchoAbility", "OnStart"}, std::chrono::milliseconds(50)));
    // A wait that runs out must leave the cursor where it was, or later waits would skip events.
    EXPECT_EQ(driver_.Cursor(), 0u);
}

TEST_F(DriverTest, TerminateFromACommandStopsThePage)
{
    StartEcho();
    ASSERT_TRUE(driver_.Publish("requ_driver_echo_terminate", 0, ""));
    ASSERT_TRUE(driver_.WaitForNext({LIFECYCLE, std::string("OnStop"), {}}, DEADLINE));
    // The page publishes its OnStop report from inside the callback, so seeing the report does not
    // yet mean that the callback has returned.
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    // Unsubscribed in OnStop: a later request reaches no one.
    ASSERT_TRUE(driver_.Publish("requ_driver_echo", 3, "late"));
    // With no receiver there is no answer, so the request itself is still the last event.
    EXPECT_EQ(driver_.Events().back().receivers, 0u);
}

// A subscription that gets no delivery thread is journaled, under the bundle
// whose main thread asked or under the driver; the page goes on without it.
TEST_F(DriverTest, SubscriptionWithoutDeliveryThreadIsJournaled)
{
    StartEcho();  // the process and its main thread exist from now on
    ASSERT_EQ(driver_.TerminateAbility(ECHO_BUNDLE, "EchoAbility"), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({LIFECYCLE, std::string("OnStop"), {}}, DEADLINE));
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    {
        Testing::NoNewThreads noThreads;
        // Passes although the page's subscription fails, because OnStart ignores that result and
        // reports anyway.
        StartEcho();
        struct Deaf : EventFwk::CommonEventSubscriber {
            void OnReceiveEvent(const EventFwk::CommonEventData &) override {}
        };
        // Called from the test's own thread, not from a bundle's main thread, hence the empty
        // bundle name expected below. Deaf sets no events and no priority, which gives "events=
        // priority=0".
        EXPECT_FALSE(EventFwk::CommonEventManager::SubscribeCommonEvent(std::make_shared<Deaf>()));
    }
    std::vector<JournalEntry> failures;
    for (const auto &entry : driver_.Journal()) {
        if (entry.request == "SubscribeCommonEvent") {
            failures.push_back(entry);
        }
    }
    // The first StartEcho subscribed successfully and left no entry, so the two failures inside
    // the block are all there is. ASSERT, because the lines below index into the vector.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].bundleName, ECHO_BUNDLE);
    // The events stand in the order in which the page's OnStart added them.
    EXPECT_EQ(failures[0].arguments, "events=requ_driver_echo,requ_driver_echo_terminate priority=1");
    EXPECT_EQ(failures[0].result, AppExecFwk::ERR_REFUSED);
    EXPECT_EQ(failures[1].bundleName, "");
    EXPECT_EQ(failures[1].arguments, "events= priority=0");
    // The first page unsubscribed in OnStop and the second never got its subscription, so nobody
    // receives this.
    ASSERT_TRUE(driver_.Publish("requ_driver_echo", 1, "unheard"));
    EXPECT_EQ(driver_.Events().back().receivers, 0u);
}

TEST_F(DriverTest, UnknownBundlesAndAbilitiesAreRefusedWithAReason)
{
    std::string error;
    EXPECT_NE(driver_.InstallBuilt("NoSuchBundle", TEST_BUNDLE_DIR, &error), ERR_OK);
    EXPECT_NE(error.find("NoSuchBundle"), std::string::npos) << error;
    EXPECT_NE(error.find(ECHO_BUNDLE), std::string::npos) << error;
    // Two separate refusals: an unknown ability in an installed bundle, then a known ability name
    // in an unknown bundle.
    EXPECT_NE(driver_.StartAbility(ECHO_BUNDLE, "NoSuchAbility"), ERR_OK);
    EXPECT_NE(driver_.StartAbility("com.qova.nosuch", "EchoAbility"), ERR_OK);
}

TEST(DriverDeviceTestPage, StartsThePageOfTheDeviceTestBundle)
{
    TestDriver driver;
    std::string error;
    ASSERT_EQ(driver.InstallBuilt("DeviceTestPage", TEST_BUNDLE_DIR, &error), ERR_OK) << error;
    ASSERT_EQ(driver.StartAbility("com.qova.devicetest.page", "PageA"), ERR_OK);
    auto active = driver.WaitForStep({"com.qova.devicetest.page", "PageA", "OnActive"}, DEADLINE);
    ASSERT_TRUE(active);
    // Asked for after OnActive although it happened earlier: WaitForStep also finds steps that are
    // already past.
    auto start = driver.WaitForStep({"com.qova.devicetest.page", "PageA", "OnStart"}, DEADLINE);
    ASSERT_TRUE(start);
    EXPECT_LT(start->sequence, active->sequence);
}

// The back key and a configuration update, as the driver sends them.
TEST_F(DriverTest, TheBackKeyAndAConfigurationUpdateReachThePageInFront)
{
    EXPECT_EQ(driver_.PressBack(), AppExecFwk::ERR_NOT_RUNNING);  // the home screen is in front
    StartEcho();
    ASSERT_EQ(driver_.UpdateConfiguration({{"qova.system.language", "de"}}), ERR_OK);
    // The update has to arrive before back is pressed, because the press ends the page.
    auto updated = driver_.WaitForStep({ECHO_BUNDLE, "EchoAbility", "OnConfigurationUpdated"}, DEADLINE);
    ASSERT_TRUE(updated);
    ASSERT_EQ(driver_.PressBack(), ERR_OK);
    auto pressed = driver_.WaitForStep({ECHO_BUNDLE, "EchoAbility", "OnBackPressed"}, DEADLINE);
    // The test asks for no termination itself; the back press alone leads to OnStop.
    auto stopped = driver_.WaitForStep({ECHO_BUNDLE, "EchoAbility", "OnStop"}, DEADLINE);
    ASSERT_TRUE(pressed && stopped);
    EXPECT_LT(updated->sequence, pressed->sequence);
    EXPECT_LT(pressed->sequence, stopped->sequence);
    std::vector<std::string> requests;
    for (const auto &entry : driver_.Journal()) {
        if (entry.request != "StartAbility") {
            // Joined as request, arguments, abilityName. An empty part leaves its space behind, so
            // the refused first press, with neither, reads "BackPressed" and two spaces.
            requests.push_back(entry.request + " " + entry.arguments + " " + entry.abilityName);
        }
    }
    // The refused press is journaled too, without a target. The last entry carries EchoAbility as
    // abilityName and no arguments: the termination was asked for by the page, not by the driver.
    EXPECT_EQ(requests, (std::vector<std::string>{"BackPressed  ", "UpdateConfiguration qova.system.language=de ",
        "BackPressed com.qova.drivertest.echo/EchoAbility ", "TerminateAbility  EchoAbility"}));
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
