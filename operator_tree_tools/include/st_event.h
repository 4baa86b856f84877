// The completion wait of the data abilities: one thread waits for a message,
// another marks messages as completed.
//
// A message is a key made of an event code in decimal followed directly by an
// event name (code 250 and "Query" give "250Query"). A completion that finds
// its key waited for ends that wait; otherwise it is stored, and the next wait
// for the same key consumes it and returns at once. Stored completions stay
// until consumed one at a time or until Clean.
//
// Results of a wait: 0 when its own message was completed (before or during
// the wait), -1 when the time limit passed first. Nothing else fails and
// nothing is logged.
//
// Thread safety: WaitingMessage and CompleteMessage may run on different
// threads at once. The data abilities wait one at a time, but waits may
// overlap: a completion ends every wait in progress for its key (and is then
// not stored), and never a wait for another key. Clean takes no lock: call it
// only while no wait or completion is in progress.
#ifndef OPERATOR_TREE_TOOLS_ST_EVENT_H
#define OPERATOR_TREE_TOOLS_ST_EVENT_H

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace STtools {

class Event {
public:
    Event();
    ~Event();
    Event(const Event &) = delete;
    Event &operator=(const Event &) = delete;

    // Waits until `message` is completed. `timeout` is in seconds; zero or
    // less does not sleep. A true `noTimeout` waits without a limit.
    int WaitingMessage(const std::string &message, int timeout, bool noTimeout);
    void CompleteMessage(const std::string &message);
    // True when the waited-for message is among the stored completions; that
    // one entry is consumed. Called by WaitingMessage with the mutex held.
    bool Compare();
    // Forgets the waited-for message and every stored completion.
    void Clean();

private:
    // One wait in progress, on the waiter's stack; `matched` is set by the
    // completion that ends it.
    struct Waiter {
        const std::string *message;
        bool matched;
    };

    // True when a wait in progress, not yet matched, waits for `message`.
    bool SomeoneWaitsFor(const std::string &message) const;

    std::mutex mutex_;
    std::condition_variable cv_;
    // The key of the latest wait in progress; empty once matched, timed out
    // or while nobody waits.
    std::string waitingMessage_;
    // Completions nobody waited for, oldest first; duplicates kept.
    std::vector<std::string> completeMessage_;
    std::vector<Waiter *> waiters_;
};

// Waits on `event` for the key of `code` and `eventName`; see WaitingMessage.
int WaitCompleted(Event &event, const std::string &eventName, int code, int timeout);
// Completes the key of `code` and `eventName` on `event`.
void Completed(Event &event, const std::string &eventName, int code);
// Clean on `event`.
void CleanMsg(Event &event);

}  // namespace STtools

#endif  // OPERATOR_TREE_TOOLS_ST_EVENT_H
