#include "utility/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "wait_for.h"

using QOVA::ThreadPool;

namespace {

using namespace std::chrono_literals;

using QOVA::Testing::WaitFor;

// A task that blocks its worker until Open(), telling when it has started.
class Gate {
public:
    ThreadPool::Task Blocker()
    {
        return [this] {
            started_ = true;
            opened_.wait();
        };
    }
    bool WaitStarted() { return WaitFor([this] { return started_.load(); }); }
    void Open() { opener_.set_value(); }

private:
    std::atomic<bool> started_{false};
    std::promise<void> opener_;
    std::shared_future<void> opened_ = opener_.get_future().share();
};

// A pool of one worker, held inside a first task until the gate opens.
class BlockedPool : public ::testing::Test {
protected:
    void Block(size_t limit = 0)
    {
        pool.SetTaskLimit(limit);
        ASSERT_EQ(pool.Start(1), 0);
        pool.AddTask(gate.Blocker());
        ASSERT_TRUE(gate.WaitStarted());
    }

    Gate gate;  // outlives the pool, whose worker may wait on it
    ThreadPool pool{"blocked"};
};

TEST(ThreadPool, UnstartedPoolRunsTasksInTheAdder)
{
    ThreadPool pool("inline");
    std::thread::id ranOn;
    pool.AddTask([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(pool.GetCurTaskNum(), 0u);
}

TEST(ThreadPool, StartResults)
{
    struct Case {
        int count;
        int expected;
    };
    const Case refused[] = {{0, EINVAL}, {-1, EINVAL}};
    ThreadPool pool("start");
    for (const Case& c : refused) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(pool.Start(c.count), c.expected);
    }
    EXPECT_EQ(pool.Start(3), 0);
    EXPECT_EQ(pool.Start(3), ENOSYS);
    pool.Stop();
    EXPECT_EQ(pool.Start(3), ENOSYS);
    pool.Stop();  // a second stop is harmless
}

TEST(ThreadPool, OneWorkerRunsTasksInOrder)
{
    ThreadPool pool("order");
    ASSERT_EQ(pool.Start(1), 0);
    std::mutex mutex;
    std::vector<int> order;
    constexpr int kTasks = 200;
    for (int i = 0; i < kTasks; ++i) {
        pool.AddTask([&, i] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
        });
    }
    ASSERT_TRUE(WaitFor([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return order.size() == kTasks;
    }));
    for (int i = 0; i < kTasks; ++i) {
        EXPECT_EQ(order[i], i);
    }
    pool.Stop();
}

TEST(ThreadPool, ManyWorkersRunEveryTask)
{
    ThreadPool pool("many");
    ASSERT_EQ(pool.Start(4), 0);
    std::atomic<int> done{0};
    std::vector<std::thread> adders;
    for (int a = 0; a < 4; ++a) {
        adders.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                pool.AddTask([&] { done++; });
            }
        });
    }
    for (auto& adder : adders) {
        adder.join();
    }
    EXPECT_TRUE(WaitFor([&] { return done == 4000; }));
    pool.Stop();
}

TEST_F(BlockedPool, TaskLimitBlocksTheAdderUntilATaskIsTaken)
{
    Block(2);
    std::atomic<int> done{0};
    pool.AddTask([&] { done++; });
    pool.AddTask([&] { done++; });
    EXPECT_EQ(pool.GetCurTaskNum(), 2u);
    EXPECT_TRUE(pool.Overloaded());

    std::atomic<bool> added{false};
    std::thread adder([&] {
        pool.AddTask([&] { done++; });
        added = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(added);  // still waiting for space
    gate.Open();
    adder.join();
    EXPECT_TRUE(added);
    EXPECT_TRUE(WaitFor([&] { return done == 3; }));
    EXPECT_FALSE(pool.Overloaded());
    pool.Stop();
}

TEST_F(BlockedPool, NoLimitIsNeverOverloaded)
{
    Block();
    for (int i = 0; i < 100; ++i) {
        pool.AddTask([] {});
    }
    EXPECT_FALSE(pool.Overloaded());
    gate.Open();
    pool.Stop();
}

TEST_F(BlockedPool, StopKeepsQueuedTasksAndLaterTasksRunInTheAdder)
{
    Block();
    std::atomic<int> queuedRan{0};
    for (int i = 0; i < 5; ++i) {
        pool.AddTask([&] { queuedRan++; });
    }
    std::thread stopper([&] { pool.Stop(); });
    // Probe until the stop shows: a stopped pool runs a new task in the adder.
    // Probes added before that are queued like the others.
    const std::thread::id self = std::this_thread::get_id();
    std::atomic<bool> ranInline{false};
    size_t probesQueued = 0;
    while (!ranInline) {
        pool.AddTask([&] {
            if (std::this_thread::get_id() == self) {
                ranInline = true;
            } else {
                queuedRan++;
            }
        });
        if (!ranInline) {
            probesQueued++;
            std::this_thread::sleep_for(1ms);
        }
    }
    // The worker finishes the task it holds and may take one more.
    gate.Open();
    stopper.join();
    EXPECT_LE(queuedRan, 1);
    EXPECT_EQ(pool.GetCurTaskNum(), 5u + probesQueued - queuedRan);

    // A stopped pool runs new tasks at once instead of queueing them for ever.
    std::thread::id ranOn;
    pool.AddTask([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, self);
}

TEST_F(BlockedPool, AdderWaitingForSpaceRunsItsTaskWhenThePoolStops)
{
    Block(1);
    pool.AddTask([] {});
    std::atomic<bool> ran{false};
    std::thread adder([&] { pool.AddTask([&] { ran = true; }); });
    std::thread stopper([&] { pool.Stop(); });
    EXPECT_TRUE(WaitFor([&] { return ran.load(); }));
    gate.Open();
    adder.join();
    stopper.join();
}

TEST(ThreadPool, DestroyingARunningPoolDropsQueuedTasks)
{
    std::atomic<int> ran{0};
    Gate gate;
    std::thread opener;
    {
        ThreadPool pool("dropped");
        ASSERT_EQ(pool.Start(1), 0);
        pool.AddTask(gate.Blocker());
        ASSERT_TRUE(gate.WaitStarted());
        for (int i = 0; i < 10; ++i) {
            pool.AddTask([&] { ran++; });
        }
        // Once the destructor has stopped the pool, a new task runs in its
        // adder; only then may the held worker go on.
        opener = std::thread([&] {
            const std::thread::id self = std::this_thread::get_id();
            std::atomic<bool> ranInline{false};
            while (!ranInline) {
                pool.AddTask([&] { ranInline = std::this_thread::get_id() == self; });
                std::this_thread::sleep_for(1ms);
            }
            gate.Open();
        });
    }
    opener.join();
    EXPECT_LE(ran, 1);
}

}  // namespace
