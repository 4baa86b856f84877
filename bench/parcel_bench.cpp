// Parcel throughput: a record of mixed fields written then read back, on a
// reused parcel and on a fresh one; and a 64 KiB buffer through a parcel
// against a plain memcpy into a std::vector.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "utility/parcel.h"

using QOVA::Parcel;

namespace {

// Passes two kinds of data through a Parcel, a struct of mixed fields and one flat block, each
// with a parcel kept across iterations and with one built inside the loop. The vector benchmarks
// do the same for the block, reused against reused and fresh against fresh. The default values of
// Record are the test data, so a default-constructed one is ready to be written.
struct Record {
    int32_t id = 42;
    int64_t stamp = 1234567890123;
    bool enabled = true;
    double ratio = 0.5;
    std::string name = "com.qova.ostrl.AppKit";
    std::u16string label = u"MainAbility";
    std::string action = "action.system.home";
    std::vector<int32_t> numbers = std::vector<int32_t>(1000, 7);
};

// The chain stops at the first write that fails. The order of the fields is the layout, so
// ReadRecord has to be changed along with it.
bool WriteRecord(Parcel& parcel, const Record& record)
{
    return parcel.WriteInt32(record.id) && parcel.WriteInt64(record.stamp) && parcel.WriteBool(record.enabled) &&
           parcel.WriteDouble(record.ratio) && parcel.WriteString(record.name) &&
           parcel.WriteString16(record.label) && parcel.WriteString(record.action) &&
           parcel.WriteInt32Vector(record.numbers);
}

// Reads in exactly the order of WriteRecord. The result says whether every read succeeded; the
// values are not compared with those written.
bool ReadRecord(Parcel& parcel, Record& record)
{
    return parcel.ReadInt32(record.id) && parcel.ReadInt64(record.stamp) && parcel.ReadBool(record.enabled) &&
           parcel.ReadDouble(record.ratio) && parcel.ReadString(record.name) && parcel.ReadString16(record.label) &&
           parcel.ReadString(record.action) && parcel.ReadInt32Vector(&record.numbers);
}

void BM_RecordReusedParcel(benchmark::State& state)
{
    const Record written;
    // Built outside the loop, so setting up its strings and 1000 numbers is not timed.
    Record read;
    Parcel parcel;
    for (auto _ : state) {
        // Both positions go back to the start, so each iteration writes over the last record and
        // reads the new one rather than adding to a growing parcel.
        parcel.RewindWrite(0);
        parcel.RewindRead(0);
        if (!WriteRecord(parcel, written) || !ReadRecord(parcel, read)) {
            state.SkipWithError("record did not round-trip");
            // SkipWithError only records the error, so the loop has to be left explicitly.
            break;
        }
        benchmark::DoNotOptimize(read.numbers.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordReusedParcel);

void BM_RecordFreshParcel(benchmark::State& state)
{
    const Record written;
    Record read;
    for (auto _ : state) {
        // Built inside the loop, so its construction, any growth and its destruction are all
        // timed.
        Parcel parcel;
        if (!WriteRecord(parcel, written) || !ReadRecord(parcel, read)) {
            state.SkipWithError("record did not round-trip");
            break;
        }
        benchmark::DoNotOptimize(read.numbers.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordFreshParcel);

constexpr size_t LARGE_BYTES = 64 * 1024;

void BM_LargeBufferReusedParcel(benchmark::State& state)
{
    const std::vector<uint8_t> source(LARGE_BYTES, 0x5A);
    Parcel parcel;
    for (auto _ : state) {
        parcel.RewindWrite(0);
        parcel.RewindRead(0);
        parcel.WriteBuffer(source.data(), source.size());
        // ReadBuffer returns a pointer instead of filling a caller's buffer, and the loop does not
        // go through the bytes behind it.
        const uint8_t* data = parcel.ReadBuffer(source.size());
        benchmark::DoNotOptimize(data);
        benchmark::ClobberMemory();
    }
    // Each pass counts its 65,536 bytes once, as the memcpy versions do, so the throughput figures
    // can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LARGE_BYTES));
}
BENCHMARK(BM_LargeBufferReusedParcel);

void BM_LargeBufferReusedVectorMemcpy(benchmark::State& state)
{
    const std::vector<uint8_t> source(LARGE_BYTES, 0x5A);
    // Sized in advance, so the loop holds a copy and no allocation.
    std::vector<uint8_t> target(LARGE_BYTES);
    for (auto _ : state) {
        memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LARGE_BYTES));
}
BENCHMARK(BM_LargeBufferReusedVectorMemcpy);

void BM_LargeBufferFreshParcel(benchmark::State& state)
{
    const std::vector<uint8_t> source(LARGE_BYTES, 0x5A);
    for (auto _ : state) {
        Parcel parcel;
        parcel.WriteBuffer(source.data(), source.size());
        const uint8_t* data = parcel.ReadBuffer(source.size());
        benchmark::DoNotOptimize(data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LARGE_BYTES));
}
BENCHMARK(BM_LargeBufferFreshParcel);

void BM_LargeBufferFreshVectorMemcpy(benchmark::State& state)
{
    const std::vector<uint8_t> source(LARGE_BYTES, 0x5A);
    for (auto _ : state) {
        // Allocates and copies in one step. Sizing the vector first and then using memcpy would
        // add a pass of zero-filling.
        std::vector<uint8_t> target(source.begin(), source.end());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * LARGE_BYTES));
}
BENCHMARK(BM_LargeBufferFreshVectorMemcpy);

}  // namespace

BENCHMARK_MAIN();
