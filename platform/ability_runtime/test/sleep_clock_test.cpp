// The sleep clock's modes: what each records, holds and lets go.
#include <chrono>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "event_runner.h"
#include "sleep_clock.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

constexpr std::chrono::seconds DEADLINE(30);
using std::chrono::milliseconds;

// The clock's state belongs to the whole process, so each test starts with REAL mode and an empty
// list, whatever ran before.
class SleepClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SleepClock::SetMode(SleepClock::Mode::REAL);
        SleepClock::ClearTaken();
    }
    void TearDown() override
    {
        // If a failed assertion leaves the test in GATED mode, this change also lets go the sleeps
        // that are still held.
        SleepClock::SetMode(SleepClock::Mode::REAL);
    }

    // Sleeps `length` on a runner of that name; the future is ready once
    // the sleep returned.
    std::future<void> SleepOn(const std::shared_ptr<EventRunner> &runner, std::chrono::nanoseconds length)
    {
        auto done = std::make_shared<std::promise<void>>();
        auto future = done->get_future();
        // The promise is shared with the task and set after SleepFor, so a ready future means that
        // the sleep has returned and is no longer counted as in progress.
        runner->PostTask([length, done] {
            SleepClock::SleepFor(length);
            done->set_value();
        });
        return future;
    }
};

TEST_F(SleepClockTest, InstantRecordsTheThreadAndTheLengthAndReturnsAtOnce)
{
    SleepClock::SetMode(SleepClock::Mode::INSTANT);
    auto runner = EventRunner::Create("bundle:main");
    // 1000 seconds is far beyond the deadline of 30, so the future can be ready in time only if
    // nothing really slept.
    auto slept = SleepOn(runner, std::chrono::seconds(1000));
    ASSERT_EQ(slept.wait_for(DEADLINE), std::future_status::ready);
    // Called on the test's own thread, which has no runner; its record has an empty name but still
    // the thread's id.
    SleepClock::SleepFor(milliseconds(500));
    auto taken = SleepClock::Taken();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].thread, "bundle:main");
    EXPECT_EQ(taken[0].length, std::chrono::seconds(1000));
    EXPECT_EQ(taken[1].thread, "") << "no runner";
    EXPECT_EQ(taken[1].threadId, std::this_thread::get_id());
    EXPECT_EQ(taken[1].length, milliseconds(500));
    SleepClock::ClearTaken();
    EXPECT_TRUE(SleepClock::Taken().empty());
}

TEST_F(SleepClockTest, GatedHoldsEverySleepUntilReleasedOrTheModeChanges)
{
    SleepClock::SetMode(SleepClock::Mode::GATED);
    auto a = EventRunner::Create("a");
    auto b = EventRunner::Create("b");
    auto first = SleepOn(a, std::chrono::seconds(1000));
    auto second = SleepOn(b, std::chrono::seconds(1000));
    // Waits until both sleeps are counted. Releasing earlier could miss a sleep that had not yet
    // started, which would then stay held.
    ASSERT_TRUE(SleepClock::WaitForSleepers(2, DEADLINE));
    // A wait of zero only asks whether the sleep has returned.
    EXPECT_EQ(first.wait_for(milliseconds(0)), std::future_status::timeout);
    // One release ends both sleeps, since both started in a generation that is now over.
    SleepClock::Release();
    ASSERT_EQ(first.wait_for(DEADLINE), std::future_status::ready);
    ASSERT_EQ(second.wait_for(DEADLINE), std::future_status::ready);
    // A sleep after the release is held again; a mode change lets it go.
    auto third = SleepOn(a, milliseconds(1));
    ASSERT_TRUE(SleepClock::WaitForSleepers(1, DEADLINE));
    SleepClock::SetMode(SleepClock::Mode::INSTANT);
    ASSERT_EQ(third.wait_for(DEADLINE), std::future_status::ready);
    // No sleep is left in progress: the third future is ready only after its sleep was counted
    // down.
    EXPECT_FALSE(SleepClock::WaitForSleepers(1, milliseconds(0)));
    // The list keeps sleeps that have ended, and changing the mode does not clear it: two sleeps
    // before the release and one after it.
    EXPECT_EQ(SleepClock::Taken().size(), 3u);
}

TEST_F(SleepClockTest, RealSleepsForTheLength)
{
    const auto begin = std::chrono::steady_clock::now();
    SleepClock::SleepFor(milliseconds(20));
    // Only a lower bound is checked, because a real sleep may take longer than asked.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, milliseconds(20));
    ASSERT_EQ(SleepClock::Taken().size(), 1u);
}

TEST_F(SleepClockTest, ObserversHearEverySleepOnTheSleepingThreadFirst)
{
    SleepClock::SetMode(SleepClock::Mode::GATED);
    std::promise<std::string> heard;
    auto future = heard.get_future();
    uint64_t id = SleepClock::AddObserver([&heard](const SleepClock::Sleep &sleep) {
        // A second call would set the promise twice and throw, so the observer has to be removed
        // before the last sleep of this test.
        heard.set_value(sleep.thread + " " + std::to_string(sleep.length.count()));
    });
    auto runner = EventRunner::Create("r");
    auto slept = SleepOn(runner, std::chrono::nanoseconds(7));
    // Heard before the sleep returns.
    ASSERT_EQ(future.wait_for(DEADLINE), std::future_status::ready);
    // The length is counted in nanoseconds, so a sleep of 7 on runner "r" reads "r 7".
    EXPECT_EQ(future.get(), "r 7");
    SleepClock::RemoveObserver(id);
    // May come before the sleep has begun to wait. It is not lost, because the sleep noted its
    // generation before it called the observer.
    SleepClock::Release();
    ASSERT_EQ(slept.wait_for(DEADLINE), std::future_status::ready);
    SleepClock::SetMode(SleepClock::Mode::INSTANT);
    // Proves the removal: this sleep would reach the observer again if it were still registered.
    SleepClock::SleepFor(milliseconds(1));
    EXPECT_EQ(SleepClock::AddObserver(nullptr), 0u);
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
