// sscanf_s side by side with the C library's sscanf for integers, strings
// and floats, and fscanf_s with fscanf reading 100,000 integers from a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bounds_checked.h"

namespace {

// Each PAIR line turns one input and format into two registered benchmarks, one per library, which
// go through RunScan and store into the same globals. The scan's result and the memory it wrote
// are both kept observable, so the compiler cannot drop the call. The file benchmarks go through
// RunFile instead, which rewinds one shared temporary file and reads it again in every iteration.
template <typename F>
void RunScan(benchmark::State& state, F scan)
{
    for (auto _ : state) {
        int n = scan();
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}

int gInt;
unsigned gHex;
long long gLong;
double gDouble;
float gFloat;
char gWord[64];
char gSet[64];

// The arguments after fmt serve the plain call alone; the checked call takes its own from SIZED_
// plus the name. A new pair therefore needs a SIZED_ macro with the same targets in the same
// order.
#define PAIR(name, input, fmt, ...)                                               \
    void BM_sscanf_##name(benchmark::State& state)                                \
    {                                                                             \
        RunScan(state, [] { return sscanf(input, fmt, __VA_ARGS__); });           \
    }                                                                             \
    BENCHMARK(BM_sscanf_##name);                                                  \
    void BM_sscanf_s_##name(benchmark::State& state)                              \
    {                                                                             \
        RunScan(state, [] { return sscanf_s(input, fmt, SIZED_##name); });         \
    }                                                                             \
    BENCHMARK(BM_sscanf_s_##name)

#define SIZED_int &gInt
#define SIZED_hex &gHex
#define SIZED_long &gLong
#define SIZED_three_ints &gInt, &gInt, &gInt
// The checked call takes a buffer size right after the pointer; 64u is the declared length of
// gWord and has to change with it.
#define SIZED_string gWord, 64u
#define SIZED_scan_set gSet, 64u
#define SIZED_double &gDouble
#define SIZED_float &gFloat
#define SIZED_record &gInt, gWord, 64u, &gDouble

PAIR(int, "1234567", "%d", &gInt);
PAIR(hex, "deadbeef", "%x", &gHex);
PAIR(long, "-9223372036854775807", "%lld", &gLong);
PAIR(three_ints, "12 -345 6789", "%d %d %d", &gInt, &gInt, &gInt);
PAIR(string, "a_single_word_of_some_length rest", "%s", gWord);
// The set stops at the equals sign, so gSet receives key_name, 8 characters and a terminator.
PAIR(scan_set, "key_name=value", "%[^=]", gSet);
PAIR(double, "3.14159265358979", "%lf", &gDouble);
PAIR(float, "-2.5e-3", "%f", &gFloat);
PAIR(record, "42 name 1.5", "%d %s %lf", &gInt, gWord, &gDouble);

constexpr int kFileInts = 100000;

// A file of kFileInts integers, one per line, made once.
FILE* IntegerFile()
{
    static FILE* file = [] {
        FILE* f = tmpfile();
        for (int i = 0; i < kFileInts; ++i) {
            // Values run from -500000 to 99999 * 37 - 500000 = 3199963, so signs and digit counts
            // vary and all fit an int.
            fprintf(f, "%d\n", i * 37 - 500000);
        }
        return f;
    }();
    return file;
}

template <typename F>
void RunFile(benchmark::State& state, F scan)
{
    FILE* file = IntegerFile();
    for (auto _ : state) {
        // Without this the second iteration would start where the first one stopped and find
        // nothing to read.
        rewind(file);
        long sum = 0;
        int value = 0;
        for (int i = 0; i < kFileInts && scan(file, &value) == 1; ++i) {
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kFileInts);
}

void BM_fscanf_100k_ints(benchmark::State& state)
{
    RunFile(state, [](FILE* f, int* v) { return fscanf(f, "%d", v); });
}
BENCHMARK(BM_fscanf_100k_ints)->Unit(benchmark::kMillisecond);

void BM_fscanf_s_100k_ints(benchmark::State& state)
{
    RunFile(state, [](FILE* f, int* v) { return fscanf_s(f, "%d", v); });
}
BENCHMARK(BM_fscanf_s_100k_ints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
