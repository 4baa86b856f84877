// snprintf_s and swprintf_s side by side with the C library's snprintf and
// swprintf, per conversion and for a log-record line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cwchar>

#include "bounds_checked.h"

namespace {

// Formats the same values with both libraries into a stack buffer, one call per iteration. PAIR
// and WIDE_PAIR each make two capture-less lambdas from a format and its arguments, hand them to
// Run, and register the two benchmarks next to each other. Run is shared by the narrow and wide
// versions and differs between them only in the buffer's character type.
constexpr size_t kSize = 256;
// snprintf_s takes a count besides the buffer size. This one is far above kSize, so the count is
// not what bounds the output here.
constexpr size_t kNoLimit = 0xffffffffu;

int gInt = 1234567;
unsigned gHex = 0xdeadbeefu;
const char* gString = "a string of some length";
// An int, because a char passed through variable arguments is promoted to int, which is what %c
// expects.
int gChar = 'q';
void* gPointer = &gInt;
double gDouble = 3.14159265;

// Char comes first with a default, so PAIR can leave it out and WIDE_PAIR can name just wchar_t; F
// is deduced in both cases.
template <typename Char = char, typename F>
void Run(benchmark::State& state, F format)
{
    Char buffer[kSize];
    for (auto _ : state) {
        // Tells the compiler that these two may have changed, so it cannot treat their values as
        // known and work out the text ahead of time.
        benchmark::DoNotOptimize(gInt);
        benchmark::DoNotOptimize(gString);
        int n = format(buffer);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}

// A plain comma follows fmt, so each format needs at least one argument.
#define PAIR(name, fmt, ...)                                                                               \
    void BM_snprintf_##name(benchmark::State& state)                                                       \
    {                                                                                                      \
        Run(state, [](char* b) { return snprintf(b, kSize, fmt, __VA_ARGS__); });                         \
    }                                                                                                      \
    void BM_snprintf_s_##name(benchmark::State& state)                                                     \
    {                                                                                                      \
        Run(state, [](char* b) { return snprintf_s(b, kSize, kNoLimit, fmt, __VA_ARGS__); });             \
    }                                                                                                      \
    BENCHMARK(BM_snprintf_##name);                                                                         \
    BENCHMARK(BM_snprintf_s_##name)

PAIR(d, "%d", gInt);
PAIR(x, "%x", gHex);
PAIR(s, "%s", gString);
PAIR(c, "%c", gChar);
PAIR(p, "%p", gPointer);
PAIR(f, "%f", gDouble);
// Widths are minimums: 1234567 overruns %5d unpadded, main gets four spaces after it, and deadbeef
// fills %08x exactly. The line is 66 characters, well inside kSize.
PAIR(log_line, "%s [%5d] %-8s %08x %c %s", "12:00:01.250", gInt, "main", gHex, gChar, gString);
PAIR(log_line_float, "%s [%5d] %-8s took %.3f ms", "12:00:01.250", gInt, "main", gDouble);

// Both wide functions take the same arguments, with no separate count. kSize is in wide
// characters, not bytes.
#define WIDE_PAIR(name, fmt, ...)                                                                         \
    void BM_swprintf_##name(benchmark::State& state)                                                      \
    {                                                                                                     \
        Run<wchar_t>(state, [](wchar_t* b) { return swprintf(b, kSize, fmt, __VA_ARGS__); });                 \
    }                                                                                                     \
    void BM_swprintf_s_##name(benchmark::State& state)                                                    \
    {                                                                                                     \
        Run<wchar_t>(state, [](wchar_t* b) { return swprintf_s(b, kSize, fmt, __VA_ARGS__); });               \
    }                                                                                                     \
    BENCHMARK(BM_swprintf_##name);                                                                        \
    BENCHMARK(BM_swprintf_s_##name)

WIDE_PAIR(d, L"%d", gInt);
WIDE_PAIR(ls, L"%ls", L"a wide string of some length");
WIDE_PAIR(f, L"%f", gDouble);
// In a standard wide format, wide strings need %ls and a wide character needs %lc with a wint_t,
// hence the cast from int.
WIDE_PAIR(log_line, L"%ls [%5d] %-8ls %08x %lc", L"12:00:01.250", gInt, L"main", gHex, static_cast<wint_t>(gChar));

}  // namespace

BENCHMARK_MAIN();
