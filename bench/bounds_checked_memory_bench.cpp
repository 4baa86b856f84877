// The bounds-checked memory and string functions side by side with the C
// library doing the same job, 1 byte to 1 MiB, with the source aligned and
// misaligned by one byte. Every call on both sides goes through a volatile
// function pointer, so neither is expanded inline or folded by the compiler.
// After the runs a table gives each pair's ratio of CPU time (ours / C
// library; the fastest repetition of each) and marks those above their
// target. On a shared machine, pin it and interleave the repetitions so a
// burst of load cannot fall on one side only, e.g.
//   taskset -c 3 bench_bounds_checked_memory --benchmark_repetitions=6
//     --benchmark_enable_random_interleaving=true --benchmark_min_time=0.05
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bounds_checked.h"

namespace {

constexpr size_t kMaxSize = 1 << 20;
constexpr size_t kSizes[] = {1, 2, 4, 8, 16, 32, 33, 63, 64, 128, 256, 512, 1024,
                             4096, 16384, 65536, 262144, 1048576};

errno_t (*volatile g_memcpy_s)(void *, size_t, const void *, size_t) = memcpy_s;
errno_t (*volatile g_memmove_s)(void *, size_t, const void *, size_t) = memmove_s;
errno_t (*volatile g_memset_s)(void *, size_t, int, size_t) = memset_s;
errno_t (*volatile g_strcpy_s)(char *, size_t, const char *) = strcpy_s;
errno_t (*volatile g_strncpy_s)(char *, size_t, const char *, size_t) = strncpy_s;
errno_t (*volatile g_strcat_s)(char *, size_t, const char *) = strcat_s;
errno_t (*volatile g_strncat_s)(char *, size_t, const char *, size_t) = strncat_s;

void *(*volatile g_memcpy)(void *, const void *, size_t) = memcpy;
void *(*volatile g_memmove)(void *, const void *, size_t) = memmove;
void *(*volatile g_memset)(void *, int, size_t) = memset;
char *(*volatile g_strcpy)(char *, const char *) = strcpy;
char *(*volatile g_strcat)(char *, const char *) = strcat;
char *(*volatile g_strncat)(char *, const char *, size_t) = strncat;

// What strncpy_s does, with the C library: measure at most count, copy, terminate.
__attribute__((noinline)) char *CutCopy(char *dest, const char *src, size_t count)
{
    size_t length = strnlen(src, count);
    memcpy(dest, src, length);
    dest[length] = '\0';
    return dest;
}
char *(*volatile g_cut_copy)(char *, const char *, size_t) = CutCopy;

unsigned char *Buffer(int which)
{
    static unsigned char *buffers[2] = {
        static_cast<unsigned char *>(aligned_alloc(4096, kMaxSize + 4096)),
        static_cast<unsigned char *>(aligned_alloc(4096, kMaxSize + 4096)),
    };
    return buffers[which];
}

enum Job { kMemcpy, kMemmove, kMemset, kStrcpy, kStrncpy, kStrcat, kStrncat, kJobCount };

// From size `from` up, ours may take at most `ratio` times the C library's time.
struct Target {
    size_t from;
    double ratio;
};

struct JobInfo {
    const char *ours;
    const char *theirs;
    Target targets[2];  // the second takes over from its size
};

constexpr Target kMemoryTargets[2] = {{1, 1.30}, {64, 1.10}};
constexpr Target kStringTargets[2] = {{8, 1.25}, {8, 1.25}};

constexpr JobInfo kJobs[kJobCount] = {
    {"memcpy_s", "memcpy", {kMemoryTargets[0], kMemoryTargets[1]}},
    {"memmove_s", "memmove", {kMemoryTargets[0], kMemoryTargets[1]}},
    {"memset_s", "memset", {kMemoryTargets[0], kMemoryTargets[1]}},
    {"strcpy_s", "strcpy", {kStringTargets[0], kStringTargets[1]}},
    {"strncpy_s", "strnlen+memcpy", {kStringTargets[0], kStringTargets[1]}},
    {"strcat_s", "strcat", {kStringTargets[0], kStringTargets[1]}},
    {"strncat_s", "strncat", {kStringTargets[0], kStringTargets[1]}},
};

// The target ratio for a size; 0 where there is none.
double TargetFor(const JobInfo &job, size_t size)
{
    if (size < job.targets[0].from) {
        return 0;
    }
    return size < job.targets[1].from ? job.targets[0].ratio : job.targets[1].ratio;
}

const char *AlignmentName(bool misaligned) { return misaligned ? "misaligned" : "aligned"; }

std::string RunName(const char *function, bool misaligned, size_t size)
{
    return std::string(function) + "/" + AlignmentName(misaligned) + "/" + std::to_string(size);
}

// The buffers of one benchmark: size bytes handled (strings: size - 1
// characters and the terminator; the appends: half of them already in dest).
// The source is one byte off dest's alignment when misaligned (memset: dest
// itself is).
struct Buffers {
    char *dest;
    char *src;
    size_t prefix;  // appends: characters already in dest

    Buffers(Job job, size_t size, bool misaligned)
        : dest(reinterpret_cast<char *>(Buffer(0)) + (job == kMemset && misaligned ? 1 : 0)),
          src(reinterpret_cast<char *>(Buffer(1)) + (job != kMemset && misaligned ? 1 : 0)),
          prefix(size / 2)
    {
        memset(src, 'a', size);
        src[size - 1] = '\0';
        memset(dest, 'b', size);
    }
};

template <typename Call>
void Loop(benchmark::State &state, size_t size, Call call)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(call());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void Run(benchmark::State &state, Job job, bool ours, size_t size, bool misaligned)
{
    Buffers b(job, size, misaligned);
    char *dest = b.dest;
    char *src = b.src;
    char *tail = b.src + b.prefix;
    size_t prefix = b.prefix;
    switch (job) {
        case kMemcpy:
            return ours ? Loop(state, size, [&] { return g_memcpy_s(dest, size, src, size); })
                        : Loop(state, size, [&] { return g_memcpy(dest, src, size); });
        case kMemmove:
            return ours ? Loop(state, size, [&] { return g_memmove_s(dest, size, src, size); })
                        : Loop(state, size, [&] { return g_memmove(dest, src, size); });
        case kMemset:
            return ours ? Loop(state, size, [&] { return g_memset_s(dest, size, 0x5A, size); })
                        : Loop(state, size, [&] { return g_memset(dest, 0x5A, size); });
        case kStrcpy:
            return ours ? Loop(state, size, [&] { return g_strcpy_s(dest, size, src); })
                        : Loop(state, size, [&] { return g_strcpy(dest, src); });
        case kStrncpy:
            return ours ? Loop(state, size, [&] { return g_strncpy_s(dest, size, src, size - 1); })
                        : Loop(state, size, [&] { return g_cut_copy(dest, src, size - 1); });
        // The appends: both sides cut dest back to its prefix first; the count is the whole tail.
        case kStrcat:
            return ours ? Loop(state, size, [&] { dest[prefix] = '\0'; return g_strcat_s(dest, size, tail); })
                        : Loop(state, size, [&] { dest[prefix] = '\0'; return g_strcat(dest, tail); });
        case kStrncat:
            return ours ? Loop(state, size, [&] {
                dest[prefix] = '\0';
                return g_strncat_s(dest, size, tail, size - 1 - prefix);
            })
                        : Loop(state, size, [&] {
                              dest[prefix] = '\0';
                              return g_strncat(dest, tail, size - 1 - prefix);
                          });
        case kJobCount:
            break;
    }
}

void RegisterAll()
{
    for (int job = 0; job < kJobCount; ++job) {
        for (bool misaligned : {false, true}) {
            for (size_t size : kSizes) {
                for (bool ours : {true, false}) {
                    const JobInfo &info = kJobs[job];
                    Job j = static_cast<Job>(job);
                    benchmark::RegisterBenchmark(RunName(ours ? info.ours : info.theirs, misaligned, size).c_str(),
                                                 [=](benchmark::State &state) { Run(state, j, ours, size, misaligned); });
                }
            }
        }
    }
}

// The console output as usual, plus the fastest CPU time of every run kept
// for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            const std::string &name = run.run_name.function_name;
            double time = run.GetAdjustedCPUTime();
            auto it = fastest_.find(name);
            if (it == fastest_.end() || time < it->second) {
                fastest_[name] = time;
            }
        }
    }

    void PrintRatios() const
    {
        std::printf("\nTargets, ours / C library at most:");
        for (const JobInfo &job : kJobs) {
            std::printf(" %s %.2f from %zu B", job.ours, job.targets[0].ratio, job.targets[0].from);
            if (job.targets[1].from != job.targets[0].from) {
                std::printf(", %.2f from %zu B", job.targets[1].ratio, job.targets[1].from);
            }
            std::printf(";");
        }
        std::printf("\n");
        int over = 0;
        for (bool misaligned : {false, true}) {
            std::printf("\nRatio of CPU time, ours / C library, source %s (* above target)\n\n",
                        AlignmentName(misaligned));
            std::printf("| size |");
            for (const JobInfo &job : kJobs) {
                std::printf(" %s / %s |", job.ours, job.theirs);
            }
            std::printf("\n|---:|");
            for (int i = 0; i < kJobCount; ++i) {
                std::printf("---:|");
            }
            std::printf("\n");
            for (size_t size : kSizes) {
                std::printf("| %zu |", size);
                for (const JobInfo &job : kJobs) {
                    auto ours = fastest_.find(RunName(job.ours, misaligned, size));
                    auto theirs = fastest_.find(RunName(job.theirs, misaligned, size));
                    if (ours == fastest_.end() || theirs == fastest_.end() || theirs->second <= 0) {
                        std::printf(" - |");
                        continue;
                    }
                    double ratio = ours->second / theirs->second;
                    double target = TargetFor(job, size);
                    bool above = target > 0 && ratio > target;
                    over += above ? 1 : 0;
                    std::printf(" %.2f%s |", ratio, above ? "*" : "");
                }
                std::printf("\n");
            }
        }
        std::printf("\n%d ratio(s) above target\n", over);
    }

private:
    std::map<std::string, double> fastest_;
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RegisterAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
