/*
 * Exercises a timer that runs callbacks on a loop of its own, from registration to shutdown. Setup
 * starts the loop, Register returns an id and Unregister takes it back. Callbacks run on another
 * thread than the test, so what they share is atomic or guarded by a mutex, and expected events
 * are awaited by polling, while fixed sleeps mostly give unwanted events time to show up. Effects
 * that the interface does not reveal are read from the count of open descriptors and from captured
 * log lines. Tests that need their own poll time-out, setup or shutdown build a timer themselves
 * instead of using the fixture.
 */
#include "utility/timer.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "log_capture.h"
#include "wait_for.h"

using QOVA::PeloraDFX::LogCapture;
using QOVA::Testing::WaitFor;
using QOVA::Utils::Timer;
using QOVA::Utils::TIMER_ERR_INVALID_VALUE;

namespace {

using namespace std::chrono_literals;

// Timers in these tests live on the heap: their std::mutex has no destructor
// that ThreadSanitizer sees, so a later mutex at the same stack address would
// look like the same lock.

int OpenDescriptors()
{
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir) != nullptr) {
        // The count includes the entries "." and ".." and the descriptor opendir itself holds. The
        // surplus is the same in each call, so only differences between two counts mean anything.
        count++;
    }
    closedir(dir);
    return count;
}

// A timer whose loop runs for the test; polls time out after 10 ms.
class RunningTimer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(timer_.Setup(), 0u); }
    void TearDown() override { timer_.Shutdown(); }

    Timer timer_{"test_timer_loop", 10};
};

TEST_F(RunningTimer, OneShotTimerFiresOnceAndIsForgotten)
{
    std::atomic<int> fired{0};
    uint32_t id = timer_.Register([&] { fired++; }, 20, true);
    ASSERT_NE(id, TIMER_ERR_INVALID_VALUE);
    ASSERT_TRUE(WaitFor([&] { return fired == 1; }));
    // More than seven intervals of 20 ms, enough for a wrongly repeated run to show.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(fired, 1);
    LogCapture capture;
    // The increment can be seen before the loop has dropped the timer, so Unregister is repeated
    // until the log reports the id as unknown.
    ASSERT_TRUE(WaitFor([&] {
        timer_.Unregister(id);
        return capture.Has("timer " + std::to_string(id) + " does not exist");
    }));
}

TEST_F(RunningTimer, RepeatingTimerFiresUntilUnregistered)
{
    std::atomic<int> fired{0};
    uint32_t id = timer_.Register([&] { fired++; }, 5);
    ASSERT_TRUE(WaitFor([&] { return fired >= 5; }));
    timer_.Unregister(id);
    // Read only after Unregister has returned, when no run of the callback can be under way any
    // more. The 100 ms that follow cover twenty intervals.
    int afterUnregister = fired;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(fired, afterUnregister);
}

TEST_F(RunningTimer, RepeatingTimersOfOneIntervalShareADescriptor)
{
    std::mutex mutex;
    std::vector<char> order;
    auto record = [&](char name) {
        // The name is copied because the returned callback outlives this call, while the mutex and
        // the list are shared by reference.
        return [&, name] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(name);
        };
    };
    // Counted after SetUp, so descriptors the running timer already holds belong to the baseline.
    int before = OpenDescriptors();
    uint32_t first = timer_.Register(record('a'), 10);
    uint32_t second = timer_.Register(record('b'), 10);
    EXPECT_EQ(OpenDescriptors(), before + 1);
    uint32_t third = timer_.Register(record('c'), 20);
    EXPECT_EQ(OpenDescriptors(), before + 2);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);

    // Expiries before b was registered ran a alone: count only those after
    // one that ran b.
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return std::count(order.begin(), order.end(), 'b') > 0;
    }));
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Searching backwards finds the last b, and base() points just past it. From a b a b a
        // only the final a is left, so the list now starts with a new expiry.
        order.erase(order.begin(), std::find(order.rbegin(), order.rend(), 'b').base());
    }
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return order.size() >= 12;
    }));
    // Called without holding the mutex: Unregister waits for a callback in flight, and that
    // callback may be waiting for this same mutex.
    timer_.Unregister(third);
    {
        // Both 10 ms callbacks run at every expiry, in registration order.
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<char> shared;
        for (char name : order) {
            if (name != 'c') {
                shared.push_back(name);
            }
        }
        // Compares whole pairs only. An a at the end whose b has not been recorded yet is left out
        // by the bound i + 1.
        for (size_t i = 0; i + 1 < shared.size(); i += 2) {
            EXPECT_EQ(shared[i], 'a');
            EXPECT_EQ(shared[i + 1], 'b');
        }
        order.clear();
    }

    // Unregistering one leaves the other on the same descriptor.
    timer_.Unregister(first);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Discards what a recorded before its Unregister returned, so that a single a found later
        // is an error.
        order.clear();
    }
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return std::count(order.begin(), order.end(), 'b') >= 6;
    }));
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(std::count(order.begin(), order.end(), 'a'), 0);
    }
    // The last one of the interval cancels the descriptor.
    timer_.Unregister(second);
    // Polled, since the descriptor may be closed a little after Unregister returns.
    EXPECT_TRUE(WaitFor([&] { return OpenDescriptors() == before; }));
}

TEST_F(RunningTimer, OneShotTimersHaveADescriptorEach)
{
    std::atomic<int> fired{0};
    int before = OpenDescriptors();
    // An interval of 50 ms leaves time to count the descriptors before the first expiry gives one
    // back.
    timer_.Register([&] { fired++; }, 50, true);
    timer_.Register([&] { fired++; }, 50, true);
    EXPECT_EQ(OpenDescriptors(), before + 2);
    ASSERT_TRUE(WaitFor([&] { return fired == 2; }));
    EXPECT_TRUE(WaitFor([&] { return OpenDescriptors() == before; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(fired, 2);
}

TEST_F(RunningTimer, ManyTimersAtOnce)
{
    constexpr int kTimers = 300;
    // Atomics cannot be moved when a vector grows. Held by pointer, they also keep the address
    // that the callbacks capture.
    std::vector<std::unique_ptr<std::atomic<int>>> fired;
    for (int i = 0; i < kTimers; ++i) {
        fired.push_back(std::make_unique<std::atomic<int>>(0));
    }
    std::vector<uint32_t> repeating;
    for (int i = 0; i < kTimers; ++i) {
        std::atomic<int>* count = fired[i].get();
        // Intervals run from 1 to 37 ms and then start over: i = 36 gives 37, i = 37 gives 1.
        // Several repeating timers therefore share an interval.
        uint32_t interval = 1 + i % 37;
        if (i % 2 == 0) {
            ASSERT_NE(timer_.Register([count] { (*count)++; }, interval, true), TIMER_ERR_INVALID_VALUE);
        } else {
            repeating.push_back(timer_.Register([count] { (*count)++; }, interval));
        }
    }
    ASSERT_TRUE(WaitFor([&] {
        for (int i = 0; i < kTimers; ++i) {
            // Even indexes are one-shot timers and need exactly one run; odd ones repeat and need
            // at least three.
            if ((i % 2 == 0 && *fired[i] != 1) || (i % 2 == 1 && *fired[i] < 3)) {
                return false;
            }
        }
        return true;
    }));
    for (uint32_t id : repeating) {
        timer_.Unregister(id);
    }
    std::this_thread::sleep_for(100ms);
    for (int i = 0; i < kTimers; i += 2) {
        EXPECT_EQ(*fired[i], 1) << "one-shot timer " << i;
    }
}

TEST_F(RunningTimer, CallbackUnregistersItself)
{
    std::atomic<int> fired{0};
    std::atomic<uint32_t> self{0};
    std::atomic<bool> registered{false};
    self = timer_.Register(
        [&] {
            // The first expiry may come before Register's result has been stored in self. Without
            // this wait the callback could unregister id 0.
            while (!registered) {
                std::this_thread::yield();
            }
            // Has to return although this callback is still running: waiting for the callback in
            // flight would here mean waiting for itself.
            timer_.Unregister(self);
            fired++;
        },
        5);
    registered = true;
    ASSERT_TRUE(WaitFor([&] { return fired == 1; }));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(fired, 1);
}

// Timers a, b and c share one descriptor and run in that order. While a's
// callback runs, b is unregistered: b must not run in that expiry or later,
// and c (run after b) shows the expiry is over.
TEST_F(RunningTimer, UnregisteredTimerDoesNotRunOnceUnregisterReturns)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::mutex mutex;
        std::condition_variable changed;
        bool aInside = false;
        bool released = false;
        std::atomic<bool> bUnregistered{false};
        std::atomic<int> bLateRuns{0};
        std::atomic<int> cRunsAfterRelease{0};
        uint32_t a = timer_.Register(
            [&] {
                std::unique_lock<std::mutex> lock(mutex);
                aInside = true;
                changed.notify_all();
                // Holds the loop inside a's callback, with the mutex given up while waiting. Once
                // released is set, later runs of a pass straight through.
                changed.wait(lock, [&] { return released; });
            },
            2);
        uint32_t b = timer_.Register([&] { bLateRuns += bUnregistered ? 1 : 0; }, 2);
        uint32_t c = timer_.Register(
            [&] {
                std::lock_guard<std::mutex> lock(mutex);
                cRunsAfterRelease += released ? 1 : 0;
            },
            2);
        {
            std::unique_lock<std::mutex> lock(mutex);
            ASSERT_TRUE(changed.wait_for(lock, 30s, [&] { return aInside; }));
        }
        timer_.Unregister(b);
        // Set after Unregister has returned, so that runs of b before that point do not count as
        // late.
        bUnregistered = true;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Changed under the mutex, so the change cannot fall between the waiting callback's
            // check and its sleep, where the notification would be lost.
            released = true;
        }
        changed.notify_all();
        ASSERT_TRUE(WaitFor([&] { return cRunsAfterRelease > 0; }));
        EXPECT_EQ(bLateRuns, 0);
        // The callbacks refer to locals of this round, so both timers have to be gone before the
        // round ends.
        timer_.Unregister(a);
        timer_.Unregister(c);
    }
}

// Unregister from another thread waits for the timer's callback in flight.
TEST_F(RunningTimer, UnregisterWaitsForTheCallbackInFlight)
{
    std::atomic<bool> inside{false};
    std::atomic<bool> unregistering{false};
    std::atomic<bool> finished{false};
    uint32_t id = timer_.Register(
        [&] {
            // The timer repeats, so expiries after the first one leave at once.
            if (finished) {
                return;
            }
            inside = true;
            while (!unregistering) {
                std::this_thread::yield();
            }
            // Gives an Unregister that does not wait the time to return.
            std::this_thread::sleep_for(20ms);
            finished = true;
        },
        2);
    ASSERT_TRUE(WaitFor([&] { return inside.load(); }));
    std::thread other([&] {
        // Lets the callback go on to its 20 ms sleep just before Unregister is called, so the call
        // meets a callback that is still running.
        unregistering = true;
        timer_.Unregister(id);
        EXPECT_TRUE(finished) << "Unregister returned while the callback ran";
    });
    other.join();
}

TEST_F(RunningTimer, CallbackRegistersAndUnregistersOthers)
{
    std::atomic<int> followUps{0};
    std::atomic<uint32_t> victim{0};
    victim = timer_.Register([] {}, 1000);
    timer_.Register(
        [&] {
            // Both calls are made from inside a callback. The victim's id is already stored, since
            // it was registered before this timer, and its interval of 1000 ms keeps it pending.
            timer_.Unregister(victim);
            timer_.Register([&] { followUps++; }, 5, true);
        },
        5, true);
    EXPECT_TRUE(WaitFor([&] { return followUps == 1; }));
}

TEST_F(RunningTimer, UnregisterOfAnUnknownIdOnlyLogs)
{
    LogCapture capture;
    timer_.Unregister(0xFFFFFFFF);
    EXPECT_TRUE(capture.Has("timer 4294967295 does not exist"));
}

TEST_F(RunningTimer, IdsSkipTheFailureValue)
{
    // Repeating timers of one interval share a descriptor, so many are cheap.
    std::vector<uint32_t> ids;
    uint32_t id = 0;
    // Ids rise by one per registration, so this stops just below the failure value, and the next
    // id has to step over it. The interval of an hour keeps the timers from firing meanwhile.
    while (id < TIMER_ERR_INVALID_VALUE - 1) {
        id = timer_.Register([] {}, 3600000);
        ids.push_back(id);
    }
    EXPECT_EQ(timer_.Register([] {}, 3600000), TIMER_ERR_INVALID_VALUE + 1);
    for (uint32_t registered : ids) {
        timer_.Unregister(registered);
    }
}

TEST_F(RunningTimer, ShutdownTwiceSaysSo)
{
    timer_.Register([] {}, 5);
    timer_.Shutdown();
    // Started after the first Shutdown, so the message can only come from the second.
    LogCapture capture;
    timer_.Shutdown();
    EXPECT_TRUE(capture.Has("timer has been stopped already"));
}

TEST(Timer, RegisteredBeforeSetupFiresOnceTheLoopRuns)
{
    auto timer = std::make_unique<Timer>("early", 10);
    std::atomic<int> fired{0};
    timer->Register([&] { fired++; }, 5, true);
    ASSERT_EQ(timer->Setup(), 0u);
    EXPECT_TRUE(WaitFor([&] { return fired == 1; }));
    timer->Shutdown();
}

TEST(Timer, BlockingLoopWithoutTimersIsDetached)
{
    // A time-out of -1 makes the poll wait without limit, and with no timer registered nothing
    // wakes it.
    auto timer = std::make_unique<Timer>("blocking", -1);
    ASSERT_EQ(timer->Setup(), 0u);
    LogCapture capture;
    timer->Shutdown(true);  // would never return if it joined
    EXPECT_TRUE(capture.Has("no event for epoll wait, use detach to shutdown"));
}

TEST(Timer, BlockingLoopWithTimersIsJoinedAfterTheNextExpiry)
{
    auto timer = std::make_unique<Timer>("blocking", -1);
    ASSERT_EQ(timer->Setup(), 0u);
    timer->Register([] {}, 10);
    // Returning at all is the check: the 10 ms expiry wakes the unlimited poll, and the loop can
    // then end and be joined.
    timer->Shutdown(true);
}

TEST(Timer, ShutdownWithTimersStillRegistered)
{
    std::atomic<int> fired{0};
    for (bool join : {true, false}) {
        SCOPED_TRACE(join);
        auto timer = std::make_unique<Timer>("busy", 10);
        ASSERT_EQ(timer->Setup(), 0u);
        for (uint32_t interval = 1; interval <= 20; ++interval) {
            timer->Register([&] { fired++; }, interval);
            timer->Register([&] { fired++; }, interval, true);
        }
        ASSERT_TRUE(WaitFor([&] { return fired > 40; }));
        timer->Shutdown(join);
        timer.reset();  // a detached loop may still be finishing its poll
    }
}

TEST(Timer, DestroyedWithoutShutdown)
{
    std::atomic<int> fired{0};
    {
        auto timer = std::make_unique<Timer>("abandoned", 10);
        ASSERT_EQ(timer->Setup(), 0u);
        timer->Register([&] { fired++; }, 1);
        ASSERT_TRUE(WaitFor([&] { return fired > 0; }));
    }
    // Read after the destructor has returned. A higher count later would mean that the loop
    // outlived its timer.
    int afterDestruction = fired;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(fired, afterDestruction);
}

TEST(Timer, SetupWhileRunningIsRefused)
{
    auto timer = std::make_unique<Timer>("twice", 10);
    ASSERT_EQ(timer->Setup(), 0u);
    EXPECT_NE(timer->Setup(), 0u);
    timer->Shutdown();
}

TEST(Timer, RegisterFailsWhenTheDescriptorCannotBeWatched)
{
    // The reactor's epoll descriptor takes the lowest free number.
    int epollFd = QOVA::Testing::NextFreeDescriptor();
    auto timer = std::make_unique<Timer>("broken", 10);
    // The timer still holds this number, so its attempt to watch a new descriptor must fail.
    close(epollFd);
    LogCapture capture;
    EXPECT_EQ(timer->Register([] {}, 10), TIMER_ERR_INVALID_VALUE);
    EXPECT_TRUE(capture.Has("do register interval timer 10 failed, return 65547"));
    EXPECT_TRUE(capture.HasPart("ScheduleTimer failed!ret:65547"));
    timer->Unregister(1);
    // Occupies the number again before the timer is destroyed, so that no unrelated file can be
    // given it while the timer still refers to it.
    ASSERT_EQ(dup2(open("/dev/null", O_RDONLY | O_CLOEXEC), epollFd), epollFd);
}

}  // namespace
