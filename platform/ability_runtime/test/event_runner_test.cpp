/*
 * Checks the order in which an event runner takes its events, which handler is current while one
 * runs, and what becomes of queued events when a handler goes, the queue is dropped or the runner
 * stops. Tasks run on the runner's own thread while the test waits on futures or on a Trace, with
 * a deadline so that a lost event fails the test and does not hang it. Where order matters, a Gate
 * first blocks that thread, the events are queued, and the gate is opened.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "event_handler.h"
#include "event_runner.h"
#include "inner_event.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

constexpr std::chrono::seconds DEADLINE(30);

// The future's value, or `fallback` and a failure when it is not ready
// within the deadline.
template <typename T>
T ValueWithin(std::future<T> future, T fallback)
{
    // ADD_FAILURE marks the test as failed but lets it go on, which is why a fallback value is
    // needed. Calling get() here would block without limit.
    if (future.wait_for(DEADLINE) != std::future_status::ready) {
        ADD_FAILURE() << "no value within the deadline";
        return fallback;
    }
    return future.get();
}

// Collects what ran, in order, and lets the test wait for a count.
class Trace {
public:
    void Add(const std::string &what)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        items_.push_back(what);
        changed_.notify_all();
    }
    std::vector<std::string> WaitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The result of the wait is ignored on purpose: after a timeout the items so far are
        // returned, and the caller's comparison shows what is missing.
        changed_.wait_for(lock, DEADLINE, [&] { return items_.size() >= count; });
        return items_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> items_;
};

// Holds the runner's thread until released, so that queued events can be
// ordered before any of them runs: post Task(), wait until Held(), queue the
// events, then open.
struct Gate {
    // The order of the members matters: opened is made from open, and held from entered, so each
    // promise has to be declared before its future.
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
    std::shared_ptr<std::promise<void>> entered = std::make_shared<std::promise<void>>();
    std::future<void> held = entered->get_future();

    std::function<void()> Task() const
    {
        // Captures copies and not the Gate itself. The promise sits in a shared_ptr because a
        // std::function must be copyable and a promise is not.
        return [opened = opened, entered = entered] {
            // A promise can be set only once, so one Gate serves one run of its task.
            entered->set_value();
            opened.wait();
        };
    }
    bool Held()
    {
        return held.wait_for(DEADLINE) == std::future_status::ready;
    }
};

TEST(EventRunner, DueEventsRunByPriorityThenInSendingOrder)
{
    Trace trace;  // outlives the runner's thread
    auto runner = EventRunner::Create("test");
    auto handler = std::make_shared<EventHandler>(runner);
    Gate gate;
    ASSERT_TRUE(handler->PostTask(gate.Task()));
    // Without this wait the first events could run before the later ones are queued, and the order
    // would depend on timing.
    ASSERT_TRUE(gate.Held());
    struct Case {
        const char *name;
        EventQueue::Priority priority;
    };
    const Case cases[] = {{"low1", EventQueue::Priority::LOW}, {"idle", EventQueue::Priority::IDLE},
        {"high", EventQueue::Priority::HIGH}, {"low2", EventQueue::Priority::LOW},
        {"immediate", EventQueue::Priority::IMMEDIATE}};
    for (const auto &c : cases) {
        std::string name = c.name;
        auto event = InnerEvent::Get([&trace, name] { trace.Add(name); }, name);
        ASSERT_TRUE(handler->SendEvent(event, 0, c.priority));
        // A successful send takes the event over and empties the caller's pointer.
        EXPECT_EQ(event, nullptr);
    }
    gate.open.set_value();
    // Sorted by priority, not by sending. The two LOW events keep their order, low1 before low2,
    // although others were sent between them.
    EXPECT_EQ(trace.WaitFor(5), (std::vector<std::string>{"immediate", "high", "low1", "low2", "idle"}));
}

TEST(EventRunner, DelayedEventsWaitTheirTurn)
{
    Trace trace;
    auto runner = EventRunner::Create("test");
    auto handler = std::make_shared<EventHandler>(runner);
    // Posted first but due 50 later, so the task posted second runs before it. No gate is needed
    // here.
    handler->PostTask([&trace] { trace.Add("later"); }, 50);
    handler->PostTask([&trace] { trace.Add("now"); });
    EXPECT_EQ(trace.WaitFor(2), (std::vector<std::string>{"now", "later"}));
}

TEST(EventHandler, CurrentIsTheRunningHandlerOrTheThreadsOwn)
{
    // The test's own thread runs no event and has no handler set.
    EXPECT_EQ(EventHandler::Current(), nullptr);
    auto runner = EventRunner::Create("test");
    auto handler = std::make_shared<EventHandler>(runner);
    auto own = std::make_shared<EventHandler>(runner);
    std::promise<std::shared_ptr<EventHandler>> seen;
    handler->PostTask([&seen] { seen.set_value(EventHandler::Current()); });
    EXPECT_EQ(ValueWithin(seen.get_future(), std::shared_ptr<EventHandler>()), handler);

    EventHandler::SetThreadHandler(runner, own);
    std::promise<std::shared_ptr<EventHandler>> outside;
    // Posted to the runner directly, so no handler belongs to this task and the one set for the
    // thread is the answer.
    runner->PostTask([&outside] { outside.set_value(EventHandler::Current()); });
    EXPECT_EQ(ValueWithin(outside.get_future(), std::shared_ptr<EventHandler>()), own);
    runner->Stop();  // before the promises go
}

TEST(EventHandler, EventsOfAHandlerThatIsGoneAreDropped)
{
    std::atomic<bool> ran{false};
    auto runner = EventRunner::Create("test");
    Gate gate;
    runner->PostTask(gate.Task());
    ASSERT_TRUE(gate.Held());
    {
        // The handler dies at the end of this block while its task is still queued behind the
        // gate.
        auto handler = std::make_shared<EventHandler>(runner);
        handler->PostTask([&ran] { ran = true; });
    }
    gate.open.set_value();
    // Runs an empty task behind the dropped one and waits for it. Once it returns, the place of
    // the dropped task in the queue has passed, so ran can be judged.
    EXPECT_TRUE(runner->RunAndWait([] {}, DEADLINE));
    EXPECT_FALSE(ran);
}

TEST(EventHandler, RefusedEventsStayWithTheCaller)
{
    auto runner = EventRunner::Create("test");
    auto handler = std::make_shared<EventHandler>(runner);
    runner->Stop();
    auto event = InnerEvent::Get([] {}, "");
    EXPECT_FALSE(handler->SendEvent(event, 0, EventQueue::Priority::LOW));
    // A refused event is not consumed, so the same object can be offered again, as to the handler
    // without a runner below.
    EXPECT_NE(event, nullptr);
    EventHandler detached(nullptr);
    EXPECT_FALSE(detached.SendEvent(event));
    EXPECT_NE(event, nullptr);
}

// Passes what ProcessEvent receives to the test through a promise, which allows a single event per
// handler.
class CountingHandler : public EventHandler {
public:
    using EventHandler::EventHandler;
    std::promise<std::pair<uint32_t, int64_t>> received;

protected:
    void ProcessEvent(const InnerEvent::Pointer &event) override
    {
        received.set_value({event->GetInnerEventId(), event->GetParam()});
    }
};

TEST(EventHandler, IdEventsReachProcessEvent)
{
    auto runner = EventRunner::Create("test");
    auto handler = std::make_shared<CountingHandler>(runner);
    auto future = handler->received.get_future();
    ASSERT_TRUE(handler->SendEvent(7, 42));
    // The pair holds the id first and the parameter second, in the order they were given to
    // SendEvent.
    EXPECT_EQ(ValueWithin(std::move(future), std::pair<uint32_t, int64_t>{}), (std::pair<uint32_t, int64_t>{7, 42}));
    runner->Stop();
}

TEST(EventRunner, DroppingTheQueueKeepsTheRunnerGoing)
{
    auto runner = EventRunner::Create("test");
    Gate gate;
    Trace trace;
    runner->PostTask([&gate, &trace] {
        trace.Add("running");
        gate.opened.wait();
    });
    // Makes sure the first task has left the queue and is running; otherwise DropQueued could
    // count it too.
    ASSERT_EQ(trace.WaitFor(1).size(), 1u);
    runner->PostTask([&trace] { trace.Add("dropped"); });
    runner->PostTask([&trace] { trace.Add("dropped too"); });
    // Counts the two waiting tasks and not the running one.
    EXPECT_EQ(runner->DropQueued(), 2u);
    runner->PostTask([&trace] { trace.Add("later"); });
    gate.open.set_value();
    // The runner still accepts work after the drop, and the running task was not disturbed.
    EXPECT_EQ(trace.WaitFor(2), (std::vector<std::string>{"running", "later"}));
}

TEST(EventRunner, StoppingWithoutWaitingLeavesTheBusyThreadToEndAlone)
{
    auto runner = EventRunner::Create("test");
    Gate gate;
    // Shared with the task because the busy thread may go on after the runner was stopped.
    auto started = std::make_shared<std::promise<void>>();
    auto ended = std::make_shared<std::promise<void>>();
    auto future = ended->get_future();
    runner->PostTask([opened = gate.opened, started, ended] {
        started->set_value();
        opened.wait();
        ended->set_value();
    });
    ASSERT_EQ(started->get_future().wait_for(DEADLINE), std::future_status::ready);
    // Serves as a probe: the queued task holds the second reference, so a use count of 1 shows
    // that the task was destroyed and not merely skipped.
    auto dropped = std::make_shared<int>(0);
    runner->PostTask([dropped] {});
    runner->StopWithoutWaiting();
    // Returned while the event runs; the queued one is gone, nothing more is
    // taken.
    EXPECT_EQ(dropped.use_count(), 1);
    // The runner counts as stopped although its thread is still inside the first task.
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_FALSE(runner->PostTask([] {}));
    // The task that was running when the stop came still gets to its end.
    gate.open.set_value();
    EXPECT_EQ(future.wait_for(DEADLINE), std::future_status::ready);
    runner.reset();
}

TEST(EventRunner, ARunnerReleasedOnItsOwnThreadEndsCleanly)
{
    auto runner = EventRunner::Create("test");
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    // The pointer is needed because runner itself is moved into the task, which then holds the
    // test's only reference.
    auto *raw = runner.get();
    raw->PostTask([held = std::move(runner), done]() mutable {
        held.reset();
        // Reached only if releasing the runner on its own thread returned, so a thread that waited
        // for itself would miss the deadline.
        done->set_value();
    });
    EXPECT_EQ(future.wait_for(DEADLINE), std::future_status::ready);
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
