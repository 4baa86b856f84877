// Timer against a plain timerfd-and-epoll loop in the same run:
// - expiry lateness of 1,000 one-shot timers (100 to 149 ms), median and 99th
//   percentile in microseconds of both and their ratios, as counters;
// - the rate of registering and unregistering a timer (own descriptor, and
//   joining the shared descriptor of a repeating interval).
#include "utility/timer.h"

#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <future>
#include <thread>
#include <vector>

namespace {

constexpr int kTimers = 1000;
constexpr uint32_t kShortestMs = 100;  // all are armed before the first expires
constexpr uint32_t kIntervalSpread = 50;

int64_t NowNs()
{
    struct timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

uint32_t IntervalOf(int i)
{
    return kShortestMs + uint32_t(i) % kIntervalSpread;
}

// Lateness of each timer in ns, filled on the loop thread.
struct Lateness {
    std::vector<int64_t> due = std::vector<int64_t>(kTimers);
    std::vector<int64_t> late = std::vector<int64_t>(kTimers);
    std::atomic<int> left{kTimers};
    std::promise<void> finished;

    void Fired(int i)
    {
        late[i] = NowNs() - due[i];
        if (left.fetch_sub(1) == 1) {
            finished.set_value();
        }
    }
};

struct Percentiles {
    double median;
    double p99;
};

Percentiles Summarise(std::vector<int64_t> samples)
{
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2] / 1000.0, samples[samples.size() * 99 / 100] / 1000.0};
}

void TimerRound(Lateness& lateness)
{
    QOVA::Utils::Timer timer("timer_loop", 100);
    timer.Setup();
    for (int i = 0; i < kTimers; ++i) {
        lateness.due[i] = NowNs() + int64_t(IntervalOf(i)) * 1000000;
        timer.Register([&lateness, i] { lateness.Fired(i); }, IntervalOf(i), true);
    }
    lateness.finished.get_future().wait();
    timer.Shutdown();
}

// The peer: one timerfd per timer, read on an epoll loop.
void TimerfdRound(Lateness& lateness)
{
    int epollFd = epoll_create1(EPOLL_CLOEXEC);
    std::vector<int> fds(kTimers);
    std::atomic<bool> stop{false};
    std::thread loop([&] {
        std::vector<struct epoll_event> events(64);
        while (!stop) {
            int ready = epoll_wait(epollFd, events.data(), int(events.size()), 100);
            for (int e = 0; e < ready; ++e) {
                int i = int(events[e].data.u32);
                uint64_t count;
                if (read(fds[i], &count, sizeof(count)) == sizeof(count)) {
                    lateness.Fired(i);
                    // Done with it, as a one-shot timer is.
                    epoll_ctl(epollFd, EPOLL_CTL_DEL, fds[i], nullptr);
                    close(fds[i]);
                }
            }
        }
    });
    for (int i = 0; i < kTimers; ++i) {
        // As for the timer, the clock starts when the caller asks.
        lateness.due[i] = NowNs() + int64_t(IntervalOf(i)) * 1000000;
        fds[i] = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        struct itimerspec setting = {};
        setting.it_value.tv_sec = IntervalOf(i) / 1000;
        setting.it_value.tv_nsec = long(IntervalOf(i) % 1000) * 1000000;
        timerfd_settime(fds[i], 0, &setting, nullptr);
        struct epoll_event event = {};
        event.events = EPOLLIN;
        event.data.u32 = uint32_t(i);
        epoll_ctl(epollFd, EPOLL_CTL_ADD, fds[i], &event);
    }
    lateness.finished.get_future().wait();
    stop = true;
    loop.join();
    close(epollFd);
}

// Rounds of the two alternate (and take turns going first), so drift of a shared machine hits both alike.
void LatenessSideBySide(benchmark::State& state)
{
    std::vector<int64_t> timerSamples;
    std::vector<int64_t> timerfdSamples;
    bool timerFirst = true;
    for (auto _ : state) {
        Lateness timer;
        Lateness timerfd;
        if (timerFirst) {
            TimerRound(timer);
            TimerfdRound(timerfd);
        } else {
            TimerfdRound(timerfd);
            TimerRound(timer);
        }
        timerFirst = !timerFirst;
        timerSamples.insert(timerSamples.end(), timer.late.begin(), timer.late.end());
        timerfdSamples.insert(timerfdSamples.end(), timerfd.late.begin(), timerfd.late.end());
    }
    Percentiles ours = Summarise(timerSamples);
    Percentiles peer = Summarise(timerfdSamples);
    state.counters["timer_median_us"] = ours.median;
    state.counters["timerfd_median_us"] = peer.median;
    state.counters["median_ratio"] = ours.median / peer.median;
    state.counters["timer_p99_us"] = ours.p99;
    state.counters["timerfd_p99_us"] = peer.p99;
    state.counters["p99_ratio"] = ours.p99 / peer.p99;
}

void TimerRegisterUnregister(benchmark::State& state)
{
    QOVA::Utils::Timer timer("bench_timer", 100);
    timer.Setup();
    const bool shared = state.range(0) != 0;
    if (shared) {
        timer.Register([] {}, 3600000);  // keeps the shared descriptor alive
    }
    for (auto _ : state) {
        uint32_t id = timer.Register([] {}, 3600000, !shared);
        timer.Unregister(id);
    }
    state.SetItemsProcessed(state.iterations());
    timer.Shutdown();
}

void TimerfdRegisterUnregister(benchmark::State& state)
{
    int epollFd = epoll_create1(EPOLL_CLOEXEC);
    for (auto _ : state) {
        int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        struct itimerspec setting = {};
        setting.it_value.tv_sec = 3600;
        timerfd_settime(fd, 0, &setting, nullptr);
        struct epoll_event event = {};
        event.events = EPOLLIN;
        epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &event);
        epoll_ctl(epollFd, EPOLL_CTL_DEL, fd, nullptr);
        close(fd);
    }
    state.SetItemsProcessed(state.iterations());
    close(epollFd);
}

BENCHMARK(LatenessSideBySide)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TimerRegisterUnregister)->Arg(0)->ArgName("shared")->MinTime(0.3);
BENCHMARK(TimerRegisterUnregister)->Arg(1)->ArgName("shared")->MinTime(0.3);
BENCHMARK(TimerfdRegisterUnregister)->MinTime(0.3);

}  // namespace

BENCHMARK_MAIN();
