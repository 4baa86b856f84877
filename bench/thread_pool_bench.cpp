// ThreadPool against a plain mutex-and-condition-variable queue run by the
// same number of threads: 1,000,000 empty tasks and 100,000 tasks of 10
// microseconds, added from one thread; the time runs until the last task ends.
#include "utility/thread_pool.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Each benchmark function picks a queue type, a task count and a task body and hands them to
// Measure, which builds a fresh queue per iteration. RunTasks then feeds that queue from the
// benchmark thread and blocks until a countdown shared by the tasks reaches zero. Both queue types
// go through the same templates, so each must offer Start, AddTask and Stop, called in that order.
constexpr int kWorkers = 4;
constexpr int kEmptyTasks = 1000000;
constexpr int kShortTasks = 100000;
constexpr auto kShortTaskLength = std::chrono::microseconds(10);

// The peer: the textbook worker queue.
class PlainQueue {
public:
    int Start(int workers)
    {
        for (int i = 0; i < workers; ++i) {
            workers_.emplace_back([this] { Work(); });
        }
        return 0;
    }
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Changed under the mutex so that a worker between testing the wait condition and
            // falling asleep cannot miss the notification.
            running_ = false;
        }
        ready_.notify_all();
        for (auto& worker : workers_) {
            worker.join();
        }
    }
    void AddTask(const std::function<void()>& task)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            tasks_.push_back(task);
        }
        ready_.notify_one();
    }

private:
    void Work()
    {
        for (;;) {
            // Declared outside the locked block so that the task runs after the mutex is released;
            // otherwise the workers would run tasks one at a time.
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] { return !tasks_.empty() || !running_; });
                // An empty queue here means running_ is false. Tasks still queued at Stop are
                // therefore run before the workers exit.
                if (tasks_.empty()) {
                    return;
                }
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> workers_;
    bool running_ = true;
};

// Busy-waits rather than sleeps, so a task keeps its worker's thread occupied for at least the
// given length.
void SpinFor(std::chrono::microseconds length)
{
    auto end = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < end) {
    }
}

// Adds `count` tasks running `body` and waits for the last one to end.
template <typename Queue>
void RunTasks(Queue& queue, int count, void (*body)())
{
    std::atomic<int> left(count);
    std::promise<void> finished;
    std::function<void()> task = [&] {
        body();
        // fetch_sub returns the value before the subtraction, so exactly one task sees 1,
        // whichever worker finishes last.
        if (left.fetch_sub(1) == 1) {
            finished.set_value();
        }
    };
    for (int i = 0; i < count; ++i) {
        queue.AddTask(task);
    }
    finished.get_future().wait();
}

void EmptyBody() {}
// 100,000 tasks of 10 microseconds are 1 s of spinning, so four workers need at least 0.25 s.
void ShortBody() { SpinFor(kShortTaskLength); }

template <typename Queue>
void Measure(benchmark::State& state, int count, void (*body)())
{
    for (auto _ : state) {
        // Start and Stop run with the clock paused, leaving adding and running the tasks to be
        // measured.
        state.PauseTiming();
        Queue queue;
        queue.Start(kWorkers);
        state.ResumeTiming();
        RunTasks(queue, count, body);
        state.PauseTiming();
        queue.Stop();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void ThreadPoolEmptyTasks(benchmark::State& state) { Measure<QOVA::ThreadPool>(state, kEmptyTasks, EmptyBody); }
void PlainQueueEmptyTasks(benchmark::State& state) { Measure<PlainQueue>(state, kEmptyTasks, EmptyBody); }
void ThreadPoolShortTasks(benchmark::State& state) { Measure<QOVA::ThreadPool>(state, kShortTasks, ShortBody); }
void PlainQueueShortTasks(benchmark::State& state) { Measure<PlainQueue>(state, kShortTasks, ShortBody); }

// Alternating runs, so drift of the machine hits both sides alike.
BENCHMARK(ThreadPoolEmptyTasks)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
// Real time is used because the main thread's CPU time would leave out the work done on the
// workers.
BENCHMARK(PlainQueueEmptyTasks)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(ThreadPoolShortTasks)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();
BENCHMARK(PlainQueueShortTasks)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
