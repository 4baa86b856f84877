/*
 * Runs tasks one at a time on a thread of its own, picked by due time and priority. PostTask puts
 * them into a Queue that both the runner and its thread own, so Loop can finish even after the
 * runner is gone. The queue's mutex guards the tasks and the started and stopped flags, while
 * threadMutex_ guards the thread object. Once stopped, a runner stays stopped: Run and PostTask
 * then return false.
 */
#include "event_runner.h"

#include <future>

namespace QOVA {
namespace AppExecFwk {
namespace {
thread_local std::weak_ptr<EventRunner> t_currentRunner;
}

std::shared_ptr<EventRunner> EventRunner::Create(const std::string &name, bool start)
{
    std::shared_ptr<EventRunner> runner(new EventRunner(name));
    if (start) {
        runner->Run();
    }
    return runner;
}

std::shared_ptr<EventRunner> EventRunner::Current()
{
    return t_currentRunner.lock();
}

EventRunner::EventRunner(const std::string &name) : name_(name), queue_(std::make_shared<Queue>()) {}

EventRunner::~EventRunner()
{
    // The last reference may be released by a task on the runner's own thread; Stop then detaches
    // instead of joining itself.
    Stop();
}

bool EventRunner::Run()
{
    std::lock_guard<std::mutex> threadLock(threadMutex_);
    // Held until threadId is set. Loop needs this mutex before it takes a task, so no task can run
    // while IsCurrentRunnerThread would still give the wrong answer.
    std::lock_guard<std::mutex> lock(queue_->mutex);
    if (queue_->started || queue_->stopped) {
        return false;
    }
    queue_->started = true;
    // Weak, so that the thread does not keep its own runner alive.
    std::weak_ptr<EventRunner> self = weak_from_this();
    std::shared_ptr<Queue> queue = queue_;
    thread_ = std::thread([self, queue] {
        t_currentRunner = self;
        Loop(queue);
        t_currentRunner.reset();
    });
    queue_->threadId = thread_.get_id();
    return true;
}

size_t EventRunner::TakeQueued(bool stop)
{
    std::map<Queue::Key, Task> dropped;
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        queue_->stopped = queue_->stopped || stop;
        // The tasks are swapped out and destroyed after the lock is released, because destroying
        // what they captured may call back into this runner.
        dropped.swap(queue_->tasks);
    }
    queue_->wake.notify_all();
    size_t count = dropped.size();
    dropped.clear();
    return count;
}

void EventRunner::Stop()
{
    // Must come before the join: the loop ends only when it sees the stopped flag, and the wake-up
    // gets it out of a long wait.
    TakeQueued(true);
    std::lock_guard<std::mutex> threadLock(threadMutex_);
    if (!thread_.joinable()) {
        return;
    }
    if (std::this_thread::get_id() == thread_.get_id()) {
        // Stopped from its own thread: the loop ends after the current task
        // and holds its queue itself.
        thread_.detach();
    } else {
        thread_.join();
    }
}

void EventRunner::StopWithoutWaiting()
{
    TakeQueued(true);
    std::lock_guard<std::mutex> threadLock(threadMutex_);
    if (thread_.joinable()) {
        // The loop holds its queue itself and ends after the current task.
        thread_.detach();
    }
}

// Discards the waiting tasks and returns how many there were. The current task goes on, and new
// ones are still accepted.
size_t EventRunner::DropQueued()
{
    return TakeQueued(false);
}

bool EventRunner::IsRunning() const
{
    std::lock_guard<std::mutex> lock(queue_->mutex);
    return queue_->started && !queue_->stopped;
}

bool EventRunner::IsCurrentRunnerThread() const
{
    std::lock_guard<std::mutex> lock(queue_->mutex);
    return queue_->started && std::this_thread::get_id() == queue_->threadId;
}

// Also accepts tasks before Run; they wait until the thread starts. True means queued, not that
// the task will run, since Stop or DropQueued can still discard it.
bool EventRunner::PostTask(Task task, int64_t delayMs, EventQueue::Priority priority)
{
    if (!task) {
        return false;
    }
    // A negative delay would put the task ahead of those already due, so it counts as zero.
    if (delayMs < 0) {
        delayMs = 0;
    }
    auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    {
        std::lock_guard<std::mutex> lock(queue_->mutex);
        if (queue_->stopped) {
            return false;
        }
        // The sequence number makes each key unique. Without it, a second task with the same due
        // time and priority would not be inserted.
        queue_->tasks.emplace(Queue::Key(due, static_cast<int>(priority), queue_->nextSequence++), std::move(task));
        // Under the lock: once it is released the task may run and release
        // the last reference to this runner.
        queue_->wake.notify_all();
    }
    return true;
}

bool EventRunner::RunAndWait(Task task, std::chrono::milliseconds timeout)
{
    if (!task) {
        return false;
    }
    // Waiting here for the own thread would block it until the timeout, so the task runs at once,
    // ahead of anything queued.
    if (IsCurrentRunnerThread()) {
        task();
        return true;
    }
    // Shared with the task, because after a timeout this call returns while the task may still run
    // and set the value.
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    if (!PostTask([task = std::move(task), done] {
            task();
            done->set_value();
        }, 0, EventQueue::Priority::IMMEDIATE)) {
        return false;
    }
    // A timeout does not cancel the task. It may run later, so what it captured must stay valid
    // beyond this call.
    return future.wait_for(timeout) == std::future_status::ready;
}

void EventRunner::Loop(const std::shared_ptr<Queue> &queue)
{
    std::unique_lock<std::mutex> lock(queue->mutex);
    while (!queue->stopped) {
        if (queue->tasks.empty()) {
            queue->wake.wait(lock);
            continue;
        }
        // The map is ordered by due time; among the due tasks the lowest
        // priority value runs first, then the earliest sent.
        auto now = std::chrono::steady_clock::now();
        auto first = queue->tasks.begin();
        // Waits no longer than the first due time. A new post or a stop wakes it sooner, and the
        // map is then read afresh because another task may be first.
        if (std::get<0>(first->first) > now) {
            queue->wake.wait_until(lock, std::get<0>(first->first));
            continue;
        }
        auto best = first;
        for (auto it = first; it != queue->tasks.end() && std::get<0>(it->first) <= now; ++it) {
            // With A due at 10 with priority 3 and B due at 20 with priority 1, B runs first at
            // time 25 but A at time 15. The strict comparison keeps the earlier entry when
            // priorities are equal.
            if (std::get<1>(it->first) < std::get<1>(best->first)) {
                best = it;
            }
        }
        Task task = std::move(best->second);
        queue->tasks.erase(best);
        // Unlocked while the task runs, so that it can post to or stop this runner.
        lock.unlock();
        task();
        // Destroys the captured objects before locking again, since their destructors may use this
        // runner too.
        task = nullptr;
        lock.lock();
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
