/*
 * Runs queued tasks on a fixed set of worker threads. AddTask puts a task in pendingTasks_,
 * blocking while a limited queue is full, and WorkInThread takes tasks out through ScheduleTask.
 * Both sides share queueMutex_, with one condition variable for new tasks and one for free space.
 * A pool that is not running executes the task in the caller's thread.
 */
#include "utility/thread_pool.h"

#include <cerrno>

namespace QOVA {

ThreadPool::ThreadPool(const std::string& name) : poolName_(name), taskLimit_(0), isRunning_(false) {}

ThreadPool::~ThreadPool()
{
    if (isRunning_) {
        Stop();
    }
    std::lock_guard<std::mutex> lock(queueMutex_);
    pendingTasks_.clear();
}

int ThreadPool::Start(int threadsNum)
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Stop leaves the joined threads in workers_, so this also refuses a start after a stop.
    if (!workers_.empty()) {
        return ENOSYS;
    }
    if (threadsNum <= 0) {
        return EINVAL;
    }
    isRunning_ = true;
    workers_.reserve(threadsNum);
    for (int i = 0; i < threadsNum; ++i) {
        workers_.emplace_back(&ThreadPool::WorkInThread, this);
    }
    return 0;
}

void ThreadPool::Stop()
{
    std::vector<std::thread*> toJoin;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        isRunning_ = false;
        taskAvailable_.notify_all();
        // Adders waiting for space run their task themselves now.
        spaceAvailable_.notify_all();
        for (std::thread& worker : workers_) {
            if (worker.joinable()) {
                toJoin.push_back(&worker);
            }
        }
    }
    // Joined without the lock, because a worker needs queueMutex_ to wake up and leave
    // ScheduleTask.
    for (std::thread* worker : toJoin) {
        worker->join();
    }
}

bool ThreadPool::Overloaded() const
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    return QueueFull();
}

// The caller must hold queueMutex_. A limit of 0 means no limit; with a limit of 2, two waiting
// tasks make the queue full.
bool ThreadPool::QueueFull() const
{
    return taskLimit_ != 0 && pendingTasks_.size() >= taskLimit_;
}

void ThreadPool::AddTask(const Task& task)
{
    std::unique_lock<std::mutex> lock(queueMutex_);
    spaceAvailable_.wait(lock, [this] { return !isRunning_ || !QueueFull(); });
    if (!isRunning_) {
        // No worker would ever take it: run it here, as an unstarted pool does.
        lock.unlock();
        task();
        return;
    }
    pendingTasks_.push_back(task);
    taskAvailable_.notify_one();
}

size_t ThreadPool::GetCurTaskNum()
{
    std::lock_guard<std::mutex> lock(queueMutex_);
    return pendingTasks_.size();
}

ThreadPool::Task ThreadPool::ScheduleTask()
{
    std::unique_lock<std::mutex> lock(queueMutex_);
    while (pendingTasks_.empty()) {
        if (!isRunning_) {
            // An empty Task tells the worker that the pool has stopped and nothing is left.
            return Task();
        }
        taskAvailable_.wait(lock);
    }
    Task task = std::move(pendingTasks_.front());
    pendingTasks_.pop_front();
    if (taskLimit_ != 0) {
        spaceAvailable_.notify_one();
    }
    return task;
}

void ThreadPool::WorkInThread()
{
    while (isRunning_) {
        Task task = ScheduleTask();
        if (task) {
            task();
        }
    }
}

}  // namespace QOVA
