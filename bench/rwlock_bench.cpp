// RWLock against std::shared_mutex with 2 to 16 threads: read-mostly (one
// write in 64 operations) and write-heavy (one write in 2).
#include "utility/rwlock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <mutex>
#include <shared_mutex>

namespace {

// Every thread of a run loops over a mix of reads and writes on one shared pair of counters, with
// the period deciding how often a write comes. RWLockMix and SharedMutexMix do the same work under
// their two locks. Locks and data are function-local statics, created on first use and then shared
// by all threads and later runs.
constexpr int kReadMostlyPeriod = 64;
constexpr int kWriteHeavyPeriod = 2;

struct Guarded {
    long first = 0;
    long second = 0;
};

QOVA::Utils::RWLock& SharedRWLock()
{
    static QOVA::Utils::RWLock lock(true);
    return lock;
}

std::shared_mutex& SharedMutex()
{
    static std::shared_mutex mutex;
    return mutex;
}

Guarded& SharedData()
{
    // Both mixes use this one object under different locks, which holds only because the library
    // runs registered benchmarks one after another.
    static Guarded data;
    return data;
}

void RWLockMix(benchmark::State& state, int period)
{
    QOVA::Utils::RWLock& lock = SharedRWLock();
    Guarded& data = SharedData();
    // Starting from the thread index staggers the writes: with a period of 64, thread 0 first
    // writes in its 64th operation and thread 1 in its 63rd.
    int i = static_cast<int>(state.thread_index());
    for (auto _ : state) {
        if (++i % period == 0) {
            lock.LockWrite();
            data.first++;
            data.second++;
            lock.UnLockWrite();
        } else {
            lock.LockRead();
            benchmark::DoNotOptimize(data.first + data.second);
            lock.UnLockRead();
        }
    }
}

void SharedMutexMix(benchmark::State& state, int period)
{
    std::shared_mutex& mutex = SharedMutex();
    Guarded& data = SharedData();
    int i = static_cast<int>(state.thread_index());
    for (auto _ : state) {
        if (++i % period == 0) {
            // The guard lives only for this branch, so the unlock falls inside the timed
            // iteration, as in RWLockMix.
            std::unique_lock<std::shared_mutex> lock(mutex);
            data.first++;
            data.second++;
        } else {
            std::shared_lock<std::shared_mutex> lock(mutex);
            benchmark::DoNotOptimize(data.first + data.second);
        }
    }
}

void RWLockReadMostly(benchmark::State& state) { RWLockMix(state, kReadMostlyPeriod); }
void SharedMutexReadMostly(benchmark::State& state) { SharedMutexMix(state, kReadMostlyPeriod); }
void RWLockWriteHeavy(benchmark::State& state) { RWLockMix(state, kWriteHeavyPeriod); }
void SharedMutexWriteHeavy(benchmark::State& state) { SharedMutexMix(state, kWriteHeavyPeriod); }

// The fastest repetition: the least disturbed by other load on the machine.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

// Runs with 2, 4, 8 and 16 threads. Real time is used because a thread asleep on a lock uses
// almost no CPU time, which would hide the waiting.
BENCHMARK(RWLockReadMostly)->ThreadRange(2, 16)->UseRealTime()->ComputeStatistics("min", Fastest);
BENCHMARK(SharedMutexReadMostly)->ThreadRange(2, 16)->UseRealTime()->ComputeStatistics("min", Fastest);
BENCHMARK(RWLockWriteHeavy)->ThreadRange(2, 16)->UseRealTime()->ComputeStatistics("min", Fastest);
BENCHMARK(SharedMutexWriteHeavy)->ThreadRange(2, 16)->UseRealTime()->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
