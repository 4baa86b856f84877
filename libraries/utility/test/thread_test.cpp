/*
 * Checks the Thread class and the CreatePThread function against real threads. ScriptedThread lets
 * a test supply the work as a function of the pass number, and records on the worker what the test
 * compares afterwards. Tests that need a worker held busy steer it with atomics or promises, and
 * let it go before they join it. The CreatePThread tests start detached threads, which cannot be
 * joined, so they wait on a promise that the thread fulfils.
 */
#include "utility/thread.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "log_capture.h"
#include "wait_for.h"

using QOVA::Thread;

namespace {

using namespace std::chrono_literals;

// Must be called on the thread in question, as prctl answers for its caller. Linux thread names
// take at most 16 bytes with the final NUL, which is the buffer's size.
std::string CurrentThreadName()
{
    char name[16] = {};
    prctl(PR_GET_NAME, name, 0, 0, 0);
    return name;
}

using QOVA::Testing::WaitFor;

// A worker whose passes are given as a function of the pass number; it
// records what the worker thread saw.
class ScriptedThread : public Thread {
public:
    explicit ScriptedThread(std::function<bool(int)> pass, bool ready = true) : pass_(std::move(pass)), ready_(ready) {}

    // Atomic because tests read it while the worker runs. The plain fields below are written by
    // the worker without a lock, so read them only after Join has returned.
    std::atomic<int> passes{0};
    std::string seenName;
    int seenNice = 0;
    int joinFromInside = -1;
    int notifyFromInside = -1;

    using Thread::Join;
    using Thread::NotifyExitSync;

protected:
    // Runs on the new thread before its first pass, so both calls report the worker's own values.
    // On Linux the nice value belongs to a thread, and 0 means the calling one.
    bool ReadyToWork() override
    {
        seenName = CurrentThreadName();
        seenNice = getpriority(PRIO_PROCESS, 0);
        return ready_;
    }
    // The function gets the count before the increment, so passes are numbered from 0 and the pass
    // that returns false is counted too.
    bool DoWork() override { return pass_(passes++); }

private:
    std::function<bool(int)> pass_;
    bool ready_;
};

TEST(Thread, RunsPassesUntilDoWorkReturnsFalse)
{
    // Passes 0 to 3 return true and pass 4 returns false, which makes five.
    ScriptedThread thread([](int pass) { return pass < 4; });
    EXPECT_FALSE(thread.IsRunning());
    ASSERT_EQ(thread.Start("worker"), QOVA::THREAD_OK);
    EXPECT_EQ(thread.Join(), QOVA::THREAD_OK);
    EXPECT_EQ(thread.passes, 5);
    EXPECT_FALSE(thread.IsRunning());
    // The exit flag stays set after the end until the next start.
    EXPECT_TRUE(thread.IsExitPending());

    // Restarted, it runs again (pass 5 of the script ends it at once).
    ASSERT_EQ(thread.Start("worker"), QOVA::THREAD_OK);
    EXPECT_EQ(thread.Join(), QOVA::THREAD_OK);
    EXPECT_EQ(thread.passes, 6);
}

TEST(Thread, SinglePassWhenDoWorkFailsAtOnce)
{
    ScriptedThread thread([](int) { return false; });
    ASSERT_EQ(thread.Start("once"), QOVA::THREAD_OK);
    EXPECT_EQ(thread.Join(), QOVA::THREAD_OK);
    EXPECT_EQ(thread.passes, 1);
}

TEST(Thread, ReadyToWorkFalseEndsBeforeAnyPass)
{
    ScriptedThread thread([](int) { return true; }, false);
    ASSERT_EQ(thread.Start("unready"), QOVA::THREAD_OK);
    EXPECT_EQ(thread.Join(), QOVA::THREAD_OK);
    EXPECT_EQ(thread.passes, 0);
    EXPECT_TRUE(thread.IsExitPending());
}

TEST(Thread, StartOnRunningThreadIsRefused)
{
    std::atomic<bool> release{false};
    ScriptedThread thread([&](int) {
        std::this_thread::sleep_for(1ms);
        return !release.load();
    });
    ASSERT_EQ(thread.Start("busy"), QOVA::THREAD_OK);
    EXPECT_EQ(thread.Start("busy"), QOVA::THREAD_ALREADY_RUNNING);
    EXPECT_TRUE(thread.IsRunning());
    // Must come before Join, which would otherwise wait for ever on a worker that keeps returning
    // true.
    release = true;
    EXPECT_EQ(thread.Join(), QOVA::THREAD_OK);
}

TEST(Thread, NamesAreCutToFifteenCharacters)
{
    struct Case {
        const char* name;
        std::string expected;
    };
    // Read at run time, since the name of the test's own thread depends on how the program was
    // started.
    std::string creator = CurrentThreadName();
    const Case cases[] = {
        {"short", "short"},
        {"exactly15_chars", "exactly15_chars"},
        {"twenty_characters_x", "twenty_characte"},
        {"", creator},  // empty: the name inherited from the creator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedThread thread([](int) { return false; });
        ASSERT_EQ(thread.Start(c.name), QOVA::THREAD_OK);
        ASSERT_EQ(thread.Join(), QOVA::THREAD_OK);
        EXPECT_EQ(thread.seenName, c.expected);
    }
}

TEST(Thread, PriorityIsTheNiceValueOfTheThread)
{
    // Only raising the nice value needs no privilege.
    const int own = getpriority(PRIO_PROCESS, 0);
    for (int nice : {own, own + 5, 19}) {
        SCOPED_TRACE(nice);
        ScriptedThread thread([](int) { return false; });
        ASSERT_EQ(thread.Start("nice", nice), QOVA::THREAD_OK);
        ASSERT_EQ(thread.Join(), QOVA::THREAD_OK);
        // The kernel caps nice values at 19. If the test itself runs at 16, own + 5 asks for 21
        // and the thread gets 19.
        EXPECT_EQ(thread.seenNice, std::min(nice, 19));
    }
    // The creator's own nice value is untouched.
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), own);
}

TEST(Thread, WaitingOnItselfIsRefused)
{
    ScriptedThread* self = nullptr;
    ScriptedThread thread([&](int) {
        self->joinFromInside = self->Join();
        self->notifyFromInside = self->NotifyExitSync();
        return false;
    });
    // Set before Start, because the worker follows this pointer in its first pass.
    self = &thread;
    ASSERT_EQ(thread.Start("self"), QOVA::THREAD_OK);
    EXPECT_EQ(thread.Join(), QOVA::THREAD_OK);
    // Both calls return an error instead of blocking, so the pass goes on and ends the thread by
    // returning false.
    EXPECT_EQ(thread.joinFromInside, QOVA::THREAD_WOULD_DEADLOCK);
    EXPECT_EQ(thread.notifyFromInside, QOVA::THREAD_WOULD_DEADLOCK);
}

TEST(Thread, NotifyExitSyncEndsAnEndlessThread)
{
    ScriptedThread thread([](int) {
        std::this_thread::sleep_for(1ms);
        return true;
    });
    ASSERT_EQ(thread.Start("endless"), QOVA::THREAD_OK);
    // Waits until the loop is really turning, so that the exit request meets a working thread and
    // not one that is still starting.
    ASSERT_TRUE(WaitFor([&] { return thread.passes > 2; }));
    EXPECT_EQ(thread.NotifyExitSync(), QOVA::THREAD_OK);
    EXPECT_FALSE(thread.IsRunning());
    // NotifyExitSync clears the exit flag once the thread has ended, whereas after an end through
    // DoWork it stays set.
    EXPECT_FALSE(thread.IsExitPending());
    // Without a running thread it answers at once.
    EXPECT_EQ(thread.NotifyExitSync(), QOVA::THREAD_OK);
}

TEST(Thread, NotifyExitAsyncLetsTheCurrentPassFinish)
{
    // The first promise tells the test that pass 0 has begun, the second holds that pass open. The
    // exit request therefore falls in the middle of a pass.
    std::promise<void> inPass;
    std::promise<void> finishPass;
    std::shared_future<void> finish = finishPass.get_future().share();
    std::atomic<bool> passFinished{false};
    ScriptedThread thread([&](int pass) {
        // Only pass 0 may do this: setting a promise a second time throws.
        if (pass == 0) {
            inPass.set_value();
            finish.wait();
            passFinished = true;
        }
        return true;
    });
    ASSERT_EQ(thread.Start("long pass"), QOVA::THREAD_OK);
    inPass.get_future().wait();
    thread.NotifyExitAsync();
    EXPECT_TRUE(thread.IsExitPending());
    EXPECT_TRUE(thread.IsRunning());
    finishPass.set_value();
    EXPECT_EQ(thread.Join(), QOVA::THREAD_OK);
    EXPECT_TRUE(passFinished);
    // The script returned true, so it was the exit request that prevented a second pass.
    EXPECT_EQ(thread.passes, 1);
}

TEST(Thread, EveryWaiterIsWoken)
{
    std::atomic<bool> release{false};
    ScriptedThread thread([&](int) {
        std::this_thread::sleep_for(1ms);
        return !release.load();
    });
    ASSERT_EQ(thread.Start("waited"), QOVA::THREAD_OK);
    std::vector<std::future<int>> waiters;
    for (int i = 0; i < 4; ++i) {
        // The async policy gives each waiter its own thread; a deferred call would run only in
        // get(), one after another. A waiter that reaches Join after the worker has ended must get
        // THREAD_OK as well.
        waiters.push_back(std::async(std::launch::async, [&] { return thread.Join(); }));
    }
    release = true;
    for (auto& waiter : waiters) {
        EXPECT_EQ(waiter.get(), QOVA::THREAD_OK);
    }
}

TEST(Thread, FailedCreationIsReportedAndRestartable)
{
    ScriptedThread thread([](int) { return false; });
    // No system can map a stack of this size.
    const size_t hugeStack = size_t(1) << 60;
    EXPECT_EQ(thread.Start("huge", 0, hugeStack), QOVA::THREAD_CREATE_FAILED);
    EXPECT_FALSE(thread.IsRunning());
    // The failure is remembered: Join and NotifyExitSync keep reporting it until a later start
    // succeeds.
    EXPECT_EQ(thread.Join(), QOVA::THREAD_CREATE_FAILED);
    EXPECT_EQ(thread.NotifyExitSync(), QOVA::THREAD_CREATE_FAILED);
    ASSERT_EQ(thread.Start("normal"), QOVA::THREAD_OK);
    EXPECT_EQ(thread.Join(), QOVA::THREAD_OK);
    EXPECT_EQ(thread.passes, 1);
}

int RecordName(void* argument)
{
    auto* done = static_cast<std::promise<std::string>*>(argument);
    done->set_value(CurrentThreadName());
    return 7;
}

TEST(CreatePThread, StartsADetachedNamedThread)
{
    std::promise<std::string> done;
    QOVA::ThreadParam param = {RecordName, &done, 0, "created_thread_name"};
    QOVA::ThreadIdOut id = 0;
    ASSERT_TRUE(QOVA::CreatePThread(param, 0, &id));
    EXPECT_NE(id, QOVA::ThreadIdOut(0));
    // The name is cut to its first 15 characters. get() also blocks until the thread has used the
    // promise, a local of this test.
    EXPECT_EQ(done.get_future().get(), "created_thread_");

    // The caller's structure now describes the internal start routine, which
    // refuses a missing argument.
    EXPECT_NE(param.startRoutine, &RecordName);
    QOVA::PeloraDFX::LogCapture capture;
    EXPECT_EQ(param.startRoutine(nullptr), -1);
    EXPECT_TRUE(capture.Has("invalid param."));
}

TEST(CreatePThread, NullIdAndCustomStack)
{
    std::promise<std::string> done;
    QOVA::ThreadParam param = {RecordName, &done, 0, ""};
    ASSERT_TRUE(QOVA::CreatePThread(param, 256 * 1024, nullptr));
    // The detached thread writes to a local promise, so the test must not return before it is set.
    done.get_future().wait();
}

TEST(CreatePThread, FailureGivesTheParameterBack)
{
    std::promise<std::string> done;
    QOVA::ThreadParam param = {RecordName, &done, 0, "never"};
    EXPECT_FALSE(QOVA::CreatePThread(param, size_t(1) << 60, nullptr));
    // After a failure the caller's own routine, argument and name are back in the structure,
    // whereas a success leaves the internal routine there.
    EXPECT_EQ(param.startRoutine, &RecordName);
    EXPECT_EQ(param.argument, &done);
    EXPECT_EQ(param.name, "never");
}

}  // namespace
