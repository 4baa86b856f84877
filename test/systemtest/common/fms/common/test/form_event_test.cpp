// The completion wait: FormEvent and the wrappers of SystemTestFormUtil.
#include "form_event.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "log_capture.h"
#include "system_test_form_util.h"

namespace QOVA {
namespace STtools {
namespace {

using namespace std::chrono_literals;
using Util = SystemTestFormUtil;

// One step on a fresh FormEvent, through the wrappers (code, name).
struct Step {
    enum Kind { COMPLETE, COMPLETE_DATA, WAIT, DATA, CLEAN } kind;
    int code;
    const char *name;
    int timeout;        // WAIT
    int expected;       // WAIT
    const char *text;   // COMPLETE_DATA: the data; DATA: the expected data
};

// The code comes first, as in the key: Complete(3) completes "3name".
Step Complete(int code, const char *name = "name") { return {Step::COMPLETE, code, name, 0, 0, ""}; }
Step CompleteData(int code, const char *data, const char *name = "name")
{
    return {Step::COMPLETE_DATA, code, name, 0, 0, data};
}
// With the default timeout of 0 a wait only looks at the queue and returns at once, so the table
// can check for an absent completion without sleeping.
Step Wait(int code, int expected, const char *name = "name", int timeout = 0)
{
    return {Step::WAIT, code, name, timeout, expected, ""};
}
Step Data(int code, const char *expected, const char *name = "name") { return {Step::DATA, code, name, 0, 0, expected}; }
Step Clean() { return {Step::CLEAN, 0, "", 0, 0, ""}; }

TEST(FormEvent, Table)
{
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    // In the late completion case, Wait(7) fails and forgets "7name", so Complete(7) finds nobody
    // waiting and queues it, and the second Wait(7) takes it. Without that forgetting the
    // completion would count as delivered and be lost. The case of 3 and 30 shows that keys are
    // compared whole, not by prefix.
    const Case cases[] = {
        {"completed before the wait: one queued copy used", {Complete(0), Wait(0, 0, "name", 10), Wait(0, -1)}},
        {"completed twice: two waits", {Complete(0), Complete(0), Wait(0, 0), Wait(0, 0), Wait(0, -1)}},
        {"timeout 0, nothing queued", {Wait(0, -1)}},
        {"negative timeout", {Wait(0, -1, "name", -5)}},
        {"negative timeout, queued", {Complete(0), Wait(0, 0, "name", -5)}},
        {"late completion after a timeout is queued", {Wait(7, -1), Complete(7), Wait(7, 0)}},
        {"data outlives the wait, taken once", {CompleteData(1, "d1"), Wait(1, 0), Data(1, "d1"), Data(1, "")}},
        {"data replaced", {CompleteData(1, "a"), CompleteData(1, "b"), Data(1, "b")}},
        {"data without any wait", {CompleteData(2, "x"), Data(2, "x"), Wait(2, 0)}},
        {"Clean drops queue and data", {Complete(0), CompleteData(1, "x"), Clean(), Wait(0, -1), Data(1, "")}},
        {"an empty event name still makes a key", {Complete(0, ""), Wait(0, 0, "")}},
        {"3name and 30name are two keys", {Complete(3), Wait(30, -1), Wait(3, 0)}},
        {"negative code keeps its sign", {Complete(-1), Wait(1, -1), Wait(-1, 0)}},
        {"another name is another key", {Complete(0, "a"), Wait(0, -1, "b"), Wait(0, 0, "a")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new event for each case, so that leftover completions or data cannot help the next
        // one.
        FormEvent event;
        int index = 0;
        for (const auto &step : c.steps) {
            // The steps of a case can be alike, so the index tells which one failed.
            SCOPED_TRACE("step " + std::to_string(index++));
            switch (step.kind) {
                case Step::COMPLETE:
                    Util::Completed(event, step.name, step.code);
                    break;
                case Step::COMPLETE_DATA:
                    Util::Completed(event, step.name, step.code, step.text);
                    break;
                case Step::WAIT: {
                    auto start = std::chrono::steady_clock::now();
                    EXPECT_EQ(Util::WaitCompleted(event, step.name, step.code, step.timeout), step.expected);
                    // The largest timeout in the table is 10 s, so a wait that ran through it
                    // would go past this limit.
                    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << "no wait here sleeps";
                    break;
                }
                case Step::DATA:
                    EXPECT_EQ(Util::GetData(event, step.name, step.code), step.text);
                    break;
                case Step::CLEAN:
                    Util::CleanMsg(event);
                    break;
            }
        }
    }
}

TEST(FormEvent, TheEmptyMessageNeverMatches)
{
    PeloraDFX::LogCapture capture;
    FormEvent event;
    // Nothing waits yet, so waitingMessage_ is empty and equals the message: the completion is
    // reported as delivered though no thread was woken.
    event.CompleteMessage("");
    EXPECT_TRUE(capture.HasPart("Completed unlocked: []")) << "nobody waits: neither woken nor queued";
    EXPECT_EQ(event.WaitingMessage("", 0, false), -1);
    // Puts one real message in the queue, to show that the empty wait does not take it and that
    // "x" can still be had afterwards.
    event.CompleteMessage("x");
    EXPECT_EQ(event.WaitingMessage("", 0, false), -1);
    EXPECT_EQ(event.WaitingMessage("x", 0, false), 0);
}

// The texts after the prefix "[<file>(<function>:<line>)]", with the file
// and function checked.
std::vector<std::string> Texts(const PeloraDFX::LogCapture &capture)
{
    std::vector<std::string> texts;
    for (const auto &line : capture.Lines()) {
        EXPECT_EQ(line.domain, 0xD001000u);
        EXPECT_EQ(line.tag, "AbilityManagerService");
        auto close = line.text.find(")]");
        if (line.text.rfind("[", 0) != 0 || close == std::string::npos) {
            // Records the failure and goes on, so that the remaining lines are still checked.
            ADD_FAILURE() << "no prefix: " << line.text;
            continue;
        }
        // For "[form_event(Clean:12)]text" this is "form_event(Clean:12", from which the file
        // "form_event" and the function "Clean" are cut; the rest is "text". The line number is
        // dropped, so the expected texts survive edits that move code.
        std::string where = line.text.substr(1, close - 1);
        std::string rest = line.text.substr(close + 2);
        std::string file = where.substr(0, where.find('('));
        std::string function = where.substr(where.find('(') + 1, where.find(':') - where.find('(') - 1);
        texts.push_back(file + " " + function + " " + rest);
    }
    return texts;
}

TEST(FormEvent, LogLines)
{
    PeloraDFX::LogCapture capture;
    FormEvent event;
    // Completed before the wait, so the first wait finds "0[SUCCESS]" in the queue and logs
    // "unlock"; its timeout of 1 s is not used.
    Util::Completed(event, "[SUCCESS]", 0);
    Util::WaitCompleted(event, "[SUCCESS]", 0, 1);
    // Nothing is queued under "0x", which brings out the timeout line without a delay.
    Util::WaitCompleted(event, "x", 0, 0);
    Util::Completed(event, "x", 5, "data");
    Util::GetData(event, "x", 5);
    Util::CleanMsg(event);
    // Lines are joined as file, function and text with single blanks; the double blank before
    // "WaitingMessage:" comes from the blank that starts the logged text.
    const std::vector<std::string> expected = {
        "system_test_form_util Completed Completed",
        "form_event CompleteMessage CompleteMessage [0[SUCCESS]]",
        "form_event CompleteMessage completed message: [0[SUCCESS]] does not equal waiting message",
        "system_test_form_util WaitCompleted WaitCompleted",
        "form_event WaitingMessage  WaitingMessage: [0[SUCCESS]]",
        "form_event WaitingMessage  WaitingMessage: unlock [0[SUCCESS]]",
        "system_test_form_util WaitCompleted WaitCompleted",
        "form_event WaitingMessage  WaitingMessage: [0x]",
        "form_event WaitingMessage [0x] waiting timeout",
        "system_test_form_util Completed SystemTestFormUtil::Completed",
        "form_event CompleteMessage CompleteMessage [5x]",
        "form_event CompleteMessage completed message: [5x] does not equal waiting message",
        "system_test_form_util GetData SystemTestFormUtil::GetData",
        "system_test_form_util CleanMsg CleanMsg",
        "form_event Clean FormEvent::Clean()",
    };
    EXPECT_EQ(Texts(capture), expected);
}

// Waits (with a deadline) until a line with `part` was logged.
bool Logged(const PeloraDFX::LogCapture &capture, const std::string &part)
{
    // Generous for a slow machine: it is spent only when the line does not come, and the caller
    // then stops its test.
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!capture.HasPart(part)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

TEST(FormEventThreads, CompletionWakesTheWaiterAndOthersAreQueued)
{
    PeloraDFX::LogCapture capture;
    FormEvent event;
    // The async policy forces a thread of its own. A deferred call would run only at get(), and
    // the log line awaited below would not come.
    auto waiter = std::async(std::launch::async, [&event] { return Util::WaitCompleted(event, "x", 1, 30); });
    // The waiter logs this line while it holds the event's mutex and gives the mutex up only once
    // it is registered and blocked. A completion sent after seeing the line therefore finds the
    // waiter in place, with no sleep needed.
    ASSERT_TRUE(Logged(capture, "WaitingMessage: [1x]"));
    // Same code but another name, hence another key: it is queued and must leave the waiter
    // blocked.
    Util::Completed(event, "other", 1);
    Util::Completed(event, "x", 1, "payload");
    EXPECT_EQ(waiter.get(), 0);
    EXPECT_EQ(Util::GetData(event, "x", 1), "payload");
    EXPECT_EQ(Util::WaitCompleted(event, "other", 1, 0), 0) << "queued, not consumed by the wait";
}

TEST(FormEventThreads, AnotherMessageDoesNotEndAWait)
{
    PeloraDFX::LogCapture capture;
    FormEvent event;
    // Has to run out for the test to pass, so it is kept at 1 s.
    auto waiter = std::async(std::launch::async, [&event] { return Util::WaitCompleted(event, "x", 1, 1); });
    ASSERT_TRUE(Logged(capture, "WaitingMessage: [1x]"));
    Util::Completed(event, "y", 1);
    EXPECT_EQ(waiter.get(), -1);
    // The completion that did not fit was kept in the queue, so a wait that does not block finds
    // it.
    EXPECT_EQ(Util::WaitCompleted(event, "y", 1, 0), 0);
}

// A newer wait replaces the waiting message: the older wait (1 s) never
// reports success for the newer one's message, and its timeout leaves the
// newer wait alone, whichever comes first.
TEST(FormEventThreads, AReplacedWaitGetsOnlyItsOwnMessage)
{
    // Both orders matter: the completion of the newer wait must not end the older one, and the
    // older one's timeout must not clear the newer one's message.
    for (bool completeBeforeTimeout : {true, false}) {
        SCOPED_TRACE(completeBeforeTimeout ? "completed, then the timeout" : "the timeout, then completed");
        PeloraDFX::LogCapture capture;
        FormEvent event;
        auto first = std::async(std::launch::async, [&event] { return Util::WaitCompleted(event, "a", 0, 1); });
        ASSERT_TRUE(Logged(capture, "WaitingMessage: [0a]"));
        // Overwrites waitingMessage_, "0a" becoming "0b"; from here on the first wait is known
        // only through its entry in the list of waiters.
        auto second = std::async(std::launch::async, [&event] { return Util::WaitCompleted(event, "b", 0, 30); });
        ASSERT_TRUE(Logged(capture, "WaitingMessage: [0b]"));
        if (!completeBeforeTimeout) {
            // Collecting the result first makes sure that the timeout has run before "b" is
            // completed.
            EXPECT_EQ(first.get(), -1);
        }
        // When the first wait was not collected above, nothing forces this ahead of its timeout,
        // but the expected results hold in either order.
        Util::Completed(event, "b", 0);
        EXPECT_EQ(second.get(), 0);
        if (completeBeforeTimeout) {
            EXPECT_EQ(first.get(), -1) << "its own message never came";
        }
    }
}

TEST(FormEventThreads, AReplacedWaitStillEndsWithItsOwnMessage)
{
    PeloraDFX::LogCapture capture;
    FormEvent event;
    // Locked, so the timeout of 0 is ignored and only a completion of "a" ends the wait.
    auto first = std::async(std::launch::async, [&event] { return event.WaitingMessage("a", 0, true); });
    ASSERT_TRUE(Logged(capture, "WaitingMessage: locked [a]"));
    // These calls go to FormEvent directly, so the message is the bare "b" without a code in
    // front.
    auto second = std::async(std::launch::async, [&event] { return event.WaitingMessage("b", 30, false); });
    ASSERT_TRUE(Logged(capture, "WaitingMessage: [b]"));
    // waitingMessage_ is "b" by now, so "a" is matched through the list of waiters, and "b" must
    // stay in place for the second wait.
    event.CompleteMessage("a");
    EXPECT_EQ(first.get(), 0);
    event.CompleteMessage("b");
    EXPECT_EQ(second.get(), 0);
}

TEST(FormEventThreads, WaiterAndCompleterRace)
{
    constexpr int ROUNDS = 1000;
    FormEvent event;
    // Runs freely against the waits below, so a completion may come early and be queued or come
    // late and wake the waiter. The number makes each round's key its own, from "0race" to
    // "999race".
    std::thread completer([&event] {
        for (int i = 0; i < ROUNDS; ++i) {
            event.CompleteMessage(std::to_string(i) + "race");
        }
    });
    int failures = 0;
    for (int i = 0; i < ROUNDS; ++i) {
        // Adds 1 for a failed wait instead of asserting: leaving the test here would destroy a
        // thread that has not been joined, which ends the program.
        failures += event.WaitingMessage(std::to_string(i) + "race", 30, false) != 0;
    }
    // Joined before the last check, so that no completion can still be on its way, and before the
    // event it uses is destroyed.
    completer.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(event.WaitingMessage("0race", 0, false), -1) << "every completion was used once";
}

}  // namespace
}  // namespace STtools
}  // namespace QOVA
