// The common-event service against a plain fan-out of the same shape (one
// thread per subscriber, each with its own mutex, condition variable and
// queue): one event published to 1, 100 and 1,000 subscribers. The time of
// an iteration runs from the publish to the last receive; the counters give
// the first receive and the process's threads while subscribed.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common_event_manager.h"
#include "common_event_service.h"

namespace {

using Clock = std::chrono::steady_clock;
using QOVA::EventFwk::CommonEventData;
using QOVA::EventFwk::CommonEventManager;
using QOVA::EventFwk::CommonEventService;

// Times one event on its way to many receivers, with each side wrapped in a class offering the
// same Failed and Publish so that PublishToReceive can drive either. Round is where the threads
// meet: Start arms it with the number of receivers, each receive counts it down, and Wait blocks
// until it reaches zero. The order Start, Publish, Wait must hold, because a receive counted
// before Start would be wiped out by it and Wait would then never return.
const char* const kEvent = "bench_event";

// Scans the status text word by word until the label, then reads the number behind it. Returns -1
// where the file cannot be opened or has no such entry, as on systems without Linux's /proc.
int ThreadCount()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "Threads:") {
            int count = 0;
            status >> count;
            return count;
        }
    }
    return -1;
}

// What the receivers of one round share: when the round started, the first
// receive and how many are still to come.
class Round {
public:
    // Resets under the mutex, as receiver threads use the same fields. The start time is read
    // last, so neither the wait for the lock nor the reset is timed.
    void Start(int receivers)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        left_ = receivers;
        first_ = Clock::time_point();
        start_ = Clock::now();
    }
    void Received()
    {
        // Read before taking the lock, so that queueing behind other receivers does not add to
        // this one's time.
        auto now = Clock::now();
        std::lock_guard<std::mutex> lock(mutex_);
        // A default time point, the clock's epoch, stands for no receive yet.
        if (first_ == Clock::time_point()) {
            first_ = now;
        }
        // Only the receive that brings the count to exactly zero ends the round: with 3 receivers
        // it goes 2, 1, 0 and the third one wakes Wait.
        if (--left_ == 0) {
            last_ = now;
            done_.notify_all();
        }
    }
    // Seconds from the start to the first and to the last receive.
    std::pair<double, double> Wait()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition is checked under the lock before sleeping, so a round that finished before
        // this call returns at once.
        done_.wait(lock, [this] { return left_ == 0; });
        return {std::chrono::duration<double>(first_ - start_).count(),
            std::chrono::duration<double>(last_ - start_).count()};
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    int left_ = 0;
    Clock::time_point start_;
    Clock::time_point first_;
    Clock::time_point last_;
};

class CountingSubscriber : public QOVA::EventFwk::CommonEventSubscriber {
public:
    CountingSubscriber(const QOVA::EventFwk::CommonEventSubscribeInfo& info, Round& round)
        : CommonEventSubscriber(info), round_(round)
    {
    }
    void OnReceiveEvent(const CommonEventData&) override { round_.Received(); }

private:
    // Held by reference, so the Round has to outlive the subscriber.
    Round& round_;
};

// The service: every subscriber matches the one event.
class ServiceFanOut {
public:
    ServiceFanOut(int subscribers, Round& round)
    {
        CommonEventService::GetInstance().Reset();
        QOVA::EventFwk::MatchingSkills skills;
        skills.AddEvent(kEvent);
        QOVA::EventFwk::CommonEventSubscribeInfo info(skills);
        for (int i = 0; i < subscribers; ++i) {
            auto subscriber = std::make_shared<CountingSubscriber>(info, round);
            // A failure is only noted here. The caller must check Failed before the first round,
            // since a missing subscriber would keep the count above zero and leave Wait blocked.
            if (!CommonEventManager::SubscribeCommonEvent(subscriber)) {
                failed_ = true;
            }
            subscribers_.push_back(subscriber);
        }
        want_.SetAction(kEvent);
    }
    ~ServiceFanOut() { CommonEventService::GetInstance().Reset(); }
    bool Failed() const { return failed_; }
    // The event data is built on each call, after Start, so its construction is part of the
    // measured time.
    void Publish() { CommonEventManager::PublishCommonEvent(CommonEventData(want_, 1, "data")); }

private:
    std::vector<std::shared_ptr<CountingSubscriber>> subscribers_;
    QOVA::AAFwk::Want want_;
    bool failed_ = false;
};

// The peer: the textbook thread per receiver.
class PlainFanOut {
public:
    PlainFanOut(int receivers, Round& round) : round_(round)
    {
        for (int i = 0; i < receivers; ++i) {
            // Each Receiver sits behind a unique_ptr because its mutex and condition variable
            // cannot be moved, and because its thread keeps a raw pointer to it.
            receivers_.push_back(std::make_unique<Receiver>());
        }
        for (auto& receiver : receivers_) {
            Receiver* r = receiver.get();
            r->thread = std::thread([this, r] { Loop(*r); });
        }
    }
    ~PlainFanOut()
    {
        for (auto& receiver : receivers_) {
            {
                // Set under the receiver's mutex, so it cannot slip in between the thread's check
                // and its sleep. The wake-up would then be lost and the join would hang.
                std::lock_guard<std::mutex> lock(receiver->mutex);
                receiver->stopping = true;
            }
            receiver->wake.notify_one();
            receiver->thread.join();
        }
    }
    bool Failed() const { return false; }
    void Publish()
    {
        for (auto& receiver : receivers_) {
            {
                // The lock ends before the notify, so the woken thread does not run straight into
                // a mutex still held here.
                std::lock_guard<std::mutex> lock(receiver->mutex);
                receiver->queue.push_back(data_);
            }
            receiver->wake.notify_one();
        }
    }

private:
    struct Receiver {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::string> queue;
        bool stopping = false;
        std::thread thread;
    };
    void Loop(Receiver& r)
    {
        std::unique_lock<std::mutex> lock(r.mutex);
        for (;;) {
            r.wake.wait(lock, [&r] { return r.stopping || !r.queue.empty(); });
            // Stopping wins over queued items, so whatever is still in the queue at that point is
            // dropped.
            if (r.stopping) {
                return;
            }
            std::string item = std::move(r.queue.front());
            r.queue.pop_front();
            // Released while reporting, so Publish can add to this queue even if the thread is
            // waiting for Round's mutex. Items added meanwhile are found by the next check without
            // a new wake-up.
            lock.unlock();
            round_.Received();
            lock.lock();
        }
    }

    Round& round_;
    std::vector<std::unique_ptr<Receiver>> receivers_;
    std::string data_ = "data";
};

template <typename FanOut>
void PublishToReceive(benchmark::State& state)
{
    const int subscribers = static_cast<int>(state.range(0));
    const int before = ThreadCount();
    // Declared before fanOut and so destroyed after it, which keeps the receivers' references
    // valid until they are gone.
    Round round;
    FanOut fanOut(subscribers, round);
    if (fanOut.Failed()) {
        state.SkipWithError("a subscription failed");
        return;
    }
    // Counted once all subscriptions exist and outside the timed loop; subtracting the earlier
    // count gives the threads the fan-out added.
    const int threads = ThreadCount();
    double first = 0;
    for (auto _ : state) {
        round.Start(subscribers);
        fanOut.Publish();
        auto times = round.Wait();
        first += times.first;
        state.SetIterationTime(times.second);
    }
    state.counters["threads"] = threads;
    state.counters["added_threads"] = threads - before;
    // The mean in microseconds: first receives of 0.00003 s and 0.00005 s over two iterations give
    // 0.00008 * 1e6 / 2 = 40.
    state.counters["first_receive_us"] =
        benchmark::Counter(first * 1e6 / static_cast<double>(state.iterations()), benchmark::Counter::kDefaults);
}

void ServicePublishToReceive(benchmark::State& state) { PublishToReceive<ServiceFanOut>(state); }
void PlainPublishToReceive(benchmark::State& state) { PublishToReceive<PlainFanOut>(state); }

// Side by side for each count of subscribers.
BENCHMARK(ServicePublishToReceive)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
// Manual time makes the library use the value given to SetIterationTime instead of its own clock
// around the loop body.
BENCHMARK(PlainPublishToReceive)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ServicePublishToReceive)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainPublishToReceive)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(ServicePublishToReceive)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainPublishToReceive)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
