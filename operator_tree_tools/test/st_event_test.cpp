#include "st_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using STtools::CleanMsg;
using STtools::Completed;
using STtools::Event;
using STtools::WaitCompleted;
using Clock = std::chrono::steady_clock;

constexpr auto DEADLINE = 30s;

// One step on a fresh Event. A wait expected to time out must take at least
// its timeout; a wait that finds its completion must end before it.
struct Step {
    enum Kind { COMPLETE, WAIT, CLEAN } kind;
    int code;
    const char *name;
    int timeout;
    int expected;
};

Step Complete(int code, const char *name = "Query")
{
    return {Step::COMPLETE, code, name, 0, 0};
}

Step Wait(int code, int timeout, int expected, const char *name = "Query")
{
    return {Step::WAIT, code, name, timeout, expected};
}

Step Clean()
{
    return {Step::CLEAN, 0, "", 0, 0};
}

TEST(StEvent, Table)
{
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"completed before the wait, nothing left", {Complete(250), Wait(250, 60, 0), Wait(250, 0, -1)}},
        {"timeout 0", {Wait(250, 0, -1)}},
        {"negative timeout", {Wait(250, -1, -1)}},
        {"timeout 0 after a completion", {Complete(250), Wait(250, 0, 0)}},
        {"negative timeout after a completion", {Complete(250), Wait(250, -1, 0)}},
        {"two completions, two waits", {Complete(250), Complete(250), Wait(250, 60, 0), Wait(250, 60, 0),
            Wait(250, 0, -1)}},
        {"another key is no completion", {Complete(260), Wait(250, 0, -1), Wait(260, 0, 0)}},
        {"another name is no completion", {Complete(250, "Insert"), Wait(250, 0, -1), Wait(250, 0, 0, "Insert")}},
        {"timed out, then a late completion", {Wait(250, 1, -1), Complete(250), Wait(250, 60, 0)}},
        {"clean discards completions", {Complete(250), Complete(260), Clean(), Wait(250, 1, -1), Wait(260, 0, -1)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Event event;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step &step = c.steps[i];
            if (step.kind == Step::COMPLETE) {
                Completed(event, step.name, step.code);
            } else if (step.kind == Step::CLEAN) {
                CleanMsg(event);
            } else {
                const auto start = Clock::now();
                EXPECT_EQ(WaitCompleted(event, step.name, step.code, step.timeout), step.expected);
                const auto elapsed = Clock::now() - start;
                if (step.expected == -1 && step.timeout > 0) {
                    EXPECT_GE(elapsed, std::chrono::seconds(step.timeout));
                } else if (step.timeout > 0) {
                    // Ended by the completion, not by its timeout.
                    EXPECT_LT(elapsed, std::chrono::seconds(step.timeout));
                }
            }
        }
    }
}

// The key is the code in decimal followed directly by the name.
TEST(StEvent, Keys)
{
    struct Case {
        int code;
        const char *name;
        const char *key;
    };
    const Case cases[] = {
        {250, "Query", "250Query"},
        {-5, "Query", "-5Query"},
        {250, "", "250"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        Event event;
        Completed(event, c.name, c.code);
        EXPECT_EQ(event.WaitingMessage(c.key, 0, false), 0);
        event.CompleteMessage(c.key);
        EXPECT_EQ(WaitCompleted(event, c.name, c.code, 0), 0);
    }
}

TEST(StEvent, CompareConsumesOnlyTheOldestMatch)
{
    Event event;
    event.CompleteMessage("250Query");
    event.CompleteMessage("250Query");
    EXPECT_FALSE(event.Compare());  // nobody waits
    EXPECT_EQ(event.WaitingMessage("250Query", 0, false), 0);
    EXPECT_EQ(event.WaitingMessage("250Query", 0, false), 0);
    EXPECT_EQ(event.WaitingMessage("250Query", 0, false), -1);
}

// Completes `key` on `event` until `waiter` is ready, then gives its result;
// a waiter that never ends fails the test instead of hanging it.
int ResultWithin(std::future<int> &waiter, Event &event, const std::string &key)
{
    if (waiter.wait_for(DEADLINE) != std::future_status::ready) {
        ADD_FAILURE() << "the wait did not end";
        while (waiter.wait_for(10ms) != std::future_status::ready) {
            event.CompleteMessage(key);
        }
    }
    return waiter.get();
}

TEST(StEventThreads, UnlimitedWaitEndsOnACompletionFromAnotherThread)
{
    Event event;
    std::atomic<bool> started{false};
    auto waiter = std::async(std::launch::async, [&] {
        started = true;
        return event.WaitingMessage("250Query", 0, true);
    });
    while (!started) {
        std::this_thread::yield();
    }
    Completed(event, "Query", 250);
    EXPECT_EQ(ResultWithin(waiter, event, "250Query"), 0);
}

TEST(StEventThreads, CompletionDuringAWaitEndsIt)
{
    Event event;
    std::atomic<bool> started{false};
    auto waiter = std::async(std::launch::async, [&] {
        started = true;
        return WaitCompleted(event, "Query", 250, 60);
    });
    while (!started) {
        std::this_thread::yield();
    }
    const auto start = Clock::now();
    Completed(event, "Query", 250);
    EXPECT_EQ(ResultWithin(waiter, event, "250Query"), 0);
    EXPECT_LT(Clock::now() - start, 30s);
    EXPECT_EQ(WaitCompleted(event, "Query", 250, 0), -1);
}

TEST(StEventThreads, OtherKeyDuringAWaitNeitherEndsItNorIsLost)
{
    Event event;
    std::atomic<bool> started{false};
    auto waiter = std::async(std::launch::async, [&] {
        started = true;
        const auto start = Clock::now();
        const int result = WaitCompleted(event, "Query", 250, 1);
        EXPECT_GE(Clock::now() - start, 1s);
        return result;
    });
    while (!started) {
        std::this_thread::yield();
    }
    Completed(event, "Query", 260);
    EXPECT_EQ(ResultWithin(waiter, event, "250Query"), -1);
    EXPECT_EQ(WaitCompleted(event, "Query", 260, 0), 0);
}

// Two waits on one Event: a completion of 260 ends the wait for 260, whether
// it began first or second, and never the wait for 250.
TEST(StEventThreads, TwoWaitersOnlyTheOwnKeyEnds)
{
    struct Case {
        const char *name;
        bool completedKeyWaitsFirst;
    };
    const Case cases[] = {
        {"completed key waits second", false},
        {"completed key waits first", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Event event;
        auto unanswered = [&event] {
            const auto start = Clock::now();
            const int result = WaitCompleted(event, "Query", 250, 1);
            EXPECT_GE(Clock::now() - start, 1s);
            return result;
        };
        auto answered = [&event] { return WaitCompleted(event, "Query", 260, 60); };
        std::future<int> waits[2];
        for (int i = 0; i < 2; ++i) {
            std::atomic<bool> started{false};
            const bool runAnswered = (i == 0) == c.completedKeyWaitsFirst;
            waits[i] = std::async(std::launch::async, [&started, runAnswered, &unanswered, &answered] {
                started = true;
                return runAnswered ? answered() : unanswered();
            });
            while (!started) {
                std::this_thread::yield();
            }
        }
        Completed(event, "Query", 260);
        std::future<int> &answeredWait = waits[c.completedKeyWaitsFirst ? 0 : 1];
        std::future<int> &unansweredWait = waits[c.completedKeyWaitsFirst ? 1 : 0];
        EXPECT_EQ(ResultWithin(answeredWait, event, "260Query"), 0);
        EXPECT_EQ(unansweredWait.get(), -1);
        EXPECT_EQ(WaitCompleted(event, "Query", 260, 0), -1);
    }
}

// A waiter and a completer: every completion either ends a wait or is
// consumed by the next one, and none is left or made up.
TEST(StEventThreads, WaiterAndCompleterRounds)
{
    constexpr int rounds = 5000;
    Event event;
    std::atomic<bool> completerDone{false};
    std::thread completer([&] {
        for (int i = 0; i < rounds; ++i) {
            Completed(event, "Query", 250);
            if (i % 3 == 0) {
                Completed(event, "Query", 260);
            }
            if (i % 7 == 0) {
                std::this_thread::yield();
            }
        }
        completerDone = true;
    });
    int ended = 0;
    int timedOut = 0;
    bool lost = false;
    while (ended < rounds && !lost) {
        // Once the completer is done every completion left is stored, so a
        // wait begun after that which finds none shows one lost.
        const bool done = completerDone;
        // Alternate polls and short waits, so that a poll that found nothing
        // is followed by a wait (which lets the completer have the lock); a
        // timed-out one leaves its completion to a later wait.
        if (WaitCompleted(event, "Query", 250, (ended + timedOut) % 2) == 0) {
            ++ended;
        } else {
            ++timedOut;
            lost = done;
        }
    }
    completer.join();
    EXPECT_EQ(ended, rounds) << timedOut << " waits timed out";
    EXPECT_EQ(WaitCompleted(event, "Query", 250, 0), -1);
    int other = 0;
    while (WaitCompleted(event, "Query", 260, 0) == 0) {
        ++other;
    }
    EXPECT_EQ(other, (rounds + 2) / 3);
}

}  // namespace
