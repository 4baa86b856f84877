// sptr against std::shared_ptr: one copy and one destruction per iteration,
// of a pointer to one object shared by every thread of the run.
#include "utility/reference_counting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <memory>

namespace {

struct Counted : QOVA::RefBase {
    int value = 0;
};

struct Plain {
    int value = 0;
};

QOVA::sptr<Counted>& SharedSptr()
{
    static QOVA::sptr<Counted> held(new Counted());
    return held;
}

std::shared_ptr<Plain>& SharedStd()
{
    static std::shared_ptr<Plain> held = std::make_shared<Plain>();
    return held;
}

void SptrCopyDestroy(benchmark::State& state)
{
    const QOVA::sptr<Counted>& held = SharedSptr();
    for (auto _ : state) {
        QOVA::sptr<Counted> copy = held;
        benchmark::DoNotOptimize(copy);
    }
}

void SharedPtrCopyDestroy(benchmark::State& state)
{
    const std::shared_ptr<Plain>& held = SharedStd();
    for (auto _ : state) {
        std::shared_ptr<Plain> copy = held;
        benchmark::DoNotOptimize(copy);
    }
}

// Each thread its own object: the cost of the counting without contention.
void SptrCopyDestroyOwn(benchmark::State& state)
{
    QOVA::sptr<Counted> held(new Counted());
    for (auto _ : state) {
        QOVA::sptr<Counted> copy = held;
        benchmark::DoNotOptimize(copy);
    }
}

void SharedPtrCopyDestroyOwn(benchmark::State& state)
{
    std::shared_ptr<Plain> held = std::make_shared<Plain>();
    for (auto _ : state) {
        std::shared_ptr<Plain> copy = held;
        benchmark::DoNotOptimize(copy);
    }
}

// The fastest repetition: the least disturbed by other load on the machine.
double Fastest(const std::vector<double>& times)
{
    return *std::min_element(times.begin(), times.end());
}

BENCHMARK(SptrCopyDestroy)->Threads(1)->Threads(8)->UseRealTime()->ComputeStatistics("min", Fastest);
BENCHMARK(SharedPtrCopyDestroy)->Threads(1)->Threads(8)->UseRealTime()->ComputeStatistics("min", Fastest);
BENCHMARK(SptrCopyDestroyOwn)->Threads(1)->Threads(8)->UseRealTime()->ComputeStatistics("min", Fastest);
BENCHMARK(SharedPtrCopyDestroyOwn)->Threads(1)->Threads(8)->UseRealTime()->ComputeStatistics("min", Fastest);

}  // namespace

BENCHMARK_MAIN();
