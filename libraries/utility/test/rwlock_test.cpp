/*
 * Drives a reader-writer lock from several threads: shared reads, writer preference, nested locks
 * of the writing thread, unlocks by a foreign thread and a mixed load. The tests lay a struct of
 * the same layout over the lock object to see states its methods do not report, and poll the count
 * of waiting writers before they take the next step. The lock state they expect is the number of
 * read locks held, 0 when free and -1 while a writer holds it.
 */
#include "utility/rwlock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using QOVA::Utils::RWLock;

namespace {

using namespace std::chrono_literals;

// The fields of RWLock in their order after its vtable pointer, to watch its
// state.
struct RWLockFields {
    const void* vtable;
    bool preferWriter;
    std::atomic<std::thread::id> writerThread;
    std::atomic<int32_t> lockState;
    std::atomic<int32_t> waitingWriters;
    int32_t writeDepth;
};
// Compares sizes only: two swapped fields of equal size still pass, so a new order in RWLock has
// to be repeated here by hand.
static_assert(sizeof(RWLockFields) == sizeof(RWLock), "field order of RWLock");

RWLockFields& Fields(RWLock& lock)
{
    return *reinterpret_cast<RWLockFields*>(&lock);
}

// Polls every millisecond and gives up after 30 seconds with false, so a state that is never
// reached ends in a failed assertion and not in an endless loop.
template <typename Condition>
bool WaitFor(Condition condition)
{
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(RWLock, ReadersShareWriterWaits)
{
    RWLock lock(false);
    lock.LockRead();
    // The thread ends with its read lock still held. The join returns only because LockRead does
    // not block beside the first reader, and the lock then counts 2.
    std::thread secondReader([&] { lock.LockRead(); });
    secondReader.join();
    EXPECT_EQ(Fields(lock).lockState.load(), 2);

    std::atomic<bool> written{false};
    std::thread writer([&] {
        lock.LockWrite();
        written = true;
        lock.UnLockWrite();
    });
    // The writer has to be queued before the readers leave. The first unlock takes the count from
    // 2 to 1 and must not admit it; the second, from yet another thread, takes it to 0 and does.
    ASSERT_TRUE(WaitFor([&] { return Fields(lock).waitingWriters.load() == 1; }));
    lock.UnLockRead();
    EXPECT_FALSE(written.load());
    std::thread([&] { lock.UnLockRead(); }).join();
    writer.join();
    EXPECT_TRUE(written.load());
    EXPECT_EQ(Fields(lock).lockState.load(), 0);
}

// A reader that arrives while a writer waits: held back with prefer-writer,
// let in at once without.
TEST(RWLock, PreferWriter)
{
    for (bool preferWriter : {true, false}) {
        SCOPED_TRACE(preferWriter ? "prefer writer" : "prefer readers");
        RWLock lock(preferWriter);
        std::mutex orderMutex;
        std::vector<std::string> order;
        auto note = [&](const char* what) {
            std::lock_guard<std::mutex> guard(orderMutex);
            order.push_back(what);
        };
        lock.LockRead();
        std::thread writer([&] {
            lock.LockWrite();
            note("write");
            lock.UnLockWrite();
        });
        ASSERT_TRUE(WaitFor([&] { return Fields(lock).waitingWriters.load() == 1; }));
        std::thread reader([&] {
            lock.LockRead();
            note("read");
            lock.UnLockRead();
        });
        // Without preference the reader has to get through while this thread still holds its read
        // lock, so it is joined before the unlock. With preference it waits behind the writer, and
        // a join here would never return.
        if (!preferWriter) {
            reader.join();
        }
        lock.UnLockRead();
        writer.join();
        if (preferWriter) {
            reader.join();
        }
        std::vector<std::string> expected = preferWriter ? std::vector<std::string>{"write", "read"}
                                                         : std::vector<std::string>{"read", "write"};
        EXPECT_EQ(order, expected);
    }
}

TEST(RWLock, WriterLocksOfItsOwn)
{
    RWLock lock(true);
    lock.LockWrite();
    // The writing thread may take a read lock without blocking on itself, and the state stays -1
    // throughout.
    lock.LockRead();
    lock.UnLockRead();
    EXPECT_EQ(Fields(lock).lockState.load(), -1);
    lock.LockWrite();
    lock.UnLockWrite();  // the nested one
    EXPECT_EQ(Fields(lock).lockState.load(), -1);

    std::atomic<bool> read{false};
    std::thread reader([&] {
        lock.LockRead();
        read = true;
        lock.UnLockRead();
    });
    // Gives the reader time to reach LockRead. The nested unlock above must not have opened the
    // lock, so the flag stays false until the outer unlock.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(read.load());
    lock.UnLockWrite();
    reader.join();
    EXPECT_TRUE(read.load());
    EXPECT_EQ(Fields(lock).lockState.load(), 0);
}

TEST(RWLock, UnlockByOtherThreadIgnored)
{
    RWLock lock(true);
    lock.LockWrite();
    std::thread([&] { lock.UnLockWrite(); }).join();
    EXPECT_EQ(Fields(lock).lockState.load(), -1);
    lock.UnLockWrite();
    EXPECT_EQ(Fields(lock).lockState.load(), 0);
    lock.UnLockWrite();  // not held: nothing
    EXPECT_EQ(Fields(lock).lockState.load(), 0);
}

// Readers never see a half-made write; writers never overlap.
TEST(RWLock, ManyThreads)
{
    for (bool preferWriter : {true, false}) {
        RWLock lock(preferWriter);
        // Plain integers on purpose: nothing but the lock orders access to them, so a gap in the
        // locking can show as unequal values.
        int first = 0;
        int second = 0;
        std::atomic<int> torn{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&, t] {
                for (int i = 0; i < 2000; ++i) {
                    // Each thread writes in 500 of its 2000 rounds, shifted by t so that writes of
                    // one thread meet reads of others. Eight threads make 8 * 500 = 4000
                    // increments.
                    if ((i + t) % 4 == 0) {
                        lock.LockWrite();
                        first++;
                        second++;
                        lock.UnLockWrite();
                    } else {
                        lock.LockRead();
                        if (first != second) {
                            torn++;
                        }
                        lock.UnLockRead();
                    }
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        EXPECT_EQ(torn.load(), 0);
        EXPECT_EQ(first, 8 * 500);
        EXPECT_EQ(second, first);
    }
}

}  // namespace
