// FormEvent: the form test tools' completion wait. One thread waits for a
// message (a completion key: the code in decimal followed by an event name,
// SystemTestFormUtil::WaitCompleted); reporters complete messages by name,
// with or without a data text.
//
// A completion nobody waits for is queued (oldest first, duplicates kept)
// and satisfies a later wait for it at once, one copy per wait. Data stays
// under its message until GetData takes it or Clean drops it; waits do not
// touch it. The empty message never matches.
//
// Results of a wait: 0 when its own message was completed, before the wait
// or during it; -1 when the timeout (seconds; 0 or less does not sleep) ran
// out first. The wait without time limit returns only when its message was
// completed. Spurious wake-ups and completions of other messages never end
// a wait.
//
// Thread safety: every member may be called from any thread; the one mutex
// guards every field. Several threads may wait at once: the newest sets the
// waiting message, a completion ends every wait in progress for its message
// and no other. Compare is for a caller that holds the mutex (WaitingMessage).
// Every call but GetData writes its log line (form_tools_log.h).
#ifndef QOVA_STTOOLS_FORM_EVENT_H
#define QOVA_STTOOLS_FORM_EVENT_H

#include <condition_variable>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace QOVA {
namespace STtools {

class FormEvent {
public:
    FormEvent();
    ~FormEvent();
    FormEvent(const FormEvent &) = delete;
    FormEvent &operator=(const FormEvent &) = delete;

    // `locked`: wait without time limit (`timeout` is not looked at).
    int WaitingMessage(const std::string &message, int timeout, bool locked);
    void CompleteMessage(const std::string &message);
    // Stores `data` under the message (replacing earlier data), then
    // completes it.
    void CompleteMessage(const std::string &message, const std::string &data);
    // True when the waiting message stood among the queued completions; that
    // one entry is removed and the waiting message emptied.
    bool Compare();
    // The data of the message, removed; "" when there is none.
    std::string GetData(const std::string &message);
    // Empties the waiting message, the queue and the data; wakes nobody.
    void Clean();

private:
    // A wait in progress, on the waiter's stack; marked by the completion
    // of its own message.
    struct Waiter {
        const std::string *message;
        bool completed;
    };

    // Mutex held. True when the message ended a wait (or equals the
    // waiting message); false when it was queued.
    bool CompleteLocked(const std::string &message);
    bool SomeoneWaitsFor(const std::string &message) const;

    std::mutex mutex_;
    std::condition_variable cv_;
    std::string waitingMessage_;
    std::vector<std::string> completeMessage_;
    std::unordered_map<std::string, std::string> messageData_;
    std::vector<Waiter *> waiters_;
};

}  // namespace STtools
}  // namespace QOVA

#endif  // QOVA_STTOOLS_FORM_EVENT_H
