/*
 * Tests the event loop from the bottom up: translating event masks, running the callbacks of one
 * handler, polling pipes through a demultiplexer, and at last whole reactors with timers. The
 * lower tests give handlers no reactor and call Polling themselves, so callbacks run on the test
 * thread and plain counters are enough. With a running reactor the callbacks come from the loop
 * thread, so counters are atomic and the tests wait for them. There the order is start, run the
 * loop on its thread, stop, join, clean up.
 */
#include "utility/event_loop.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "log_capture.h"
#include "wait_for.h"

using namespace QOVA::Utils;
using QOVA::PeloraDFX::LogCapture;
using QOVA::Testing::WaitFor;

namespace {

TEST(EventTranslation, ReactorToEpoll)
{
    struct Case {
        uint32_t events;
        uint32_t expected;
    };
    // Reading also asks for EPOLLPRI, so urgent data wakes a reader. The value 4 is neither read
    // nor write and makes the translation fail.
    const Case cases[] = {
        {EVENT_NONE, 0},
        {EVENT_READ, EPOLLIN | EPOLLPRI},
        {EVENT_WRITE, EPOLLOUT},
        {EVENT_READ | EVENT_WRITE, EPOLLIN | EPOLLPRI | EPOLLOUT},
        {4, EVENT_LOOP_OPERATION_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        EXPECT_EQ(EventDemultiplexer::Reactor2Epoll(c.events), c.expected);
    }
    LogCapture capture;
    EventDemultiplexer::Reactor2Epoll(9);
    EXPECT_TRUE(capture.Has("invalid event 9."));
}

TEST(EventTranslation, EpollToReactor)
{
    struct Case {
        uint32_t events;
        uint32_t expected;
    };
    // The result is a single event, chosen in the order close, error, read, write. A hang-up
    // counts as close only without EPOLLIN, so data still waiting is read first, and EPOLLIN with
    // EPOLLOUT gives read alone.
    const Case cases[] = {
        {EPOLLHUP, EVENT_CLOSE},
        {EPOLLHUP | EPOLLIN, EVENT_READ},
        {EPOLLERR | EPOLLIN, EVENT_ERROR},
        {EPOLLERR | EPOLLHUP, EVENT_CLOSE},
        {EPOLLPRI, EVENT_READ},
        {EPOLLRDHUP, EVENT_READ},
        {EPOLLIN | EPOLLOUT, EVENT_READ},
        {EPOLLOUT, EVENT_WRITE},
        {0, EVENT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        EXPECT_EQ(EventDemultiplexer::Epoll2Reactor(c.events), c.expected);
    }
}

TEST(EventHandler, CallbacksRunInCloseErrorReadWriteOrder)
{
    // Running callbacks needs neither a valid descriptor nor a reactor.
    EventHandler handler(-1, nullptr);
    std::vector<int> order;
    // The callbacks are set in another order than the expected one, so the order of the calls
    // cannot come from the order of setting.
    handler.SetOnRead([&] { order.push_back(EVENT_READ); });
    handler.SetOnWrite([&] { order.push_back(EVENT_WRITE); });
    handler.SetOnClose([&] { order.push_back(EVENT_CLOSE); });
    handler.SetOnError([&] { order.push_back(EVENT_ERROR); });
    handler.HandleEvents(EVENT_READ | EVENT_WRITE | EVENT_CLOSE | EVENT_ERROR);
    EXPECT_EQ(order, (std::vector<int>{EVENT_CLOSE, EVENT_ERROR, EVENT_READ, EVENT_WRITE}));
    EventHandler empty(-1, nullptr);
    empty.HandleEvents(EVENT_READ | EVENT_WRITE);  // no callbacks: nothing happens
}

// Pipes whose read ends a demultiplexer watches.
class Pipes : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The handlers go first, so none of them outlives the descriptor that it was made for.
        handlers_.clear();
        for (int fd : fds_) {
            close(fd);
        }
    }

    // A pipe with `bytes` written, its read end watched for reading.
    EventHandler* AddReadable(size_t bytes = 1)
    {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        fds_.push_back(ends[0]);
        fds_.push_back(ends[1]);
        for (size_t i = 0; i < bytes; ++i) {
            EXPECT_EQ(write(ends[1], "x", 1), 1);
        }
        handlers_.push_back(std::make_unique<EventHandler>(ends[0], nullptr));
        EventHandler* handler = handlers_.back().get();
        // Counts without reading the byte, so the pipe stays readable and every later poll
        // delivers it again.
        handler->SetOnRead([this] { delivered_++; });
        handler->EnableRead();  // no reactor: only the wanted events change
        EXPECT_EQ(demultiplexer_.UpdateEventHandler(handler), EVENT_LOOP_OK);
        return handler;
    }
    // Relies on pipe() having given the two ends consecutive numbers, which holds when the number
    // after the read end was free.
    int WriteEnd(const EventHandler* handler) { return handler->GetHandle() + 1; }

    EventDemultiplexer demultiplexer_;
    std::vector<int> fds_;
    std::vector<std::unique_ptr<EventHandler>> handlers_;
    int delivered_ = 0;
};

TEST_F(Pipes, ReadableDescriptorIsDelivered)
{
    AddReadable();
    demultiplexer_.Polling(0);
    EXPECT_EQ(delivered_, 1);
}

TEST_F(Pipes, HangUpWithDataIsDeliveredAsRead)
{
    EventHandler* handler = AddReadable();
    int closes = 0;
    handler->SetOnClose([&] { closes++; });
    // With the only write end closed and a byte unread, epoll reports EPOLLHUP together with
    // EPOLLIN. This must arrive as a read, or the byte would be lost to a close.
    close(WriteEnd(handler));
    // The write end was added last. Taking it off the list keeps TearDown from closing the same
    // number twice.
    fds_.pop_back();
    demultiplexer_.Polling(0);
    EXPECT_EQ(delivered_, 1);
    EXPECT_EQ(closes, 0);
}

TEST_F(Pipes, FullPollDoublesTheBuffer)
{
    // Twenty is more than 16, so the buffer has to grow twice before one poll can report every
    // pipe.
    for (int i = 0; i < 20; ++i) {
        AddReadable();
    }
    // 8 records, then 16, then all 20 (level-triggered: all stay readable).
    for (int expected : {8, 16, 20}) {
        // The count starts again for each poll. A poll that fills the buffer still delivers only
        // what fitted, and the larger buffer serves the next call.
        delivered_ = 0;
        demultiplexer_.Polling(0);
        EXPECT_EQ(delivered_, expected);
    }
}

TEST_F(Pipes, RemovingHandlersKeepsABufferToPollWith)
{
    std::vector<EventHandler*> added;
    for (int i = 0; i < 8; ++i) {
        added.push_back(AddReadable());
    }
    // Seven of the eight are removed, so the poll below must deliver exactly one.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(demultiplexer_.RemoveEventHandler(added[i]), EVENT_LOOP_OK);
    }
    EXPECT_EQ(demultiplexer_.RemoveEventHandler(added[0]), EVENT_LOOP_OK);  // not watched: nothing to do
    LogCapture capture;
    demultiplexer_.Polling(0);
    EXPECT_EQ(delivered_, 1);
    // epoll_wait refuses a buffer of zero records, so this message would show that removing
    // handlers had shrunk the buffer to nothing.
    EXPECT_FALSE(capture.Has("epoll_wait failed."));
}

TEST_F(Pipes, RegistrationRules)
{
    LogCapture capture;
    EXPECT_EQ(demultiplexer_.UpdateEventHandler(nullptr), EVENT_LOOP_MISSING_OBJECT);
    EXPECT_EQ(demultiplexer_.RemoveEventHandler(nullptr), EVENT_LOOP_MISSING_OBJECT);
    EXPECT_TRUE(capture.Has("event handler is null."));

    // A second handler object for a watched descriptor is refused.
    EventHandler* first = AddReadable();
    EventHandler second(first->GetHandle(), nullptr);
    second.EnableRead();
    EXPECT_EQ(demultiplexer_.UpdateEventHandler(&second), EVENT_LOOP_OPERATION_FAILED);
    EXPECT_TRUE(capture.Has("invalid event handler!"));
    // The refused second handler must not have pushed out the first, which still gets its event.
    demultiplexer_.Polling(0);
    EXPECT_EQ(delivered_, 1);

    // A handler that wants nothing is still added, with an empty mask.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    fds_.push_back(ends[0]);
    fds_.push_back(ends[1]);
    EventHandler idle(ends[0], nullptr);
    EXPECT_EQ(demultiplexer_.UpdateEventHandler(&idle), EVENT_LOOP_OK);
    // Wanting nothing once registered removes it.
    EXPECT_EQ(demultiplexer_.UpdateEventHandler(&idle), EVENT_LOOP_OK);
    // The handler was removed by the update before, and removing it once more still succeeds.
    EXPECT_EQ(demultiplexer_.RemoveEventHandler(&idle), EVENT_LOOP_OK);

    // A failed epoll call leaves nothing registered (a regular file cannot be
    // watched), so the handler may go away.
    EventHandler unwatchable(open("/dev/null", O_RDONLY), nullptr);
    fds_.push_back(unwatchable.GetHandle());
    unwatchable.EnableRead();
    EXPECT_EQ(demultiplexer_.UpdateEventHandler(&unwatchable), EVENT_LOOP_OPERATION_FAILED);
    // The refusal of the second handler above logged the very message that must be absent below,
    // so the log has to be emptied first.
    capture.Clear();
    EventHandler another(unwatchable.GetHandle(), nullptr);
    another.EnableRead();
    // This fails too, but in the epoll call. Had the first attempt left an entry behind, the
    // handler would have been refused as a duplicate instead.
    EXPECT_EQ(demultiplexer_.UpdateEventHandler(&another), EVENT_LOOP_OPERATION_FAILED);
    EXPECT_FALSE(capture.Has("invalid event handler!"));
    EXPECT_TRUE(capture.HasPart("operation 1 on handle"));
}

TEST(EventReactor, RunLoopOfAnUnstartedReactorReturnsAtOnce)
{
    EventReactor reactor;
    EXPECT_TRUE(reactor.IsLoopStopped());
    // With -1 as the timeout, a wait with nothing registered could last forever, so coming back at
    // all is the result checked here.
    reactor.RunLoop(-1);
}

// A reactor started and run on a loop thread.
class RunningReactor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(reactor_.StartUp(), EVENT_LOOP_OK);
        loop_ = std::thread([this] { reactor_.RunLoop(10); });
    }
    void TearDown() override
    {
        // The loop must be told to stop before the join, which would otherwise wait forever.
        // CleanUp follows the join, so the loop thread no longer uses what it takes down.
        reactor_.StopLoop();
        loop_.join();
        reactor_.CleanUp();
    }

    EventReactor reactor_;
    std::thread loop_;
};

TEST_F(RunningReactor, OneShotTimerExpiresOnce)
{
    std::atomic<int> expiries{0};
    int fd = -1;
    ASSERT_EQ(reactor_.ScheduleTimer([&](int) { expiries++; }, 20, fd, true), EVENT_LOOP_OK);
    EXPECT_GE(fd, 0);
    ASSERT_TRUE(WaitFor([&] { return expiries == 1; }));
    // Five times the interval, which gives a wrongly repeated expiry time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(expiries, 1);
    reactor_.CancelTimer(fd);
}

TEST_F(RunningReactor, ZeroIntervalExpiresOnceEvenWhenPeriodic)
{
    std::atomic<int> expiries{0};
    int fd = -1;
    // The last argument asks for a repeating timer, but an interval of 0 leaves nothing to repeat,
    // so one expiry is expected.
    ASSERT_EQ(reactor_.ScheduleTimer([&](int) { expiries++; }, 0, fd, false), EVENT_LOOP_OK);
    ASSERT_TRUE(WaitFor([&] { return expiries == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(expiries, 1);
}

TEST_F(RunningReactor, PeriodicTimerRepeatsWithItsDescriptor)
{
    std::atomic<int> expiries{0};
    std::atomic<int> seenFd{-1};
    int fd = -1;
    ASSERT_EQ(reactor_.ScheduleTimer(
                  [&](int timerFd) {
                      // Stored before the counter goes up, so once the test sees five expiries the
                      // descriptor is there as well.
                      seenFd = timerFd;
                      expiries++;
                  },
                  5, fd, false),
        EVENT_LOOP_OK);
    ASSERT_TRUE(WaitFor([&] { return expiries >= 5; }));
    EXPECT_EQ(seenFd, fd);
    reactor_.CancelTimer(fd);
    // Read after CancelTimer has returned, so only a delivery already begun by then can still add
    // to it.
    int afterCancel = expiries;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_LE(expiries, afterCancel + 1);  // at most one delivery was under way
}

TEST_F(RunningReactor, TimerCancelledInsideItsOwnCallback)
{
    std::atomic<int> expiries{0};
    int fd = -1;
    ASSERT_EQ(reactor_.ScheduleTimer(
                  [&](int timerFd) {
                      expiries++;
                      // The timer is cancelled while its own callback is running, so it must stay
                      // usable until that callback returns.
                      reactor_.CancelTimer(timerFd);
                  },
                  5, fd, false),
        EVENT_LOOP_OK);
    ASSERT_TRUE(WaitFor([&] { return expiries >= 1; }));
    // Ten periods of 5 ms, enough for a timer that survived its cancelling to fire again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(expiries, 1);
}

TEST_F(RunningReactor, CancellingFromAnotherThreadWhileTimersFire)
{
    // Timers of 1 ms cancelled while the loop delivers to them must not be
    // freed under the delivery (the sanitizer builds watch this).
    std::atomic<int> expiries{0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Cancel around the first expiry; go on until enough rounds saw some.
    for (int round = 0; round < 200 || expiries < 50; ++round) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline);
        std::vector<int> fds;
        for (int i = 0; i < 8; ++i) {
            int fd = -1;
            ASSERT_EQ(reactor_.ScheduleTimer([&](int) { expiries++; }, 1, fd, false), EVENT_LOOP_OK);
            fds.push_back(fd);
        }
        // Waits 500, 1000, 1500 and 2000 microseconds in turn, so the cancelling falls before,
        // near and after the first expiry at 1 ms.
        std::this_thread::sleep_for(std::chrono::microseconds(500 * (1 + round % 4)));
        for (int fd : fds) {
            reactor_.CancelTimer(fd);
        }
    }
}

TEST(EventReactor, CancelOfAnUnknownDescriptorOnlyLogs)
{
    EventReactor reactor;
    LogCapture capture;
    reactor.CancelTimer(12345);
    EXPECT_TRUE(capture.Has("Cancel timer, timerFd: 12345."));
}

TEST(EventReactor, HandlersOfOtherReactorsAreIgnored)
{
    EventReactor reactor;
    EventReactor other;
    // Belongs to the other reactor, so this one has to turn it away. The two removals below only
    // have to return.
    EventHandler foreign(0, &other);
    EXPECT_NE(reactor.UpdateEventHandler(&foreign), EVENT_LOOP_OK);
    EXPECT_NE(reactor.UpdateEventHandler(nullptr), EVENT_LOOP_OK);
    reactor.RemoveEventHandler(&foreign);
    reactor.RemoveEventHandler(nullptr);
}

TEST(TimerEventHandler, ExpiryCountIsReadAndTheCallbackGetsTheDescriptor)
{
    EventReactor reactor;
    ASSERT_EQ(reactor.StartUp(), EVENT_LOOP_OK);
    TimerEventHandler timer(&reactor, 1, false);
    int seen = -1;
    timer.SetExpiryCallback([&](int fd) { seen = fd; });
    ASSERT_EQ(timer.Initialize(), EVENT_LOOP_OK);
    // Lets the 1 ms timer expire before TimeOut reads it, since a timer descriptor has no count to
    // give until then.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    LogCapture capture;
    // Called directly on the test thread, as no loop is running in this test.
    timer.TimeOut();
    EXPECT_EQ(seen, timer.GetHandle());
    // Reading a timer descriptor yields an 8-byte count, and this message would report another
    // size.
    EXPECT_FALSE(capture.HasPart("instead of 8"));
    timer.Uninitialize();
}

TEST(TimerEventHandler, WithoutReactorInitializeFails)
{
    TimerEventHandler timer(nullptr, 10, true);
    LogCapture capture;
    EXPECT_EQ(timer.Initialize(), EVENT_LOOP_MISSING_OBJECT);
    EXPECT_TRUE(capture.Has("TimerEventHandler::initialize failed."));
}

TEST(EventReactor, RefusedRegistrationFailsTheSchedule)
{
    // The reactor's epoll descriptor takes the lowest free number; closing it
    // behind the reactor's back makes every registration fail.
    int epollFd = QOVA::Testing::NextFreeDescriptor();
    EventReactor reactor;
    ASSERT_EQ(reactor.StartUp(), EVENT_LOOP_OK);
    close(epollFd);
    LogCapture capture;
    // An unlikely value, so that the check below can tell whether a failed schedule wrote to the
    // output argument.
    int fd = -7;
    EXPECT_EQ(reactor.ScheduleTimer([](int) {}, 10, fd, true), EVENT_LOOP_OPERATION_FAILED);
    EXPECT_EQ(fd, -7);  // not written
    EXPECT_TRUE(capture.Has("updateEventHandler failed."));
    EXPECT_TRUE(capture.Has("ScheduleTimer 10 initialize failed"));
    // Give the reactor a descriptor of that number to close when it goes.
    ASSERT_EQ(dup2(open("/dev/null", O_RDONLY | O_CLOEXEC), epollFd), epollFd);
}

}  // namespace
