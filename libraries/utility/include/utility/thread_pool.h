// A fixed set of worker threads taking tasks from one queue, oldest first.
//
// SetTaskLimit bounds the queue: a full queue makes AddTask wait for space,
// without time-out. A pool without running workers (never started, or
// stopped) runs each task at once in the adding thread. Start succeeds once
// per pool. Any thread may add tasks; tasks run without the pool's lock.
// Destroying a running pool stops it; tasks still queued then are dropped.
#ifndef QOVA_UTILITY_THREAD_POOL_H
#define QOVA_UTILITY_THREAD_POOL_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace QOVA {

class ThreadPool {
public:
    using Task = std::function<void()>;

    explicit ThreadPool(const std::string& name = std::string());
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    virtual ~ThreadPool();

    // 0 on success, EINVAL (22) for a count below 1, ENOSYS (38) when the
    // pool has had workers already.
    int Start(int threadsNum);
    // Stops the workers and waits for them; tasks still queued stay queued.
    void Stop();
    void AddTask(const Task& task);

    // Set before tasks are added; 0 means no limit.
    void SetTaskLimit(size_t limit)
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        taskLimit_ = limit;
    }
    size_t GetCurTaskNum();
    // The queue holds the limit or more tasks (never with no limit).
    bool Overloaded() const;

private:
    void WorkInThread();
    Task ScheduleTask();
    bool QueueFull() const;  // caller holds queueMutex_

    std::string poolName_;
    mutable std::mutex queueMutex_;
    std::condition_variable taskAvailable_;
    std::condition_variable spaceAvailable_;
    std::vector<std::thread> workers_;
    std::deque<Task> pendingTasks_;
    size_t taskLimit_;
    std::atomic<bool> isRunning_;
};

}  // namespace QOVA

#endif  // QOVA_UTILITY_THREAD_POOL_H
