/*
 * Checks a semaphore shared by threads and a named one that lives in the system. For the first,
 * the tests overlay a struct on the object to read its permit count, which drops to -1 once one
 * thread waits; they wait for that value before they post. For the second, a fixture supplies a
 * fresh name, and the tests follow the value through create, open, wait, post, close and unlink,
 * judging each call by its returned result.
 */
#include "utility/semaphore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <regex>
#include <thread>
#include <vector>

using namespace QOVA;

namespace {

using namespace std::chrono_literals;

// The fields of Semaphore in their order, to reach its condition variable.
struct SemaphoreFields {
    int32_t permits;
    std::mutex mutex;
    std::condition_variable condition;
    int32_t wakeups;
};
// Only the total size is compared, so the order of the fields above must be kept equal to
// Semaphore by hand.
static_assert(sizeof(SemaphoreFields) == sizeof(Semaphore), "field order of Semaphore");

SemaphoreFields& Fields(Semaphore& semaphore)
{
    return *reinterpret_cast<SemaphoreFields*>(&semaphore);
}

// The count is a plain integer, so it is read under the semaphore's own mutex. Do not call this
// with that mutex held: it would lock it twice.
int32_t Permits(Semaphore& semaphore)
{
    std::lock_guard<std::mutex> lock(Fields(semaphore).mutex);
    return Fields(semaphore).permits;
}

// Polls for up to 30 seconds. The final ASSERT needs a function returning void and leaves only
// this helper, not the test that called it.
void WaitUntilPermits(Semaphore& semaphore, int32_t permits)
{
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (Permits(semaphore) != permits && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(Permits(semaphore), permits);
}

// Starts a Wait, checks that it blocks (also through whileBlocked()), then
// posts and checks that the wait ends.
void ExpectWaitBlocksUntilPost(Semaphore& semaphore, const std::function<void()>& whileBlocked = {})
{
    std::atomic<bool> passed{false};
    std::thread waiter([&] {
        semaphore.Wait();
        passed = true;
    });
    // Expects a count of 0 on entry: the one waiter takes it to -1, and the Post below brings it
    // back to 0.
    WaitUntilPermits(semaphore, -1);
    if (whileBlocked) {
        whileBlocked();
    }
    EXPECT_FALSE(passed.load());
    semaphore.Post();
    waiter.join();
    EXPECT_TRUE(passed.load());
    EXPECT_EQ(Permits(semaphore), 0);
}

TEST(Semaphore, WaitBlocksUntilPost)
{
    Semaphore semaphore(0);
    ExpectWaitBlocksUntilPost(semaphore);
}

TEST(Semaphore, CountTwoLetsTwoThrough)
{
    Semaphore semaphore(2);
    // Takes the count from 2 to 1 to 0 on this thread; if either call blocked, the test would not
    // go on.
    semaphore.Wait();
    semaphore.Wait();
    ExpectWaitBlocksUntilPost(semaphore);
}

// A wake-up that no Post sent does not end a wait.
TEST(Semaphore, SpuriousWakeupKeepsWaiting)
{
    Semaphore semaphore(0);
    ExpectWaitBlocksUntilPost(semaphore, [&] {
        // Notifies the condition 20 times over about 100 ms without changing the count, so the
        // waiter has to recheck its state and go back to sleep each time.
        for (int i = 0; i < 20; ++i) {
            Fields(semaphore).condition.notify_all();
            std::this_thread::sleep_for(5ms);
        }
    });
}

TEST(Semaphore, ManyWaitersAndPosters)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    Semaphore semaphore(0);
    std::atomic<int> taken{0};
    std::vector<std::thread> threads;
    // Eight waiters and eight posters with 200 rounds each give 1600 waits for 1600 posts, so
    // every thread can finish in whatever order they run. A lost wake-up would leave a join
    // hanging.
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                semaphore.Wait();
                taken++;
            }
        });
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                semaphore.Post();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(taken.load(), kThreads * kRounds);
    EXPECT_EQ(Permits(semaphore), 0);
}

// A name of its own for each test, removed before and after.
class NamedSemaphoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart and the test name keeps tests apart. The unlink
        // clears what an aborted run with the same id may have left.
        name_ = "/utility_semaphore_test_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name();
        sem_unlink(name_.c_str());
    }
    void TearDown() override { sem_unlink(name_.c_str()); }
    std::string name_;
};

TEST_F(NamedSemaphoreTest, PostBoundedBySize)
{
    NamedSemaphore semaphore(name_, 1);
    ASSERT_TRUE(semaphore.Create());
    EXPECT_EQ(semaphore.GetValue(), 1);
    // The number given to the constructor is both the starting value and the ceiling, so a Post at
    // 1 is refused and changes nothing. After the Wait there is room for one again.
    EXPECT_FALSE(semaphore.Post());
    EXPECT_EQ(semaphore.GetValue(), 1);
    EXPECT_TRUE(semaphore.Wait());
    EXPECT_EQ(semaphore.GetValue(), 0);
    EXPECT_FALSE(semaphore.TryWait());
    EXPECT_TRUE(semaphore.Post());
    EXPECT_EQ(semaphore.GetValue(), 1);
    EXPECT_TRUE(semaphore.TryWait());
    EXPECT_TRUE(semaphore.Close());
}

TEST_F(NamedSemaphoreTest, OpenCreateClose)
{
    NamedSemaphore semaphore(name_, 2);
    EXPECT_FALSE(semaphore.Open());
    ASSERT_TRUE(semaphore.Create());
    EXPECT_TRUE(semaphore.Wait());
    EXPECT_EQ(semaphore.GetValue(), 1);

    // The second object sees 1, the value left by the first one's Wait: the count belongs to the
    // name, and opening with size 2 does not reset it.
    NamedSemaphore other(name_, 2);
    ASSERT_TRUE(other.Open());
    EXPECT_EQ(other.GetValue(), 1);
    EXPECT_TRUE(other.Close());

    ASSERT_TRUE(semaphore.Create());  // replaces the old one
    EXPECT_EQ(semaphore.GetValue(), 2);
    EXPECT_TRUE(semaphore.Close());
    EXPECT_FALSE(semaphore.Close());
    // Closing gives up the handle but leaves the name, so the first Unlink succeeds and the second
    // finds nothing to remove.
    EXPECT_TRUE(semaphore.Unlink());
    EXPECT_FALSE(semaphore.Unlink());
}

TEST_F(NamedSemaphoreTest, WithoutHandle)
{
    NamedSemaphore semaphore(name_, 1);
    timespec deadline{};
    EXPECT_FALSE(semaphore.Wait());
    EXPECT_FALSE(semaphore.TryWait());
    EXPECT_FALSE(semaphore.TimedWait(deadline));
    EXPECT_FALSE(semaphore.Post());
    EXPECT_FALSE(semaphore.Close());
    EXPECT_EQ(semaphore.GetValue(), -1);
}

TEST_F(NamedSemaphoreTest, TimedWait)
{
    NamedSemaphore semaphore(name_, 1);
    ASSERT_TRUE(semaphore.Create());
    timespec past{};
    // This deadline has passed by the time of the calls. It does not matter while a permit is
    // free, so the first call succeeds; the second would have to block and times out at once.
    clock_gettime(CLOCK_REALTIME, &past);
    EXPECT_TRUE(semaphore.TimedWait(past));
    EXPECT_FALSE(semaphore.TimedWait(past));
    EXPECT_EQ(errno, ETIMEDOUT);
    EXPECT_TRUE(semaphore.Close());
}

TEST_F(NamedSemaphoreTest, CreatedWithMode0666)
{
    NamedSemaphore semaphore(name_, 1);
    // The mask can be read only by setting it, so it is put back straight away. With a mask of 022
    // the expected mode is 0666 & ~022 = 0644.
    mode_t mask = umask(0);
    umask(mask);
    ASSERT_TRUE(semaphore.Create());
    struct stat info {};
    // On Linux the C library keeps a named semaphore as a file in /dev/shm, with "sem." in place
    // of the leading slash.
    ASSERT_EQ(stat(("/dev/shm/sem." + name_.substr(1)).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    EXPECT_TRUE(semaphore.Close());
}

TEST(NamedSemaphoreName, GeneratedNames)
{
    std::string first = GenUniqueName();
    std::string second = GenUniqueName();
    std::regex pattern("_unnamed_sema_" + std::to_string(getpid()) + "_13609541554616987083_([0-9]{20})");
    std::smatch firstMatch;
    std::smatch secondMatch;
    ASSERT_TRUE(std::regex_match(first, firstMatch, pattern));
    ASSERT_TRUE(std::regex_match(second, secondMatch, pattern));
    // The counter is shared by the whole process, so only its oddness and its step of 2 are
    // checked, not a fixed value. No other thread may generate a name between the two calls.
    uint64_t firstCount = std::stoull(firstMatch[1]);
    EXPECT_EQ(firstCount % 2, 1u);
    EXPECT_EQ(std::stoull(secondMatch[1]), firstCount + 2);
}

TEST(NamedSemaphoreName, GeneratedNameUnlinkedOnDestruction)
{
    NamedSemaphore* semaphore = new NamedSemaphore(1);
    ASSERT_TRUE(semaphore->Create());
    ASSERT_TRUE(semaphore->Close());
    delete semaphore;
    // The next generated name is two further; the one before it is gone.
    std::string next = GenUniqueName();
    uint64_t count = std::stoull(next.substr(next.size() - 20));
    std::string previous = next.substr(0, next.size() - 20);
    // Rebuilds the name the deleted object had. If the new name ends in 7, the earlier one ended
    // in 5, padded with 19 zeros to keep 20 digits.
    std::string digits = std::to_string(count - 2);
    previous += std::string(20 - digits.size(), '0') + digits;
    NamedSemaphore reopened(previous, 1);
    EXPECT_FALSE(reopened.Open());
}

}  // namespace
