/*
 * Matches completions to waits by a string key, with the waiters and the stored completions shared
 * under one mutex. A wait first looks for a stored completion; failing that, it queues a Waiter
 * and sleeps until a completion with its key marks it or its timeout, in seconds, runs out. A
 * completion marks the queued waiters that have its key and is stored when there are none. The
 * free functions build that key from a code and a name, so both sides must pass the same pair.
 */
#include "st_event.h"

#include <algorithm>
#include <chrono>

namespace STtools {

Event::Event() = default;

Event::~Event()
{
    Clean();
}

int Event::WaitingMessage(const std::string &message, int timeout, bool noTimeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    waitingMessage_ = message;
    // A stored completion is taken before the timeout is looked at, so a timeout of 0 or less
    // works as a poll.
    if (Compare()) {
        return 0;
    }
    // Lives on this stack and points at the caller's string, so it must leave waiters_ before this
    // method returns.
    Waiter self{&message, false};
    bool matched = false;
    if (noTimeout || timeout > 0) {
        waiters_.push_back(&self);
        // Tests this waiter's own flag, since notify_all also wakes waits for other keys.
        auto ownMessageMatched = [&self] { return self.matched; };
        if (noTimeout) {
            cv_.wait(lock, ownMessageMatched);
            matched = true;
        } else {
            matched = cv_.wait_for(lock, std::chrono::seconds(timeout), ownMessageMatched);
        }
        waiters_.erase(std::find(waiters_.begin(), waiters_.end(), &self));
    }
    if (matched) {
        return 0;
    }
    // Timed out. Forget the key unless another wait in progress still waits
    // for it, so that a late completion is stored for the next wait.
    if (waitingMessage_ == message && !SomeoneWaitsFor(message)) {
        waitingMessage_.clear();
    }
    return -1;
}

void Event::CompleteMessage(const std::string &message)
{
    std::lock_guard<std::mutex> lock(mutex_);
    bool waited = false;
    for (Waiter *waiter : waiters_) {
        if (!waiter->matched && *waiter->message == message) {
            waiter->matched = true;
            waited = true;
        }
    }
    if (waited) {
        if (waitingMessage_ == message) {
            waitingMessage_.clear();
        }
        cv_.notify_all();
    } else if (message != waitingMessage_) {
        // Not waited for: kept for the next wait. (An empty message while
        // nobody waits is dropped: no wait can be for it.)
        completeMessage_.push_back(message);
    }
}

bool Event::Compare()
{
    if (waitingMessage_.empty()) {
        return false;
    }
    auto found = std::find(completeMessage_.begin(), completeMessage_.end(), waitingMessage_);
    if (found == completeMessage_.end()) {
        return false;
    }
    // Erases one entry, so two stored completions of a key serve two waits.
    completeMessage_.erase(found);
    waitingMessage_.clear();
    return true;
}

void Event::Clean()
{
    waitingMessage_.clear();
    completeMessage_.clear();
}

bool Event::SomeoneWaitsFor(const std::string &message) const
{
    return std::any_of(waiters_.begin(), waiters_.end(),
        [&message](const Waiter *waiter) { return !waiter->matched && *waiter->message == message; });
}

namespace {

std::string MessageKey(const std::string &eventName, int code)
{
    return std::to_string(code) + eventName;
}

}  // namespace

int WaitCompleted(Event &event, const std::string &eventName, int code, int timeout)
{
    return event.WaitingMessage(MessageKey(eventName, code), timeout, false);
}

void Completed(Event &event, const std::string &eventName, int code)
{
    event.CompleteMessage(MessageKey(eventName, code));
}

void CleanMsg(Event &event)
{
    event.Clean();
}

}  // namespace STtools
